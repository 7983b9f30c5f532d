/*
 * Lets the user reorder the rows of an item model by drag and drop. A left press on a row records
 * it, a move past the drag distance runs DoDrag(), and while that blocks, the drag events come
 * back to this same list and end in MoveRow(). The press therefore has to fill m_fromRow,
 * m_dragText and m_hotSpot before the drag starts, and the drop side relies on m_fromRow staying
 * unchanged until it ends.
 */
#include "widgets/DragRowTableView.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>

DragRowTableView::DragRowTableView(QWidget* parent)
    : QListView(parent)
{
    setAcceptDrops(true);
    // In the viewport, so visualRect() places it also in a scrolled list.
    m_indicator = new QLabel(viewport());
    m_indicator->setFixedHeight(2);
    m_indicator->setGeometry(1, 0, viewport()->width(), 2);
    m_indicator->setStyleSheet(QStringLiteral("border: 1px solid #8B7500;"));
    m_indicator->hide();
}

void DragRowTableView::SetModel(QStandardItemModel* model)
{
    // Kept beside the view's own pointer because the row calls need the concrete type. A model set
    // through setModel() alone leaves m_model null, and then no press arms a drag.
    m_model = model;
    setModel(model);
}

void DragRowTableView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    // A press elsewhere disarms: the next move must not drag an earlier row.
    m_armed = event->button() == Qt::LeftButton && index.isValid() && m_model;
    if (m_armed) {
        m_pressPoint = event->pos();
        const QStandardItem* item = m_model->item(index.row(), 1);
        m_dragText = item ? item->text() : QString();
        // The grip within the row: a press at (50, 47) on a row starting at (0, 40) gives (50, 7),
        // so the pixmap hangs from the pointer where the row was taken.
        m_hotSpot = event->pos() - visualRect(index).topLeft();
        m_fromRow = index.row();
    }
    QListView::mousePressEvent(event);
}

void DragRowTableView::mouseMoveEvent(QMouseEvent* event)
{
    // No path here calls the base class, so its selecting by dragging the mouse does not run.
    if (!m_armed || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->pos() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    // The drag runs a loop of its own, in which the list may go away.
    QPointer<DragRowTableView> self(this);
    m_indicator->show();
    DoDrag();
    if (!self)
        return;
    m_indicator->hide();
    m_armed = false;
}

void DragRowTableView::DoDrag()
{
    const int height = rowHeightAt(m_fromRow);
    // At least 1 by 1, since a painter cannot work on a null pixmap.
    QPixmap pixmap(qMax(1, viewport()->width()), qMax(1, height));
    pixmap.fill(QColor(255, 255, 255, 100));
    {
        // The inner block ends the painter before the pixmap is handed to the drag.
        QPainter painter(&pixmap);
        painter.setPen(QColor(0, 0, 0, 200));
        painter.drawText(QRect(40, 0, pixmap.width(), height), Qt::AlignLeft | Qt::AlignVCenter, m_dragText);
    }
    auto* mime = new QMimeData;
    mime->setText(m_dragText);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap);
    drag->setHotSpot(m_hotSpot);
    m_dragRunning = true;
    QPointer<DragRowTableView> self(this);
    // Blocks until the drop or a cancel. The result is not needed: dropEvent() has moved the row
    // by then, and nothing is left to remove.
    drag->exec(Qt::MoveAction);
    if (self)
        m_dragRunning = false;
}

bool DragRowTableView::isOwnDrag(const QDropEvent* event) const
{
    return m_dragRunning && event->source() == this && event->mimeData()->hasText();
}

void DragRowTableView::dragEnterEvent(QDragEnterEvent* event)
{
    // Refused drags go nowhere else either: the base would insert model data
    // dropped from outside.
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void DragRowTableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    m_toRow = insertionRow(event->pos());
    placeIndicator(m_toRow);
    event->acceptProposedAction();
}

void DragRowTableView::dropEvent(QDropEvent* event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    // Worked out again from the drop point, so the result does not rest on the last move event.
    m_toRow = insertionRow(event->pos());
    if (m_toRow != m_fromRow)
        MoveRow(m_fromRow, m_toRow);
    event->acceptProposedAction();
}

int DragRowTableView::insertionRow(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return m_model ? m_model->rowCount() : 0;
    const QRect rect = visualRect(index);
    // In a row 20 high, 9 pixels down inserts before it and 10 pixels down after it.
    return point.y() - rect.top() < rect.height() / 2 ? index.row() : index.row() + 1;
}

void DragRowTableView::placeIndicator(int row)
{
    // Stays 0 for an empty list. Past the end the line goes just under the last row: with top 40
    // and height 20, bottom() is 59, so y is 60.
    int y = 0;
    const int rows = m_model ? m_model->rowCount() : 0;
    if (row < rows)
        y = visualRect(m_model->index(row, modelColumn())).top();
    else if (rows > 0)
        y = visualRect(m_model->index(rows - 1, modelColumn())).bottom() + 1;
    m_indicator->setGeometry(1, y, viewport()->width() - 2, 2);
    m_indicator->raise();
}

int DragRowTableView::rowHeightAt(int row) const
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return m_rowHeight;
    const int height = visualRect(m_model->index(row, modelColumn())).height();
    return height > 0 ? height : m_rowHeight;
}

void DragRowTableView::MoveRow(int from, int to)
{
    if (!m_model || from == to || from < 0 || from >= m_model->rowCount() || to < 0 || to > m_model->rowCount()
        || !m_model->item(from, 1))
        return;
    // The whole row moves, with every column, role and flag of its items.
    const QList<QStandardItem*> row = m_model->takeRow(from);
    const int target = to > from ? to - 1 : to;
    // takeRow() has closed the gap, so a target further down moves up by one: row 1 to before row
    // 4 goes in at 3, row 3 to before row 1 at 1. Between the two calls the model does not own the
    // items, so no return may come there.
    m_model->insertRow(target, row);
    // Numbers and current row are settled before the signal, so a slot sees the finished list. The
    // signal carries "to" as it was asked for, not the target.
    ResetOrder();
    setCurrentIndex(m_model->index(target, modelColumn()));
    emit sigRowChange(from, to);
}

void DragRowTableView::ResetOrder()
{
    if (!m_model)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* item = m_model->item(row, 0);
        if (!item) {
            item = new QStandardItem;
            item->setTextAlignment(Qt::AlignCenter);
            m_model->setItem(row, 0, item);
        }
        item->setText(QString::number(row + 1));
    }
}
