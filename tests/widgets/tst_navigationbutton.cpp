// The navigation tiles: a click counts only when released on the tile, the
// horizontal tile's caption and tool tip, and the preview tile's menu.
#include "support/BrennixTest.h"

#include "widgets/NavigationButton.h"
#include "widgets/NavigationButtonH.h"
#include "widgets/SubPreviewButton.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>

#include <memory>

namespace {

// Sends mouse and context-menu events to the navigation tiles and checks the clicks they report,
// how the horizontal tile shortens its caption, and which menu entries the preview tile enables.
// makeTile turns a kind string into a tile, so one table can run the same click test on three
// classes. It sets the id itself, because the caller gets a plain QWidget that has no such setter.
std::unique_ptr<QWidget> makeTile(const QString& kind, int id)
{
    if (kind == QLatin1String("H")) {
        auto tile = std::make_unique<NavigationButtonH>();
        tile->setButtonID(id);
        return tile;
    }
    // SubPreviewButton fits a NavigationButton pointer, so both kinds share the id call below. A
    // kind other than "H" or "preview" yields the plain tile.
    std::unique_ptr<NavigationButton> tile;
    if (kind == QLatin1String("preview"))
        tile = std::make_unique<SubPreviewButton>();
    else
        tile = std::make_unique<NavigationButton>();
    tile->setButtonID(id);
    return tile;
}

} // namespace

class tst_NavigationButton : public QObject
{
    Q_OBJECT
private slots:
    void clickNeedsReleaseOnTile_data();
    void clickNeedsReleaseOnTile();
    void horizontalCaption_data();
    void horizontalCaption();
    void previewMenu_data();
    void previewMenu();
};

void tst_NavigationButton::clickNeedsReleaseOnTile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicks");
    // Three kinds with four cases make twelve rows. The press is at (20, 20) in all of them; what
    // varies is the release point and the button.
    for (const char* kind : {"tile", "preview", "H"}) {
        QTest::addRow("%s: left on the tile", kind) << kind << QPoint(20, 20) << int(Qt::LeftButton) << 1;
        QTest::addRow("%s: let go outside", kind) << kind << QPoint(400, 20) << int(Qt::LeftButton) << 0;
        QTest::addRow("%s: let go above", kind) << kind << QPoint(20, -5) << int(Qt::LeftButton) << 0;
        // The release is on the tile, so the button alone must keep this from counting.
        QTest::addRow("%s: right button", kind) << kind << QPoint(20, 20) << int(Qt::RightButton) << 0;
    }
}

void tst_NavigationButton::clickNeedsReleaseOnTile()
{
    QFETCH(QString, kind);
    QFETCH(QPoint, release);
    QFETCH(int, button);
    QFETCH(int, clicks);
    const std::unique_ptr<QWidget> tile = makeTile(kind, 7);
    // The tile has no layout to size it. The rows rely on this size: (20, 20) has to lie inside it
    // and x = 400 outside.
    tile->resize(tile->sizeHint());
    tile->show();
    QVERIFY(QTest::qWaitForWindowExposed(tile.get()));
    // The string form is needed because the pointer's static type is QWidget, which declares no
    // clicked signal; the name is resolved at run time on the real class.
    QSignalSpy clicked(tile.get(), SIGNAL(clicked(int)));
    QTest::mousePress(tile.get(), Qt::MouseButton(button), Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(tile.get(), Qt::MouseButton(button), Qt::NoModifier, release);
    QCOMPARE(clicked.count(), clicks);
    // The id is read only when a click is expected, as first() needs a non-empty list.
    if (clicks)
        QCOMPARE(clicked.first().first().toInt(), 7);
}

void tst_NavigationButton::horizontalCaption_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("elided");
    const QString longCaption = QStringLiteral("Recorded video of every camera at the north gate");
    QTest::newRow("short") << QString() << "Live view" << false;
    QTest::newRow("long") << QString() << longCaption << true;
    // The tip of the long caption must not stay on the short one.
    QTest::newRow("long, then short") << longCaption << "Live view" << false;
}

void tst_NavigationButton::horizontalCaption()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, elided);
    NavigationButtonH tile;
    // An empty first means that no earlier caption is set; the third row uses it to put the long
    // caption in place before the short one.
    if (!first.isEmpty())
        tile.setMainText(first);
    tile.setMainText(second);
    auto* label = tile.findChild<QLabel*>(QStringLiteral("m_maintext"));
    QVERIFY(label);
    if (elided) {
        QVERIFY(label->text() != second);
        // U+2026 is the ellipsis, so the caption must be cut at its end. The shortened text may
        // take up to 157 pixels in the tile's font, and the full caption moves to the tool tip.
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QVERIFY(tile.fontMetrics().horizontalAdvance(label->text()) <= 157);
        QCOMPARE(tile.toolTip(), second);
    } else {
        QCOMPARE(label->text(), second);
        QCOMPARE(tile.toolTip(), QString());
    }
}

void tst_NavigationButton::previewMenu_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("editable");
    QTest::newRow("default position") << 1 << false;
    QTest::newRow("saved position") << 4 << true;
}

void tst_NavigationButton::previewMenu()
{
    QFETCH(int, id);
    QFETCH(bool, editable);
    SubPreviewButton tile;
    tile.setButtonID(id);
    tile.resize(tile.sizeHint());
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 20), tile.mapToGlobal(QPoint(20, 20)));
    // sendEvent returns once the tile has handled the request, so the menu has to open without
    // blocking, or the checks below would not be reached.
    QApplication::sendEvent(&tile, &request);
    // The menu must be a child of the tile to be found here.
    auto* menu = tile.findChild<QMenu*>();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("K0868_PreBtnScreen"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("K0867_PreBtnCall"));
    QCOMPARE(actions.at(2)->text(), QStringLiteral("K0866_PreBtnDelete"));
    QCOMPARE(actions.at(0)->isEnabled(), editable);
    QVERIFY(actions.at(1)->isEnabled());
    QCOMPARE(actions.at(2)->isEnabled(), editable);

    QSignalSpy setScreen(&tile, &SubPreviewButton::SignalSetPreviewScreen);
    QSignalSpy recall(&tile, &SubPreviewButton::SignalPreviewRecall);
    QSignalSpy remove(&tile, &SubPreviewButton::SignalDeletePreview);
    // What the user can choose.
    for (QAction* action : actions) {
        if (action->isEnabled())
            action->trigger();
    }
    // With id 1 only the middle action is enabled, so the counts are 0, 1 and 0; with id 4 they
    // are 1, 1 and 1.
    QCOMPARE(setScreen.count(), editable ? 1 : 0);
    QCOMPARE(recall.count(), 1);
    QCOMPARE(remove.count(), editable ? 1 : 0);
    // trigger() does not close a menu as a user's choice would, so the popup is hidden before the
    // tile goes out of scope.
    menu->hide();
}

BRENNIX_TEST_MAIN_QAPP(tst_NavigationButton)
#include "tst_navigationbutton.moc"
