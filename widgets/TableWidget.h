// An item-widget table with a TableHeaderView whose box over column 0 checks
// or unchecks every row, rows whose column 0 is a checkable item, numbering
// of column 0, and sorting on the other columns that leaves the numbering
// alone. For the client's device and channel lists.
#pragma once

#include "foundation/BrennixExport.h"

#include <QColor>
#include <QTableWidget>

class CheckTally;

namespace DURID {
class TableHeaderView;
}

// Item data is kept under ItemDataRole (Qt::UserRole + 1). rowSelectionChanged
// gives the number of checked rows, -1 for all of them. The header box follows
// the column-0 items at every change (clicks, keys, code, removed rows).
class BRENNIX_EXPORT TableWidget : public QTableWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor repeatDeviceBGColor READ GetRepeatDeviceBGColor WRITE SetRepeatDeviceGBColor)

public:
    static constexpr int ItemDataRole = Qt::UserRole + 1;

    explicit TableWidget(QWidget* parent = nullptr);
    ~TableWidget() override;

    void createColumn(int rows, int columns);
    // A new unchecked, checkable item in column 0 of an existing row.
    void InsertItem(int row, QString text);
    void DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const;
    bool GetCheck(int row) const;
    void SetItemText(int row, int col, QString text);
    void SetTextAt(int row, int col, QString text);
    void SetItemData(int row, int col, QVariant data);
    void SetItemData(int row, QVariant data);
    void SetItemData(int row, qint64 data);
    QVariant GetItemData(int row) const;
    QVariant GetItemData(int row, int col) const;
    void SetHeadCtrlCheck(Qt::CheckState state);
    void SetHeadCtrlEnable(bool enable);
    // Kept for the client's delegates and styles; the table does not paint with it.
    void SetRepeatDeviceGBColor(QColor color);
    QColor GetRepeatDeviceBGColor() const;
    void SetSortAbility(bool on);
    void SetIsRecoverNumberAfterSorting(bool on);
    bool isRecoverNumberAfterSorting() const;
    void recoverNumber();

signals:
    void rowSelectionChanged(TableWidget* table, int count);
    // The client sorts in its slot (at once, on this thread).
    void sortTableAccordingColumn(int nColumn);

private slots:
    void headCheckChange(bool checked);
    void refreshHeaderState(QTableWidgetItem* sel);
    void refreshHeaderState();
    void sortExcepFirstColumn(int column);

private:
    QTableWidgetItem* itemOrNew(int row, int col);
    int selectionCount() const;
    void followRows();

    QColor m_repeatDeviceColor;
    bool m_renumber = false;
    DURID::TableHeaderView* m_header;
    CheckTally* m_tally;
};
