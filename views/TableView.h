// The library's ready-made record table: a QTableView whose column 0 is the
// row check column (CheckStateRole), under a TableHeaderView whose box checks
// or unchecks every row and shows whether none, some or all are checked. It
// reports the number of checked rows after every change it makes.
#pragma once

#include "foundation/BrennixExport.h"

#include <QTableView>

#include <set>

class CheckTally;

namespace DURID {

class TableHeaderView;
class VMSViewDelegate;

// Rows whose CheckEnabledRole is false keep their check state: clicks and
// the header leave them alone, and the header box shows the enabled rows.
// Over a VMSDataModel, directly or through proxies such as the paged filter
// model, the header checks the visible rows with one change signal.
class BRENNIX_EXPORT TableView : public QTableView
{
    Q_OBJECT

public:
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    void setModel(QAbstractItemModel* model) override;

    TableHeaderView* GetHeader() const;
    void SetHeaderChecked(Qt::CheckState state);
    void SetSortableColumns(const std::set<int>& columns, int count, bool exclude);
    // Off hides column 0 (turning it on again does not show it). The value.
    bool SetCheckable(bool checkable);
    bool IsRowSelected(int row) const;
    int RowCount() const;
    // The widths in ascending order become those of columns 0, 1, 2 ...
    void SetColumnWidth(const std::set<int>& widths);

signals:
    void SignalRowSelectionChanged(QTableView* t, int rowcount);

public slots:
    void OnHeaderCheckChanged(bool checkstate);
    void OnCellClicked(QModelIndex index);

private:
    void followRows();

    TableHeaderView* m_header;
    VMSViewDelegate* m_delegate;
    CheckTally* m_tally;
    bool m_checkable = true;
};

} // namespace DURID
