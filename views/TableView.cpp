/*
 * Joins a header with a check box, a row delegate and a check tally into one table. The tally
 * watches the model, and its changed signal runs followRows, which sets the header box from the
 * tally's state. A click in column 0 or on the header box writes check states to the model, calls
 * followRows and then emits SignalRowSelectionChanged with the tally's count. Setting the header
 * box emits nothing, so following the rows cannot start another round.
 */
#include "views/TableView.h"

#include "views/CheckTally_p.h"
#include "views/ItemRoles.h"
#include "views/TableHeaderView.h"
#include "views/VMSDataModel.h"
#include "views/VMSViewDelegate.h"

#include <QAbstractProxyModel>
#include <QDebug>

#include <vector>

namespace DURID {

TableView::TableView(QWidget* parent)
    : QTableView(parent)
    , m_header(new TableHeaderView(0, Qt::Horizontal, this))
    , m_delegate(new VMSViewDelegate(this, this))
    , m_tally(new CheckTally(
          0,
          [](const QModelIndex& cell) {
              // A model without the enabled role has every row enabled.
              const QVariant enabled = cell.data(CheckEnabledRole);
              // The two bits are independent: a checked row that is disabled gives Checked without
              // Counted.
              return quint8((cell.data(CheckStateRole).toBool() ? CheckTally::Checked : 0)
                            | (!enabled.isValid() || enabled.toBool() ? CheckTally::Counted : 0));
          },
          {CheckStateRole, CheckEnabledRole}, this))
{
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Installed first, so that the horizontalHeader() calls below reach this header and not the
    // default one.
    setHorizontalHeader(m_header);
    horizontalHeader()->setVisible(true);
    verticalHeader()->setVisible(true);
    setShowGrid(false);
    setSortingEnabled(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(20);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QAbstractItemView::clicked, this, &TableView::OnCellClicked);
    connect(m_header, &TableHeaderView::checkStausChange, this, &TableView::OnHeaderCheckChanged);
    connect(m_tally, &CheckTally::changed, this, &TableView::followRows);
    // The delegate belongs to the view, so that it never outlives it.
    setItemDelegate(m_delegate);
}

TableView::~TableView()
{
    // As a child the tally would otherwise live until the QObject destructor, after this class's
    // part is gone. Deleting it here ends its link to followRows while the members still exist.
    delete m_tally;
}

void TableView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    // The tally must switch together with the view, or the header box would go on showing the old
    // model's rows.
    m_tally->setModel(model);
}

void TableView::followRows()
{
    if (m_checkable)
        m_header->setChecked(m_tally->state());
}

TableHeaderView* TableView::GetHeader() const
{
    return m_header;
}

void TableView::SetHeaderChecked(Qt::CheckState state)
{
    m_header->setChecked(state);
}

void TableView::SetSortableColumns(const std::set<int>& columns, int count, bool exclude)
{
    m_header->setSortableColumns(columns, count, exclude);
}

bool TableView::SetCheckable(bool checkable)
{
    // This flag also gates followRows, IsRowSelected and OnCellClicked: while it is off the header
    // box is not updated and rows report as not selected.
    m_checkable = checkable;
    m_header->SetCheckable(checkable);
    qDebug() << "DURID::TableView::SetCheckable"
             << "%%%%%%%%%%%%%%%%%%%%%%%" << QString::number(quintptr(m_delegate), 16) << "checkable==>" << checkable;
    m_delegate->SetEnableSelection(checkable);
    if (!checkable)
        hideColumn(0);
    viewport()->update();
    return m_checkable;
}

bool TableView::IsRowSelected(int row) const
{
    if (!m_checkable || !model() || row < 0 || row >= model()->rowCount())
        return false;
    // Selected means checked here; the view's own row selection plays no part.
    return model()->index(row, 0).data(CheckStateRole).toBool();
}

int TableView::RowCount() const
{
    return model() ? model()->rowCount() : 0;
}

void TableView::SetColumnWidth(const std::set<int>& widths)
{
    int column = 0;
    // The set sorts the widths and drops duplicates: {120, 80, 120} gives column 0 a width of 80
    // and column 1 a width of 120, and later columns keep theirs.
    for (int width : widths)
        setColumnWidth(column++, width);
}

void TableView::OnCellClicked(QModelIndex index)
{
    if (!m_checkable || index.column() != 0 || !model())
        return;
    const QVariant enabled = index.data(CheckEnabledRole);
    if (enabled.isValid() && !enabled.toBool())
        return;
    model()->setData(index, !index.data(CheckStateRole).toBool(), CheckStateRole);
    followRows();
    emit SignalRowSelectionChanged(this, m_tally->checked());
    viewport()->update();
}

void TableView::OnHeaderCheckChanged(bool checkstate)
{
    QAbstractItemModel* shown = model();
    if (!shown)
        return;
    // Down the proxies to the table model: the visible rows as its rows.
    QAbstractItemModel* source = shown;
    std::vector<QAbstractProxyModel*> proxies;
    // Collects the proxies from the outermost inwards, the order in which mapToSource must be
    // applied below. A proxy without a source ends the walk with a null source, which leads to the
    // row-by-row branch.
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(source)) {
        proxies.push_back(proxy);
        source = proxy->sourceModel();
    }
    if (auto* table = qobject_cast<VMSDataModel*>(source)) {
        if (proxies.empty()) {
            table->SetAllItemCheckState(checkstate);
        } else {
            // The source rows are gathered before any state changes, as a filtering or sorting
            // proxy could rearrange its rows in between. A page that shows source rows 40 to 49
            // passes exactly those numbers.
            std::vector<int> rows;
            rows.reserve(size_t(shown->rowCount()));
            for (int row = 0; row < shown->rowCount(); ++row) {
                QModelIndex index = shown->index(row, 0);
                for (QAbstractProxyModel* proxy : proxies)
                    index = proxy->mapToSource(index);
                if (index.isValid())
                    rows.push_back(index.row());
            }
            table->setRowsChecked(rows, checkstate);
        }
    } else {
        for (int row = 0; row < shown->rowCount(); ++row) {
            const QModelIndex index = shown->index(row, 0);
            const QVariant enabled = index.data(CheckEnabledRole);
            if (!enabled.isValid() || enabled.toBool())
                shown->setData(index, checkstate, CheckStateRole);
        }
    }
    // The press has already set the box to checked or unchecked. This returns it to what the rows
    // show, for instance when a model refused a change, before receivers of the signal can read
    // it.
    followRows();
    emit SignalRowSelectionChanged(this, m_tally->checked());
    viewport()->update();
}

} // namespace DURID
