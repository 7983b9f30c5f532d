/*
 * Takes in device items by drag and drop and reports edits of its cells. The enter, move and drop
 * handlers share one test, acceptsDeviceItems(), and a drop changes no cell here: it leaves as
 * dataDroppedIn() for the client to act on. An edit leaves when the delegate closes its editor,
 * with m_tableIndex telling the receiver which table it was. That index also decides whether the
 * two window lookups answer.
 */
#include "widgets/DropableTableWidget.h"

#include "widgets/DropableTableWidget_p.h"
#include "widgets/SpinBoxHaveData.h"
#include "widgets/TableWidgetItemDelegate.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>

using Brennix::isColumnTitled;
using Brennix::kDeviceItemFormat;

DropableTableWidget::DropableTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    setAcceptDrops(true);
    verticalHeader()->setDefaultSectionSize(20);
    // Goes through setItemDelegateEx() because that also connects closeEditor; with plain
    // setItemDelegate() no edit would be reported.
    setItemDelegateEx(new TableWidgetItemDelegate(this));
}

void DropableTableWidget::setItem(int row, int column, QTableWidgetItem* item)
{
    if (item) {
        // Replaces the flags the caller gave the item. The header texts must be set before the
        // items, as a column without its title stays read-only. QTableWidget::setItem() is not
        // virtual, so a call through a base pointer skips this.
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (isColumnTitled(this, column, Brennix::kStayTimeTitle)
            || isColumnTitled(this, column, Brennix::kStreamTypeTitle))
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
    }
    QTableWidget::setItem(row, column, item);
}

void DropableTableWidget::setItemDelegateEx(QAbstractItemDelegate* delegate)
{
    // The view does not take ownership of the delegate. The unique connection keeps one edit from
    // being reported twice when the same delegate is set again.
    setItemDelegate(delegate);
    if (delegate)
        connect(delegate, &QAbstractItemDelegate::closeEditor, this, &DropableTableWidget::closeEditorSlot,
                Qt::UniqueConnection);
}

int DropableTableWidget::GetSubItemIndex(int window, int n)
{
    if (m_tableIndex != 0)
        return -1;
    const QString number = QString::number(window);
    int seen = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* cell = item(row, 1);
        if (!cell)
            return -1;
        // The count goes up only on a match. With windows 1, 2, 1, 1 in rows 0 to 3, window 1 and
        // n = 1 give row 2.
        if (cell->text() == number && seen++ == n)
            return row;
    }
    return -1;
}

int DropableTableWidget::GetSubItemsofWindow(int row)
{
    if (m_tableIndex != 0)
        return -1;
    const QTableWidgetItem* own = item(row, 1);
    if (!own)
        return -1;
    // The inverse of GetSubItemIndex(): with windows 1, 2, 1, 1, row 3 has two earlier rows of
    // window 1 and gives 2.
    int position = 0;
    for (int r = 0; r < row; ++r) {
        const QTableWidgetItem* cell = item(r, 1);
        if (cell && cell->text() == own->text())
            ++position;
    }
    return position;
}

void DropableTableWidget::makeIndexColumnSort(int fromRow)
{
    for (int row = qMax(0, fromRow); row < rowCount(); ++row) {
        if (QTableWidgetItem* cell = item(row, 0))
            cell->setText(QString::number(row + 1));
    }
}

void DropableTableWidget::setTableIndex(int index)
{
    m_tableIndex = index;
}

int DropableTableWidget::tableIndex() const
{
    return m_tableIndex;
}

void DropableTableWidget::setDeviceItemSource(QObject* source)
{
    m_source = source;
    // Kept apart from the pointer, which turns null when the source is deleted: drags are then
    // refused, not accepted from any source as before one was named.
    m_sourceNamed = true;
}

bool DropableTableWidget::acceptsDeviceItems(const QDropEvent* event) const
{
    if (!event->mimeData()->hasFormat(QLatin1String(kDeviceItemFormat)))
        return false;
    // A drag of another program has no source here.
    const QObject* source = event->source();
    return source && (!m_sourceNamed || source == m_source);
}

void DropableTableWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (!acceptsDeviceItems(event)) {
        event->ignore();
        return;
    }
    // Copy is forced whatever was proposed, because a source view may remove its item after a
    // move.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DropableTableWidget::dragMoveEvent(QDragMoveEvent* event)
{
    // The base handler is not asked, since it judges by the model's own formats.
    if (!acceptsDeviceItems(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DropableTableWidget::dragLeaveEvent(QDragLeaveEvent*) {}

void DropableTableWidget::dropEvent(QDropEvent* event)
{
    if (!acceptsDeviceItems(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QByteArray bytes = event->mimeData()->data(QLatin1String(kDeviceItemFormat));
    if (bytes.isEmpty())
        return;
    const QModelIndex index = indexAt(event->pos());
    emit dataDroppedIn(reinterpret_cast<QStandardItem*>(&bytes), index.isValid() ? index.row() : -1);
}

void DropableTableWidget::mousePressEvent(QMouseEvent* event)
{
    QTableWidget::mousePressEvent(event);
}

void DropableTableWidget::closeEditorSlot(QWidget* widget, QAbstractItemDelegate::EndEditHint)
{
    // Another delegate's editor carries no cell.
    const auto* editor = qobject_cast<SpinBoxHaveData*>(widget);
    if (!editor)
        return;
    // The end hint is not looked at, so closing alone is reported: the receiver must read the cell
    // to learn whether its value changed.
    emit cellChangedEx(m_tableIndex, editor->row(), editor->column());
}
