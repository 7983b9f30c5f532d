// DURID::MenuButton: a click reports the two stored indices.
#include "support/BrennixTest.h"

#include "foundation/widgets/MenuButton.h"

#include <QSignalSpy>
#include <QVBoxLayout>

// Checks that a menu button carries a tab and a sub index and hands both out in its own
// two-argument clicked signal, next to the plain one of QAbstractButton. The indices are set
// before the click and are -1 until then. Further tests cover the properties set at construction,
// the cursor on hover and the drawing of a small menu made of such buttons.
class tst_MenuButton : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void clickReportsIndices_data();
    void clickReportsIndices();
    void pointingHandOnHover();
    void grab();
};

void tst_MenuButton::construction()
{
    DURID::MenuButton button;
    QCOMPARE(button.property("uitype").toString(), QStringLiteral("MenuButton"));
    QCOMPARE(button.minimumHeight(), 30);
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    // Compared with a fresh QToolButton rather than a fixed value: the vertical policy has to stay
    // what the base class chose.
    QCOMPARE(button.sizePolicy().verticalPolicy(), QToolButton().sizePolicy().verticalPolicy());
    QVERIFY(button.hasMouseTracking());
    QCOMPARE(button.GetSubIndex(), -1);
}

void tst_MenuButton::clickReportsIndices_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("sub");
    QTest::newRow("never set") << -1 << -1;
    QTest::newRow("set") << 2 << 5;
}

void tst_MenuButton::clickReportsIndices()
{
    QFETCH(int, tab);
    QFETCH(int, sub);
    DURID::MenuButton button;
    // The row with -1 calls no setter, so the signal there reports the values the button was
    // constructed with.
    if (tab != -1) {
        button.SetTabIndex(tab);
        button.SetSubIndex(sub);
    }
    button.resize(120, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy indices(&button, qOverload<int, int>(&DURID::MenuButton::clicked));
    // Named through the base class, because clicked in MenuButton refers to the signal with the
    // indices.
    QSignalSpy plain(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(plain.count(), 1);
    QCOMPARE(indices.count(), 1);
    QCOMPARE(indices.at(0).at(0).toInt(), tab);
    QCOMPARE(indices.at(0).at(1).toInt(), sub);
    // A click from code has to report the indices just like one with the mouse.
    button.click();
    QCOMPARE(indices.count(), 2);
}

void tst_MenuButton::pointingHandOnHover()
{
    DURID::MenuButton button;
    button.resize(120, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // No cursor of its own is set before the mouse arrives, so the hand seen below comes from the
    // hover and not from construction.
    QVERIFY(!button.testAttribute(Qt::WA_SetCursor));
    QTest::mouseMove(&button, QPoint(30, 15));
    QTRY_COMPARE(button.cursor().shape(), Qt::PointingHandCursor);
}

void tst_MenuButton::grab()
{
    QWidget menu;
    menu.setStyleSheet(QStringLiteral("QWidget { background: #1e2329; color: #d7dde4; }"));
    auto* layout = new QVBoxLayout(&menu);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const QString& text : {QStringLiteral("Change password"), QStringLiteral("Switch user")}) {
        auto* button = new DURID::MenuButton(&menu);
        button->setText(text);
        layout->addWidget(button);
    }
    // Two entries of the minimum height 30, without margins or spacing, fill the 60 pixels
    // exactly.
    menu.resize(160, 60);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    BrennixTest::grabToPng(&menu, QStringLiteral("menubutton"));
    // Each entry shows its text.
    const QImage picture = menu.grab().toImage();
    // The picture is of the whole menu, so each button's area within it is looked at, and a
    // failure names the entry by its text.
    for (DURID::MenuButton* button : menu.findChildren<DURID::MenuButton*>())
        QVERIFY2(BrennixTest::drawsIn(picture, BrennixTest::areaOf(&menu, button)), qPrintable(button->text()));
}

BRENNIX_TEST_MAIN_QAPP(tst_MenuButton)
#include "tst_menubutton.moc"
