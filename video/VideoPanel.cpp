/*
 * Lays video cells out in pages and handles the mouse, key and drop events they share.
 * SetGridLayout fixes the layout and the number of pages; NavigatePage then picks the cells of one
 * page, creates those still lacking and has RelocateGrid place them and hide the rest. m_allViews
 * keeps the cells by index for reuse under later layouts, m_pageViews lists those of the current
 * page, and both can hold null where a cell was deleted elsewhere. Events of the cells arrive
 * through eventFilter and OnGridEvent turns them into selection, enlargement, full screen or an
 * exchange of two cells.
 */
#include "video/VideoPanel.h"

#include "framework/VMSScreen.h"
#include "sdk/dodazid/VMSDebug.h"
#include "video/CellExchange_p.h"
#include "video/GridToolBar.h"
#include "video/VideoPanelGrid.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace DURID {

namespace {

const int kModule = 32767;
// Longest gap in milliseconds between the first press and the double click event; exactly 300
// still counts.
const int kDoubleClickMs = 300;

// One press timer for every panel of the process: a double click counts when
// it follows the last press on any cell closely enough.
QElapsedTimer& pressTimer()
{
    static QElapsedTimer timer;
    return timer;
}

} // namespace

VideoPanel::VideoPanel(GridType type, QWidget* parent)
    : VMSPermWidget(parent)
    , m_menu(new QMenu(this))
    , m_gridType(type)
    , m_timer(new QTimer(this))
    , m_watched(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    show();
    // The parent's resize events come through this filter, which is how the panel keeps filling
    // its parent (see OnShow).
    if (parent)
        parent->installEventFilter(this);
    connect(m_timer, &QTimer::timeout, this, &VideoPanel::OnTimer);
    m_timer->start(300);
}

VideoPanel::~VideoPanel()
{
    hide();
    if (m_watched)
        m_watched->removeEventFilter(this);
    for (VideoPanelGrid* grid : qAsConst(m_allViews)) {
        if (!grid)
            continue;
        // The panel is going: a cell deleted with it must not call back.
        disconnect(grid, nullptr, this, nullptr);
        // Slots emptied by forgetGrid were skipped above. The disconnect has to come first, or
        // destroyed would run forgetGrid on the list this loop walks.
        grid->Delete();
    }
    m_allViews.clear();
    m_pageViews.clear();
}

// While editing, NavigatePage changes pages without moving the selection.
void VideoPanel::SetEditMode(bool edit)
{
    m_editMode = edit;
    setMouseTracking(false);
}

// Past the last page the number is out of range, so NavigatePage goes round to page 1.
int VideoPanel::NavigateNext()
{
    return NavigatePage(m_currentPage + 1, false);
}

// From page 1 this asks for page 0, which NavigatePage turns into page 1 again: going back does
// not wrap to the last page, but the selection returns to the first cell.
int VideoPanel::NavigatePrior()
{
    return NavigatePage(m_currentPage - 1, false);
}

// Makes page current and returns the page really shown. Without force, asking for the current page
// does nothing; SetGridLayout forces it because the layout can change while the number stays.
int VideoPanel::NavigatePage(int page, bool force)
{
    if (page == m_currentPage && !force)
        return m_currentPage;
    // Kept as asked, before the range check, so that a request that ends on the same page after
    // correction still selects the page's first cell below.
    const int requested = page;
    const int previous = m_currentPage;
    if (page < 1 || page > m_pageCount)
        page = 1;
    m_currentPage = page;

    // A full-screen cell is a window of its own: it goes back into the panel
    // before paging, or nothing could bring it back.
    for (VideoPanelGrid* grid : qAsConst(m_allViews)) {
        if (grid && grid->IsFullScreen())
            grid->ExitFullScreen();
    }

    const int full = m_gridLayout.GetGridCount();
    m_pageLayout = m_gridLayout;
    // Cells left for this page and those after it. With 16 cells a page and 20 wanted, page 2 has
    // 20 - 16 = 4 left.
    const int remaining = m_wanted - full * (page - 1);
    if (remaining < full) {
        const VideoPanelLayout* smaller = VideoPanelLayout::AppropriateByNumber(remaining);
        // A page that is not full takes a smaller layout only when that one has at most half as
        // many cells. With 16 a page the limit is 16 / 2 + 1 = 9, so a 4-cell layout is taken,
        // while one of 9 or more is not and the page keeps the full layout.
        if (smaller && smaller->GetGridCount() < full / 2 + 1)
            m_pageLayout = *smaller;
    }
    const int first = full * (page - 1);
    // Cells are created in index order without gaps, so jumping to a later page also creates the
    // cells of the pages before it.
    CreateViews(first + m_pageLayout.GetGridCount());

    QList<VideoPanelGrid*> views;
    bool moved = false;
    for (int i = 0; i < m_pageLayout.GetGridCount(); ++i) {
        VideoPanelGrid* grid = m_allViews.value(first + i);
        if (grid) {
            const PanelGridRect& coord = *m_pageLayout.GetCoord(i);
            moved = moved || grid->GetCoord() != coord;
            grid->SetCoord(coord);
        }
        // An empty slot goes in as null, so that a position in m_pageViews still matches a
        // position in the layout.
        views.append(grid);
    }
    // A layout of as many cells moves the same cells: they are placed again
    // whenever a rectangle changed, not only when other cells come in.
    if (views != m_pageViews || moved) {
        m_pageViews = views;
        for (VideoPanelGrid* grid : qAsConst(m_pageViews)) {
            if (!grid)
                continue;
            // Cleared before RelocateGrid, which would enlarge the cell again. If neither the
            // cells nor their rectangles changed, this block is skipped and an enlargement
            // survives.
            grid->SetState(GridEnlarged, false);
            grid->SetState(GridFullScreen, false);
        }
        RelocateGrid();
    }

    // Comes after the placing, since the cells are told here whether they are on the page.
    RefreshPages();

    // A change of page selects its first cell. A forced call on the same page selects the current
    // cell again, which updates its selection mark when the new layout has gone to or from a
    // single cell.
    if (!m_editMode) {
        if (requested != previous || !m_currentGrid)
            OnSelectGrid(first);
        else if (m_currentGrid)
            OnSelectGrid(m_currentGrid->Index());
    }
    return m_currentPage;
}

// Returns null for an index out of range, for a cell not created yet when create is false, and for
// a slot whose cell was deleted. With create, every missing cell up to index is made, not just the
// one asked for.
VideoPanelGrid* VideoPanel::GetIndexGrid(int index, bool create)
{
    if (index < 0 || index >= VideoPanelLayout::MaxCells) {
        VMSDBG_Printf_f(kModule, 1, "DURID::VideoPanel::GetIndexGrid", "~g~bad grid index -%d", index);
        return nullptr;
    }
    if (index >= m_allViews.size()) {
        if (!create)
            return nullptr;
        CreateViews(index + 1);
    }
    VideoPanelGrid* grid = m_allViews.value(index);
    if (!grid)
        VMSDBG_Printf_f(kModule, 1, "DURID::VideoPanel::GetIndexGrid", "~g~bad grid index[2] -%d", index);
    return grid;
}

void VideoPanel::SetCurrentGrid(int index)
{
    OnSelectGrid(index);
}

// Puts one cell at the pixel rectangle of its layout coordinates. With full it also becomes
// visible and gets its edge hints; without, only its geometry is touched. The resize is reported
// only when the size changed, so a mere move stays silent.
void VideoPanel::placeGrid(VideoPanelGrid* grid, bool full)
{
    // A full-screen cell keeps its window's geometry until it comes back.
    if (grid->IsFullScreen())
        return;
    QRect rect = grid->geometry();
    m_pageLayout.CalPixelCoord(size(), grid->GetCoord(), rect);
    const QSize before = grid->size();
    grid->setGeometry(rect);
    if (full) {
        grid->SetState(GridHidden, false);
        AjustGridPosition(grid);
    }
    if (grid->size() != before)
        OnResizeGrid(grid);
}

// Places the whole page and hides every other cell. Painting of the panel is off meanwhile, so the
// steps in between are not shown.
void VideoPanel::RelocateGrid()
{
    setUpdatesEnabled(false);
    const QSet<VideoPanelGrid*> page(m_pageViews.cbegin(), m_pageViews.cend());
    for (VideoPanelGrid* grid : qAsConst(m_allViews)) {
        if (!grid)
            continue;
        if (page.contains(grid)) {
            placeGrid(grid, true);
        } else {
            grid->SetState(GridHidden, true);
            // Clears an updates-off set on the cell itself; switching the panel's updates back on
            // would not lift that.
            grid->setUpdatesEnabled(true);
        }
    }
    // placeGrid has just put enlarged cells back at their layout rectangle. They are enlarged
    // again once all cells are placed.
    for (VideoPanelGrid* grid : qAsConst(m_pageViews)) {
        if (grid && grid->IsEnlarged())
            grid->Enlarge();
    }
    setUpdatesEnabled(true);
    update();
}

// Places a single cell of the current page again and leaves the others alone; a cell of another
// page is ignored.
void VideoPanel::RelocateGrid(VideoPanelGrid* grid)
{
    VMSDBG_Printf_f(kModule, 1, "DURID::VideoPanel::RelocateGrid", "RelocateGrid[2]");
    if (!grid || !m_pageViews.contains(grid))
        return;
    placeGrid(grid, false);
    if (grid->IsEnlarged())
        grid->Enlarge();
}

void VideoPanel::AjustGridPosition(VideoPanelGrid* grid)
{
    if (!grid)
        return;
    const PanelGridRect& coord = grid->GetCoord();
    const QRect rect = grid->geometry();
    int hint = 0;
    // The unsigned test is true for 1 to 12 only: 5 gives 4 <= 11, while 0 becomes -1, wraps to a
    // huge number and fails. The next three tests work the same way, the last two on the distance
    // in pixels to the panel's right and bottom edge.
    if (unsigned(coord.column - 1) <= 11u)
        hint |= 1;
    if (unsigned(coord.row - 1) <= 11u)
        hint |= 2;
    if (unsigned(qAbs(rect.x() + rect.width() - width()) - 1) <= 11u)
        hint |= 4;
    if (unsigned(qAbs(rect.y() + rect.height() - height()) - 1) <= 11u)
        hint |= 8;
    // The bits add up, so a cell can carry several hints; 16 stands for none of them.
    grid->SetDirectionPosition(hint ? hint : 16);
}

int VideoPanel::SwitchStream(int index, int stream)
{
    VideoPanelGrid* grid = (index >= 0 && index < m_allViews.size()) ? m_allViews.at(index) : nullptr;
    return grid ? grid->SwitchStream(stream) : -1;
}

// Chooses the stream for the cell at index: 1 for a large picture, 2 otherwise. Layouts of up to 4
// base units (2 x 2) always give 1; beyond that a merged or enlarged cell gets 1. A 3 x 3 layout
// has 9 units and goes on to the checks of the single cell.
int VideoPanel::GetViewStream(unsigned int index)
{
    const int full = m_gridLayout.GetGridCount();
    // Pages before the last use the full layout; the last one may have the smaller one. The qMax
    // keeps a page count of 0 from wrapping to a huge unsigned number.
    const VideoPanelLayout& layout =
        index < unsigned(full) * unsigned(qMax(0, m_pageCount - 1)) ? m_gridLayout : m_pageLayout;
    if (qint64(layout.GetBaseWidth()) * layout.GetBaseHeight() <= 4)
        return 1;
    // Position within the current page, in 64 bits so that it can go negative: index 3 on page 2
    // of 16 cells gives 3 - 16 = -13. A cell outside the page has no rectangle and gets stream 2.
    const qint64 local = qint64(index) - qint64(full) * (m_currentPage - 1);
    const PanelGridRect* cell = (local < 0 || local > INT_MAX) ? nullptr : layout.GetCoord(int(local));
    if (!cell)
        return 2;
    if (cell->columnSpan > 1 || cell->rowSpan > 1)
        return 1;
    VideoPanelGrid* grid = index < unsigned(m_allViews.size()) ? m_allViews.at(int(index)) : nullptr;
    return grid && grid->IsEnlarged() ? 1 : 2;
}

bool VideoPanel::SetGridLayout(int width, int height, int page, int count)
{
    VideoPanelLayout layout;
    layout.SetBases(width, height, true);
    // The id is the number of base units, 9 for 3 x 3; negative sizes count as 0.
    layout.SetLayoutId(unsigned(qMax(0, width)) * unsigned(qMax(0, height)));
    return SetGridLayout(layout, page, count);
}

bool VideoPanel::SetGridLayout(const VideoPanelLayout& layout, int page, int count)
{
    // An empty layout must stop here, since the page count below divides by the number of cells.
    if (layout.GetGridCount() == 0)
        return false;
    // Checked before any member changes, so a refused layout leaves the panel as it was.
    const LayoutFault fault = layout.CheckCover();
    if (fault != LayoutSound) {
        VMSDBG_Printf_f(kModule, 2, "DURID::VideoPanel::SetGridLayout", "refused layout %u: fault %d",
                        layout.GetLayoutID(), int(fault));
        return false;
    }
    m_gridLayout = layout;
    const int full = m_gridLayout.GetGridCount();
    // At least one full page, at most MaxCells. Asking for 20 cells with 16 a page gives 20 / 16 =
    // 1 and a remainder, so 2 pages; asking for 5 is raised to 16 and gives 1.
    m_wanted = qMin(qMax(count, full), int(VideoPanelLayout::MaxCells));
    m_pageCount = m_wanted / full + (m_wanted % full ? 1 : 0);
    // A page below 1 means staying on the current one; if the new layout has fewer pages,
    // NavigatePage falls back to page 1.
    NavigatePage(page < 1 ? m_currentPage : page, true);
    return true;
}

// Brings back the cell and, on a one-cell page, the panel too. The result speaks for the cell
// only: a caller that wants to know about the panel compares isFullScreen before and after, as
// enlargeOnDoubleClick does.
bool VideoPanel::GridExitFullScreen(VideoPanelGrid* grid)
{
    if (m_pageViews.size() == 1)
        ExitFullScreen();
    if (!grid || !grid->IsFullScreen())
        return false;
    grid->ExitFullScreen();
    return true;
}

void VideoPanel::ExitFullScreen()
{
    if (!isFullScreen())
        return;
    hide();
    // No longer a window, the panel has to be shown again, and its show event then fits it to the
    // parent through OnShow. Shown while still a window, it would keep the screen's geometry.
    setWindowFlags(Qt::Widget);
    setWindowModality(Qt::NonModal);
    showNormal();
    lower();
    emit SignalPanelExitFullScreen();
    for (VideoPanelGrid* grid : qAsConst(m_pageViews)) {
        if (!grid)
            continue;
        VMSDBG_Printf_f(kModule, 2, "DURID::VideoPanel::ExitFullScreen", "emit signal grid changed");
        OnResizeGrid(grid);
    }
}

void VideoPanel::FullScreen(VMSScreen* screen)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    // Qt applies a change of modality only to a hidden window, so the panel is hidden before and
    // shown after it.
    hide();
    setWindowModality(Qt::WindowModal);
    showFullScreen();
    QRect geometry;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        geometry = primary->geometry();
    // The given screen wins over the primary one, but only with a valid geometry.
    if (screen) {
        VMSDBG_Printf_f(kModule, 2, "DURID::VideoPanel::FullScreen",
                        "SSSSSSSSSSSSSSSSSSSSSSSS, width = %d, height = %d", screen->width, screen->height);
        if (screen->geometry.isValid())
            geometry = screen->geometry;
    }
    if (geometry.isValid())
        setGeometry(geometry);
    setWindowState(Qt::WindowFullScreen);
    // Escape reaches the panel only while its window is active.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    RelocateGrid();
    // Runs after RelocateGrid so that the reported sizes are the new ones. Every cell of the page
    // is reported, even one whose size did not change.
    for (VideoPanelGrid* grid : qAsConst(m_pageViews)) {
        if (!grid)
            continue;
        VMSDBG_Printf_f(kModule, 2, "DURID::VideoPanel::FullScreen", "emit signal grid changed");
        OnResizeGrid(grid);
    }
    emit SignalPanelFullScreen();
}

void VideoPanel::OnDrawInstantMessage(QPainter*, const QRect&, VideoPanelGrid*, int)
{
}

void VideoPanel::CloseGrid(VideoPanelGrid*, bool)
{
}

void VideoPanel::CloseGrid(int, bool)
{
}

void VideoPanel::ClosePanel()
{
}

// Returning true keeps the event from the cell, false lets the cell handle it as well.
bool VideoPanel::OnGridEvent(VideoPanelGrid* grid, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
        // Closing a full-screen cell's window must not close the cell; it goes back into the panel
        // instead.
        event->ignore();
        GridExitFullScreen(grid);
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        GridExitFullScreen(grid);
        return true;
    case QEvent::MouseButtonPress: {
        // Qt delivers the second press of a double click as MouseButtonDblClick, not as another
        // press, so the timer runs from the first press.
        pressTimer().start();
        auto* mouse = static_cast<QMouseEvent*>(event);
        QPointer<VideoPanelGrid> pressed(grid);
        OnSelectGrid(grid->Index());
        // If the cell went away during the selection, the event has to end here, as its receiver
        // is gone.
        if (!pressed)
            return true;
        if (mouse->button() == Qt::RightButton && m_usingMenu && m_currentGrid && m_currentGrid->GetBinded()) {
            // popup, not exec: no nested loop in which the cell could go.
            m_menu->popup(mouse->globalPos());
            emit SignalMenuPopup(pressed.data());
        } else if (mouse->button() == Qt::LeftButton) {
            emit SignalGridSelected(pressed->Index());
        }
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        // Before any press the timer is invalid and -1 stops the double click. A gap of 250 ms
        // enlarges; one of 400 ms is left to the cell even if the system still calls it a double
        // click.
        const qint64 elapsed = pressTimer().isValid() ? pressTimer().elapsed() : -1;
        qDebug() << "mouse track,event==>" << event->type() << "elapsed==>" << elapsed;
        if (elapsed < 0 || elapsed > kDoubleClickMs)
            return false;
        enlargeOnDoubleClick(grid);
        return true;
    }
    case QEvent::Drop:
        return dropOnGrid(grid, static_cast<QDropEvent*>(event));
    default:
        return false;
    }
}

// Three outcomes, tried in order: the only cell of a page goes full screen, something full screen
// comes back, or else the cell toggles between enlarged and its place in the layout.
void VideoPanel::enlargeOnDoubleClick(VideoPanelGrid* grid)
{
    const bool panelFull = isFullScreen();
    if (m_pageViews.size() == 1 && !grid->IsFullScreen() && !panelFull) {
        grid->FullScreen();
        return;
    }
    // Leaving full screen (the cell's, or the panel's for a one-cell page)
    // is all a double click does then: no enlargement is left behind.
    if (GridExitFullScreen(grid) || (panelFull && !isFullScreen()))
        return;
    const bool wasEnlarged = grid->IsEnlarged();
    if (wasEnlarged) {
        VMSDBG_Printf_f(kModule, 1, "DURID::VideoPanel::OnGridEvent", "[OnGridEvent] ISZOOM");
        // Cleared first: relocation enlarges every cell that still has the bit.
        grid->SetState(GridEnlarged, false);
        grid->lower();
        RelocateGrid(grid);
    } else {
        VMSDBG_Printf_f(kModule, 1, "DURID::VideoPanel::OnGridEvent", "[OnGridEvent] !ISZOOM");
        grid->Enlarge();
    }
    // Mode 1 asks for the main stream after enlarging, 2 for the panel's own choice. GetViewStream
    // reads the enlarged bit for that choice, so this has to follow the change of state.
    grid->CheckAutoStream(wasEnlarged ? 2 : 1);
    VMSDBG_Printf_f(kModule, 1, "DURID::VideoPanel::OnGridEvent", "[OnGridEvent] !return true");
}

bool VideoPanel::dropOnGrid(VideoPanelGrid* grid, QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (CellExchange::isExchangeData(data)) {
        // Only the exchange drag running now, from another cell of this
        // panel, exchanges; a forged or foreign one does nothing.
        VideoPanelGrid* source = CellExchange::runningSource(data);
        if (!source || source == grid || !IsGridWidget(source)) {
            event->ignore();
            return true;
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
        OnExchangeGrid(source, grid);
        source->StopMoving();
        grid->StopMoving();
        return true;
    }
    if (!data || !data->hasText()) {
        event->ignore();
        return true;
    }
    event->acceptProposedAction();
    OnDropGridData(grid->Index(), data->text());
    return true;
}

// Lets two cells trade places. Swap changes the cells themselves, then the lists, the current
// cell, the geometry and the streams are brought in line, in that order.
void VideoPanel::OnExchangeGrid(VideoPanelGrid* from, VideoPanelGrid* to)
{
    if (!from || !to || from == to || !IsGridWidget(from) || !IsGridWidget(to))
        return;
    from->Swap(to);
    // Puts each cell back at the position of its index, on which the lookups by index and the page
    // list below rely.
    SortWidgetByIndex();
    // The current cell follows the selection bit, wherever Swap left it.
    if (from->GetState() & GridSelected)
        m_currentGrid = from;
    else if (to->GetState() & GridSelected)
        m_currentGrid = to;
    // The page's list follows the indexes, so that it stays in layout order.
    const int first = m_gridLayout.GetGridCount() * (m_currentPage - 1);
    QList<VideoPanelGrid*> views;
    for (int i = 0; i < m_pageViews.size(); ++i)
        views.append(m_allViews.value(first + i));
    // Tells whether the page still shows the same cells in another order. With 4 a page on page 2
    // (indexes 4 to 7), exchanging 5 and 6 does and two placings are enough; exchanging 1 and 6
    // brings in a cell of page 1, so the full relocation has to show one and hide the other.
    const bool samePage = std::is_permutation(views.cbegin(), views.cend(), m_pageViews.cbegin(), m_pageViews.cend());
    m_pageViews = views;
    if (samePage) {
        RelocateGrid(from);
        RelocateGrid(to);
    } else {
        RelocateGrid();
    }
    from->UxUpdate();
    to->UxUpdate();
    // Read after the swap: to now has the index that from had before, so the first number is where
    // the drag began.
    emit SignalGridExchanged(to->Index(), from->Index());
    // A cell that moved into a merged place, or out of one, wants the other stream.
    from->CheckAutoStream(0);
    to->CheckAutoStream(0);
}

void VideoPanel::OnDropGridData(int index, const QString& data)
{
    emit SignalDataDroped(index, data);
}

void VideoPanel::OnResizeGrid(VideoPanelGrid* grid)
{
    if (!grid)
        return;
    grid->OnResized();
    emit SignalGridSizeChanged(grid->Index(), grid->size());
}

// Makes the cell at index current and moves the selection mark to it. An index out of range
// selects cell 0; an empty slot leaves the selection as it is.
void VideoPanel::OnSelectGrid(int index)
{
    if (m_allViews.isEmpty())
        return;
    if (index < 0 || index >= m_allViews.size())
        index = 0;
    VideoPanelGrid* grid = m_allViews.at(index);
    if (!grid)
        return;
    if (grid != m_currentGrid) {
        if (m_currentGrid) {
            m_currentGrid->SetState(GridSelected, false);
            m_currentGrid->update();
        }
        m_currentGrid = grid;
    }
    const bool shows = m_gridLayout.GetGridCount() > 1;
    if (bool(grid->GetState() & GridSelected) != shows) {
        // A one-cell layout never shows a selection, even one left from before.
        grid->SetState(GridSelected, shows);
        grid->update();
    }
    update();
}

VideoPanelGrid* VideoPanel::CreateGrid()
{
    // Null makes CreateViews fall back to the standard cell of the panel's grid type.
    return nullptr;
}

void VideoPanel::OnTimer()
{
}

// Only ever adds cells: a smaller count leaves the existing ones for later pages and layouts. With
// 4 cells and a count of 6, indexes 4 and 5 are added.
void VideoPanel::CreateViews(int count)
{
    while (count > 0 && m_allViews.size() < count) {
        VideoPanelGrid* grid = CreateGrid();
        if (!grid)
            grid = VideoPanelGrid::CreateGrid(m_gridType, this);
        grid->SetIndex(m_allViews.size());
        // Hidden until the panel places it on a page.
        grid->SetStates(grid->GetState() | GridHidden);
        InitGridWidget(grid);
        m_allViews.append(grid);
    }
}

void VideoPanel::InitGridWidget(VideoPanelGrid* grid)
{
    if (!grid)
        return;
    grid->Init(this);
    grid->installEventFilter(this);
    connect(grid, &QObject::destroyed, this, &VideoPanel::forgetGrid);
}

// Called from QObject's destructor, when the object is no longer a VideoPanelGrid: the pointer may
// be compared but not used as a cell.
void VideoPanel::forgetGrid(QObject* grid)
{
    // A cell the client deleted leaves an empty slot; its index stays taken.
    for (int i = 0; i < m_allViews.size(); ++i) {
        if (m_allViews.at(i) == grid)
            m_allViews[i] = nullptr;
    }
    for (int i = 0; i < m_pageViews.size(); ++i) {
        if (m_pageViews.at(i) == grid)
            m_pageViews[i] = nullptr;
    }
}

bool VideoPanel::IsGridWidget(QObject* object) const
{
    // Every event of every cell asks this: by the cell's own index, not a search.
    auto* grid = qobject_cast<VideoPanelGrid*>(object);
    if (!grid)
        return false;
    if (m_allViews.value(grid->Index()) == grid)
        return true;
    // The search catches a cell whose index and position differ for a moment, as between Swap and
    // the sorting in OnExchangeGrid.
    return std::find(m_allViews.cbegin(), m_allViews.cend(), grid) != m_allViews.cend();
}

void VideoPanel::SortWidgetByIndex()
{
    std::stable_sort(m_allViews.begin(), m_allViews.end(), [](VideoPanelGrid* a, VideoPanelGrid* b) {
        return (a ? a->Index() : INT_MAX) < (b ? b->Index() : INT_MAX);
    });
}

// Makes the panel fill its parent, when shown and whenever the parent is resized; the resize event
// that follows places the cells.
void VideoPanel::OnShow()
{
    // Full screen, the panel is a window of its own and keeps the screen.
    if (!m_watched || isWindow())
        return;
    setGeometry(0, 0, m_watched->width(), m_watched->height());
}

void VideoPanel::UpdateSelectedGrid(VideoPanelGrid* grid)
{
    if (grid && (grid->GetState() & GridSelected))
        m_currentGrid = grid;
}

// In preview mode, tells each cell whether it is on the current page, so that cells off the page
// hear it too and can hide their picture.
int VideoPanel::RefreshPages()
{
    if (!m_preview)
        return 0;
    const QSet<VideoPanelGrid*> page(m_pageViews.cbegin(), m_pageViews.cend());
    for (VideoPanelGrid* grid : qAsConst(m_allViews)) {
        if (grid)
            grid->OnRefresh(page.contains(grid));
    }
    return 0;
}

// Serves two kinds of objects. The parent's events are only observed and passed on; those of a
// cell go to OnGridEvent, whose result decides whether the cell still gets them.
bool VideoPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && watched != this) {
        if (event->type() == QEvent::Resize)
            OnShow();
        return VMSPermWidget::eventFilter(watched, event);
    }
    if (IsGridWidget(watched))
        return OnGridEvent(static_cast<VideoPanelGrid*>(watched), event);
    return VMSPermWidget::eventFilter(watched, event);
}

void VideoPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Does nothing unless the panel is full screen, but Escape ends here in either case and
        // does not reach the parent.
        ExitFullScreen();
        return;
    }
    VMSPermWidget::keyPressEvent(event);
}

// A QWidget subclass has to draw PE_Widget itself for a style sheet's background and border to
// appear.
void VideoPanel::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void VideoPanel::resizeEvent(QResizeEvent* event)
{
    VMSPermWidget::resizeEvent(event);
    VMSDBG_Printf_f(kModule, 2, "DURID::VideoPanel::resizeEvent", "EEEEEEEEEEEEEEEEEEEE==> width = %d, height = %d)",
                    width(), height());
    // Cell rectangles derive from the panel's size, so each resize works them out again.
    RelocateGrid();
}

void VideoPanel::closeEvent(QCloseEvent* event)
{
    // Closing the full-screen window brings the panel back into its parent instead of closing it.
    if (isFullScreen()) {
        event->ignore();
        ExitFullScreen();
        return;
    }
    VMSPermWidget::closeEvent(event);
}

void VideoPanel::showEvent(QShowEvent* event)
{
    VMSPermWidget::showEvent(event);
    OnShow();
}

} // namespace DURID
