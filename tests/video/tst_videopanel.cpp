/*
 * Drives a paged panel of video cells through layouts, paging, selection, enlarging, full screen,
 * menus, drag exchange, stream choice and painting. Each test builds its own host with a panel,
 * sets a layout to get cells, then calls the panel or sends it mouse, key, close and drop events
 * and reads back indexes, geometry, state bits and signals. The _data functions supply the rows
 * for the test of the same name. checkPlaced() is the common check that what is shown agrees with
 * the current page. Exchange drags run without the window system: DropOn puts a runner into
 * CellExchange that delivers the drop itself, so it must exist before the drag starts.
 */
#include "support/BrennixTest.h"

#include "VideoPanelFixtures.h"

#include "framework/VMSScreen.h"
#include "video/CellExchange_p.h"
#include "video/GridToolBar.h"

#include <QDrag>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

using namespace DURID;
using namespace VideoPanelFixtures;

// Lets a layout be stored in a QVariant, which the test tables need for addColumn() and QFETCH().
Q_DECLARE_METATYPE(DURID::VideoPanelLayout)

namespace {

QList<int> indexes(const QList<VideoPanelGrid*>& grids)
{
    // A null entry becomes -1, so a hole in the list shows up as a failed comparison instead of a
    // crash.
    QList<int> out;
    for (VideoPanelGrid* grid : grids)
        out << (grid ? grid->Index() : -1);
    return out;
}

QList<int> range(int first, int count)
{
    // The second argument is a count and not an end: range(16, 4) gives 16, 17, 18, 19.
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << first + i;
    return out;
}

const VideoPanelLayout& predefined(unsigned int id)
{
    // The id must belong to a predefined layout, because the pointer is dereferenced without a
    // check.
    return *VideoPanelLayout::GetPredefinedLayout(id);
}

// Every cell of the page shown is visible at its place; every other is hidden.
void checkPlaced(TestPanel* panel)
{
    // A QCOMPARE that fails in here returns from this helper only. The test is marked as failed,
    // but its caller goes on with the next line.
    const QList<VideoPanelGrid*>& page = panel->GetCurrentView();
    for (VideoPanelGrid* grid : panel->GetAllViews()) {
        const bool shown = page.contains(grid);
        // isHidden() asks about the cell's own hiding, not whether its parents are on screen. The
        // GridHidden bit must tell the same story.
        QCOMPARE(grid->isHidden(), !shown);
        QCOMPARE(bool(grid->GetState() & GridHidden), !shown);
        // An enlarged or full-screen cell lies outside its layout rectangle on purpose, so its
        // geometry is left out.
        if (shown && !grid->IsEnlarged() && !grid->IsFullScreen())
            QCOMPARE(grid->geometry(), panel->placeOf(grid));
    }
}

// Runs exchange drags by sending the drop to target while the drag runs,
// as the window system would.
class DropOn
{
public:
    explicit DropOn(QWidget* target)
    {
        // The runner captures this object, so it is valid only while the DropOn lives; the
        // destructor takes it out again. The returned action is what the drag source sees as the
        // result of the drag.
        CellExchange::setRunner([this, target](QDrag* drag) {
            ++runs;
            accepted = drop(target, drag->mimeData());
            return accepted ? Qt::MoveAction : Qt::IgnoreAction;
        });
    }
    ~DropOn() { CellExchange::setRunner(nullptr); }
    // Also tells that no drag started: dragStarts() expects 0 here for the refused cases.
    int runs = 0;
    bool accepted = false;
};

} // namespace

// Holds no members, so a test cannot lean on what an earlier one left behind.
class tst_VideoPanel : public QObject
{
    Q_OBJECT
private slots:
    void paging_data();
    void paging();
    void navigation();
    void sameCountLayoutMovesCells_data();
    void sameCountLayoutMovesCells();
    void refusesUnsoundLayouts_data();
    void refusesUnsoundLayouts();
    void followsItsParent();
    void indexLookup();
    void selection();
    void enlargeAndRestore();
    void oneCellFullScreen_data();
    void oneCellFullScreen();
    void pagingEndsFullScreen();
    void panelFullScreen();
    void doubleClickLeavesPanelFullScreen();
    void contextMenu_data();
    void contextMenu();
    void exchangeByDrag();
    void exchangeRefused_data();
    void exchangeRefused();
    void textDropHandedOn();
    void dragStarts_data();
    void dragStarts();
    void viewStream_data();
    void viewStream();
    void positionHints_data();
    void positionHints();
    void toolBarOutlivesPanel();
    void picture();
};

void tst_VideoPanel::paging_data()
{
    QTest::addColumn<unsigned int>("layout");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("shownPage");
    QTest::addColumn<unsigned int>("pageLayout");
    QTest::addColumn<QList<int>>("onPage");
    QTest::addColumn<int>("created");
    // 20 cells in pages of 16 make two pages. Page 2 has 4 left and takes the predefined layout of
    // 4, showing 16 to 19, so 20 cells exist.
    QTest::newRow("last page of 4 shown as 2x2") << 16u << 20 << 2 << 2 << 2 << 4u << range(16, 4) << 20;
    // 14 are left for page 2, which keeps the layout of 16. The page is filled up with cells 16 to
    // 31, so 32 exist although 30 were wanted.
    QTest::newRow("last page of 14 keeps the layout") << 16u << 30 << 2 << 2 << 2 << 16u << range(16, 16) << 32;
    // A wanted count below the layout's own still gives one full page.
    QTest::newRow("fewer wanted than cells") << 16u << 0 << 1 << 1 << 1 << 16u << range(0, 16) << 16;
    // Cells are made only as far as the page shown needs them: 20 are wanted, but page 1 stops at
    // 16.
    QTest::newRow("page out of range shows page 1") << 16u << 20 << 5 << 2 << 1 << 16u << range(0, 16) << 16;
    // 27 / 9 gives 3 pages. A new panel shows page 1, so asking for page 0 stays there.
    QTest::newRow("below 1 is the page shown") << 9u << 27 << 0 << 3 << 1 << 9u << range(0, 9) << 9;
    // Page 2 has 7 - 6 = 1 cell left and changes to the one-cell layout with cell 6.
    QTest::newRow("one left over of 6") << 6u << 7 << 2 << 2 << 2 << 1u << range(6, 1) << 7;
    // 200 is cut to 128, and 128 / 4 gives 32 pages; the last one shows cells 124 to 127.
    QTest::newRow("cut to 128 cells") << 4u << 200 << 32 << 32 << 32 << 4u << range(124, 4) << 128;
}

void tst_VideoPanel::paging()
{
    QFETCH(unsigned int, layout);
    QFETCH(int, wanted);
    QFETCH(int, page);
    QFETCH(int, pages);
    QFETCH(int, shownPage);
    QFETCH(unsigned int, pageLayout);
    QFETCH(QList<int>, onPage);
    QFETCH(int, created);

    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(layout), page, wanted));
    QCOMPARE(panel->GetPageCount(), pages);
    QCOMPARE(panel->GetCurrentPage(), shownPage);
    // The layout of the page, which on a short last page differs from the one that was set.
    QCOMPARE(panel->GetGridPageLayout().GetLayoutID(), pageLayout);
    QCOMPARE(indexes(panel->GetCurrentView()), onPage);
    QCOMPARE(panel->GridCount(), created);
    // Position and index agree in the full list, including cells made for pages that are not
    // shown.
    QCOMPARE(indexes(panel->GetAllViews()), range(0, created));
    checkPlaced(panel);
    // Each cell was told last whether it is on the page shown.
    for (int i = 0; i < created; ++i)
        QCOMPARE(panel->cell(i)->refreshes.last(), onPage.contains(i));
    // The page's first cell is selected.
    QCOMPARE(panel->GetCurrentGrid(), panel->GetCurrentView().first());
}

void tst_VideoPanel::navigation()
{
    Host host;
    TestPanel* panel = host.panel;
    // 20 cells in pages of 16, so there are two pages to step between.
    QVERIFY(panel->SetGridLayout(predefined(16), 1, 20));
    QCOMPARE(panel->NavigateNext(), 2);
    QCOMPARE(panel->GetCurrentGrid()->Index(), 16);
    // Stepping on from the last page wraps round to page 1.
    QCOMPARE(panel->NavigateNext(), 1);
    QCOMPARE(indexes(panel->GetCurrentView()), range(0, 16));
    checkPlaced(panel);

    // Asking for the page shown keeps the selection; stepping before page 1
    // lays page 1 again and selects its first cell.
    panel->SetCurrentGrid(3);
    QCOMPARE(panel->NavigatePage(1, false), 1);
    QCOMPARE(panel->GetCurrentGrid()->Index(), 3);
    // There is no page 5, so page 1 is laid again and the selection falls back to cell 0, unlike
    // the call for page 1 above.
    QCOMPARE(panel->NavigatePage(5, false), 1);
    QCOMPARE(panel->GetCurrentGrid()->Index(), 0);
    panel->SetCurrentGrid(3);
    QCOMPARE(panel->NavigatePrior(), 1);
    QCOMPARE(panel->GetCurrentGrid()->Index(), 0);
    // The state bit has to leave the old cell along with the selection.
    QCOMPARE(panel->cell(3)->GetState() & GridSelected, 0);
}

void tst_VideoPanel::sameCountLayoutMovesCells_data()
{
    QTest::addColumn<VideoPanelLayout>("first");
    QTest::addColumn<VideoPanelLayout>("second");
    // 8 x 2 gives 16 cells and 3 x 2 gives 6, the same counts as the first layouts, so no cell has
    // to be made or dropped.
    VideoPanelLayout strip;
    strip.SetBases(8, 2, true);
    VideoPanelLayout six;
    six.SetBases(3, 2, true);
    QTest::newRow("16 as 4x4, then as 8x2") << predefined(16) << strip;
    QTest::newRow("6 with a merge, then 3x2") << predefined(6) << six;
}

// The cells stay the same objects and move to the new rectangles at once.
void tst_VideoPanel::sameCountLayoutMovesCells()
{
    QFETCH(VideoPanelLayout, first);
    QFETCH(VideoPanelLayout, second);
    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(first, 1, 0));
    const QList<VideoPanelGrid*> cells = panel->GetAllViews();
    // Kept to show that the second layout really moves the cell; two layouts with equal rectangles
    // would prove nothing.
    const QRect before = cells.at(1)->geometry();
    QVERIFY(panel->SetGridLayout(second, 1, 0));
    // Compares the pointers and their order, so cells rebuilt with the same indexes would fail.
    QCOMPARE(panel->GetAllViews(), cells);
    QVERIFY(cells.at(1)->geometry() != before);
    checkPlaced(panel);
}

void tst_VideoPanel::refusesUnsoundLayouts_data()
{
    QTest::addColumn<VideoPanelLayout>("layout");
    QTest::newRow("no cells") << VideoPanelLayout(3, 3, 3, {}, false);
    // The first rectangle is two units long and already covers (1,0), which the second one claims
    // again.
    QTest::newRow("overlap") << VideoPanelLayout(2, 2, 1, {{0, 0, 2, 1}, {1, 0, 1, 1}}, false);
    // Only (0,0) and (1,1) are covered; (1,0) and (0,1) belong to no cell.
    QTest::newRow("gap") << VideoPanelLayout(2, 2, 2, {{0, 0, 1, 1}, {1, 1, 1, 1}}, false);
    // The second rectangle starts at 1 and is 2 long, so it ends at 3 in a grid of 2.
    QTest::newRow("outside") << VideoPanelLayout(2, 2, 1, {{0, 0, 1, 1}, {1, 0, 2, 1}}, false);
    VideoPanelLayout tooMany;
    // 12 x 12 is 144 cells, above the limit of 128 that paging() meets as well.
    tooMany.SetBases(12, 12, true);
    QTest::newRow("144 cells") << tooMany;
}

void tst_VideoPanel::refusesUnsoundLayouts()
{
    QFETCH(VideoPanelLayout, layout);
    Host host;
    TestPanel* panel = host.panel;
    // 8 cells in pages of 4 give two pages with only the first 4 made, a state in which a
    // half-applied layout would show.
    QVERIFY(panel->SetGridLayout(predefined(4), 1, 8));
    QVERIFY(!panel->SetGridLayout(layout, 1, 0));
    // A refusal must leave the layout, the page count and the cells exactly as they were.
    QVERIFY(panel->GetGridLayout().IdenticalTo(&predefined(4)));
    QCOMPARE(panel->GetPageCount(), 2);
    QCOMPARE(panel->GridCount(), 4);
    checkPlaced(panel);
    // The overload that takes the grid's bases has to keep the same limit of 128.
    QVERIFY(!panel->SetGridLayout(12, 12, 1, 0));
    QCOMPARE(panel->GridCount(), 4);
}

void tst_VideoPanel::followsItsParent()
{
    Host host;
    TestPanel* panel = host.panel;
    QCOMPARE(panel->geometry(), QRect(0, 0, 400, 300));
    QVERIFY(panel->SetGridLayout(predefined(13), 1, 0));
    host.widget.resize(640, 480);
    QCOMPARE(panel->geometry(), QRect(0, 0, 640, 480));
    checkPlaced(panel);
    // A quarter of 640 x 480 is 160 x 120. The merged cell starts one step in and spans two, which
    // is 320 x 240 at (160,120); one pixel off each side gives (161,121) and 318 x 238.
    QCOMPARE(panel->cell(5)->geometry(), QRect(161, 121, 318, 238)); // the merged cell (1,1,2,2)
    // A panel too small for its margins shows empty cells.
    host.widget.resize(3, 3);
    for (VideoPanelGrid* grid : panel->GetCurrentView())
        QVERIFY(grid->width() >= 0 && grid->height() >= 0);
}

void tst_VideoPanel::indexLookup()
{
    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(4), 1, 0));
    // Valid indexes run from 0 to 127. Outside them nothing is made, even with the second argument
    // true.
    QVERIFY(!panel->GetIndexGrid(-1, true));
    QVERIFY(!panel->GetIndexGrid(128, true));
    // With false the call only looks up, and the layout has made just cells 0 to 3.
    QVERIFY(!panel->GetIndexGrid(9, false));
    VideoPanelGrid* made = panel->GetIndexGrid(9, true);
    QVERIFY(made);
    QCOMPARE(made->Index(), 9);
    // Making cell 9 also makes 4 to 8, because the list may have no holes.
    QCOMPARE(panel->GridCount(), 10);
    // Made off the page: hidden until a page shows it.
    QVERIFY(made->isHidden());
    // Switching a stream makes no cell: index 10 does not exist and gives -1.
    QCOMPARE(panel->SwitchStream(10, 1), -1);
    QCOMPARE(panel->SwitchStream(9, 1), 0);
}

void tst_VideoPanel::selection()
{
    Host host;
    TestPanel* panel = host.panel;
    // Watching starts before the layout is set, so the count of 1 below also shows that the
    // panel's own first selection sends no signal.
    QSignalSpy selected(panel, &VideoPanel::SignalGridSelected);
    QVERIFY(panel->SetGridLayout(predefined(4), 1, 0));
    QCOMPARE(panel->cell(0)->GetState() & GridSelected, int(GridSelected));
    press(panel->cell(2));
    release(panel->cell(2));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.last().at(0).toInt(), 2);
    QCOMPARE(panel->GetCurrentGrid(), panel->cell(2));
    QCOMPARE(panel->cell(2)->GetState() & GridSelected, int(GridSelected));
    QCOMPARE(panel->cell(0)->GetState() & GridSelected, 0);
    press(panel->cell(1), Qt::RightButton);
    // A right press moves the selection but sends no signal, so the count stays at 1.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(panel->GetCurrentGrid(), panel->cell(1));
    // No cell has index 99, so the selection falls back to cell 0.
    panel->SetCurrentGrid(99);
    QCOMPARE(panel->GetCurrentGrid(), panel->cell(0));

    // A one-cell layout shows no selection, not even one left from before.
    QVERIFY(panel->SetGridLayout(predefined(1), 1, 0));
    QCOMPARE(panel->GetCurrentGrid(), panel->cell(0));
    // Cell 0 is still the current cell; only its mark is missing. The press below must not bring
    // the mark back.
    QCOMPARE(panel->cell(0)->GetState() & GridSelected, 0);
    press(panel->cell(0));
    release(panel->cell(0));
    QCOMPARE(panel->cell(0)->GetState() & GridSelected, 0);
}

void tst_VideoPanel::enlargeAndRestore()
{
    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(9), 1, 0));
    RecordingGrid* cell = panel->cell(4);
    const QRect place = cell->geometry();
    QSignalSpy sizes(panel, &VideoPanel::SignalGridSizeChanged);

    doubleClick(cell);
    QVERIFY(cell->IsEnlarged());
    // The whole panel of 400 x 300 less 2 pixels on each side.
    QCOMPARE(cell->geometry(), QRect(2, 2, 396, 296));
    QCOMPARE(sizes.last().at(0).toInt(), 4);
    QCOMPARE(sizes.last().at(1).toSize(), QSize(396, 296));
    // The list holds the stream asked for at each change of size: 1 is the main stream for the
    // large picture, 2 the sub stream once the cell is small again.
    QCOMPARE(cell->autoStreams, QVector<int>{1});
    // Enlarged cells stay enlarged when the panel changes size.
    host.widget.resize(500, 400);
    QCOMPARE(cell->geometry(), QRect(2, 2, 496, 396));

    doubleClick(cell);
    QVERIFY(!cell->IsEnlarged());
    // The panel was resized while the cell was enlarged, so it must go to its place in the new
    // size and not to the one it left.
    QCOMPARE(cell->geometry(), panel->placeOf(cell));
    QCOMPARE(cell->autoStreams, (QVector<int>{1, 2}));
    QCOMPARE(sizes.last().at(1).toSize(), cell->size());
    // Nothing of the enlargement is left for the next relocation.
    host.widget.resize(400, 300);
    QCOMPARE(cell->geometry(), place);
    checkPlaced(panel);
}

void tst_VideoPanel::oneCellFullScreen_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("second double click") << false;
    QTest::newRow("escape") << true;
}

void tst_VideoPanel::oneCellFullScreen()
{
    QFETCH(bool, byEscape);
    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(1), 1, 0));
    RecordingGrid* cell = panel->cell(0);
    const QRect place = cell->geometry();
    // On a one-cell page a double click goes to full screen, where a page of many cells enlarges.
    doubleClick(cell);
    QVERIFY(cell->IsFullScreen());
    QVERIFY(cell->isWindow());
    QVERIFY(cell->isFullScreen());
    // Although a window now, the cell stays the panel's child, so the panel still owns it and can
    // take it back.
    QCOMPARE(cell->parentWidget(), panel);
    QVERIFY(!cell->IsEnlarged());
    // No geometry goes into the full-screen window while it is one.
    const QRect screen = cell->geometry();
    host.widget.resize(410, 310);
    QCOMPARE(cell->geometry(), screen);
    // A close request is refused and brings the cell back.
    QCloseEvent close;
    // Sent directly so that the answer can be read from the event. A new QCloseEvent starts out
    // accepted, so the cell must have refused it.
    QApplication::sendEvent(cell, &close);
    QVERIFY(!close.isAccepted());
    QVERIFY(!cell->IsFullScreen());
    // Full screen again, because the close request has just ended it and the row's own way out is
    // still to be tried.
    doubleClick(cell);
    QVERIFY(cell->IsFullScreen());

    if (byEscape)
        key(cell, Qt::Key_Escape);
    else
        doubleClick(cell);
    QVERIFY(!cell->IsFullScreen());
    QVERIFY(!cell->isWindow());
    QVERIFY(!cell->IsEnlarged());
    QVERIFY(cell->isVisible());
    QCOMPARE(cell->geometry(), panel->placeOf(cell));
    // Back from 410 x 310 to the first size, where the cell must land on its first rectangle.
    host.widget.resize(400, 300);
    QCOMPARE(cell->geometry(), place);
}

void tst_VideoPanel::pagingEndsFullScreen()
{
    Host host;
    TestPanel* panel = host.panel;
    // Three pages of one cell each, so paging takes the full-screen cell off the page.
    QVERIFY(panel->SetGridLayout(predefined(1), 1, 3));
    doubleClick(panel->cell(0));
    QVERIFY(panel->cell(0)->isWindow());
    QCOMPARE(panel->NavigateNext(), 2);
    // The cell has to become a child again before it is hidden; otherwise its window would stay
    // over the screen.
    QVERIFY(!panel->cell(0)->isWindow());
    QVERIFY(!panel->cell(0)->IsFullScreen());
    checkPlaced(panel);
    // A full-screen cell on the page itself, then a new layout.
    doubleClick(panel->cell(1));
    QVERIFY(panel->cell(1)->IsFullScreen());
    // Cell 1 is on the new page too, so it must come back as a child and take a place among the
    // four.
    QVERIFY(panel->SetGridLayout(predefined(4), 1, 0));
    QVERIFY(!panel->cell(1)->isWindow());
    checkPlaced(panel);
}

void tst_VideoPanel::panelFullScreen()
{
    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(4), 1, 0));
    QSignalSpy entered(panel, &VideoPanel::SignalPanelFullScreen);
    QSignalSpy left(panel, &VideoPanel::SignalPanelExitFullScreen);
    QSignalSpy sizes(panel, &VideoPanel::SignalGridSizeChanged);

    // Without a screen record the panel fills the primary screen.
    panel->FullScreen(nullptr);
    QCOMPARE(entered.count(), 1);
    QVERIFY(panel->isWindow());
    QVERIFY(panel->isFullScreen());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(panel->geometry(), screen);
    checkPlaced(panel);
    // At least one signal for each of the four cells; a cell may report more than one step on the
    // way.
    QVERIFY(sizes.count() >= 4);
    // The parent's size does not pull a full-screen panel back.
    host.widget.resize(300, 200);
    QCOMPARE(panel->geometry(), screen);
    // Escape on a cell of a many-cell page leaves the panel as it is.
    key(panel->cell(1), Qt::Key_Escape);
    QVERIFY(panel->isFullScreen());
    // A close request is refused and ends full screen.
    QCloseEvent close;
    QApplication::sendEvent(panel, &close);
    QVERIFY(!close.isAccepted());
    QCOMPARE(left.count(), 1);
    QVERIFY(!panel->isWindow());
    // The panel takes the size its parent has now, 300 x 200, and not the 400 x 300 it had on
    // entering.
    QCOMPARE(panel->geometry(), QRect(0, 0, 300, 200));
    checkPlaced(panel);

    // A made-up screen smaller than most real ones shows that the panel goes by the record's
    // geometry and does not ask the platform.
    VMSScreen record;
    record.width = 640;
    record.height = 400;
    record.geometry = QRect(0, 0, 640, 400);
    panel->FullScreen(&record);
    QCOMPARE(panel->geometry(), record.geometry);
    // Escape sent to the panel itself ends full screen, unlike Escape on a cell of a page of many.
    key(panel, Qt::Key_Escape);
    QCOMPARE(left.count(), 2);
    QVERIFY(!panel->isWindow());
    // The panel is already back, so a further call must not send the signal again.
    panel->ExitFullScreen();
    QCOMPARE(left.count(), 2);
}

// On a one-cell page, a double click on the full-screen panel's cell brings
// the panel back and enlarges nothing.
void tst_VideoPanel::doubleClickLeavesPanelFullScreen()
{
    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(1), 1, 2));
    panel->FullScreen(nullptr);
    RecordingGrid* cell = panel->cell(0);
    doubleClick(cell);
    QVERIFY(!panel->isWindow());
    QVERIFY(!cell->IsEnlarged());
    QVERIFY(!cell->IsFullScreen());
    // The cell's size class did not change, so no stream is chosen anew.
    QVERIFY(cell->autoStreams.isEmpty());
    QCOMPARE(cell->geometry(), panel->placeOf(cell));
}

void tst_VideoPanel::contextMenu_data()
{
    QTest::addColumn<bool>("usingMenu");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("shown");
    // The menu needs both conditions: it is in use, and the cell is bound. Each of the other rows
    // takes one of them away.
    QTest::newRow("bound cell") << true << true << true;
    QTest::newRow("unbound cell") << true << false << false;
    QTest::newRow("menu not in use") << false << true << false;
}

void tst_VideoPanel::contextMenu()
{
    QFETCH(bool, usingMenu);
    QFETCH(bool, bound);
    QFETCH(bool, shown);
    Host host;
    TestPanel* panel = host.panel;
    panel->SetUsingMenu(usingMenu);
    panel->GetMenu()->addAction(QStringLiteral("Close"));
    QVERIFY(panel->SetGridLayout(predefined(4), 1, 0));
    panel->cell(2)->bound = bound;
    QSignalSpy popups(panel, &VideoPanel::SignalMenuPopup);
    // The menu pops up without a loop of its own: the press returns at once.
    press(panel->cell(2), Qt::RightButton);
    // The signal must keep step with the menu: none is sent when no menu appears.
    QCOMPARE(popups.count(), shown ? 1 : 0);
    QCOMPARE(panel->GetMenu()->isVisible(), shown);
    if (shown)
        QCOMPARE(popups.last().at(0).value<void*>(), static_cast<void*>(panel->cell(2)));
    // The popup would otherwise stay open and could take the input meant for the next row.
    panel->GetMenu()->hide();
}

void tst_VideoPanel::exchangeByDrag()
{
    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(9), 1, 0));
    RecordingGrid* a = panel->cell(2);
    RecordingGrid* b = panel->cell(5);
    // Both places are read before the drag, since the cells trade them.
    const QRect placeA = a->geometry();
    const QRect placeB = b->geometry();
    QSignalSpy exchanged(panel, &VideoPanel::SignalGridExchanged);
    QSignalSpy dropped(panel, &VideoPanel::SignalDataDroped);

    DropOn dropOnB(b);
    dragFrom(a);
    QCOMPARE(dropOnB.runs, 1);
    QVERIFY(dropOnB.accepted);
    // The signal carries the indexes from before the exchange, dragged cell first: 2, then 5.
    QCOMPARE(exchanged.count(), 1);
    QCOMPARE(exchanged.last().at(0).toInt(), 2);
    QCOMPARE(exchanged.last().at(1).toInt(), 5);
    // An exchange is no data drop, so the client must not hear of it twice.
    QCOMPARE(dropped.count(), 0);
    // The index belongs to the place and not to the object: the dragged cell takes over 5 and the
    // other one 2.
    QCOMPARE(a->Index(), 5);
    QCOMPARE(b->Index(), 2);
    QCOMPARE(a->geometry(), placeB);
    QCOMPARE(b->geometry(), placeA);
    // The list is reordered with the exchange, so that a cell still stands at the position its
    // index names.
    QCOMPARE(panel->GetAllViews().at(5), a);
    QCOMPARE(indexes(panel->GetAllViews()), range(0, 9));
    QCOMPARE(indexes(panel->GetCurrentView()), range(0, 9));
    // Both choose their stream again for their new places.
    QCOMPARE(a->autoStreams, QVector<int>{0});
    QCOMPARE(b->autoStreams, QVector<int>{0});
    // The selection moved with the dragged cell.
    QCOMPARE(panel->GetCurrentGrid(), a);
    checkPlaced(panel);
}

void tst_VideoPanel::exchangeRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("dropped on itself") << QStringLiteral("self");
    QTest::newRow("forged data of the exchange type") << QStringLiteral("forged");
    QTest::newRow("a cell of another panel") << QStringLiteral("other panel");
}

void tst_VideoPanel::exchangeRefused()
{
    QFETCH(QString, kind);
    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(9), 1, 0));
    // Laid out like the first panel, so cell 2 exists in both and its index alone cannot tell the
    // panels apart.
    Host other;
    QVERIFY(other.panel->SetGridLayout(predefined(9), 1, 0));
    QSignalSpy exchanged(panel, &VideoPanel::SignalGridExchanged);
    QSignalSpy dropped(panel, &VideoPanel::SignalDataDroped);
    RecordingGrid* target = panel->cell(5);

    if (kind == QLatin1String("self")) {
        DropOn dropOnItself(target);
        dragFrom(target);
        // The drag itself does run; only the exchange at its end must not happen.
        QCOMPARE(dropOnItself.runs, 1);
    } else if (kind == QLatin1String("forged")) {
        QMimeData forged;
        // The type is right, but no drag of a cell is behind it, so the data alone must not move
        // anything.
        forged.setData(QLatin1String(CellExchange::MimeType), "0:2");
        // The text must not turn the refused exchange into a data drop; the count of dropped
        // signals below checks that.
        forged.setText(QStringLiteral("{'id':8770239}"));
        QVERIFY(!drop(target, &forged));
    } else {
        DropOn dropAcross(target);
        dragFrom(other.panel->cell(2));
        QCOMPARE(dropAcross.runs, 1);
        QVERIFY(!dropAcross.accepted);
        // The source panel must stay untouched as well, not only the target's.
        QCOMPARE(other.panel->cell(2)->Index(), 2);
    }
    // Whatever the kind of refusal, no signal is sent and every cell keeps its index and place.
    QCOMPARE(exchanged.count(), 0);
    QCOMPARE(dropped.count(), 0);
    QCOMPARE(target->Index(), 5);
    QCOMPARE(indexes(panel->GetAllViews()), range(0, 9));
    checkPlaced(panel);
}

void tst_VideoPanel::textDropHandedOn()
{
    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(9), 1, 0));
    QSignalSpy dropped(panel, &VideoPanel::SignalDataDroped);
    QMimeData data;
    const QString message = QStringLiteral("{\"type\":1,\"value\":[17],\"flags\":0,\"groupId\":3}");
    data.setText(message);
    QVERIFY(drop(panel->cell(5), &data));
    QCOMPARE(dropped.count(), 1);
    // The receiver gets the index of the cell dropped on and the text unchanged; the panel does
    // not interpret it.
    QCOMPARE(dropped.last().at(0).toInt(), 5);
    QCOMPARE(dropped.last().at(1).toString(), message);
    // Data without text hands nothing on.
    QMimeData image;
    image.setData(QStringLiteral("image/png"), "PNG");
    // The drop is refused and not just ignored, so the source learns that nothing was taken.
    QVERIFY(!drop(panel->cell(5), &image));
    QCOMPARE(dropped.count(), 1);
}

void tst_VideoPanel::dragStarts_data()
{
    QTest::addColumn<unsigned int>("layout");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("starts");
    // Needs a page of several cells, normal size, no block and no edit mode; each row below breaks
    // one of these.
    QTest::newRow("plain cell") << 4u << QString() << true;
    QTest::newRow("one-cell page") << 1u << QString() << false;
    QTest::newRow("enlarged cell") << 4u << QStringLiteral("enlarged") << false;
    QTest::newRow("exchange blocked") << 4u << QStringLiteral("blocked") << false;
    QTest::newRow("edit mode") << 4u << QStringLiteral("edit") << false;
}

void tst_VideoPanel::dragStarts()
{
    QFETCH(unsigned int, layout);
    QFETCH(QString, condition);
    QFETCH(bool, starts);
    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(layout), 1, 0));
    RecordingGrid* cell = panel->cell(0);
    // Set after the layout, because two of the conditions belong to a cell that exists only from
    // then on.
    if (condition == QLatin1String("enlarged"))
        cell->Enlarge();
    else if (condition == QLatin1String("blocked"))
        cell->SetState(GridNoExchange, true);
    else if (condition == QLatin1String("edit"))
        panel->SetEditMode(true);
    const int dragTime = QApplication::startDragTime();
    // The last cell is the target. On the one-cell page that is the dragged cell itself, which
    // does not matter as no drag may start there.
    DropOn dropOnLast(panel->GetCurrentView().last());
    press(cell);
    QPoint at(10, 10);
    // Moves one pixel at a time until one past the start distance: with a distance of 10 the steps
    // run from 0 to 11 and x from 10 to 21.
    for (int step = 0; step <= QApplication::startDragDistance() + 1; ++step, at += QPoint(1, 0))
        sendMouse(cell, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at);
    // Exactly one run, although the moves may go on after the threshold is reached.
    QCOMPARE(dropOnLast.runs, starts ? 1 : 0);
    release(cell);
    // Dragging changes no setting of the whole application.
    QCOMPARE(QApplication::startDragTime(), dragTime);
    // The release lifts the block.
    QCOMPARE(cell->GetState() & GridNoExchange, 0);
}

void tst_VideoPanel::viewStream_data()
{
    QTest::addColumn<VideoPanelLayout>("layout");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("enlarge"); // -1: none
    QTest::addColumn<QList<int>>("streams");
    // In the expected lists 1 is the main stream and 2 the sub stream.
    QTest::newRow("2x2: main stream everywhere") << predefined(4) << 0 << -1 << QList<int>{1, 1, 1, 1};
    QTest::newRow("3x3: sub stream") << predefined(9) << 0 << -1 << QList<int>{2, 2, 2, 2, 2, 2, 2, 2, 2};
    // Cell 0 covers several grid units and is large enough for the main stream, while the single
    // units beside it are not.
    QTest::newRow("merged cell plays main") << predefined(6) << 0 << -1 << QList<int>{1, 2, 2, 2, 2, 2};
    QTest::newRow("enlarged cell plays main") << predefined(9) << 0 << 4 << QList<int>{2, 2, 2, 2, 1, 2, 2, 2, 2};
    // Eleven answers for nine cells: indexes 9 and 10 have no cell and still get the sub stream.
    QTest::newRow("beyond the cells") << predefined(9) << 0 << -1
                                      << QList<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
}

void tst_VideoPanel::viewStream()
{
    QFETCH(VideoPanelLayout, layout);
    QFETCH(int, wanted);
    QFETCH(int, enlarge);
    QFETCH(QList<int>, streams);
    Host host;
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(layout, 1, wanted));
    if (enlarge >= 0)
        doubleClick(panel->cell(enlarge));
    // Runs over the expected list and not over the cells, so that a row can ask past the last one.
    for (int i = 0; i < streams.size(); ++i)
        QCOMPARE(panel->GetViewStream(unsigned(i)), streams.at(i));
}

void tst_VideoPanel::positionHints_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("hint");
    // 4x4 on 400 x 300: bits 1 and 2 mark column and row 1 and up, 4 and 8
    // the cells that reach the right and bottom edges, 16 none of them.
    QTest::newRow("(0,0)") << 0 << 16;
    // Index 5 is column 1, row 1: 1 + 2 = 3, and it touches neither far edge.
    QTest::newRow("(1,1)") << 5 << 3;
    // Column 3, row 0: 1 for the column and 4 for the right edge make 5.
    QTest::newRow("(3,0)") << 3 << 5;
    // Column 0, row 3: 2 for the row and 8 for the bottom edge make 10.
    QTest::newRow("(0,3)") << 12 << 10;
    // The far corner has all four: 1 + 2 + 4 + 8 = 15.
    QTest::newRow("(3,3)") << 15 << 15;
}

void tst_VideoPanel::positionHints()
{
    QFETCH(int, index);
    QFETCH(int, hint);
    Host host;
    QVERIFY(host.panel->SetGridLayout(predefined(16), 1, 0));
    QCOMPARE(host.panel->cell(index)->PositionHint(), hint);
}

void tst_VideoPanel::toolBarOutlivesPanel()
{
    // Declared outside the block so that it outlives the host. Qt deletes a widget's children with
    // it, and this bar is on the stack, so the cells must let go of it before they are destroyed.
    GridToolBar bar;
    {
        Host host;
        host.panel->SetToolBar(&bar);
        QVERIFY(host.panel->SetGridLayout(predefined(4), 1, 0));
        bar.Attach(host.panel->cell(1));
        QCOMPARE(host.panel->cell(1)->GetToolBar(), &bar);
    }
    // The bar is the client's: the cells went, the bar stays, free.
    QVERIFY(!bar.parentWidget());
    QVERIFY(bar.isHidden());
}

void tst_VideoPanel::picture()
{
    Host host(QSize(640, 480));
    TestPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(13), 1, 0));
    for (VideoPanelGrid* grid : panel->GetAllViews()) {
        grid->SetPanelBackGround(QColor(20, 24, 32));
        grid->SetSplitterColor(QColor(70, 70, 80));
        grid->SetFocusColor(QColor(255, 160, 0));
    }
    // Selects the merged cell, so that exactly its border should be drawn in the focus colour.
    panel->SetCurrentGrid(5);
    const QString file = BrennixTest::grabToPng(&host.widget, QStringLiteral("videopanel-13"));
    QVERIFY(!file.isEmpty());
    // The saved picture is for looking at; the pixel checks use this grab.
    const QImage image = host.widget.grab().toImage();
    // The merged cell's border in the focus colour, the others' in the splitter colour.
    const QRect merged = panel->cell(5)->geometry();
    // 20 pixels along the top edge from the corner, which is on the border line.
    QCOMPARE(image.pixelColor(merged.topLeft() + QPoint(20, 0)), QColor(255, 160, 0));
    QCOMPARE(image.pixelColor(panel->cell(0)->geometry().topLeft() + QPoint(20, 0)), QColor(70, 70, 80));
    // 40 pixels below the middle is well inside the cell, where only the background should show.
    QCOMPARE(image.pixelColor(merged.center() + QPoint(0, 40)), QColor(20, 24, 32));
}

// The class is declared in this source file, so the moc output has to be included after it for its
// signals and slots to link.
BRENNIX_TEST_MAIN(tst_VideoPanel)
#include "tst_videopanel.moc"
