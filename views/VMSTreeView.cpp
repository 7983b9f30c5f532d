/*
 * Shows reference-counted records as rows of a standard item model and keeps their check boxes
 * consistent. create destroys the old model, lets the subclass build a new one and hooks up its
 * signals. A check change arrives through the model's dataChanged, a click or a key press and runs
 * applyCheckRules, which writes to descendants and ancestors through a batch. endItemBatch then
 * announces the result with m_propagating set, so the view does not react to its own notices.
 * Model signals also feed the key index, so rows must not be added or removed while a batch blocks
 * those signals.
 */
#include "views/VMSTreeView.h"

#include "sdk/dodazid/IVMSData.h"
#include "sdk/dodazid/IVMSDataGRPItem.h"
#include "sdk/dodazid/IVMSList.h"
#include "views/ItemRoles.h"

#include <QAccessible>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMultiHash>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <vector>

// The view's id index of items (see setItemKey): kept up to date from the
// model's own notices, so rows the client adds or removes directly are
// indexed too. Items are dropped by pointer, never by reading their
// records, since a removed item's record may already be given back.
class VMSTreeItemIndex
{
public:
    // Gives an item's key, or false to leave the item out. It must be set before attach, which
    // connects nothing while it is empty.
    std::function<bool(const QStandardItem*, quint64*)> keyOf;

    // Cuts the connections to the former model first, so attaching again to the same model does
    // not handle each notice twice. A null model just empties the index, which is how a model
    // about to be deleted is let go.
    void attach(QStandardItemModel* model, int recordRole)
    {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
        m_connections.clear();
        clear();
        m_model = model;
        m_recordRole = recordRole;
        // add calls keyOf unchecked, and an empty std::function throws when called, so without a
        // key function no signal may be connected.
        if (!m_model || !keyOf)
            return;
        auto* m = m_model;
        m_connections = {
            QObject::connect(m, &QAbstractItemModel::rowsInserted, [this](const QModelIndex& parent, int first, int last) {
                // An item inserted with children already under it gives one notice, for its own
                // row, so forRange walks the whole subtree of each new cell.
                forRange(parent, first, last, 0, m_model->columnCount(parent) - 1, [this](QStandardItem* item) { add(item); });
            }),
            QObject::connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, [this](const QModelIndex& parent, int first, int last) {
                // Handled before the removal because afterwards the items can no longer be reached
                // through their parent.
                forRange(parent, first, last, 0, m_model->columnCount(parent) - 1, [this](QStandardItem* item) { remove(item); });
            }),
            QObject::connect(m, &QAbstractItemModel::columnsInserted, [this](const QModelIndex& parent, int first, int last) {
                // A new column crosses all rows of its parent, so the range is every row by the
                // new columns.
                forRange(parent, 0, m_model->rowCount(parent) - 1, first, last, [this](QStandardItem* item) { add(item); });
            }),
            QObject::connect(m, &QAbstractItemModel::columnsAboutToBeRemoved, [this](const QModelIndex& parent, int first, int last) {
                forRange(parent, 0, m_model->rowCount(parent) - 1, first, last, [this](QStandardItem* item) { remove(item); });
            }),
            // Replaced items and resets delete items without row notices.
            QObject::connect(m, &QAbstractItemModel::layoutAboutToBeChanged, [this]() { clear(); }),
            QObject::connect(m, &QAbstractItemModel::layoutChanged, [this]() { rebuild(); }),
            QObject::connect(m, &QAbstractItemModel::modelAboutToBeReset, [this]() { clear(); }),
            QObject::connect(m, &QAbstractItemModel::modelReset, [this]() { rebuild(); }),
            QObject::connect(m, &QAbstractItemModel::dataChanged,
                             [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
                                 // By Qt's convention an empty role list means that anything may
                                 // have changed, so it rekeys too. A pure check state or text
                                 // change is ignored.
                                 if (!roles.isEmpty() && !roles.contains(m_recordRole))
                                     return;
                                 const QModelIndex parent = topLeft.parent();
                                 for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                                     for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
                                         rekey(m_model->itemFromIndex(m_model->index(row, column, parent)));
                                 }
                             }),
            QObject::connect(m, &QObject::destroyed, [this]() { attach(nullptr, m_recordRole); }),
        };
        // Rows already in the model sent their notices before these connections existed, so they
        // are read in here.
        rebuild();
    }

    // Several items may share a key; the most recently added comes first. An unknown key gives an
    // empty list. The view still owns the items through its model.
    QList<QStandardItem*> find(quint64 key) const { return m_byKey.values(key); }

private:
    void clear()
    {
        m_byKey.clear();
        m_keys.clear();
    }

    void rebuild()
    {
        // add does not look for an existing entry, so rebuilding over a filled index would list
        // items twice under their key.
        clear();
        if (!m_model)
            return;
        QStandardItem* root = m_model->invisibleRootItem();
        for (int row = 0; row < root->rowCount(); ++row) {
            for (int column = 0; column < root->columnCount(); ++column)
                addTree(root->child(row, column));
        }
    }

    template <class F>
    void forRange(const QModelIndex& parent, int firstRow, int lastRow, int firstColumn, int lastColumn, F each)
    {
        // Qt names the top level by an invalid index, for which itemFromIndex gives null, so the
        // invisible root stands in for it.
        QStandardItem* up = parent.isValid() ? m_model->itemFromIndex(parent) : m_model->invisibleRootItem();
        if (!up)
            return;
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                // A cell of a standard item model can be empty, and its item is then null.
                if (QStandardItem* item = up->child(row, column))
                    visit(item, each);
            }
        }
    }

    template <class F>
    void visit(QStandardItem* item, F each)
    {
        // The callbacks change only the hashes, not the tree, so the row and column counts read
        // below stay right during the walk.
        each(item);
        for (int row = 0; row < item->rowCount(); ++row) {
            for (int column = 0; column < item->columnCount(); ++column) {
                if (QStandardItem* child = item->child(row, column))
                    visit(child, each);
            }
        }
    }

    void addTree(QStandardItem* item)
    {
        if (item)
            visit(item, [this](QStandardItem* each) { add(each); });
    }

    // Items enter once: an item leaves the index before it can enter again.
    void add(QStandardItem* item)
    {
        quint64 key = 0;
        if (!keyOf(item, &key))
            return;
        // The two hashes are always filled together: one answers lookups, the other remembers the
        // key under which the item was filed, so that remove needs neither the record nor keyOf.
        m_byKey.insert(key, item);
        m_keys.insert(item, key);
    }

    void remove(QStandardItem* item)
    {
        // Items that keyOf turned down were never filed and end here.
        const auto found = m_keys.find(item);
        if (found == m_keys.end())
            return;
        // Removes this one pair; other items filed under the same key stay.
        m_byKey.remove(found.value(), item);
        m_keys.erase(found);
    }

    void rekey(QStandardItem* item)
    {
        if (!item)
            return;
        // The order matters. For an item going from key 5 to key 7, remove drops the pair (5,
        // item) and add files (7, item). Adding first would overwrite the remembered 5, and the
        // stale pair would stay in m_byKey.
        remove(item);
        add(item);
    }

    QStandardItemModel* m_model = nullptr;
    int m_recordRole = Qt::UserRole;
    QVector<QMetaObject::Connection> m_connections;
    QMultiHash<quint64, QStandardItem*> m_byKey;
    // The key each indexed item was filed under, which may differ from what keyOf would say now.
    QHash<const QStandardItem*, quint64> m_keys;
};

// Changes held back while a batch is open (see beginItemBatch).
struct VMSTreeView::Batch
{
    // The smallest rectangle of cells under one parent that covers its changes, both ends
    // inclusive.
    struct Range
    {
        int top, bottom, left, right;
    };
    // Whether the model's signals were already blocked when the batch opened; the end restores
    // this state and then sends nothing if it was true.
    bool wasBlocked = false;
    QHash<QStandardItem*, Range> ranges;
    // The keys of ranges in the order they were first touched, so notices go out in a fixed order
    // that a QHash would not give.
    QVector<QStandardItem*> parents;
    // The roles changed anywhere in the batch, shared by the notices of all parents.
    QVector<int> roles;
};

namespace {

// Qt's delegate, minus toggles of items whose check box is not enabled.
class CheckGuardDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // An item that never had the role set gives an invalid variant and counts as enabled, the
        // same reading as isCheckEnabled. Returning false leaves the event unhandled by the
        // delegate, so the box keeps its state.
        const QVariant enabled = index.data(CheckEnabledRole);
        if (enabled.isValid() && !enabled.toBool())
            return false;
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
};

// Looks at direct children in column 0; deeper levels count through the child's own state. A child
// without a check box counts as unchecked, so one checked child beside one without a box gives
// partly checked. No children gives unchecked.
Qt::CheckState childrenState(const QStandardItem* parent)
{
    bool checked = false;
    bool unchecked = false;
    for (int row = 0; row < parent->rowCount(); ++row) {
        const QStandardItem* child = parent->child(row, 0);
        if (!child)
            continue;
        const Qt::CheckState state = child->isCheckable() ? child->checkState() : Qt::Unchecked;
        if (state == Qt::PartiallyChecked)
            return Qt::PartiallyChecked;
        (state == Qt::Checked ? checked : unchecked) = true;
        if (checked && unchecked)
            return Qt::PartiallyChecked;
    }
    return checked ? Qt::Checked : Qt::Unchecked;
}

void collectRecords(const QStandardItem* item, int role, std::vector<IVMSData*>& out)
{
    // An item without a record reads as 0, hence null, and is passed over, but its children are
    // still searched.
    if (IVMSData* record = reinterpret_cast<IVMSData*>(item->data(role).toULongLong()))
        out.push_back(record);
    for (int row = 0; row < item->rowCount(); ++row) {
        for (int column = 0; column < item->columnCount(); ++column) {
            if (const QStandardItem* child = item->child(row, column))
                collectRecords(child, role, out);
        }
    }
}

// Gives back one reference per entry. A record held by two items is in the list twice and is
// released twice, matching the two references taken.
void releaseAll(const std::vector<IVMSData*>& records)
{
    for (IVMSData* record : records)
        record->Release();
}

} // namespace

VMSTreeView::VMSTreeView(QWidget* parent)
    : DragableTreeView(parent)
    , m_index(new VMSTreeItemIndex)
{
    // Records are stored and read under this role. Changing it once items exist would leave their
    // records out of reach of getItemData.
    setUserRole(Qt::UserRole);
    setHeaderHidden(true);
    setItemDelegate(new CheckGuardDelegate(this));
}

VMSTreeView::~VMSTreeView()
{
    // Must come before m_index is deleted, since destroy detaches the index. Called from a
    // destructor, it runs this class's destroy and destroyItem, not a subclass's overrides.
    destroy();
    if (m_exclude)
        m_exclude->Release();
    delete m_index;
    delete m_batch;
}

// Affects items built later, through giveCheckBox; boxes already there are left as they are.
void VMSTreeView::SetCheckVisible(bool visible, Qt::CheckState)
{
    m_checkVisible = visible;
}

void VMSTreeView::SetAllItemCheckState(Qt::CheckState)
{
}

void VMSTreeView::deleteItem(IVMSData* record)
{
    if (!m_model || !record)
        return;
    // getSrcData turns a record with equal id and type into the one the tree really holds, so the
    // caller may pass another object for the same thing.
    if (QStandardItem* item = topLevelHolding(getSrcData(record)))
        removeRow(item->index());
}

QStandardItem* VMSTreeView::addItem(IVMSData*)
{
    return nullptr;
}

bool VMSTreeView::setItemData(QStandardItem* item, IVMSData* record)
{
    if (!item || !record)
        return false;
    // Read before setData overwrites the pointer, or the old reference could no longer be given
    // back.
    IVMSData* old = getItemData(item);
    // Taken before the old one is released, so setting the record the item already holds cannot
    // drop its count to zero in between.
    record->AddRef();
    item->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(record)), recordRole());
    if (old)
        old->Release();
    return true;
}

void VMSTreeView::destroy()
{
    if (!m_model)
        return;
    // Records are released while the items still exist, because the items carry the only pointers
    // to them.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (QStandardItem* item = m_model->item(row, 0))
            destroyItem(item);
    }
    QStandardItemModel* gone = m_model;
    // Cleared before the model is taken apart, so handlers reached during setModel(nullptr) see no
    // model and return at once. It also makes a second destroy do nothing.
    m_model = nullptr;
    m_index->attach(nullptr, recordRole());
    disconnect(gone, nullptr, this, nullptr);
    QItemSelectionModel* selection = selectionModel();
    setModel(nullptr);
    // Qt's setModel does not delete the selection model it replaces, so it is deleted here.
    delete selection;
    delete gone;
}

// Walks column 0 depth first. The released pointers stay in the items, so the items must be
// deleted or given new data next; a second call on them would release the records again.
void VMSTreeView::destroyItem(QStandardItem* item)
{
    if (!item)
        return;
    if (IVMSData* record = getItemData(item))
        record->Release();
    for (int row = 0; row < item->rowCount(); ++row)
        destroyItem(item->child(row, 0));
}

QStandardItem* VMSTreeView::createGroup(QStandardItem*, IVMSDataGRP*)
{
    return nullptr;
}

QStandardItem* VMSTreeView::createDevice(QStandardItem*, IVMSDataDEV*)
{
    return nullptr;
}

QStandardItem* VMSTreeView::createView(QStandardItem*, IVMSDataPanelVIEW*)
{
    return nullptr;
}

int VMSTreeView::createFilter(QStandardItem*, IVMSData*)
{
    return 0;
}

int VMSTreeView::createVideoItem(QStandardItem*, IVMSData*)
{
    return -10;
}

int VMSTreeView::createAlarmInItem(QStandardItem*, IVMSData*)
{
    return -10;
}

// create connects the model's itemChanged to this slot; the connection calls the virtual, so an
// override receives it.
void VMSTreeView::onItemChanged(QStandardItem*)
{
}

void VMSTreeView::onItemClicked(QModelIndex index)
{
    QStandardItem* item = m_model ? m_model->itemFromIndex(index) : nullptr;
    // emitClicked uses the record without a null check, so items without one must stop here.
    if (!item || !getItemData(item) || !item->isCheckable())
        return;
    // Runs before the signal, so receivers find ancestors and descendants settled. When a toggle
    // has already run the rules through onModelDataChanged, batchSet skips the values that are
    // already right.
    applyCheckRules(item);
    emitClicked(item);
}

void VMSTreeView::emitClicked(QStandardItem* item)
{
    const IVMSData* record = getItemData(item);
    const int state = item->checkState();
    // A checked device with id 12 emits (0, 12, 0, 2). An unchecked video channel with id 5 in
    // group 3 emits (1, 3, 5, 0). Other types emit nothing.
    switch (record->GetType()) {
    case VMS_TYPE_GROUP:
    case VMS_TYPE_DEVICE:
        emit itemClicked(0, record->GetID(), 0, state);
        break;
    case VMS_TYPE_GROUP_VIDEO:
        emit itemClicked(1, static_cast<const IVMSDataGRPItem*>(record)->GetGroupID(), record->GetID(), state);
        break;
    default:
        break;
    }
}

void VMSTreeView::create(IVMSList* list)
{
    destroy();
    QAbstractItemModel* made = createModel(list);
    // If createModel already called setTreeModel with this model, the second call returns at once.
    // A model of another class is shown, but m_model stays null and the item functions do nothing.
    if (auto* standard = qobject_cast<QStandardItemModel*>(made))
        setTreeModel(standard);
    else if (made != model())
        setModel(made);
    if (m_model) {
        connect(m_model, &QStandardItemModel::itemChanged, this, &VMSTreeView::onItemChanged);
        // The view and its slot outlast each model, so a second create would otherwise connect
        // them again and emit itemClicked twice per click.
        connect(this, &QAbstractItemView::clicked, this, &VMSTreeView::onItemClicked, Qt::UniqueConnection);
    }
    collapseAll();
}

void VMSTreeView::setTreeModel(QStandardItemModel* model)
{
    if (model == m_model && model == this->model())
        return;
    QItemSelectionModel* selection = selectionModel();
    setModel(model);
    // setModel keeps the selection model when the view already shows this model; deleting it then
    // would pull it from under the view.
    if (selection != selectionModel())
        delete selection;
    if (m_model != model) {
        // The former model is cut off from the view, not deleted.
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (m_model)
            connect(m_model, &QAbstractItemModel::dataChanged, this, &VMSTreeView::onModelDataChanged);
    }
    // Comes after m_model is set; attaching indexes rows already present and follows those added
    // later.
    m_index->attach(m_model, recordRole());
}

void VMSTreeView::setItemType(int type)
{
    m_itemType = type;
}

void VMSTreeView::setCheckable(bool checkable)
{
    m_checkable = checkable;
}

void VMSTreeView::setDefaultCheckState(Qt::CheckState state)
{
    m_defaultCheckState = state;
}

void VMSTreeView::setExcludeItem(IVMSData* record)
{
    // The new reference is taken before the old one goes, so passing the same record again keeps
    // it alive. Null just gives back the old one.
    if (record)
        record->AddRef();
    if (m_exclude)
        m_exclude->Release();
    m_exclude = record;
}

bool VMSTreeView::isModelNull() const
{
    return !m_model;
}

void VMSTreeView::clearModel()
{
    if (!m_model)
        return;
    // The pointers are copied out first because clear deletes the items that hold them. They are
    // released after it, so a listener to the reset cannot read a record already given back.
    std::vector<IVMSData*> held;
    QStandardItem* root = m_model->invisibleRootItem();
    for (int row = 0; row < root->rowCount(); ++row) {
        for (int column = 0; column < root->columnCount(); ++column) {
            if (const QStandardItem* item = root->child(row, column))
                collectRecords(item, recordRole(), held);
        }
    }
    // The reset notices also empty the index. Unlike destroy, this keeps the model and its
    // connections.
    m_model->clear();
    releaseAll(held);
}

IVMSData* VMSTreeView::getItemData(const QStandardItem* item) const
{
    if (!item)
        return nullptr;
    // The pointer is lent, with no reference added; it lasts as long as the item or another holder
    // keeps the record. An item without a record reads as 0 and gives null.
    return reinterpret_cast<IVMSData*>(item->data(recordRole()).toULongLong());
}

IVMSData* VMSTreeView::getItemData(const QModelIndex& index) const
{
    return m_model ? getItemData(m_model->itemFromIndex(index)) : nullptr;
}

IVMSData* VMSTreeView::getCurrentItemData() const
{
    return getItemData(currentIndex());
}

IVMSData* VMSTreeView::getSrcData(IVMSData* record) const
{
    if (!m_model || !record)
        return nullptr;
    IVMSData* found = nullptr;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        for (int column = 0; column < m_model->columnCount(); ++column) {
            IVMSData* held = getItemData(m_model->item(row, column));
            // A later match overwrites an earlier one: if rows 1 and 4 both hold id 7 of the same
            // type, row 4's record is returned.
            if (held && held->GetID() == record->GetID() && held->GetType() == record->GetType())
                found = held;
        }
    }
    return found;
}

// Compares pointers, not ids, and looks in column 0. If two rows hold the same object, the upper
// one is returned.
QStandardItem* VMSTreeView::topLevelHolding(const IVMSData* record) const
{
    if (!m_model || !record)
        return nullptr;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* item = m_model->item(row, 0);
        if (getItemData(item) == record)
            return item;
    }
    return nullptr;
}

QStandardItem* VMSTreeView::getItem(IVMSData* record) const
{
    return topLevelHolding(getSrcData(record));
}

QStandardItem* VMSTreeView::getItem(QString& text) const
{
    if (!m_model)
        return nullptr;
    // Without Qt::MatchRecursive this looks at top-level items only.
    const QList<QStandardItem*> found = m_model->findItems(text, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

QModelIndex VMSTreeView::getModelIndex(QString& text) const
{
    const QStandardItem* item = getItem(text);
    return item ? item->index() : QModelIndex();
}

QStandardItem* VMSTreeView::getItem(int row, int column) const
{
    return m_model ? m_model->item(row, column) : nullptr;
}

QString VMSTreeView::getItemText(const QModelIndex& index) const
{
    const QStandardItem* item = m_model ? m_model->itemFromIndex(index) : nullptr;
    return item ? item->text() : QString();
}

QStandardItem* VMSTreeView::getFirstItems(int type) const
{
    if (!m_model)
        return nullptr;
    QStandardItem* top = m_model->itemFromIndex(currentIndex());
    // Climbs from the current item, at whatever depth, to its top-level ancestor, so a child and
    // its parent give the same answer.
    while (top && top->parent())
        top = top->parent();
    if (!top)
        return nullptr;
    for (int row = 0; row < top->rowCount(); ++row) {
        QStandardItem* child = top->child(row, 0);
        const IVMSData* record = getItemData(child);
        if (record && record->GetType() == static_cast<unsigned int>(type))
            return child;
    }
    return nullptr;
}

void VMSTreeView::setItemText(const QModelIndex& index, QString& text)
{
    if (QStandardItem* item = m_model ? m_model->itemFromIndex(index) : nullptr)
        item->setText(text);
}

bool VMSTreeView::replace(IVMSData* old, IVMSData* newRecord, QString& text)
{
    if (!old || !newRecord || !m_model)
        return false;
    // Matches the object itself: a different record with equal id and type is not found here,
    // unlike in deleteItem.
    QStandardItem* item = topLevelHolding(old);
    if (!item)
        return false;
    // Taken before old is released, which also covers old and newRecord being the same object.
    newRecord->AddRef();
    item->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(newRecord)), recordRole());
    old->Release();
    item->setText(text);
    return true;
}

void VMSTreeView::removeRow(const QModelIndex& index)
{
    QStandardItem* item = m_model ? m_model->itemFromIndex(index) : nullptr;
    if (!item)
        return;
    // parent() is null for a top-level item, whose row belongs to the invisible root.
    QStandardItem* parent = item->parent() ? item->parent() : m_model->invisibleRootItem();
    const int row = item->row();
    // The records go once the row is out, so no one who hears of the removal
    // meets a record that is already given back.
    std::vector<IVMSData*> held;
    // The whole row is removed whichever column the index names, so records are gathered from each
    // cell and its descendants.
    for (int column = 0; column < parent->columnCount(); ++column) {
        if (const QStandardItem* cell = parent->child(row, column))
            collectRecords(cell, recordRole(), held);
    }
    // The index drops these items during this call, from the notice sent before the removal.
    parent->removeRow(row);
    releaseAll(held);
    viewport()->update();
}

void VMSTreeView::filterItem(const QString& text)
{
    if (!m_model)
        return;
    const QModelIndex root;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        bool shown = true;
        if (!text.isEmpty()) {
            const QStandardItem* item = m_model->item(row, 0);
            shown = item && item->text().contains(text);
            // Stops at the first matching child. One match shows the top-level row; the child rows
            // themselves are not hidden or shown.
            for (int child = 0; item && !shown && child < item->rowCount(); ++child) {
                const QStandardItem* sub = item->child(child, 0);
                shown = sub && sub->text().contains(text);
            }
        }
        // Equal values mean the row is in the wrong state: hidden and to be shown, or visible and
        // to be hidden. Rows already right are left alone.
        if (isRowHidden(row, root) == shown)
            setRowHidden(row, root, !shown);
    }
}

int VMSTreeView::getCheckedItems(IVMSList* list, bool parents)
{
    if (!m_model)
        return -1;
    if (!list)
        return 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* item = m_model->item(row, 0);
        // Partly checked items pass, since some of their children may be checked.
        if (!item || item->checkState() == Qt::Unchecked)
            continue;
        if (parents)
            list->Add(getItemData(item), false, false);
        const QModelIndex parent = item->index();
        for (int child = 0; child < item->rowCount(); ++child) {
            QStandardItem* sub = item->child(child, 0);
            // With children A checked, B unchecked and C checked but hidden, only A is added.
            // Partly checked children and deeper levels are not added.
            if (sub && sub->checkState() == Qt::Checked && !isRowHidden(child, parent))
                list->Add(getItemData(sub), false, false);
        }
    }
    return 0;
}

int VMSTreeView::getCurrentCheckedItems(IVMSList* list)
{
    IVMSData* current = getCurrentItemData();
    if (!current)
        return -1;
    // Looks among top-level items by id and type, so a current child whose record matches none of
    // them ends here with 0 and adds nothing.
    QStandardItem* item = getItem(current);
    if (!item)
        return 0;
    if (item->checkState() == Qt::Unchecked || item->rowCount() == 0)
        return -1;
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem* child = item->child(row, 0);
        if (list && child && child->checkState() == Qt::Checked)
            list->Add(getItemData(child), false, false);
    }
    return 0;
}

void VMSTreeView::deleteItem(int)
{
    if (m_model)
        m_model->rowCount();
}

void VMSTreeView::modifyItem(IVMSData*)
{
}

void VMSTreeView::macth(const QString& text)
{
    if (!m_model)
        return;
    // The generated expression must match the whole string, so the stars on both sides turn it
    // into a search for part of the text. Wildcards typed in text work as wildcards too.
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(QStringLiteral("*%1*").arg(text)),
                                     QRegularExpression::CaseInsensitiveOption);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* item = m_model->item(row, 0);
        if (item && pattern.match(item->text()).hasMatch()) {
            item->setBackground(QColor(255, 0, 0));
            return;
        }
    }
}

// Tests ancestors only, so a top-level row always passes; whether the row itself is hidden is not
// considered.
bool VMSTreeView::isShownInView(const QModelIndex& index) const
{
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
        if (!isExpanded(up))
            return false;
    }
    return true;
}

void VMSTreeView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles)
{
    // The tree finds a changed row by searching every laid-out row; a row
    // of a collapsed branch, which it does not show, is not worth that
    // search, and a single one is not worth a repaint either.
    if (topLeft.isValid() && state() != EditingState && !QAccessible::isActive()
        && (!isVisible() || !isShownInView(topLeft)
            || (topLeft == bottomRight && isRowHidden(topLeft.row(), topLeft.parent())))) {
        // A range shares one parent, so a collapsed ancestor hides all of it, but one hidden row
        // says nothing about its neighbours; that is why the hidden test above takes single cells
        // only. An open editor or active accessibility takes the full path below.
        if (topLeft != bottomRight)
            QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    DragableTreeView::dataChanged(topLeft, bottomRight, roles);
}

void VMSTreeView::mouseMoveEvent(QMouseEvent* event)
{
    // Swallowing the move keeps the base view from starting a drag on an item that forbids it.
    // Over empty space there is no item, and the base handles the move.
    if (m_model && event->buttons() == Qt::LeftButton) {
        const QStandardItem* item = m_model->itemFromIndex(indexAt(event->pos()));
        if (item && !item->isDragEnabled())
            return;
    }
    DragableTreeView::mouseMoveEvent(event);
}

void VMSTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Keeps the tree's own handling: it scrolls to the current item as the
    // keyboard moves it.
    DragableTreeView::currentChanged(current, previous);
}

void VMSTreeView::keyPressEvent(QKeyEvent* event)
{
    // Persistent, because handling the key may move or remove rows; it then follows the item or
    // becomes invalid. The item that was current before the key is compared, so an arrow key that
    // moves the current item does not count as a toggle.
    const QPersistentModelIndex current = currentIndex();
    const QVariant before = current.data(Qt::CheckStateRole);
    DragableTreeView::keyPressEvent(event);
    // A check box toggled from the keyboard counts as a click on it.
    if (current.isValid() && current.data(Qt::CheckStateRole) != before)
        onItemClicked(current);
}

QStandardItem* VMSTreeView::newRecordItem(IVMSData* record, const QString& text, const QIcon& icon)
{
    auto* item = new QStandardItem(icon, text);
    item->setToolTip(text);
    // The item now owns a reference, which this view gives back only for items in its model, so
    // the caller must insert the item. The record must not be null.
    record->AddRef();
    item->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(record)), recordRole());
    return item;
}

void VMSTreeView::giveCheckBox(QStandardItem* item, bool tristate)
{
    if (!m_checkVisible)
        return;
    item->setCheckable(m_checkable);
    // applyCheckRules reads this flag to decide whether the item passes its state down; without it
    // a change reaches only the ancestors.
    if (tristate)
        item->setAutoTristate(m_checkable);
    // An item not yet in a model sends no notice, so its ancestors are not recomputed while it is
    // being built.
    item->setCheckState(m_defaultCheckState);
}

bool VMSTreeView::isCheckEnabled(const QStandardItem* item)
{
    const QVariant enabled = item->data(CheckEnabledRole);
    return !enabled.isValid() || enabled.toBool();
}

void VMSTreeView::onModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                     const QVector<int>& roles)
{
    // While endItemBatch sends its notices the states are already settled, and reacting to them
    // would start the rules again for each range. An empty role list may include the check state,
    // so it passes.
    if (m_propagating || !m_model || (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole)))
        return;
    const QModelIndex parent = topLeft.parent();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
            applyCheckRules(m_model->itemFromIndex(m_model->index(row, column, parent)));
    }
}

void VMSTreeView::applyCheckRules(QStandardItem* item)
{
    if (!item || !getItemData(item) || !item->isCheckable())
        return;
    // Joins a batch that is already open; otherwise the notices go out when this call ends.
    beginItemBatch();
    // Partly checked is a result of the children's states, so it is not passed down. Checking a
    // group with A checked and B unchecked checks both; unchecking B later makes the group partly
    // checked through pushUp.
    if (item->isAutoTristate() && item->checkState() != Qt::PartiallyChecked)
        pushDown(item, item->checkState());
    pushUp(item);
    endItemBatch();
}

void VMSTreeView::pushDown(QStandardItem* item, Qt::CheckState state)
{
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem* child = item->child(row, 0);
        if (!child)
            continue;
        // Goes down even through a child that is disabled or has no box; only that child itself is
        // left unchanged.
        pushDown(child, state);
        if (child->isCheckable() && isCheckEnabled(child))
            batchSet(child, int(state), Qt::CheckStateRole);
    }
}

void VMSTreeView::pushUp(QStandardItem* item)
{
    // Works from the nearest ancestor upward, because each level reads the state just written
    // below it. It stops at an ancestor that has no box or is fixed, as that state does not change
    // and so nothing above it does.
    for (QStandardItem* up = item->parent(); up; up = up->parent()) {
        if (!up->isCheckable() || !isCheckEnabled(up))
            return;
        batchSet(up, int(childrenState(up)), Qt::CheckStateRole);
    }
}

void VMSTreeView::beginItemBatch()
{
    // Inner calls only count. Without a model nothing is counted, and endItemBatch returns
    // likewise, so the model must not be set or dropped between the two.
    if (!m_model || m_batchDepth++ > 0)
        return;
    m_batch = new Batch;
    m_batch->wasBlocked = m_model->blockSignals(true);
}

void VMSTreeView::batchSet(QStandardItem* item, const QVariant& value, int role)
{
    // Outside a batch nothing is written. Equal values are skipped and do not widen the range
    // announced later.
    if (!m_batch || item->data(role) == value)
        return;
    item->setData(value, role);
    QStandardItem* parent = item->parent() ? item->parent() : m_model->invisibleRootItem();
    const int row = item->row();
    const int column = item->column();
    const auto found = m_batch->ranges.find(parent);
    if (found == m_batch->ranges.end()) {
        m_batch->ranges.insert(parent, {row, row, column, column});
        m_batch->parents.append(parent);
    } else {
        // Grows the rectangle: changes in rows 2, 7 and 4 of column 0 give rows 2 to 7, so the
        // notice also names rows 3, 5 and 6, which did not change.
        Batch::Range& range = found.value();
        range.top = std::min(range.top, row);
        range.bottom = std::max(range.bottom, row);
        range.left = std::min(range.left, column);
        range.right = std::max(range.right, column);
    }
    if (!m_batch->roles.contains(role))
        m_batch->roles.append(role);
}

void VMSTreeView::batchSetFlags(QStandardItem* item, Qt::ItemFlags flags)
{
    // QStandardItem keeps its flags as data under this role.
    batchSet(item, int(flags), Qt::UserRole - 1);
}

void VMSTreeView::endItemBatch()
{
    if (!m_model || m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    Batch* batch = m_batch;
    // Cleared before any notice is sent, so a listener that opens a batch of its own gets a new
    // one and does not write into this one.
    m_batch = nullptr;
    m_model->blockSignals(batch->wasBlocked);
    if (!batch->wasBlocked && !batch->parents.isEmpty()) {
        // Saved and restored, not simply cleared: a listener may close a batch of its own during
        // these notices, and the rest must still be sent with the flag set.
        const bool propagating = m_propagating;
        m_propagating = true;
        QStandardItem* root = m_model->invisibleRootItem();
        for (QStandardItem* parent : qAsConst(batch->parents)) {
            const Batch::Range& range = batch->ranges[parent];
            // The invisible root is no real cell, so the top level is named by an invalid index.
            const QModelIndex at = parent == root ? QModelIndex() : parent->index();
            // A standard item model sends itemChanged for each item of the range.
            emit m_model->dataChanged(m_model->index(range.top, range.left, at),
                                      m_model->index(range.bottom, range.right, at), batch->roles);
        }
        m_propagating = propagating;
    }
    delete batch;
}

void VMSTreeView::setItemKey(std::function<bool(const QStandardItem*, quint64*)> keyOf)
{
    m_index->keyOf = std::move(keyOf);
    // Attaching again empties the index and files every present item under the new keys.
    m_index->attach(m_model, recordRole());
}

QList<QStandardItem*> VMSTreeView::itemsByKey(quint64 key) const
{
    return m_index->find(key);
}
