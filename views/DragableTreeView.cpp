/*
 * Follows a left press through moves to its release and, once the pointer has gone far enough,
 * passes the pressed index to dragMessage, which runs the drag. The press, pending and tried flags
 * carry the gesture from one handler to the next.
 */
#include "views/DragableTreeView.h"

#include "views/ZyCDragDropMessage.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>

DragableTreeView::DragableTreeView(QWidget* parent)
    : autoFitTreeView(parent)
{
    setAcceptDrops(false);
}

DragableTreeView::~DragableTreeView() = default;

ZyCDragDropMessage* DragableTreeView::GenerateDragMessage(const QModelIndex&)
{
    return nullptr;
}

void DragableTreeView::setMimeType(QString type)
{
    m_mimeType = type;
}

void DragableTreeView::setUserRole(int role)
{
    m_userRole = role;
}

void DragableTreeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressSeen = true;
        m_pressPoint = event->pos();
        m_gestureTried = false;
    }
    autoFitTreeView::mousePressEvent(event);
}

void DragableTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragPending = false;
    m_pressSeen = false;
    m_gestureTried = false;
    autoFitTreeView::mouseReleaseEvent(event);
}

void DragableTreeView::mouseMoveEvent(QMouseEvent* event)
{
    autoFitTreeView::mouseMoveEvent(event);
    // The comparison is exact, so a second button held down blocks the drag.
    if (event->buttons() != Qt::LeftButton || !dragEnabled() || m_gestureTried)
        return;
    // The first move measures 0 from itself. With a start distance of 10, a press at (5,5) and
    // moves to (5,30) and (5,40) start a drag on the second move, with the item at (5,5).
    if (!m_dragPending) {
        m_dragPending = true;
        m_dragStart = event->pos();
    }
    if ((event->pos() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before dragMessage, whose exec returns only when the drag is over; the next gesture
    // then records its own start point.
    m_dragPending = false;
    // The item the gesture began on, not one the pointer has crossed since:
    // the first move may already be rows away from the press.
    m_gestureTried = m_pressSeen;
    dragMessage(indexAt(m_pressSeen ? m_pressPoint : m_dragStart));
}

void DragableTreeView::dragMessage(const QModelIndex& index)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsDragEnabled))
        return;
    ZyCDragDropMessage* message = GenerateDragMessage(index);
    if (!message)
        return;
    if (message->IsValid()) {
        auto* data = new QMimeData;
        data->setData(m_mimeType, QByteArray::fromStdString(message->ToJsonString()));
        // The drag takes ownership of the mime data, and Qt deletes the drag object after exec.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->setPixmap(viewport()->grab(visualRect(index).adjusted(1, 1, 0, 0)));
        drag->exec(Qt::CopyAction);
    }
    // Reached for invalid messages too; the drag holds its own copy of the text.
    message->Release();
}

void DragableTreeView::paintEvent(QPaintEvent* event)
{
    autoFitTreeView::paintEvent(event);
}

void DragableTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}

void DragableTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(m_mimeType)) {
        event->ignore();
        return;
    }
    if (event->source() != this) {
        event->acceptProposedAction();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DragableTreeView::dragLeaveEvent(QDragLeaveEvent*)
{
}

void DragableTreeView::dropEvent(QDropEvent* event)
{
    event->ignore();
}

// QAbstractItemView calls this from its own mouse handling; the empty body keeps a second drag
// from starting there.
void DragableTreeView::startDrag(Qt::DropActions)
{
}
