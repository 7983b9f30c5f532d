#include "video/VideoEditPanel.h"

#include "sdk/dodazid/VMSDebug.h"
#include "video/EditToolBar.h"
#include "video/VideoPanelGrid.h"
#include "video/VideoPanelMask.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>

namespace DURID {

namespace {

const int kModule = 32767;

QRect gridArea(const PanelGridRect& cell)
{
    return QRect(cell.column, cell.row, cell.columnSpan, cell.rowSpan);
}

PanelGridRect gridCell(const QRect& area)
{
    return PanelGridRect(area.x(), area.y(), area.width(), area.height());
}

bool isShown(const VideoPanelGrid* grid)
{
    // The panel's own bit, not isVisible(): a panel that is not on screen
    // (yet) still has shown cells.
    return !(grid->GetState() & GridHidden);
}

} // namespace

VideoEditPanel::VideoEditPanel(QWidget* parent)
    : VideoPanel(GridPlain, parent)
    , m_editBar(new EditToolBar(nullptr))
    , m_mask(new VideoPanelMask(this))
{
    SetEditMode(true);
    m_mask->hide();
    m_mask->installEventFilter(this);

    const QIcon icon(QStringLiteral(":res/default/image/icons/dev/table/preview_normal.png"));
    auto add = [this, &icon](const char* key, void (VideoEditPanel::*slot)()) {
        QAction* action = m_menu->addAction(icon, QCoreApplication::translate("QObject", key));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_mergeAction = add("K0801_Grid_Merge", &VideoEditPanel::OnGridMerge);
    m_cancelAction = add("K0802_Grid_Cancel_Merge", &VideoEditPanel::OnCancelGridMerge);
    m_restoreAction = add("K0827_PanelRestore", &VideoEditPanel::OnRestore);
    m_saveAction = add("K0009_Save", &VideoEditPanel::OnSave);

    connect(m_editBar.get(), &EditToolBar::SignalMergeCell, this, &VideoEditPanel::OnGridMerge);
    connect(m_editBar.get(), &EditToolBar::SignalCancelEdit, this, &VideoEditPanel::OnCancelGridMerge);
    connect(m_editBar.get(), &EditToolBar::SignalSave, this, &VideoEditPanel::OnSave);
    connect(m_editBar.get(), &EditToolBar::SignalRestore, this, &VideoEditPanel::OnRestore);
}

VideoEditPanel::~VideoEditPanel()
{
    // The mask goes with the QWidget part of the panel, after this one.
    m_mask->removeEventFilter(this);
}

void VideoEditPanel::OnGridMerge()
{
    // A hidden mask is no selection: merging its old place (or its initial
    // geometry) would change cells the user did not choose.
    if (m_mask->isHidden())
        return;
    HideEditMask();
    const QRect selection = m_mask->geometry() & rect();
    if (selection.isEmpty())
        return;

    // The cells shown come first; the walk ends at the first hidden one.
    QList<VideoPanelGrid*> shown;
    for (VideoPanelGrid* grid : qAsConst(m_allViews)) {
        if (!grid)
            continue;
        if (!isShown(grid))
            break;
        shown.append(grid);
    }

    // The grid rectangle around every cell the selection touches, grown until
    // no cell lies partly inside it: the merged cell then replaces exactly
    // the cells inside, and the layout still covers its base once.
    QRect area;
    for (VideoPanelGrid* grid : qAsConst(shown)) {
        QRect pixels;
        if (m_gridLayout.CalPixelCoord(size(), grid->GetCoord(), pixels) && pixels.intersects(selection))
            area |= gridArea(grid->GetCoord());
    }
    if (area.isNull())
        return;
    for (bool grown = true; grown;) {
        grown = false;
        for (VideoPanelGrid* grid : qAsConst(shown)) {
            const QRect cell = gridArea(grid->GetCoord());
            if (area.intersects(cell) && !area.contains(cell)) {
                area |= cell;
                grown = true;
            }
        }
    }

    VideoPanelGrid* merged = nullptr;
    QSet<VideoPanelGrid*> absorbed;
    for (VideoPanelGrid* grid : qAsConst(shown)) {
        if (!area.contains(gridArea(grid->GetCoord())))
            continue;
        if (!merged)
            merged = grid;
        else
            absorbed.insert(grid);
    }
    if (!merged || absorbed.isEmpty())
        return;

    VideoPanelLayout edited = m_gridLayout;
    edited.ClearCoords();
    QList<VideoPanelGrid*> kept;
    for (VideoPanelGrid* grid : qAsConst(shown)) {
        if (absorbed.contains(grid))
            continue;
        edited.Append(grid == merged ? gridCell(area) : grid->GetCoord());
        kept.append(grid);
    }
    const LayoutFault fault = edited.CheckCover();
    if (fault != LayoutSound) {
        VMSDBG_Printf_f(kModule, 1, "DURID::VideoEditPanel::OnGridMerge", "merge refused: fault %d", int(fault));
        return;
    }

    merged->SetCoord(gridCell(area));
    int next = 0;
    for (VideoPanelGrid* grid : qAsConst(kept))
        grid->SetIndex(next++);
    // Hidden cells follow the shown ones, in the order they had.
    const QSet<VideoPanelGrid*> keptSet(kept.cbegin(), kept.cend());
    for (VideoPanelGrid* grid : qAsConst(m_allViews)) {
        if (!grid || keptSet.contains(grid))
            continue;
        grid->SetState(GridHidden, true);
        grid->SetIndex(next++);
    }
    m_gridLayout = edited;
    m_pageLayout = edited;
    m_pageViews = kept;
    SortWidgetByIndex();
    RelocateGrid();
}

void VideoEditPanel::OnCancelGridMerge()
{
    HideEditMask();
}

void VideoEditPanel::OnSave()
{
    emit SignalSaveLayout();
}

void VideoEditPanel::OnRestore()
{
    VideoPanelLayout plain = m_gridLayout;
    plain.Restore();
    // Through SetGridLayout, so that the page count follows the new cell
    // count: with the old count a short page would show a predefined layout
    // in place of the split.
    if (!SetGridLayout(plain, 1, m_wanted))
        VMSDBG_Printf_f(kModule, 1, "DURID::VideoEditPanel::OnRestore", "restore refused: %d x %d base",
                        plain.GetBaseWidth(), plain.GetBaseHeight());
}

bool VideoEditPanel::OnGridEvent(VideoPanelGrid* grid, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    return VideoPanel::OnGridEvent(grid, event);
}

bool VideoEditPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mask && event->type() == QEvent::ContextMenu) {
        popupMenu(static_cast<QContextMenuEvent*>(event)->globalPos(), true);
        return true;
    }
    return VideoPanel::eventFilter(watched, event);
}

void VideoEditPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        VideoPanel::mousePressEvent(event);
        return;
    }
    VMSDBG_Printf_f(kModule, 2, "DURID::VideoEditPanel::mousePressEvent", "VideoEditPanel::mousePressEvent");
    m_pressPoint = event->pos();
    m_currentPoint = m_pressPoint;
    m_selecting = true;
    event->accept();
}

void VideoEditPanel::mouseMoveEvent(QMouseEvent* event)
{
    VMSDBG_Printf_f(kModule, 2, "DURID::VideoEditPanel::mouseMoveEvent", "VideoEditPanel::mouseMoveEvent");
    VideoPanel::mouseMoveEvent(event);
    m_currentPoint = event->pos();
    // Only a drag that began with a left press here moves the selection.
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    event->accept();
    if ((m_currentPoint - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    // Either corner may come first: a drag up or left selects as well.
    const QRect area = QRect(m_pressPoint, m_currentPoint).normalized();
    ShowEditMask();
    m_mask->setGeometry(area);
    VMSDBG_Printf_f(kModule, 2, "DURID::VideoEditPanel::mouseMoveEvent", "%d, %d, %d, %d", area.left(), area.top(),
                    area.right(), area.bottom());
}

void VideoEditPanel::mouseReleaseEvent(QMouseEvent* event)
{
    VMSDBG_Printf_f(kModule, 2, "DURID::VideoEditPanel::mouseReleaseEvent", "VideoEditPanel::mouseReleaseEvent");
    VideoPanel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        m_selecting = false;
}

void VideoEditPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Not a press: the selection under way stays as it is.
    event->accept();
}

void VideoEditPanel::contextMenuEvent(QContextMenuEvent* event)
{
    popupMenu(event->globalPos(), false);
    event->accept();
}

void VideoEditPanel::popupMenu(const QPoint& globalPos, bool onSelection)
{
    const bool selecting = onSelection || !m_mask->isHidden();
    m_mergeAction->setVisible(selecting);
    m_cancelAction->setVisible(selecting);
    m_restoreAction->setVisible(!onSelection);
    m_saveAction->setVisible(!onSelection);
    // popup, not exec: no nested loop in which the panel could go.
    m_menu->popup(globalPos);
}

void VideoEditPanel::ShowEditMask()
{
    m_mask->show();
    m_mask->raise();
}

void VideoEditPanel::HideEditMask()
{
    m_mask->lower();
    m_mask->hide();
}

} // namespace DURID
