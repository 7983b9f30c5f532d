/*
 * Moves one cell between its place in the panel, an enlarged overlay and a full-screen window,
 * paints it, and turns a left-button drag into an exchange. The current mode is kept in one set of
 * state bits, and each change of them ends in UxUpdate, so visibility follows the hidden bit. Init
 * supplies the panel pointer and Delete drops it; without a panel the steps that need it are
 * skipped. Each change of mode finishes with OnResized and then the panel's size signal.
 */
#include "video/VideoPanelGrid.h"

#include "foundation/Customization.h"
#include "sdk/dodazid/VMSDebug.h"
#include "video/CellExchange_p.h"
#include "video/GridToolBar.h"
#include "video/VideoGrid.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace DURID {

VideoPanelGrid::VideoPanelGrid(VideoPanel* panel)
    : QWidget(panel)
{
    const Customization custom;
    m_panelBackground = custom.GetUxColor(QStringLiteral("UX_CanvasBackground"), Qt::black);
    m_splitterColor = custom.GetUxColor(QStringLiteral("UX_ContrastForeground"), Qt::black);
    m_focusColor = custom.GetUxColor(QStringLiteral("UX_VideoBorder"), Qt::black);
    setAcceptDrops(true);
}

VideoPanelGrid::~VideoPanelGrid()
{
    // The bar is shared by the cells and may sit on another one by now, so it is detached only
    // while this cell is its parent.
    if (m_toolBar && m_toolBar->parentWidget() == this)
        m_toolBar->Detach();
}

VideoPanelGrid* VideoPanelGrid::CreateGrid(GridType type, VideoPanel* panel)
{
    if (type == GridLive)
        return new VideoGrid(panel);
    return new VideoPanelGrid(panel);
}

// The constructor only makes the panel the Qt parent; until this call m_panel is null, so Enlarge
// does nothing and no size signal goes out.
void VideoPanelGrid::Init(VideoPanel* panel)
{
    m_panel = panel;
    UxUpdate();
}

void VideoPanelGrid::SetStates(int states)
{
    m_state = states;
    UxUpdate();
}

void VideoPanelGrid::UxUpdate()
{
    // Any other bit may change without showing a cell of another page: 8 + 512 stays hidden, 8
    // alone is shown.
    setVisible(!(m_state & GridHidden));
}

void VideoPanelGrid::SetPanelBackGround(const QColor& colour)
{
    m_panelBackground = colour;
    update();
}

void VideoPanelGrid::SetSplitterColor(const QColor& colour)
{
    m_splitterColor = colour;
    update();
}

void VideoPanelGrid::SetFocusColor(const QColor& colour)
{
    m_focusColor = colour;
    update();
}

void VideoPanelGrid::SetLoading(bool on)
{
    m_loading = on;
    if (on)
        SetState(GridBound, true);
}

void VideoPanelGrid::emitSizeChanged()
{
    if (m_panel)
        emit m_panel->SignalGridSizeChanged(m_index, size());
}

void VideoPanelGrid::Enlarge()
{
    if (!m_panel)
        return;
    raise();
    // A panel of 804 x 604 gives a cell of 800 x 600 at (2, 2); a panel under 4 pixels gives size
    // 0, not a negative one.
    setGeometry(2, 2, qMax(0, m_panel->width() - 4), qMax(0, m_panel->height() - 4));
    SetState(GridEnlarged, true);
    OnResized();
    emitSizeChanged();
}

void VideoPanelGrid::OnRefresh(bool)
{
}

int VideoPanelGrid::SwitchStream(int)
{
    return 0;
}

void VideoPanelGrid::OnClose()
{
    if (m_toolBar)
        m_toolBar->Detach();
}

bool VideoPanelGrid::IsLoading()
{
    return m_loading;
}

void VideoPanelGrid::CheckAutoStream(int)
{
}

void VideoPanelGrid::Swap(VideoPanelGrid* other)
{
    if (!other || other == this)
        return;
    // State bits, colours and tool bar stay with each cell. No widget is moved here, so the new
    // places show only once the cells are laid out again.
    std::swap(m_coord, other->m_coord);
    std::swap(m_positionHint, other->m_positionHint);
    std::swap(m_index, other->m_index);
}

void VideoPanelGrid::RefreshGrid()
{
}

bool VideoPanelGrid::GetBinded()
{
    return false;
}

void VideoPanelGrid::OnResized()
{
}

void VideoPanelGrid::FullScreen()
{
    // A window of its own that Qt still deletes with the panel, on the
    // panel's screen.
    const QScreen* target = m_panel ? m_panel->screen() : screen();
    // Changing the window flags hides the widget, so the geometry is set while it is hidden and
    // showFullScreen brings it back.
    setWindowFlags(Qt::Window);
    if (target)
        setGeometry(target->geometry());
    showFullScreen();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    // Full screen replaces enlargement, so IsEnlarged is false by the time OnResized runs.
    SetState(GridEnlarged, false);
    SetState(GridFullScreen, true);
    OnResized();
    emitSizeChanged();
}

void VideoPanelGrid::Delete()
{
    hide();
    // Deletion waits for the event loop; events that still arrive before it find no panel to act
    // on.
    m_panel = nullptr;
    deleteLater();
}

void VideoPanelGrid::ExitFullScreen()
{
    if (isWindow()) {
        // Makes the cell a child of the panel again, which also hides it, hence the showNormal
        // that follows.
        setWindowFlags(Qt::Widget);
        showNormal();
    }
    // Cleared before the panel places the cell: the panel writes no geometry
    // into a cell that is full screen.
    SetState(GridFullScreen, false);
    if (m_panel)
        m_panel->RelocateGrid(this);
    OnResized();
    emitSizeChanged();
}

QRect VideoPanelGrid::GetBorderRect()
{
    return rect();
}

void VideoPanelGrid::SetState(GridState bit, bool on)
{
    if (on)
        m_state |= bit;
    else
        m_state &= ~bit;
    UxUpdate();
}

void VideoPanelGrid::BindToolBar(GridToolBar* bar)
{
    m_toolBar = bar;
}

void VideoPanelGrid::OnPaintClient(QPainter*, const QRect&)
{
}

void VideoPanelGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect border = GetBorderRect();
    const bool editing = m_panel && m_panel->IsEditMode();
    painter.setPen((m_state & GridSelected) && !editing ? m_focusColor : m_splitterColor);
    painter.setBrush(m_panelBackground);
    // The outline on the rectangle's own pixels, as a filled frame is drawn.
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    // The editor shows the index counted from 1 and skips OnPaintClient; the selection colour is
    // left out as well.
    if (editing) {
        painter.setPen(Qt::white);
        painter.drawText(width() / 2 - 8, height() / 2 + 4, QStringLiteral("#%1").arg(m_index + 1));
        return;
    }
    // A cell of 100 x 80 passes on a 97 x 77 rectangle at (1, 1), so an outline drawn on it with a
    // one-pixel pen ends just inside the border.
    OnPaintClient(&painter, border.adjusted(1, 1, -2, -2));
}

void VideoPanelGrid::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton) || IsEnlarged() || (m_state & GridNoExchange) || !m_panel
        || m_panel->GetCurrentView().size() == 1 || m_panel->IsEditMode())
        return;
    // The distance counts from the first move with the button down, not from the press, so that
    // move alone cannot start a drag.
    if (!m_detecting) {
        VMSDBG_Printf_f(32767, 2, "DURID::VideoPanelGrid::mouseMoveEvent", "begin drag detection");
        m_detecting = true;
        m_dragStart = event->pos();
    } else {
        VMSDBG_Printf_f(32767, 2, "DURID::VideoPanelGrid::mouseMoveEvent", "xxxxxx");
    }
    // The length is the sum of both axes: with a start distance of 10, a move by (6, 4) is enough.
    if (m_detecting && (event->pos() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
        m_detecting = false;
        CellExchange::run(this);
    }
}

void VideoPanelGrid::mouseReleaseEvent(QMouseEvent* event)
{
    StopMoving();
    // Lifts the block on dragging, so the next press may start an exchange.
    SetState(GridNoExchange, false);
    QWidget::mouseReleaseEvent(event);
}

void VideoPanelGrid::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_panel && m_panel->IsEditMode())
        event->ignore();
    else
        event->acceptProposedAction();
}

} // namespace DURID
