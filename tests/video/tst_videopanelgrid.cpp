/*
 * Tests the cells of a video panel and the tool bars that go with them, on real widgets. The cell
 * tests apply a predefined layout with SetGridLayout, fetch cells by index and check state bits,
 * places, painting, drag events and deletion. For the attach order, small subclasses make the
 * panel create cells that log each bind and unbind into the bar's own list, where the bar also
 * logs its refreshes, so one list shows the sequence across both objects. The last two tests use
 * the full-screen bar and the operation bar on their own, without a panel.
 */
#include "support/BrennixTest.h"

#include "VideoPanelFixtures.h"

#include "video/FullScreenToolbar.h"
#include "video/GridOpToolBar.h"
#include "video/GridToolBar.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>

using namespace DURID;
using namespace VideoPanelFixtures;

namespace {

// Records the order of its own calls and of the cell's binding.
class OrderBar : public GridToolBar
{
public:
    // Does not call the base class: an attach leaves a log entry and no other effect from
    // refreshing.
    void Refresh() override { calls << QStringLiteral("refresh"); }
    QStringList calls;
};

// A cell that reports its binding to the logging bar and then behaves like RecordingGrid.
class BindingGrid : public RecordingGrid
{
public:
    BindingGrid(VideoPanel* panel, OrderBar* bar) : RecordingGrid(panel), m_bar(bar) {}
    void BindToolBar(GridToolBar* bar) override
    {
        // A null argument means the cell is being released. The entry goes to m_bar whichever bar
        // is being bound, so attaching a second bar to this cell also adds "bind" to the first
        // one's list.
        if (m_bar)
            m_bar->calls << (bar ? QStringLiteral("bind") : QStringLiteral("unbind"));
        RecordingGrid::BindToolBar(bar);
    }

private:
    // Guarded, so a cell that is unbound after the logging bar has been destroyed reads null here
    // and skips the entry.
    QPointer<OrderBar> m_bar;
};

class BindingPanel : public TestPanel
{
public:
    BindingPanel(QWidget* parent, OrderBar* bar) : TestPanel(parent), m_bar(bar) {}
    // Overriding the factory is what puts logging cells into the layout; they all share the one
    // bar.
    VideoPanelGrid* CreateGrid() override { return new BindingGrid(this, m_bar); }

private:
    OrderBar* m_bar;
};

} // namespace

// Qt Test runs every private slot as a test. A slot ending in _data fills the table for the slot
// of the same name, which then runs once per row.
class tst_VideoPanelGrid : public QObject
{
    Q_OBJECT
private slots:
    void visibilityFollowsHiddenBit_data();
    void visibilityFollowsHiddenBit();
    void loadingSetsBound();
    void swapExchangesPlace();
    void deleteForgetsPanel();
    void paint_data();
    void paint();
    void dragEnter();
    void toolBarAttachAndDetach();
    void toolBarGoesWithItsCell();
    void fullScreenToolbar();
    void opToolBar();
};

void tst_VideoPanelGrid::visibilityFollowsHiddenBit_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("hides");
    for (int bit : {GridSelected, GridEnlarged, GridNoExchange, GridBound, GridChanged})
        QTest::addRow("%d", bit) << bit << false;
    // GridHidden is the one bit in the table that hides the cell; the rows above must leave it
    // visible.
    QTest::newRow("512") << int(GridHidden) << true;
}

void tst_VideoPanelGrid::visibilityFollowsHiddenBit()
{
    QFETCH(int, bit);
    QFETCH(bool, hides);
    Host host;
    QVERIFY(host.panel->SetGridLayout(*VideoPanelLayout::GetPredefinedLayout(4), 1, 0));
    VideoPanelGrid* cell = host.panel->cell(1);
    QVERIFY(cell->isVisible());
    cell->SetState(GridState(bit), true);
    // isHidden() reports only an explicit hide of the cell itself, while isVisible() also needs
    // the host window to be shown.
    QCOMPARE(cell->isHidden(), hides);
    QCOMPARE(cell->GetState() & bit, bit);
    cell->SetState(GridState(bit), false);
    QVERIFY(cell->isVisible());
    // SetStates replaces the whole set where SetState changes one bit. The second call below omits
    // GridHidden, and that alone must bring the cell back.
    cell->SetStates(GridHidden | GridBound);
    QVERIFY(cell->isHidden());
    cell->SetStates(GridBound);
    QVERIFY(cell->isVisible());
}

void tst_VideoPanelGrid::loadingSetsBound()
{
    Host host;
    QVERIFY(host.panel->SetGridLayout(*VideoPanelLayout::GetPredefinedLayout(1), 1, 0));
    VideoPanelGrid* cell = host.panel->cell(0);
    QVERIFY(!cell->IsLoading());
    cell->SetLoading(true);
    QVERIFY(cell->IsLoading());
    QCOMPARE(cell->GetState() & GridBound, int(GridBound));
    cell->SetLoading(false);
    QVERIFY(!cell->IsLoading());
    // Loading sets the bound bit but its end does not clear it: the cell stays bound.
    QCOMPARE(cell->GetState() & GridBound, int(GridBound));
}

void tst_VideoPanelGrid::swapExchangesPlace()
{
    Host host;
    // Layout 6 has cells of unequal size, so the swap must exchange spans as well as positions:
    // index 0 is the 2x2 cell at column 0, row 0, and index 4 a 1x1 cell at column 1, row 2.
    QVERIFY(host.panel->SetGridLayout(*VideoPanelLayout::GetPredefinedLayout(6), 1, 0));
    VideoPanelGrid* a = host.panel->cell(0);
    VideoPanelGrid* b = host.panel->cell(4);
    const PanelGridRect coordA = a->GetCoord();
    const PanelGridRect coordB = b->GetCoord();
    const int hintA = a->PositionHint();
    const int hintB = b->PositionHint();
    a->Swap(b);
    QCOMPARE(a->Index(), 4);
    QCOMPARE(b->Index(), 0);
    QVERIFY(a->GetCoord() == coordB);
    QVERIFY(b->GetCoord() == coordA);
    QCOMPARE(a->PositionHint(), hintB);
    QCOMPARE(b->PositionHint(), hintA);
    // Swapping a cell with itself must leave it where it is.
    a->Swap(a);
    QCOMPARE(a->Index(), 4);
}

void tst_VideoPanelGrid::deleteForgetsPanel()
{
    Host host;
    QVERIFY(host.panel->SetGridLayout(*VideoPanelLayout::GetPredefinedLayout(4), 1, 0));
    // The guarded pointer shows when the object is really destroyed.
    QPointer<VideoPanelGrid> cell = host.panel->cell(3);
    QCOMPARE(cell->GetPanel(), host.panel);
    // Delete hides the cell and cuts its link to the panel at once, but the object lives on until
    // the event loop runs. That is why it can still be queried here and why QTRY_VERIFY has to
    // wait for the pointer to clear.
    cell->Delete();
    QVERIFY(cell->isHidden());
    QVERIFY(!cell->GetPanel());
    QTRY_VERIFY(!cell);
    // The panel keeps the place empty and goes on working.
    QVERIFY(!host.panel->GetIndexGrid(3, false));
    QCOMPARE(host.panel->GridCount(), 4);
    // Both calls meet the empty place at index 3, once when laying out and once when selecting;
    // they pass by not crashing.
    host.widget.resize(500, 300);
    host.panel->SetCurrentGrid(3);
}

void tst_VideoPanelGrid::paint_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("selected");
    QTest::newRow("selected") << false << true;
    QTest::newRow("not selected") << false << false;
    QTest::newRow("edit mode, selected") << true << true;
}

void tst_VideoPanelGrid::paint()
{
    QFETCH(bool, editing);
    QFETCH(bool, selected);
    const QColor background(10, 20, 30), splitter(90, 90, 90), focus(250, 200, 0);
    Host host;
    QVERIFY(host.panel->SetGridLayout(*VideoPanelLayout::GetPredefinedLayout(4), 1, 0));
    host.panel->SetEditMode(editing);
    RecordingGrid* cell = host.panel->cell(0);
    cell->SetPanelBackGround(background);
    cell->SetSplitterColor(splitter);
    cell->setProperty("FocusColor", focus); // as a style sheet would
    cell->SetState(GridSelected, selected);
    const QImage image = cell->grab().toImage();
    BrennixTest::grabToPng(cell, QStringLiteral("videopanelgrid-%1-%2").arg(editing).arg(selected));
    // Edit mode suppresses the focus colour even on a selected cell.
    const QColor border = selected && !editing ? focus : splitter;
    QCOMPARE(image.pixelColor(0, 0), border);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), border);
    // The border is one pixel wide: the corner pixels carry its colour and (1, 1) is already
    // background.
    QCOMPARE(image.pixelColor(1, 1), background);
    // Edit mode: the cell's number in white in the middle, no client painting.
    int white = 0;
    // None of the three configured colours is white, so white pixels can only come from what is
    // drawn over the background.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += image.pixelColor(x, y) == QColor(Qt::white);
    QVERIFY(white > 0);
    if (editing) {
        // A 24x20 box around the centre. For a 200x150 cell it starts at (92, 63) and spans x 92
        // to 115 and y 63 to 82; QRect's right() and bottom() are inclusive, hence the <= below.
        const QRect number(cell->width() / 2 - 8, cell->height() / 2 - 12, 24, 20);
        int inNumber = 0;
        for (int y = number.top(); y <= number.bottom(); ++y)
            for (int x = number.left(); x <= number.right(); ++x)
                inNumber += image.pixelColor(x, y) == QColor(Qt::white);
        // Equal counts mean that no white pixel lies outside the box.
        QCOMPARE(inNumber, white);
    }
}

void tst_VideoPanelGrid::dragEnter()
{
    Host host;
    QVERIFY(host.panel->SetGridLayout(*VideoPanelLayout::GetPredefinedLayout(4), 1, 0));
    QMimeData data;
    data.setText(QStringLiteral("x"));
    for (bool editing : {false, true}) {
        host.panel->SetEditMode(editing);
        // A new event for each pass, so the accepted flag of the first cannot leak into the
        // second. The event only points to the mime data, which therefore lives outside the loop.
        QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host.panel->cell(1), &enter);
        QCOMPARE(enter.isAccepted(), !editing);
    }
}

void tst_VideoPanelGrid::toolBarAttachAndDetach()
{
    // Declared before the widget and so destroyed after it, because the cells write to this bar
    // while they exist.
    OrderBar bar;
    QWidget widget;
    widget.resize(400, 300);
    auto* panel = new BindingPanel(&widget, &bar);
    widget.show();
    QVERIFY(panel->SetGridLayout(*VideoPanelLayout::GetPredefinedLayout(4), 1, 0));
    VideoPanelGrid* first = panel->cell(0);
    VideoPanelGrid* second = panel->cell(3);

    bar.Attach(first);
    QCOMPARE(bar.parentWidget(), first);
    // The bar takes the full width of the cell and a fixed height of 28.
    QCOMPARE(bar.size(), QSize(first->width(), 28));
    QVERIFY(bar.isVisible());
    QCOMPARE(first->GetToolBar(), &bar);
    // The bar refreshes itself before the cell is told about it.
    QCOMPARE(bar.calls, (QStringList{"refresh", "bind"}));

    // Moving on releases the cell it leaves.
    bar.calls.clear();
    bar.Attach(second);
    QCOMPARE(bar.parentWidget(), second);
    QVERIFY(!first->GetToolBar());
    QCOMPARE(second->GetToolBar(), &bar);
    QCOMPARE(bar.calls, (QStringList{"unbind", "refresh", "bind"}));

    bar.calls.clear();
    // Closing a cell releases its bar: the bar ends up hidden and without a parent, and is not
    // refreshed.
    second->OnClose();
    QVERIFY(!second->GetToolBar());
    QVERIFY(!bar.parentWidget());
    QVERIFY(bar.isHidden());
    QCOMPARE(bar.calls, QStringList{"unbind"});

    // A bar that goes first leaves no pointer behind.
    auto* shortLived = new GridToolBar;
    shortLived->Attach(first);
    QCOMPARE(first->GetToolBar(), shortLived);
    delete shortLived;
    QVERIFY(!first->GetToolBar());
}

void tst_VideoPanelGrid::toolBarGoesWithItsCell()
{
    Host host;
    QVERIFY(host.panel->SetGridLayout(*VideoPanelLayout::GetPredefinedLayout(4), 1, 0));
    // The bar is on the stack but becomes a child of the cell. Qt deletes children with their
    // parent, so the cell has to let go of the bar before it is destroyed.
    GridToolBar bar;
    bar.Attach(host.panel->cell(2));
    delete host.panel->cell(2);
    // The client's bar is not deleted with the cell.
    QVERIFY(!bar.parentWidget());
    QVERIFY(bar.isHidden());
    // A released bar can be attached again.
    bar.Attach(host.panel->cell(1));
    QCOMPARE(host.panel->cell(1)->GetToolBar(), &bar);
}

void tst_VideoPanelGrid::fullScreenToolbar()
{
    FullScreenToolbar bar;
    bar.resize(800, 100);
    bar.show();
    auto* button = bar.findChild<QPushButton*>(QStringLiteral("m_btnExit"));
    QVERIFY(button);
    // The button keeps its 200x40 size and is centred: (800 - 200) / 2 = 300 and (100 - 40) / 2 =
    // 30. At 300x60 the same sum gives 50 and 10.
    QCOMPARE(button->geometry(), QRect(300, 30, 200, 40));
    QCOMPARE(button->text(), QStringLiteral("K0000_Exit_FullScreen"));
    bar.resize(300, 60);
    QCOMPARE(button->geometry(), QRect(50, 10, 200, 40));
    QCOMPARE(bar.grab().toImage().pixelColor(2, 2), QColor(240, 240, 240));

    QSignalSpy clicked(&bar, &FullScreenToolbar::btnClicked);
    QSignalSpy left(&bar, &FullScreenToolbar::mouseLeave);
    button->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last().at(0).toInt(), 0);
    QCOMPARE(clicked.last().at(1).toBool(), true);
    // Sent directly, so the test does not depend on where the real mouse pointer is.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&bar, &leave);
    QCOMPARE(left.count(), 1);
}

void tst_VideoPanelGrid::opToolBar()
{
    GridOpToolBar bar;
    auto* toolBar = bar.findChild<QToolBar*>();
    QVERIFY(toolBar);
    QVERIFY(!toolBar->isFloatable());
    QVERIFY(!toolBar->isMovable());
    auto* button = new QPushButton(QStringLiteral("Snapshot"));
    // The returned action is the handle for the button: it finds the widget in the tool bar and is
    // what RemoveActionButton takes.
    QAction* action = bar.AddActionButton(button);
    QVERIFY(action);
    QCOMPARE(bar.GetActions(), QList<QAction*>{action});
    QVERIFY(toolBar->actions().contains(action));
    QCOMPARE(toolBar->widgetForAction(action), button);
    bar.RemoveActionButton(action);
    QVERIFY(bar.GetActions().isEmpty());
    QVERIFY(!toolBar->actions().contains(action));
    // A null button is refused with a null action.
    QVERIFY(!bar.AddActionButton(nullptr));
}

BRENNIX_TEST_MAIN(tst_VideoPanelGrid)
#include "tst_videopanelgrid.moc"
