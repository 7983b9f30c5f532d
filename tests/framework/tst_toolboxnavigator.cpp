// The push-button tool-box entries a client builds itself: the skin follows
// selection, both header buttons click, and the group button shows whether
// the group is open.
#include "support/BrennixTest.h"

#include "foundation/VADEvuzore.h"
#include "framework/ToolBoxHeader.h"
#include "framework/ToolBoxNavigator.h"

#include <QPushButton>
#include <QSignalSpy>

using DURID::ToolBoxHeader;
using DURID::ToolBoxNavigator;

// Covers the plain entry and the header, which has a group button besides its main one. Each test
// builds its own widgets, so no state passes between them.
class tst_ToolBoxNavigator : public QObject
{
    Q_OBJECT
private slots:
    void selectionRestylesTheButton();
    void headerButtonsClick_data();
    void headerButtonsClick();
    void groupButtonShowsTheState_data();
    void groupButtonShowsTheState();
};

void tst_ToolBoxNavigator::selectionRestylesTheButton()
{
    QWidget skinned;
    // The rule matches the button by object name below any widget whose vmsselected property is
    // true, so the colour depends on the entry, not on the button. border: none lets the
    // background fill the button's rectangle.
    skinned.setStyleSheet(QStringLiteral("*[vmsselected=\"true\"] #toolboxnavigatorbutton { background: #0000ff; "
                                         "border: none; }"));
    auto* entry = new ToolBoxNavigator(&skinned);
    entry->resize(200, 40);
    entry->SetText(QStringLiteral("Grid"));
    QCOMPARE(entry->GetNavType(), QStringLiteral("item"));
    skinned.show();
    QVERIFY(QTest::qWaitForWindowExposed(&skinned));
    auto* button = entry->findChild<QPushButton*>(QStringLiteral("toolboxnavigatorbutton"));
    QCOMPARE(button->text(), QStringLiteral("Grid"));
    // The button leaves the left 3 pixels to the entry.
    QCOMPARE(button->x(), 3);
    // Near the top edge and clear of the text in the middle, so the pixel shows background alone.
    const QPoint inside(button->geometry().center().x(), button->y() + 2);

    entry->Select();
    QCOMPARE(entry->property("vmsselected").toBool(), true);
    // Style sheets do not follow a property change by themselves; blue here shows that Select()
    // has the button styled anew, besides setting the property.
    QCOMPARE(QColor(entry->grab().toImage().pixel(inside)), QColor(0, 0, 255));
    entry->Deselect();
    QVERIFY(QColor(entry->grab().toImage().pixel(inside)) != QColor(0, 0, 255));
}

void tst_ToolBoxNavigator::headerButtonsClick_data()
{
    QTest::addColumn<bool>("groupButton");
    QTest::newRow("main button") << false;
    QTest::newRow("group button") << true;
}

void tst_ToolBoxNavigator::headerButtonsClick()
{
    QFETCH(bool, groupButton);
    ToolBoxHeader header;
    QCOMPARE(header.GetNavType(), QStringLiteral("tab"));
    QSignalSpy clicked(&header, &ToolBoxNavigator::clicked);
    // Either button must end in the header's clicked signal; the count of 1 below also rules out a
    // second emission for the same click.
    QPushButton* button = groupButton ? header.groupButton()
                                      : header.findChild<QPushButton*>(QStringLiteral("toolboxnavigatorbutton"));
    QCOMPARE(header.groupButton()->width(), 30);
    button->click();
    QCOMPARE(clicked.count(), 1);
}

void tst_ToolBoxNavigator::groupButtonShowsTheState_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("expand");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QString>("icon");
    // Icons are given relative to the style folder. An empty one means no icon, which goes with a
    // count of zero or less, even if expand is asked for.
    QTest::newRow("open") << 2 << true << true << QStringLiteral("image/icons/commsettings/expand_normal.png");
    QTest::newRow("closed") << 2 << false << false << QStringLiteral("image/icons/commsettings/collapse_normal.png");
    QTest::newRow("no items") << 0 << true << false << QString();
    QTest::newRow("negative count") << -3 << true << false << QString();
}

void tst_ToolBoxNavigator::groupButtonShowsTheState()
{
    QFETCH(int, count);
    QFETCH(bool, expand);
    QFETCH(bool, expanded);
    QFETCH(QString, icon);
    ToolBoxHeader header;
    header.SetGroupInfo(count, expand);
    QCOMPARE(header.GetIsExpand(), expanded);
    const QIcon shown = header.groupButton()->icon();
    QCOMPARE(shown.isNull(), icon.isEmpty());
    if (!icon.isEmpty()) {
        const QIcon expected(VADEvuzore::GetStyleFolder() + icon);
        // QIcon has no comparison, so both icons are rendered at the button's 30 by 30 size and
        // the pictures compared.
        QCOMPARE(shown.pixmap(30, 30).toImage(), expected.pixmap(30, 30).toImage());
        QCOMPARE(header.groupButton()->iconSize(), QSize(30, 30));
    }
}

BRENNIX_TEST_MAIN(tst_ToolBoxNavigator)
#include "tst_toolboxnavigator.moc"
