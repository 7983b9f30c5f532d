/*
 * Ties header boxes to item check states in both directions. Each column with a box has a
 * CheckTally that counts its items; a change in the items leads to followColumn(), which compares
 * the counts and sets the box silently. A click on a box is passed on as a signal and, with auto
 * check on, written into the items, whose changes then come back through the tally.
 */
#include "widgets/CheckBoxHeaderTableWidget.h"

#include "views/CheckTally_p.h"
#include "widgets/CheckboxHeaderView.h"


CheckBoxHeaderTableWidget::CheckBoxHeaderTableWidget(QWidget* parent)
    : QTableWidget(parent)
    , m_header(new CheckboxHeaderView(Qt::Horizontal, this))
{
    setHorizontalHeader(m_header);
    connect(m_header, &CheckboxHeaderView::checkStateChanged, this,
            &CheckBoxHeaderTableWidget::headerViewCheckboxChangetSignal);
    connect(this, &QTableWidget::cellChanged, this, &CheckBoxHeaderTableWidget::tableCellChanged);
}

CheckBoxHeaderTableWidget::~CheckBoxHeaderTableWidget()
{
    // Before the item model goes, which still signals as it is deleted.
    for (auto& entry : m_tallies)
        delete entry.second;
    m_tallies.clear();
}

void CheckBoxHeaderTableWidget::setShowHeaderCheckbox(int column, bool show)
{
    // The header gets its box first, since its setCheckState() ignores a column without one.
    m_header->setColumnShowCheckbox(column, show);
    const auto it = m_tallies.find(column);
    if (!show && it != m_tallies.end()) {
        delete it->second;
        m_tallies.erase(it);
    } else if (show && it == m_tallies.end()) {
        // Existing items count; an item is checked unless it is unchecked.
        auto* tally = new CheckTally(
            column,
            [this](const QModelIndex& cell) {
                const QTableWidgetItem* cellItem = itemFromIndex(cell);
                if (!cellItem)
                    return quint8(0);
                return quint8(CheckTally::Counted
                              | (cellItem->checkState() != Qt::Unchecked ? CheckTally::Checked : 0));
            },
            {Qt::CheckStateRole}, this);
        m_tallies[column] = tally;
        // The tally hears of a change after the table's cellChanged; the box
        // follows it from there.
        connect(tally, &CheckTally::changed, this, [this, column]() { followColumn(column); });
        // The tally is stored and connected before the model is set, so a change signalled during
        // that call finds its way to followColumn().
        tally->setModel(model());
    }
}

void CheckBoxHeaderTableWidget::setAutoCheck(bool autoCheck)
{
    if (autoCheck)
        connect(m_header, &CheckboxHeaderView::checkStateChanged, this,
                &CheckBoxHeaderTableWidget::headerviewCheckboxChanged, Qt::UniqueConnection);
    else
        disconnect(m_header, &CheckboxHeaderView::checkStateChanged, this,
                   &CheckBoxHeaderTableWidget::headerviewCheckboxChanged);
}

void CheckBoxHeaderTableWidget::headerviewCheckboxChanged(int nColumn, Qt::CheckState state)
{
    for (int row = 0; row < rowCount(); ++row) {
        // Empty cells are skipped and get no item. The header may show unchecked between rows,
        // since setting an item can lead to followColumn(), but state is a copy and so the loop is
        // not affected.
        if (QTableWidgetItem* cell = item(row, nColumn))
            cell->setCheckState(state);
    }
}

void CheckBoxHeaderTableWidget::tableCellChanged(int row, int col)
{
    Q_UNUSED(row);
    followColumn(col);
}

void CheckBoxHeaderTableWidget::followColumn(int column)
{
    const auto it = m_tallies.find(column);
    if (it == m_tallies.end())
        return;
    const CheckTally* tally = it->second;
    // A column without items compares 0 with 0 and shows checked; two checked items and one empty
    // cell make 2 of 2, checked as well.
    m_header->setCheckState(column, tally->countedChecked() == tally->counted() ? Qt::Checked : Qt::Unchecked);
    viewport()->update();
}
