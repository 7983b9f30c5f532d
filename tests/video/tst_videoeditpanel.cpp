#include "support/BrennixTest.h"

#include "VideoPanelFixtures.h"

#include "video/EditToolBar.h"
#include "video/VideoEditPanel.h"
#include "video/VideoPanelMask.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>

using namespace DURID;
using namespace VideoPanelFixtures;

Q_DECLARE_METATYPE(DURID::VideoPanelLayout)

namespace {

// The menu's actions, in the order the editor adds them.
enum MenuAction { Merge = 0, Cancel = 1, Restore = 2, Save = 3 };

const VideoPanelLayout& predefined(unsigned int id)
{
    return *VideoPanelLayout::GetPredefinedLayout(id);
}

QList<QRect> cellsOf(const VideoPanelLayout& layout)
{
    QList<QRect> cells;
    for (const PanelGridRect& cell : layout.GetCoord())
        cells << QRect(cell.column, cell.row, cell.columnSpan, cell.rowSpan);
    return cells;
}

VideoPanelLayout split(int width, int height)
{
    VideoPanelLayout layout;
    layout.SetBases(width, height, true);
    return layout;
}

// An editor filling a host of the given size, shown unless told otherwise.
struct EditHost
{
    explicit EditHost(QSize size = QSize(400, 400), bool onScreen = true)
    {
        widget.resize(size);
        panel = new VideoEditPanel(&widget);
        if (onScreen)
            widget.show();
        else
            panel->resize(size);
    }
    QWidget widget;
    VideoEditPanel* panel;
};

VideoPanelMask* maskOf(VideoEditPanel* panel)
{
    return panel->findChild<VideoPanelMask*>();
}

QAction* action(VideoEditPanel* panel, MenuAction which)
{
    return panel->GetMenu()->actions().value(which);
}

// Where a point of the base grid (in base units, fractions allowed) lies on
// the panel.
QPoint at(const VideoEditPanel* panel, double column, double row)
{
    const VideoPanelLayout& layout = panel->GetGridLayout();
    const double cw = (panel->width() - 4) / double(layout.GetBaseWidth());
    const double ch = (panel->height() - 4) / double(layout.GetBaseHeight());
    return QPoint(int(column * cw + 2), int(row * ch + 2));
}

// The widget Qt delivers a press at point to, and the point in its coordinates.
QWidget* receiverAt(VideoEditPanel* panel, QPoint point, QPoint* local)
{
    QWidget* target = panel->childAt(point);
    if (!target)
        target = panel;
    *local = target->mapFrom(panel, point);
    return target;
}

// A left-button drag from one panel point to another, as Qt delivers it: the
// press to the widget under the pointer, moves and release to that widget
// too (it holds the implicit grab); ignored events climb to the panel.
void drag(VideoEditPanel* panel, QPoint from, QPoint to)
{
    QPoint local;
    QWidget* target = receiverAt(panel, from, &local);
    const QPoint offset = local - from;
    press(target, Qt::LeftButton, local);
    sendMouse(target, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (from + to) / 2 + offset);
    sendMouse(target, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to + offset);
    release(target, Qt::LeftButton, to + offset);
}

void rightClick(VideoEditPanel* panel, QPoint point)
{
    QPoint local;
    QWidget* target = receiverAt(panel, point, &local);
    press(target, Qt::RightButton, local);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &event);
    release(target, Qt::RightButton, local);
}

// The layout covers its base exactly once, the page shows one cell per
// layout cell with the numbers 1 to n in layout order, each at its place,
// and every other cell is hidden behind them.
void checkSound(VideoEditPanel* panel)
{
    const VideoPanelLayout& layout = panel->GetGridLayout();
    QCOMPARE(int(layout.CheckCover()), int(LayoutSound));
    QCOMPARE(cellsOf(panel->GetGridPageLayout()), cellsOf(layout));
    const QList<VideoPanelGrid*>& page = panel->GetCurrentView();
    QCOMPARE(page.size(), layout.GetGridCount());
    for (int i = 0; i < page.size(); ++i) {
        VideoPanelGrid* grid = page.at(i);
        QCOMPARE(grid->Index(), i);
        QVERIFY(grid->GetCoord() == *layout.GetCoord(i));
        QVERIFY(!grid->isHidden());
        QRect place;
        layout.CalPixelCoord(panel->size(), grid->GetCoord(), place);
        QCOMPARE(grid->geometry(), place);
    }
    const QList<VideoPanelGrid*>& all = panel->GetAllViews();
    for (int i = 0; i < all.size(); ++i) {
        QCOMPARE(all.at(i)->Index(), i);
        if (i >= page.size()) {
            QVERIFY(all.at(i)->isHidden());
            QVERIFY(all.at(i)->GetState() & GridHidden);
        }
    }
}

} // namespace

class tst_VideoEditPanel : public QObject
{
    Q_OBJECT
private slots:
    void merge_data();
    void merge();
    void randomMerges_data();
    void randomMerges();
    void contextMenu_data();
    void contextMenu();
    void cancelDropsSelection();
    void restore_data();
    void restore();
    void doubleClickEnlargesNothing_data();
    void doubleClickEnlargesNothing();
    void ownToolBar();
    void picture();
};

void tst_VideoEditPanel::merge_data()
{
    QTest::addColumn<VideoPanelLayout>("start");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QList<QRect>>("cells");
    QTest::addColumn<bool>("onScreen");

    const VideoPanelLayout plain = predefined(16);
    QList<QRect> row = cellsOf(plain).mid(3);
    row.prepend(QRect(0, 0, 3, 1));
    QList<QRect> column = cellsOf(plain);
    column[3] = QRect(3, 0, 1, 4);
    for (int r = 3; r >= 1; --r)
        column.removeAt(4 * r + 3);

    // Points in base units: (1.5, 1.5) is the middle of the cell at column 1, row 1.
    QTest::newRow("2x2 block down-right")
        << plain << QPointF(1.5, 1.5) << QPointF(2.5, 2.5) << cellsOf(predefined(13)) << true;
    QTest::newRow("2x2 block up-left") << plain << QPointF(2.5, 2.5) << QPointF(1.5, 1.5) << cellsOf(predefined(13))
                                       << true;
    QTest::newRow("2x2 block down-left") << plain << QPointF(2.5, 1.5) << QPointF(1.5, 2.5) << cellsOf(predefined(13))
                                         << true;
    QTest::newRow("inside one cell") << plain << QPointF(1.2, 1.2) << QPointF(1.8, 1.8) << cellsOf(plain) << true;
    QTest::newRow("a row") << plain << QPointF(0.5, 0.5) << QPointF(2.5, 0.5) << row << true;
    QTest::newRow("a column") << plain << QPointF(3.5, 0.5) << QPointF(3.5, 3.5) << column << true;
    QTest::newRow("whole panel") << plain << QPointF(0.1, 0.1) << QPointF(3.9, 3.9) << QList<QRect>{{0, 0, 4, 4}}
                                 << true;
    // Touching part of the merged cell takes it whole, and with it the cell
    // at (2, 0) that would otherwise lie half inside.
    QTest::newRow("part of a merged cell")
        << predefined(13) << QPointF(0.5, 0.5) << QPointF(1.5, 1.5) << cellsOf(predefined(8)) << true;
    // Growing the first cell by its neighbour's span alone would leave (1, 1)
    // and (2, 1) uncovered.
    QTest::newRow("neighbour larger than the first cell")
        << VideoPanelLayout(6, 3, 2, {{0, 0, 1, 1}, {1, 0, 2, 2}, {0, 1, 1, 1}}, false) << QPointF(0.5, 0.5)
        << QPointF(1.3, 0.5) << QList<QRect>{{0, 0, 3, 2}} << true;
    // The tall cell and its neighbour reach into a wide cell below, which
    // the merge takes whole, and with it the cell beside the neighbour.
    QTest::newRow("wide cell partly under the selection")
        << VideoPanelLayout(4, 3, 2, {{0, 0, 1, 2}, {1, 0, 1, 1}, {2, 0, 1, 1}, {1, 1, 2, 1}}, false)
        << QPointF(0.5, 0.3) << QPointF(1.5, 0.6) << QList<QRect>{{0, 0, 3, 2}} << true;
    QTest::newRow("inside a merged cell")
        << predefined(13) << QPointF(1.5, 1.5) << QPointF(2.5, 2.5) << cellsOf(predefined(13)) << true;
    // Cells are told apart by the panel's hidden bit, not by being on screen.
    QTest::newRow("panel not on screen") << plain << QPointF(1.5, 1.5) << QPointF(2.5, 2.5) << cellsOf(predefined(13))
                                         << false;
}

void tst_VideoEditPanel::merge()
{
    QFETCH(VideoPanelLayout, start);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QList<QRect>, cells);
    QFETCH(bool, onScreen);

    EditHost host(QSize(400, 400), onScreen);
    VideoEditPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(start, 1, 0));
    const QPoint pressed = at(panel, from.x(), from.y());
    const QPoint released = at(panel, to.x(), to.y());
    drag(panel, pressed, released);
    // The selection shows between the two points whichever way the drag went.
    const VideoPanelMask* mask = maskOf(panel);
    QVERIFY(!mask->isHidden());
    QVERIFY(mask->geometry().isValid());
    QVERIFY(mask->geometry().contains(pressed) && mask->geometry().contains(released));
    action(panel, Merge)->trigger();

    QVERIFY(maskOf(panel)->isHidden());
    QCOMPARE(cellsOf(panel->GetGridLayout()), cells);
    checkSound(panel);
    QCOMPARE(panel->GridCount(), start.GetGridCount());
}

void tst_VideoEditPanel::randomMerges_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<quint32>("seed");
    for (const int base : {4, 6}) {
        for (quint32 seed = 1; seed <= 4; ++seed)
            QTest::addRow("%dx%d, seed %u", base, base, seed) << base << seed;
    }
}

// Any sequence of drags in any direction and merges leaves a sound layout.
void tst_VideoEditPanel::randomMerges()
{
    QFETCH(int, base);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    EditHost host(QSize(390, 410));
    VideoEditPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(split(base, base), 1, 0));
    for (int step = 0; step < 12; ++step) {
        // Short spans, so that most merges keep several cells.
        const double x = random.bounded(double(base));
        const double y = random.bounded(double(base));
        const double dx = random.bounded(2.4) - 1.2;
        const double dy = random.bounded(2.4) - 1.2;
        drag(panel, at(panel, x, y), at(panel, qBound(0.0, x + dx, double(base)), qBound(0.0, y + dy, double(base))));
        action(panel, Merge)->trigger();
        checkSound(panel);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after merge %1").arg(step + 1)));
    }
    action(panel, Restore)->trigger();
    QCOMPARE(cellsOf(panel->GetGridLayout()), cellsOf(split(base, base)));
    checkSound(panel);
}

void tst_VideoEditPanel::contextMenu_data()
{
    QTest::addColumn<QPoint>("dragBy"); // pixels; none for no drag
    QTest::addColumn<bool>("onMask");
    QTest::addColumn<QList<bool>>("shown"); // merge, cancel, restore, save

    const int distance = QApplication::startDragDistance();
    QTest::newRow("no selection") << QPoint() << false << QList<bool>{false, false, true, true};
    QTest::newRow("drag shorter than the drag distance")
        << QPoint(distance - 3, 2) << false << QList<bool>{false, false, true, true};
    QTest::newRow("selection, elsewhere") << QPoint(150, 60) << false << QList<bool>{true, true, true, true};
    QTest::newRow("selection, on it") << QPoint(150, 60) << true << QList<bool>{true, true, false, false};
}

void tst_VideoEditPanel::contextMenu()
{
    QFETCH(QPoint, dragBy);
    QFETCH(bool, onMask);
    QFETCH(QList<bool>, shown);

    EditHost host;
    VideoEditPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(16), 1, 0));
    const QPoint start = at(panel, 0.5, 0.5);
    if (!dragBy.isNull())
        drag(panel, start, start + dragBy);
    QCOMPARE(maskOf(panel)->isHidden(), dragBy.manhattanLength() < QApplication::startDragDistance());

    rightClick(panel, onMask ? start + dragBy / 2 : at(panel, 3.5, 3.5));
    QTRY_VERIFY(panel->GetMenu()->isVisible());
    QList<bool> visible;
    for (MenuAction which : {Merge, Cancel, Restore, Save})
        visible << action(panel, which)->isVisible();
    QCOMPARE(visible, shown);
    panel->GetMenu()->hide();
    // Looking at the menu changed nothing.
    QCOMPARE(cellsOf(panel->GetGridLayout()), cellsOf(predefined(16)));
}

// A cancelled selection is gone: merging afterwards changes nothing.
void tst_VideoEditPanel::cancelDropsSelection()
{
    EditHost host;
    VideoEditPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(16), 1, 0));
    drag(panel, at(panel, 0.5, 0.5), at(panel, 2.5, 2.5));
    action(panel, Cancel)->trigger();
    QVERIFY(maskOf(panel)->isHidden());
    panel->OnGridMerge();
    QCOMPARE(cellsOf(panel->GetGridLayout()), cellsOf(predefined(16)));
    checkSound(panel);
}

void tst_VideoEditPanel::restore_data()
{
    QTest::addColumn<VideoPanelLayout>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("mergeFirst");
    QTest::addColumn<QList<QRect>>("cells");

    QTest::newRow("after a merge") << predefined(16) << 0 << true << cellsOf(split(4, 4));
    // Eight cameras asked for: the split still shows all sixteen cells, not
    // the predefined 8-cell layout again as a short page would.
    QTest::newRow("predefined 8 for 8 cameras") << predefined(8) << 8 << false << cellsOf(split(4, 4));
    QTest::newRow("3x2 base") << VideoPanelLayout(6, 3, 2, {{0, 0, 1, 1}, {1, 0, 2, 2}, {0, 1, 1, 1}}, false) << 0
                              << false << cellsOf(split(3, 2));
    // A 12x12 split would be 144 cells, more than a panel shows.
    QTest::newRow("refused beyond the most cells") << predefined(128) << 0 << false << cellsOf(predefined(128));
}

void tst_VideoEditPanel::restore()
{
    QFETCH(VideoPanelLayout, start);
    QFETCH(int, count);
    QFETCH(bool, mergeFirst);
    QFETCH(QList<QRect>, cells);

    EditHost host(QSize(600, 600));
    VideoEditPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(start, 1, count));
    if (mergeFirst) {
        drag(panel, at(panel, 0.5, 0.5), at(panel, 1.5, 2.5));
        action(panel, Merge)->trigger();
        QVERIFY(panel->GetGridLayout().GetGridCount() < start.GetGridCount());
    }
    action(panel, Restore)->trigger();
    QCOMPARE(cellsOf(panel->GetGridLayout()), cells);
    checkSound(panel);
}

void tst_VideoEditPanel::doubleClickEnlargesNothing_data()
{
    QTest::addColumn<unsigned int>("layout");
    QTest::newRow("many cells") << 16u; // would enlarge the cell
    QTest::newRow("one cell") << 1u; // would show it full screen
}

void tst_VideoEditPanel::doubleClickEnlargesNothing()
{
    QFETCH(unsigned int, layout);
    EditHost host;
    VideoEditPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(layout), 1, 0));
    VideoPanelGrid* grid = panel->GetAllViews().first();
    const QRect place = grid->geometry();
    doubleClick(grid);
    QVERIFY(!grid->IsEnlarged());
    QVERIFY(!grid->IsFullScreen());
    QVERIFY(!grid->isWindow());
    QCOMPARE(grid->geometry(), place);
}

// The editor's own bar drives the same commands and goes with the editor.
void tst_VideoEditPanel::ownToolBar()
{
    auto bars = []() {
        QSet<EditToolBar*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* bar = qobject_cast<EditToolBar*>(widget))
                found.insert(bar);
        }
        return found;
    };
    const QSet<EditToolBar*> before = bars();
    auto* host = new EditHost;
    VideoEditPanel* panel = host->panel;
    QVERIFY(panel->SetGridLayout(predefined(16), 1, 0));
    const QSet<EditToolBar*> made = bars() - before;
    QCOMPARE(made.size(), 1);
    QPointer<EditToolBar> bar = *made.begin();
    QVERIFY(!bar->isVisible());

    QSignalSpy saves(panel, &VideoEditPanel::SignalSaveLayout);
    drag(panel, at(panel, 1.5, 1.5), at(panel, 2.5, 2.5));
    bar->findChild<QPushButton*>(QStringLiteral("mergeButton"))->click();
    QCOMPARE(cellsOf(panel->GetGridLayout()), cellsOf(predefined(13)));
    bar->findChild<QToolButton*>(QStringLiteral("saveButton"))->click();
    QCOMPARE(saves.count(), 1);
    bar->findChild<QToolButton*>(QStringLiteral("restoreButton"))->click();
    QCOMPARE(cellsOf(panel->GetGridLayout()), cellsOf(predefined(16)));
    drag(panel, at(panel, 1.5, 1.5), at(panel, 2.5, 2.5));
    bar->findChild<QToolButton*>(QStringLiteral("cancelMergeButton"))->click();
    QVERIFY(maskOf(panel)->isHidden());

    delete host;
    QVERIFY(!bar);
}

void tst_VideoEditPanel::picture()
{
    EditHost host(QSize(480, 360));
    VideoEditPanel* panel = host.panel;
    QVERIFY(panel->SetGridLayout(predefined(16), 1, 0));
    for (VideoPanelGrid* grid : panel->GetAllViews()) {
        grid->SetPanelBackGround(QColor(20, 24, 32));
        grid->SetSplitterColor(QColor(70, 70, 80));
    }
    drag(panel, at(panel, 1.5, 1.5), at(panel, 2.5, 2.5));
    action(panel, Merge)->trigger();
    drag(panel, at(panel, 0.1, 3.3), at(panel, 1.6, 3.6));
    QVERIFY(!BrennixTest::grabToPng(&host.widget, QStringLiteral("videoeditpanel")).isEmpty());

    // The selection tints what lies under it with the highlight colour at 80 of 255.
    const QImage image = host.widget.grab().toImage();
    QColor tint = maskOf(panel)->palette().color(QPalette::Highlight);
    const QPoint inside = at(panel, 0.25, 3.45);
    const QColor seen = image.pixelColor(inside);
    auto blend = [](int over, int under) { return (over * 80 + under * (255 - 80)) / 255; };
    QVERIFY2(qAbs(seen.red() - blend(tint.red(), 20)) <= 2 && qAbs(seen.green() - blend(tint.green(), 24)) <= 2
                 && qAbs(seen.blue() - blend(tint.blue(), 32)) <= 2,
             qPrintable(seen.name()));
    QCOMPARE(image.pixelColor(at(panel, 3.2, 0.2)), QColor(20, 24, 32));
}

BRENNIX_TEST_MAIN(tst_VideoEditPanel)
#include "tst_videoeditpanel.moc"
