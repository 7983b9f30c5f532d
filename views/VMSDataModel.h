// The table model base of the library's record lists (devices, channels,
// users, download tasks): its own array of the records, a check state and an
// enabled flag per row, an optional reversed order (last record on top),
// editable cells, a stable sort and row updates that tell the views. It knows
// no columns: subclasses give the column count, texts, tool tips, colours,
// user data and filter columns through the virtual hooks.
#pragma once

#include "foundation/BrennixExport.h"
#include "sdk/dodazid/VMSGapVector.h"
#include "views/ItemRoles.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

class IVMSArray;
class IVMSData;
class IVMSList;
class VMSPagedFilterModel;

namespace DURID {
class TableView;
}

// The check box and enabled flag of one row.
struct ModelDataInfo
{
    quint32 id = 0;         // id of the row's record
    quint32 checkState = 0; // Qt::Checked (2) or Qt::Unchecked (0)
    bool enabled = true;
};

// How sort() compares the cells of a column.
enum SortModelType : int {
    // Column 5 holds size texts ("1.5GB", "700MB", a bare number of bytes).
    SortModelSizeText = 0,
    // Every column by value; a model starts with this.
    SortModelPlain = 1,
};

// Rows: view row r shows data row Map2DataRow(r), which is count - 1 - r
// while the order is reversed and r otherwise; the "row" of the row-state
// functions (GetDataInfo, SetDataInfo) is the data row.
//
// Records: the model holds one reference to each record it shows (in its own
// array) and gives it back when the row goes, when a rebuild replaces it and
// when the model is destroyed. A caller keeps and releases its own references:
// SetupModelData copies the list's records, OnInsert and OnUpdate take a
// reference of their own to the record they are given, and the model drops its
// reference to the record that OnUpdate replaces. Records handed out
// (GetRowData, GetRowDataByID, GetRawData) are borrowed. A record's id must not
// change while the model shows it, except through OnUpdate.
//
// Check states and enabled flags stay with their records: sorting, reversing
// and deleting other rows keep them; a rebuild (SetupModelData) resets them.
//
// GUI thread only.
class BRENNIX_EXPORT VMSDataModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // A null list gives an empty model without an array.
    explicit VMSDataModel(IVMSList* list, QObject* parent = nullptr);
    ~VMSDataModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Column 0 with CheckStateRole or CheckEnabledRole only; signals that one
    // cell when the value changed. False for a row without row state.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Removes view rows row .. row + count - 1 and tells the views; the other
    // rows keep their states. False for a range outside the rows.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Stable; rows without a display value last in either order. Rows keep
    // their states and persistent indexes (a selection) follow them.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    virtual int SetSortModelType(SortModelType type);
    // The columns the paged proxy searches; empty means all, a negative result
    // none. The base: empty, 0.
    virtual int filterColumns(std::set<int>& columns) const;
    virtual QStringList headerLabels();
    // Appends a record (shown first while reversed). 0; -1 without an array or
    // for a null record.
    virtual int OnInsert(IVMSData* record);
    // Shows newRecord in place of the record with old's id: newRecord keeps
    // what it has and takes the fields it leaves empty from the record shown
    // (IVMSData::CopyFillEmpty). 0; -1 when no row has old's id.
    virtual int OnUpdate(IVMSData* old, IVMSData* newRecord);
    virtual int RefreshColume(const QModelIndex& from, const QModelIndex& to);
    virtual int RefreshColume(int column);
    virtual int RefreshColume(int row, int column);
    // Removes a view row. 0; -1 for a row outside the rows (nothing changes).
    virtual int OnDelete(int row);
    // Removes the first row with the record's id. 0; -1 when there is none.
    virtual int OnDelete(IVMSData* record);
    // Removes every row; release also drops the array, so that OnInsert
    // returns -1 until the next SetupModelData. 0.
    virtual int Clear(bool release);
    virtual int GetRowCount() const;
    // Colours of a cell, asked for roles 6 and 9; the base: none.
    virtual QVariant GetBackgroundColor(int row, int column, int role) const;
    // Rebuilds from the list's records, in list order, every row unchecked and
    // enabled. A null list leaves the model empty and without an array.
    virtual void SetupModelData(IVMSList* list);

    int Map2DataRow(const QModelIndex& index) const;
    int Map2DataRow(int viewRow) const;
    int Map2ViewRow(int dataRow) const;

    // The first data row whose record has the id; -1 when none.
    int FindDataByID(int id) const;
    // The record shown at a view row; null without one.
    IVMSData* GetRowData(int row) const;
    IVMSData* GetRowDataByID(int id) const;
    // Valid until the next SetupModelData, Clear(true) or the model's end.
    IVMSArray* GetRawData() const;
    // The row states by data row. Read only, so that every change goes
    // through the model and reaches its views and counts; valid until the
    // next change of the model.
    const std::map<unsigned, ModelDataInfo>& GetDataInfo() const;
    // Replaces every row's state (a row missing from the map has none) or one
    // row's; entries past the last row are ignored. Tells the views.
    void SetDataInfo(const std::map<unsigned, ModelDataInfo>& info);
    void SetDataInfo(unsigned row, const ModelDataInfo& info);
    int GetDetailCheckedCount() const;
    // Checks or unchecks every enabled row with one change signal; disabled
    // rows keep their state.
    void SetAllItemCheckState(bool checked);
    void SetEditable(const std::set<int>& columns, const std::set<int>& rows);
    // Shows the last record on top; views keep their selection.
    void SetRevertion(bool reversed);
    bool IsRevertion() const;
    // Removes a view row as OnDelete does. 0; -1 for a row outside the rows.
    int RemoveRow(int row);

signals:
    void SignalItemCheckStateChange(QModelIndex index);

protected:
    virtual QVariant SplitDisplayColumn(IVMSData* record, int column) const;
    virtual QVariant GetToolTip(const QModelIndex& index) const;
    virtual QVariant GetUserData(const QModelIndex& index) const;

private:
    friend class VMSPagedFilterModel;
    friend class DURID::TableView;

    struct RowState
    {
        quint32 id = 0;
        bool present = false;
        bool checked = false;
        bool enabled = true;
    };

    bool isCellEditable(int viewRow, int column) const;
    void removeViewRows(int first, int count);
    void setState(int dataRow, const RowState& state);
    void addId(IVMSData* record) const;
    void removeId(IVMSData* record) const;
    void rebuildIds() const;
    void resetStates();
    void statesChanged() { m_infoCacheValid = false; }
    // Puts view row order[k] at view row first + k; records, states and
    // persistent indexes move together, inside one layout change.
    void reorderViewRows(int first, const std::vector<int>& order);
    // Checks or unchecks the given view rows that are enabled, with one
    // change signal over their span. The rows now checked among them.
    int setRowsChecked(const std::vector<int>& viewRows, bool checked);

    IVMSArray* m_rows = nullptr;
    VMSGapVector<RowState> m_states;
    int m_checkedCount = 0;
    bool m_reversed = false;
    SortModelType m_sortMode = SortModelPlain;
    std::set<int> m_editableColumns;
    std::set<int> m_editableRows;

    // id -> the record shown with it and the number of rows with that id.
    struct IdEntry
    {
        IVMSData* record = nullptr;
        int count = 0;
    };
    mutable QHash<quint32, IdEntry> m_ids;
    mutable std::map<unsigned, ModelDataInfo> m_infoCache;
    mutable bool m_infoCacheValid = false;
};
