/*
 * Keeps the check boxes of column 0 and the one in the header in step. A header click reaches
 * headCheckChange(), which sets the rows; changes in the rows reach the header through m_tally and
 * followRows(). rowSelectionChanged() goes out after a header click, a click in column 0 or
 * InsertItem(). Sorting is only requested by a signal, and its receiver orders the rows. Rows and
 * columns must exist before cells are filled, as writes outside the table are dropped.
 */
#include "widgets/TableWidget.h"

#include "views/CheckTally_p.h"
#include "views/TableHeaderView.h"

#include <QHeaderView>

TableWidget::TableWidget(QWidget* parent)
    : QTableWidget(parent)
    , m_header(new DURID::TableHeaderView(0, Qt::Horizontal, this))
{
    setHorizontalHeader(m_header);
    verticalHeader()->setDefaultSectionSize(20);
    setAlternatingRowColors(true);
    connect(m_header, &DURID::TableHeaderView::checkStausChange, this, &TableWidget::headCheckChange);
    // The cast picks one of the two refreshHeaderState() overloads.
    connect(this, &QTableWidget::itemClicked, this,
            static_cast<void (TableWidget::*)(QTableWidgetItem*)>(&TableWidget::refreshHeaderState));
    m_tally = new CheckTally(
        0,
        [this](const QModelIndex& cell) {
            // A cell without an item still counts, as unchecked.
            const QTableWidgetItem* cellItem = itemFromIndex(cell);
            return quint8(CheckTally::Counted
                          | (cellItem && cellItem->checkState() == Qt::Checked ? CheckTally::Checked : 0));
        },
        {Qt::CheckStateRole}, this);
    connect(m_tally, &CheckTally::changed, this, &TableWidget::followRows);
    // Comes after the connection, so that a change signalled while the model is set already
    // reaches the header.
    m_tally->setModel(model());
}

TableWidget::~TableWidget()
{
    // Before the item model goes, which still signals as it is deleted.
    delete m_tally;
}

void TableWidget::followRows()
{
    m_header->setChecked(m_tally->state());
}

int TableWidget::selectionCount() const
{
    // -1 stands for all rows: 3 checked of 3 gives -1, 2 of 3 gives 2, and an empty table gives 0.
    const int checked = m_tally->checked();
    return checked > 0 && checked == rowCount() ? -1 : checked;
}

void TableWidget::createColumn(int rows, int columns)
{
    setColumnCount(columns);
    setRowCount(rows);
}

void TableWidget::InsertItem(int row, QString text)
{
    // Fills column 0 of an existing row and adds none. An item already there is deleted by
    // setItem().
    if (row < 0 || row >= rowCount())
        return;
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(cell->flags() | Qt::ItemIsUserCheckable);
    cell->setCheckState(Qt::Unchecked);
    setItem(row, 0, cell);
    // Has to follow setItem(): an item outside a table reports column -1 and would be passed over.
    refreshHeaderState(cell);
}

void TableWidget::DeleteItem(int row)
{
    removeRow(row);
}

void TableWidget::DeleteAllItems()
{
    clearContents();
    setRowCount(0);
    m_header->setChecked(Qt::Unchecked);
}

int TableWidget::GetItemCount() const
{
    return rowCount();
}

bool TableWidget::GetCheck(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    return cell && cell->checkState() == Qt::Checked;
}

QTableWidgetItem* TableWidget::itemOrNew(int row, int col)
{
    // Checked before anything is created, because the table does not take ownership of an item set
    // outside its range.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return nullptr;
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, col, cell);
    }
    return cell;
}

void TableWidget::SetItemText(int row, int col, QString text)
{
    if (QTableWidgetItem* cell = itemOrNew(row, col))
        cell->setText(text);
}

void TableWidget::SetTextAt(int row, int col, QString text)
{
    // Writes only where an item exists; SetItemText() creates a missing one.
    if (QTableWidgetItem* cell = item(row, col))
        cell->setText(text);
}

void TableWidget::SetItemData(int row, int col, QVariant data)
{
    if (QTableWidgetItem* cell = itemOrNew(row, col))
        cell->setData(ItemDataRole, data);
}

void TableWidget::SetItemData(int row, QVariant data)
{
    // Unlike the overload with a column, this one creates no item, so the data is dropped while
    // column 0 is empty.
    if (QTableWidgetItem* cell = item(row, 0))
        cell->setData(ItemDataRole, data);
}

void TableWidget::SetItemData(int row, qint64 data)
{
    // The explicit QVariant selects the other overload; a plain qint64 would call this method
    // again without end.
    SetItemData(row, QVariant(data));
}

QVariant TableWidget::GetItemData(int row) const
{
    return GetItemData(row, 0);
}

QVariant TableWidget::GetItemData(int row, int col) const
{
    const QTableWidgetItem* cell = item(row, col);
    // An invalid QVariant means no item or no data stored.
    return cell ? cell->data(ItemDataRole) : QVariant();
}

void TableWidget::SetHeadCtrlCheck(Qt::CheckState state)
{
    m_header->setChecked(state);
}

void TableWidget::SetHeadCtrlEnable(bool enable)
{
    m_header->setEnabled(enable);
}

void TableWidget::SetRepeatDeviceGBColor(QColor color)
{
    m_repeatDeviceColor = color;
}

QColor TableWidget::GetRepeatDeviceBGColor() const
{
    return m_repeatDeviceColor;
}

void TableWidget::SetSortAbility(bool on)
{
    m_header->setSortIndicatorShown(on);
    m_header->setSectionsClickable(on);
    // The unique connection keeps repeated calls with true from requesting a sort several times
    // for one click.
    if (on)
        connect(m_header, &QHeaderView::sectionClicked, this, &TableWidget::sortExcepFirstColumn, Qt::UniqueConnection);
    else
        disconnect(m_header, &QHeaderView::sectionClicked, this, &TableWidget::sortExcepFirstColumn);
    for (int column = 0; column < columnCount(); ++column)
        m_header->setSortIndicator(column, column == 0 || !on ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TableWidget::SetIsRecoverNumberAfterSorting(bool on)
{
    m_renumber = on;
}

bool TableWidget::isRecoverNumberAfterSorting() const
{
    return m_renumber;
}

void TableWidget::recoverNumber()
{
    for (int row = 0; row < rowCount(); ++row) {
        // Only the text is rewritten; check state and data stay with the item. Rows numbered 3, 1,
        // 2 after a sort read 1, 2, 3 again.
        if (QTableWidgetItem* cell = item(row, 0))
            cell->setText(QStringLiteral("%1").arg(row + 1));
    }
}

void TableWidget::headCheckChange(bool checked)
{
    // The items first, so that a receiver of the signal reads the new states.
    for (int row = 0; row < rowCount(); ++row) {
        if (QTableWidgetItem* cell = item(row, 0))
            cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // Unchecking reports 0 directly; checking reports -1 once all rows are checked, or 0 in an
    // empty table.
    emit rowSelectionChanged(this, checked ? selectionCount() : 0);
}

void TableWidget::refreshHeaderState(QTableWidgetItem* sel)
{
    // Only column 0 carries the check boxes that count. A click there that toggles nothing still
    // sends the signal, with the same count.
    if (!sel || sel->column() != 0)
        return;
    followRows();
    emit rowSelectionChanged(this, selectionCount());
}

void TableWidget::refreshHeaderState()
{
}

void TableWidget::sortExcepFirstColumn(int column)
{
    // Column 0 may hold the running numbers, so a click on its header requests no sort.
    if (column == 0)
        return;
    emit sortTableAccordingColumn(column);
    // Numbering comes after the signal, so a directly connected receiver has already reordered the
    // rows.
    if (m_renumber)
        recoverNumber();
}
