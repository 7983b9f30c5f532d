/*
 * Keeps an array of records and, in step with it, a vector of row states, and shows both to the
 * views either in array order or reversed. Views speak in view rows, while the array and the
 * states are addressed by data row, so calls convert with Map2DataRow first. Insertions and
 * removals change the array, the states and the id hash between the model's begin and end signals.
 * Check changes pass through setState, which keeps the checked total right and marks the cached
 * info map stale. Lookups by id try the hash first and scan the array when an id is shared or its
 * entry is out of date.
 */
#include "views/VMSDataModel.h"

#include "sdk/dodazid/IVMSArray.h"
#include "sdk/dodazid/IVMSData.h"
#include "sdk/dodazid/IVMSList.h"
#include "views/VMSSortKeys_p.h"

#include <QMetaMethod>

#include <algorithm>

namespace {

// A variant can carry a type and still be null, so validity alone does not prove that there is a
// value to sort by.
bool hasNoValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

VMSDataModel::VMSDataModel(IVMSList* list, QObject* parent)
    : QAbstractItemModel(parent)
{
    // Called from a constructor, this runs the version of this class, even when a subclass
    // overrides SetupModelData.
    SetupModelData(list);
}

VMSDataModel::~VMSDataModel()
{
    if (m_rows)
        m_rows->Release();
}

QModelIndex VMSDataModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks against rowCount and columnCount, so while the column count is 0 no cell
    // gets a valid index.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    const IVMSData* record = GetRowData(row);
    // The record's id goes in as the internal id. Index equality compares it too, so an old index
    // stops matching its place once another record with a different id is shown there.
    return createIndex(row, column, quintptr(record ? record->GetID() : 0));
}

QModelIndex VMSDataModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int VMSDataModel::rowCount(const QModelIndex& parent) const
{
    // A table: rows have no children.
    return parent.isValid() ? 0 : GetRowCount();
}

int VMSDataModel::columnCount(const QModelIndex&) const
{
    return 0;
}

QVariant VMSDataModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const int viewRow = index.row();
    const int dataRow = Map2DataRow(viewRow);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::DisplayPropertyRole: {
        // GetRowData converts the row itself and must be given the view row; the check roles below
        // read m_states directly and need dataRow.
        IVMSData* record = GetRowData(viewRow);
        return record ? SplitDisplayColumn(record, index.column()) : QVariant();
    }
    case Qt::EditRole:
        return QVariant();
    case Qt::ToolTipRole:
    case Qt::ToolTipPropertyRole:
        return GetToolTip(index);
    case Qt::FontRole:
    case Qt::ForegroundRole:
        return GetBackgroundColor(viewRow, index.column(), role);
    case Qt::UserRole:
        return GetUserData(index);
    case CheckStateRole:
        return dataRow < m_states.size() && m_states[dataRow].present && m_states[dataRow].checked;
    case CheckEnabledRole:
        return dataRow < m_states.size() && m_states[dataRow].present && m_states[dataRow].enabled;
    default:
        return QVariant();
    }
}

bool VMSDataModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.model() != this || index.column() != 0
        || (role != CheckStateRole && role != CheckEnabledRole))
        return QAbstractItemModel::setData(index, value, role);
    const int dataRow = Map2DataRow(index);
    if (dataRow < 0 || dataRow >= m_states.size() || !m_states[dataRow].present)
        return false;
    RowState state = m_states[dataRow];
    if (role == CheckStateRole)
        state.checked = value.toBool();
    else
        state.enabled = value.toBool();
    // Setting the value a row already has counts as success but sends no signal.
    if (state.checked == m_states[dataRow].checked && state.enabled == m_states[dataRow].enabled)
        return true;
    setState(dataRow, state);
    emit dataChanged(index, index);
    emit SignalItemCheckStateChange(index);
    return true;
}

QVariant VMSDataModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

bool VMSDataModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // The end of the range is tested by subtraction because row + count could overflow. With 10
    // rows and a count of 3, row 7 is the last one accepted.
    if (parent.isValid() || row < 0 || count <= 0 || row > GetRowCount() - count)
        return false;
    removeViewRows(row, count);
    return true;
}

Qt::ItemFlags VMSDataModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    if (isCellEditable(index.row(), index.column()))
        result |= Qt::ItemIsEditable;
    const int dataRow = Map2DataRow(index);
    if (dataRow < m_states.size() && m_states[dataRow].present && !m_states[dataRow].enabled) {
        // A row with its enabled flag off is shown as disabled, yet it can still be selected.
        result &= ~Qt::ItemIsEnabled;
        result |= Qt::ItemIsSelectable;
    }
    return result;
}

// An empty set sets no limit as long as the other one has entries. Columns {1} with no rows makes
// column 1 editable in every row; columns {1} with rows {2} leaves just that one cell; two empty
// sets make nothing editable. The row is a view row, so the setting stays with the position and
// not with the record.
bool VMSDataModel::isCellEditable(int viewRow, int column) const
{
    const bool hasColumns = !m_editableColumns.empty();
    const bool hasRows = !m_editableRows.empty();
    const bool columnListed = m_editableColumns.count(column) > 0;
    const bool rowListed = m_editableRows.count(viewRow) > 0;
    if (hasColumns && hasRows)
        return columnListed && rowListed;
    if (hasRows)
        return rowListed;
    if (hasColumns)
        return columnListed;
    return false;
}

// Fetches each display value once, sorts row numbers instead of records and hands the resulting
// order to reorderViewRows. For the texts "b", none, "a" in ascending order, the valued rows 0 and
// 2 become 2, 0 and the empty row follows, which gives the order 2, 0, 1.
void VMSDataModel::sort(int column, Qt::SortOrder order)
{
    const int count = GetRowCount();
    if (count < 2 || column < 0 || column >= columnCount())
        return;
    std::vector<int> valued;
    std::vector<int> empty;
    std::vector<QVariant> values(static_cast<size_t>(count));
    valued.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        QVariant value = data(index(row, column), Qt::DisplayRole);
        if (hasNoValue(value)) {
            empty.push_back(row);
            continue;
        }
        values[static_cast<size_t>(row)] = std::move(value);
        valued.push_back(row);
    }
    const bool sizeText = m_sortMode == SortModelSizeText && column == 5;
    VMSSortKeys::stableSort(valued, values, sizeText ? VMSSortKeys::Kind::SizeText : VMSSortKeys::Kind::Plain, order);
    // The empty rows are appended after the sort, so the sort order does not touch them and they
    // keep their sequence.
    valued.insert(valued.end(), empty.begin(), empty.end());
    reorderViewRows(0, valued);
}

void VMSDataModel::reorderViewRows(int first, const std::vector<int>& order)
{
    const int count = static_cast<int>(order.size());
    if (count == 0 || first < 0 || first + count > GetRowCount())
        return;
    // The inverse of order: where each old row ends up. Order 2, 0, 1 from row 0 gives newRow 1,
    // 2, 0, which later moves the persistent indexes.
    std::vector<int> newRow(static_cast<size_t>(count), -1);
    for (int k = 0; k < count; ++k) {
        const int old = order[size_t(k)] - first;
        // Checked before the first signal, so a row that is repeated or outside the range leaves
        // the model untouched.
        if (old < 0 || old >= count || newRow[size_t(old)] >= 0)
            return; // not a permutation of the range
        newRow[size_t(old)] = first + k;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<IVMSData*> records(static_cast<size_t>(count));
    std::vector<RowState> states(static_cast<size_t>(count));
    // All records and states are read before any is written, since writing in place would
    // overwrite rows that are still to be read.
    for (int k = 0; k < count; ++k) {
        const int dataRow = Map2DataRow(order[size_t(k)]);
        records[size_t(k)] = m_rows->Get(dataRow);
        records[size_t(k)]->AddRef(); // held while the rows are rewritten
        states[size_t(k)] = m_states[dataRow];
    }
    for (int k = 0; k < count; ++k) {
        const int dataRow = Map2DataRow(first + k);
        m_rows->Set(dataRow, records[size_t(k)]);
        // Written without setState: a reordering leaves the number of checked rows as it was.
        m_states[dataRow] = states[size_t(k)];
    }
    for (IVMSData* record : records)
        record->Release();
    statesChanged();

    // The new indexes are made after the rows have moved, because index() takes the internal id
    // from the record now at that row.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
        const int relative = old.row() - first;
        // Rows outside the reordered range keep their row number.
        const int row = relative >= 0 && relative < count ? newRow[size_t(relative)] : old.row();
        after.append(index(row, old.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int VMSDataModel::SetSortModelType(SortModelType type)
{
    m_sortMode = type;
    return 0;
}

int VMSDataModel::filterColumns(std::set<int>& columns) const
{
    columns.clear();
    return 0;
}

QStringList VMSDataModel::headerLabels()
{
    return QStringList();
}

int VMSDataModel::OnInsert(IVMSData* record)
{
    if (!m_rows || !record)
        return -1;
    const int count = GetRowCount();
    // The record goes to the end of the array in either order; while reversed, that last data row
    // is the one shown at view row 0.
    const int viewRow = m_reversed ? 0 : count;
    beginInsertRows(QModelIndex(), viewRow, viewRow);
    m_rows->Add(record);
    RowState state;
    state.id = record->GetID();
    state.present = true;
    m_states.push_back(state);
    statesChanged();
    addId(record);
    endInsertRows();
    return 0;
}

int VMSDataModel::OnUpdate(IVMSData* old, IVMSData* newRecord)
{
    if (!m_rows || !old || !newRecord)
        return -1;
    const int dataRow = FindDataByID(static_cast<int>(old->GetID()));
    if (dataRow < 0)
        return -1;
    IVMSData* shown = m_rows->Get(dataRow);
    // Passing in the very record that is shown means it was edited in place; then there is nothing
    // to exchange and the views are just told to redraw.
    if (shown != newRecord) {
        // Merging and removeId both read the shown record, so they come before Set, after which
        // the model no longer holds a reference to it.
        newRecord->Copy(shown, IVMSData::CopyFillEmpty);
        removeId(shown);
        m_rows->Set(dataRow, newRecord);
        addId(newRecord);
        m_states[dataRow].id = newRecord->GetID();
        statesChanged();
    }
    const int viewRow = Map2ViewRow(dataRow);
    const int columns = columnCount();
    // Without columns there is no valid index to signal with.
    if (columns > 0)
        emit dataChanged(index(viewRow, 0), index(viewRow, columns - 1));
    return 0;
}

int VMSDataModel::RefreshColume(const QModelIndex& from, const QModelIndex& to)
{
    if (from.isValid() && to.isValid() && from.model() == this && to.model() == this)
        emit dataChanged(from, to);
    return 0;
}

int VMSDataModel::RefreshColume(int column)
{
    const int count = GetRowCount();
    if (count > 0 && column >= 0 && column < columnCount())
        emit dataChanged(index(0, column), index(count - 1, column));
    return 0;
}

int VMSDataModel::RefreshColume(int row, int column)
{
    // A cell outside the table gives an invalid index, and the call then does nothing but still
    // returns 0.
    const QModelIndex cell = index(row, column);
    if (cell.isValid())
        emit dataChanged(cell, cell);
    return 0;
}

int VMSDataModel::OnDelete(int row)
{
    return RemoveRow(row);
}

int VMSDataModel::OnDelete(IVMSData* record)
{
    if (!record)
        return -1;
    // The given record serves as a carrier of the id; it need not be the object that the model
    // holds.
    const int dataRow = FindDataByID(static_cast<int>(record->GetID()));
    return dataRow < 0 ? -1 : RemoveRow(Map2ViewRow(dataRow));
}

int VMSDataModel::RemoveRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return -1;
    removeViewRows(row, 1);
    return 0;
}

// The callers check the range first; this code relies on first and count lying inside the rows.
void VMSDataModel::removeViewRows(int first, int count)
{
    const int rows = GetRowCount();
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    // The data rows behind the view rows, from the highest down.
    const int high = m_reversed ? rows - 1 - first : first + count - 1;
    // Going from the highest row down keeps the numbers of the rows still to be removed valid.
    // With 5 rows reversed, view rows 1 and 2 are data rows 3 and 2, so high is 3.
    for (int dataRow = high; dataRow > high - count; --dataRow) {
        // Needs the record's id and pointer, so it runs before the array gives the record up.
        removeId(m_rows->Get(dataRow));
        const RowState& state = m_states[dataRow];
        // The checked total is corrected here because erasing a state does not pass through
        // setState.
        if (state.present && state.checked)
            --m_checkedCount;
        m_states.erase(dataRow);
        m_rows->Delete(dataRow);
    }
    statesChanged();
    endRemoveRows();
}

int VMSDataModel::Clear(bool release)
{
    const int count = GetRowCount();
    // The row signals are sent for a model that has rows; an empty range must not be announced.
    if (count > 0)
        beginRemoveRows(QModelIndex(), 0, count - 1);
    if (m_rows)
        m_rows->Clear();
    resetStates();
    m_ids.clear();
    if (count > 0)
        endRemoveRows();
    if (release && m_rows) {
        m_rows->Release();
        m_rows = nullptr;
    }
    return 0;
}

int VMSDataModel::GetRowCount() const
{
    return m_rows ? m_rows->GetCount() : 0;
}

QVariant VMSDataModel::GetBackgroundColor(int, int, int) const
{
    return QVariant();
}

// Works as a removal of all old rows followed by an insertion of the new ones, not as a model
// reset, so views receive rowsRemoved and rowsInserted.
void VMSDataModel::SetupModelData(IVMSList* list)
{
    if (m_rows) {
        const int count = m_rows->GetCount();
        if (count > 0)
            beginRemoveRows(QModelIndex(), 0, count - 1);
        m_rows->Clear();
        resetStates();
        m_ids.clear();
        if (count > 0)
            endRemoveRows();
        m_rows->Release();
        m_rows = nullptr;
    }
    if (!list)
        return;
    // Filled before the views hear of it, so that they see the count change
    // only inside the insertion.
    IVMSArray* array = IVMSArray::CreateObject();
    list->Get(array, 0, false);
    const int count = array->GetCount();
    if (count > 0)
        beginInsertRows(QModelIndex(), 0, count - 1);
    // The model takes over the reference that came with the new array; the next rebuild,
    // Clear(true) or the destructor releases it.
    m_rows = array;
    m_states.reserve(count);
    for (int i = 0; i < count; ++i) {
        RowState state;
        state.id = array->Get(i)->GetID();
        state.present = true;
        m_states.push_back(state);
    }
    statesChanged();
    rebuildIds();
    if (count > 0)
        endInsertRows();
}

int VMSDataModel::Map2DataRow(const QModelIndex& index) const
{
    return Map2DataRow(index.row());
}

// With 5 rows reversed, view row 0 is data row 4 and view row 1 is data row 3. The result depends
// on the current row count, so a row number has to be converted before rows are added or removed.
int VMSDataModel::Map2DataRow(int viewRow) const
{
    return m_reversed ? GetRowCount() - 1 - viewRow : viewRow;
}

int VMSDataModel::Map2ViewRow(int dataRow) const
{
    // The mapping is its own inverse: with 5 rows reversed, 1 becomes 3 and 3 becomes 1.
    return Map2DataRow(dataRow);
}

// An id missing from the hash is answered with -1 without a scan, which is why the hash must
// follow every change of the array.
int VMSDataModel::FindDataByID(int id) const
{
    if (!m_rows)
        return -1;
    const quint32 key = static_cast<quint32>(id);
    const auto it = m_ids.constFind(key);
    if (it == m_ids.constEnd())
        return -1;
    // The entry is used when one row has the id and the remembered record still carries it;
    // otherwise the array is searched.
    if (it->count == 1 && it->record && it->record->GetID() == key) {
        // The hash holds no row number, since removals and sorting would make it wrong; the array
        // is asked for the record's place.
        const int dataRow = m_rows->Find(it->record);
        if (dataRow >= 0)
            return dataRow;
    }
    // Several rows with that id (the first one wins) or a stale entry.
    const int dataRow = m_rows->FindByID(key);
    // The hash knew the id but no row has it, so entries are out of date and the hash is built
    // anew.
    if (dataRow < 0)
        rebuildIds();
    return dataRow;
}

IVMSData* VMSDataModel::GetRowData(int row) const
{
    if (!m_rows || row < 0 || row >= m_rows->GetCount())
        return nullptr;
    return m_rows->Get(Map2DataRow(row));
}

IVMSData* VMSDataModel::GetRowDataByID(int id) const
{
    const int dataRow = FindDataByID(id);
    // FindDataByID returns a data row, so the array is read directly; GetRowData would convert the
    // row a second time.
    return dataRow < 0 ? nullptr : m_rows->Get(dataRow);
}

IVMSArray* VMSDataModel::GetRawData() const
{
    return m_rows;
}

const std::map<unsigned, ModelDataInfo>& VMSDataModel::GetDataInfo() const
{
    // The map is built on demand from the states and kept until statesChanged marks it stale. Rows
    // without a state are left out of it.
    if (!m_infoCacheValid) {
        m_infoCache.clear();
        for (int row = 0; row < m_states.size(); ++row) {
            const RowState& state = m_states[row];
            if (!state.present)
                continue;
            ModelDataInfo info;
            info.id = state.id;
            info.checkState = state.checked ? Qt::Checked : Qt::Unchecked;
            info.enabled = state.enabled;
            // Rows come in ascending order, so the hint at the end spares a search for each
            // insertion.
            m_infoCache.emplace_hint(m_infoCache.end(), unsigned(row), info);
        }
        m_infoCacheValid = true;
    }
    return m_infoCache;
}

void VMSDataModel::SetDataInfo(const std::map<unsigned, ModelDataInfo>& info)
{
    const int count = m_states.size();
    // The total and the states are cleared together, so that the differences setState adds below
    // count up from zero.
    m_checkedCount = 0;
    for (int row = 0; row < count; ++row)
        m_states[row] = RowState();
    for (const auto& entry : info) {
        if (entry.first < unsigned(count)) {
            RowState state;
            state.id = entry.second.id;
            state.present = true;
            state.checked = entry.second.checkState == Qt::Checked;
            state.enabled = entry.second.enabled;
            setState(int(entry.first), state);
        }
    }
    // Clearing the states above bypassed setState, so the cache must be marked stale even when the
    // given map is empty.
    statesChanged();
    if (count > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(count - 1, 0));
}

void VMSDataModel::SetDataInfo(unsigned row, const ModelDataInfo& info)
{
    if (row >= unsigned(m_states.size()))
        return;
    RowState state;
    state.id = info.id;
    state.present = true;
    state.checked = info.checkState == Qt::Checked;
    state.enabled = info.enabled;
    setState(int(row), state);
    // The states use the data row but the signal needs the view row.
    const QModelIndex cell = index(Map2ViewRow(int(row)), 0);
    if (cell.isValid())
        emit dataChanged(cell, cell);
}

void VMSDataModel::setState(int dataRow, const RowState& state)
{
    const RowState& old = m_states[dataRow];
    // Adds the difference between new and old: a newly checked row gives 1 - 0 = +1, a checked row
    // that loses its state gives 0 - 1 = -1. It must be worked out before the assignment, as old
    // refers to the element being overwritten.
    m_checkedCount += (state.present && state.checked ? 1 : 0) - (old.present && old.checked ? 1 : 0);
    m_states[dataRow] = state;
    statesChanged();
}

void VMSDataModel::resetStates()
{
    m_states.clear();
    m_checkedCount = 0;
    statesChanged();
}

int VMSDataModel::GetDetailCheckedCount() const
{
    return m_checkedCount;
}

void VMSDataModel::SetAllItemCheckState(bool checked)
{
    std::vector<int> rows(static_cast<size_t>(GetRowCount()));
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = int(row);
    setRowsChecked(rows, checked);
}

int VMSDataModel::setRowsChecked(const std::vector<int>& viewRows, bool checked)
{
    // Listing the changed rows is skipped when nobody is connected to the signal for single items.
    const bool announce = isSignalConnected(QMetaMethod::fromSignal(&VMSDataModel::SignalItemCheckStateChange));
    std::vector<int> changed;
    int nowChecked = 0;
    int low = -1;
    int high = -1;
    for (int viewRow : viewRows) {
        if (viewRow < 0 || viewRow >= GetRowCount())
            continue;
        const int dataRow = Map2DataRow(viewRow);
        RowState state = m_states[dataRow];
        if (state.present && state.enabled && state.checked != checked) {
            state.checked = checked;
            setState(dataRow, state);
            // Tracks the span of changed rows in view order. If rows 9 and 2 change, one signal
            // covers 2 to 9, including unchanged rows in between.
            low = low < 0 ? viewRow : std::min(low, viewRow);
            high = std::max(high, viewRow);
            if (announce)
                changed.push_back(viewRow);
        }
        // Counts rows that are checked after the call, including disabled ones that were checked
        // before and kept their state.
        if (state.present && state.checked)
            ++nowChecked;
    }
    // Signals go out after the last row is written, so a slot that reads other rows or the checked
    // total sees the final values.
    if (high >= 0 && columnCount() > 0) {
        emit dataChanged(index(low, 0), index(high, 0));
        std::sort(changed.begin(), changed.end());
        for (int viewRow : changed)
            emit SignalItemCheckStateChange(index(viewRow, 0));
    }
    return nowChecked;
}

void VMSDataModel::SetEditable(const std::set<int>& columns, const std::set<int>& rows)
{
    m_editableColumns = columns;
    m_editableRows = rows;
}

void VMSDataModel::SetRevertion(bool reversed)
{
    if (reversed == m_reversed)
        return;
    // Announced before the flag changes, so views can save their indexes under the old order.
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    m_reversed = reversed;
    const int count = GetRowCount();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(count - 1 - old.row(), old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

bool VMSDataModel::IsRevertion() const
{
    return m_reversed;
}

// The first record added under an id is the one remembered; later ones with the same id just raise
// the count. The hash takes no reference.
void VMSDataModel::addId(IVMSData* record) const
{
    IdEntry& entry = m_ids[record->GetID()];
    if (entry.count == 0)
        entry.record = record;
    ++entry.count;
}

void VMSDataModel::removeId(IVMSData* record) const
{
    const auto it = m_ids.find(record->GetID());
    if (it == m_ids.end())
        return;
    if (--it->count == 0) {
        m_ids.erase(it);
        return;
    }
    // When two rows share an id and the remembered one goes, the count drops to 1 with a null
    // record, and FindDataByID then falls back to the scan.
    if (it->record == record)
        it->record = nullptr; // found by a scan from now on
}

void VMSDataModel::rebuildIds() const
{
    m_ids.clear();
    const int count = GetRowCount();
    m_ids.reserve(count);
    for (int row = 0; row < count; ++row)
        addId(m_rows->Get(row));
}

QVariant VMSDataModel::SplitDisplayColumn(IVMSData*, int) const
{
    return QVariant();
}

QVariant VMSDataModel::GetToolTip(const QModelIndex&) const
{
    return QVariant();
}

QVariant VMSDataModel::GetUserData(const QModelIndex&) const
{
    return QVariant();
}
