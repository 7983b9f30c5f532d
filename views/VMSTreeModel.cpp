/*
 * Presents a reference-counted node hierarchy as a Qt item model and edits it in step with the
 * views. Indexes carry node pointers, which nodeOf and indexOf translate in the two directions;
 * both depend on m_root and m_showRoot, the state the operations share. An edit first checks that
 * the nodes may be joined, then changes the hierarchy between the matching begin and end calls, or
 * emits dataChanged when the rows stay. Changing the structure directly on the nodes bypasses
 * these notices and leaves the views with stale indexes.
 */
#include "views/VMSTreeModel.h"

#include "foundation/Applicatioin.h"
#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSDataEMAPNode.h"
#include "sdk/dodazid/IVMSDataHIR.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/VaREvover.h"
#include "views/ItemRoles.h"

#include <QDebug>
#include <QIcon>

#include <algorithm>
#include <vector>

namespace {

// The base model's icons, made once and shared by every model; never freed,
// so no icon outlives the application object in a static destructor.
struct TreeIcons
{
    QIcon group{QStringLiteral(":res/default/image/group/group.png")};
    QIcon groupLoop{QStringLiteral(":res/default/image/group/group_loop.png")};
    QIcon video{QStringLiteral(":res/default/image/common/chn_video.png")};
    QIcon videoPlay{QStringLiteral(":res/default/image/common/chn_video_play.png")};
    QIcon videoLoop{QStringLiteral(":res/default/image/common/chn_video_loop.png")};
    QIcon alarmIn{QStringLiteral(":res/default/image/group/alarmin.png")};
    QIcon viewNormal = VADEvuzore::getIcon("preview", "view_normal.png", 0, 0);
    QIcon viewPlay = VADEvuzore::getIcon("preview", "view_play.png", 0, 0);
    QIcon map{QStringLiteral(":res/default/image/e-map/icon_treemap.png")};
};

const TreeIcons& treeIcons()
{
    static const TreeIcons* icons = new TreeIcons;
    return *icons;
}

// The kind of icon follows the record's type, but the play or view state comes from the node, so
// two nodes holding one record can show different icons.
QVariant iconOf(const IVMSDataHIR* node, const IVMSData* record)
{
    const TreeIcons& icons = treeIcons();
    switch (record->GetType()) {
    case VMS_TYPE_GROUP:
        return node->GetPlayState() == 2 ? icons.groupLoop : icons.group;
    case VMS_TYPE_GROUP_VIDEO:
        switch (node->GetPlayState()) {
        case 1: return icons.videoPlay;
        case 2: return icons.videoLoop;
        default: return icons.video;
        }
    case VMS_TYPE_GROUP_ALARMIN:
        return icons.alarmIn;
    case VMS_TYPE_VIEW:
        return node->GetViewState() == 1 ? icons.viewPlay : icons.viewNormal;
    case VMS_TYPE_MAP_NODE:
        return icons.map;
    default:
        return QVariant();
    }
}

// The name of the map a map node refers to, asked of the client library
// each time; the map record is given back on every path.
QVariant mapName(const IVMSDataEMAPNode* mapNode)
{
    const int id = mapNode->GetMapID();
    DURID::Applicatioin* app = DURID::Applicatioin::GetApp();
    void* server = app ? app->GetServer() : nullptr;
    // Map ids start at 1 here; a lower id or a missing server gives an empty value without a
    // lookup.
    if (id < 1 || !server)
        return QVariant();
    IVMSData* map = ZyCGetVMSObject(server, VMS_TYPE_MAP, static_cast<unsigned int>(id));
    if (!map)
        return QVariant();
    QVariant name;
    if (map->GetType() == VMS_TYPE_MAP)
        name = map->GetName().ToQString();
    // The name is taken before this, because the record may not outlive the reference given back
    // here.
    map->Release();
    return name;
}

// A node counts as its own ancestor, so callers that use this to prevent cycles also refuse to put
// a node under itself.
bool isAncestor(const IVMSDataHIR* candidate, const IVMSDataHIR* node)
{
    for (const IVMSDataHIR* up = node; up; up = up->GetParent()) {
        if (up == candidate)
            return true;
    }
    return false;
}

} // namespace

VMSTreeModel::VMSTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

VMSTreeModel::~VMSTreeModel()
{
    if (m_root)
        m_root->Release();
}

IVMSDataHIR* VMSTreeModel::nodeOf(const QModelIndex& index) const
{
    // Another model's internal pointer need not be a node, so a foreign index must be turned away
    // before the cast.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<IVMSDataHIR*>(index.internalPointer());
}

QModelIndex VMSTreeModel::indexOf(IVMSDataHIR* node) const
{
    if (!node)
        return QModelIndex();
    if (node == m_root)
        return m_showRoot ? createIndex(0, 0, m_root) : QModelIndex();
    // A negative hierarchy index is clamped to row 0, since a negative row would make the index
    // invalid.
    return createIndex(std::max(0, node->GetHIRIndex()), 0, node);
}

bool VMSTreeModel::inHierarchy(const IVMSDataHIR* node) const
{
    return m_root && isAncestor(m_root, node);
}

QModelIndex VMSTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!m_root || !hasIndex(row, column, parent))
        return QModelIndex();
    if (!parent.isValid()) {
        if (m_showRoot)
            return createIndex(0, 0, m_root);
        // hasIndex has already checked row against rowCount, so the child exists within the root's
        // range.
        return createIndex(row, 0, m_root->Child(row));
    }
    IVMSDataHIR* node = nodeOf(parent);
    IVMSDataHIR* child = node ? node->Child(row) : nullptr;
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex VMSTreeModel::parent(const QModelIndex& child) const
{
    IVMSDataHIR* node = nodeOf(child);
    if (!node || !m_root || node == m_root)
        return QModelIndex();
    // For a child of a hidden root, indexOf gives an invalid index, which is how Qt marks a
    // top-level row.
    return indexOf(node->GetParent());
}

int VMSTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!m_root)
        return 0;
    if (!parent.isValid())
        return m_showRoot ? 1 : m_root->GetChildrenCount();
    if (parent.column() != 0)
        return 0;
    IVMSDataHIR* node = nodeOf(parent);
    return node ? node->GetChildrenCount() : 0;
}

int VMSTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant VMSTreeModel::data(const QModelIndex& index, int role) const
{
    IVMSDataHIR* node = nodeOf(index);
    if (!node || !m_root)
        return QVariant();
    // This is the address of the record, not of the node, and a plain integer; it cannot be passed
    // back through setData, which takes a typed node pointer under the same role.
    if (role == Qt::UserRole)
        return QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(node->GetData()));
    if (role == Qt::ToolTipRole)
        return node->GetName().ToQString();
    return TranslateRoleData(node, role);
}

QVariant VMSTreeModel::TranslateRoleData(IVMSDataHIR* node, int role) const
{
    if (!node)
        return QVariant();
    const IVMSData* record = node->GetData();
    if (!record)
        return role == Qt::DisplayRole ? QVariant(QString::fromUtf8(node->GetText())) : QVariant();
    if (role == Qt::DecorationRole)
        return iconOf(node, record);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (record->GetType()) {
    case VMS_TYPE_GROUP:
    case VMS_TYPE_GROUP_VIDEO:
    case VMS_TYPE_GROUP_ALARMIN:
    case VMS_TYPE_VIEW:
        return record->GetName().ToQString();
    case VMS_TYPE_MAP_NODE:
        // The type tag just tested is what justifies this downcast; a new case must keep tag and
        // class paired.
        return mapName(static_cast<const IVMSDataEMAPNode*>(record));
    default:
        return QVariant();
    }
}

bool VMSTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    IVMSDataHIR* node = nodeOf(index);
    if (!node || role == CheckStateRole || role == Qt::EditRole)
        return false;
    if (role == Qt::ToolTipRole) {
        node->SetName(value.toString().toUtf8().constData());
        return true;
    }
    // Comparing the exact meta type keeps an integer from being converted and used as a node
    // address.
    if (role != Qt::UserRole || value.userType() != qMetaTypeId<IVMSDataHIR*>())
        return false;
    IVMSDataHIR* replacement = value.value<IVMSDataHIR*>();
    return replacement && replaceAt(index, node, replacement);
}

bool VMSTreeModel::replaceAt(const QModelIndex& index, IVMSDataHIR* old, IVMSDataHIR* replacement)
{
    if (replacement == old)
        return true;
    // The parent test alone is not enough: the root of old's own hierarchy has no parent either,
    // and putting it in old's place would make a cycle.
    if (replacement->GetParent() || isAncestor(replacement, old))
        return false;
    if (old == m_root) {
        beginResetModel();
        // The new root is referenced before the old one is released, all within the reset, so
        // views drop their indexes into the old tree.
        replacement->AddRef();
        m_root->Release();
        m_root = replacement;
        endResetModel();
        return true;
    }
    IVMSDataHIR* up = old->GetParent();
    if (!up)
        return false;
    if (old->GetChildrenCount() > 0 || replacement->GetChildrenCount() > 0) {
        // Other rows under the index: the views start over.
        beginResetModel();
        // ReplaceChild reports success as 0. The reset is closed before the result is examined, so
        // a failed replacement also leaves begin and end paired.
        const int replaced = up->ReplaceChild(old, replacement);
        endResetModel();
        return replaced == 0;
    }
    // Persistent indexes, such as a view's selection, match by internal pointer. Without the move
    // from before to after they would go on naming the replaced node. The old pointer serves only
    // as a value here and is not followed.
    const QModelIndex before = createIndex(index.row(), 0, old);
    if (up->ReplaceChild(old, replacement) != 0)
        return false;
    const QModelIndex after = createIndex(index.row(), 0, replacement);
    changePersistentIndex(before, after);
    // An empty role list tells the views that any role may have changed.
    emit dataChanged(after, after, {});
    return true;
}

Qt::ItemFlags VMSTreeModel::flags(const QModelIndex& index) const
{
    if (!nodeOf(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QModelIndex VMSTreeModel::index(IVMSData* record, const QModelIndex& parent) const
{
    IVMSDataHIR* up = parent.isValid() ? nodeOf(parent) : m_root;
    if (!record || !m_root || !up)
        return QModelIndex();
    // Searches direct children only and returns the first match, so with a record held twice under
    // one parent the later node is not found. With an invalid parent the search starts below the
    // root, so the root row itself is never the result.
    for (int i = 0; i < up->GetChildrenCount(); ++i) {
        IVMSDataHIR* child = up->Child(i);
        if (child->GetData() == record)
            return createIndex(i, 0, child);
    }
    return QModelIndex();
}

QModelIndex VMSTreeModel::index(IVMSDataHIR* node, const QModelIndex& parent) const
{
    IVMSDataHIR* up = parent.isValid() ? nodeOf(parent) : m_root;
    // Being a direct child of up is checked first, because the node's hierarchy index is a row
    // only under its own parent.
    if (!node || !m_root || !up || node->GetParent() != up)
        return QModelIndex();
    return createIndex(node->GetHIRIndex(), 0, node);
}

IVMSData* VMSTreeModel::data(const QModelIndex& index) const
{
    IVMSDataHIR* node = nodeOf(index);
    return node ? node->GetData() : nullptr;
}

bool VMSTreeModel::ReplaceNode(IVMSData* old, IVMSData* newRecord, const QModelIndex&)
{
    if (!m_root || !old || !newRecord)
        return false;
    // Several nodes at different depths may hold the old record, so the views are reset rather
    // than told about single rows.
    beginResetModel();
    m_root->ReplaceChild(old, newRecord);
    endResetModel();
    return true;
}

bool VMSTreeModel::ReplaceNode(IVMSDataHIR* old, IVMSDataHIR* newNode, const QModelIndex& parent)
{
    if (!m_root || !old || !newNode)
        return false;
    if (old == newNode)
        return true;
    // A hidden root has an invalid index, which is correct for it: the row notices below then
    // refer to the top level. That is why the validity test exempts the root.
    const QModelIndex at = old == m_root ? indexOf(m_root) : index(old, parent);
    if ((old != m_root && !at.isValid()) || inHierarchy(newNode))
        return false;

    old->SetData(newNode->GetData());
    if (at.isValid())
        emit dataChanged(at, at, {});

    const int oldCount = old->GetChildrenCount();
    const int newCount = newNode->GetChildrenCount();
    // With 3 old and 5 new children, rows 0 to 2 are merged and rows 3 to 4 inserted; with 5 old
    // and 3 new, rows 3 to 4 are removed. Since common is the smaller count, at most one of the
    // two blocks below runs.
    const int common = std::min(oldCount, newCount);
    for (int k = 0; k < common; ++k)
        ReplaceNode(old->Child(k), newNode->Child(k), at);

    if (newCount > common) {
        // The extra children move: first into old, then out of newNode, so
        // no node is left with two parents.
        beginInsertRows(at, common, newCount - 1);
        std::vector<IVMSDataHIR*> moved;
        for (int k = common; k < newCount; ++k) {
            moved.push_back(newNode->Child(k));
            // This reference keeps the child alive while newNode's list lets go of it; it is given
            // back once the move is done.
            moved.back()->AddRef();
        }
        for (IVMSDataHIR* child : moved)
            old->AppendChild(child, false);
        // Deleting from the end keeps the lower indexes valid.
        for (int k = newCount - 1; k >= common; --k)
            newNode->GetChildren()->Delete(k);
        for (IVMSDataHIR* child : moved)
            child->Release();
        endInsertRows();
    }
    if (oldCount > common) {
        beginRemoveRows(at, common, oldCount - 1);
        // Also from the end, so Child(k) still names the intended node after each deletion.
        for (int k = oldCount - 1; k >= common; --k)
            old->DeleteChild(old->Child(k));
        endRemoveRows();
    }
    return true;
}

QModelIndex VMSTreeModel::AppendNode(const QModelIndex& parent, IVMSData* record)
{
    IVMSDataHIR* node = IVMSDataHIR::CreateObject();
    node->SetData(record);
    const QModelIndex appended = AppendNode(parent, node);
    // Gives back the creation reference. After a successful append the hierarchy keeps the node;
    // after a refusal nothing else holds it and it goes here.
    node->Release();
    return appended;
}

QModelIndex VMSTreeModel::AppendNode(const QModelIndex& parent, IVMSDataHIR* node)
{
    IVMSDataHIR* up = parent.isValid() ? nodeOf(parent) : m_root;
    // A node without a parent may still be the root above up, or up itself; isAncestor catches
    // both.
    if (!node || !m_root || !up || node->GetParent() || isAncestor(node, up))
        return QModelIndex();
    const int row = up->GetChildrenCount();
    // Announces the row before the child count changes. indexOf(up) is used instead of parent
    // because an invalid parent means the root, which has a row of its own when shown.
    beginInsertRows(indexOf(up), row, row);
    up->AppendChild(node, false);
    endInsertRows();
    return createIndex(row, 0, node);
}

QModelIndex VMSTreeModel::AppendNode(const QModelIndex& parent, const QVariant& node)
{
    if (node.userType() != qMetaTypeId<IVMSDataHIR*>())
        return QModelIndex();
    return AppendNode(parent, node.value<IVMSDataHIR*>());
}

bool VMSTreeModel::RemoveNode(IVMSData* record, const QModelIndex& parent)
{
    const QModelIndex found = index(record, parent);
    return found.isValid() && RemoveNode(found);
}

bool VMSTreeModel::RemoveNode(IVMSDataHIR* node, const QModelIndex& parent)
{
    const QModelIndex found = index(node, parent);
    return found.isValid() && RemoveNode(found);
}

bool VMSTreeModel::RemoveNode(const QModelIndex& index)
{
    if (index.isValid()) {
        IVMSDataHIR* node = nodeOf(index);
        const QModelIndex up = parent(index);
        const int rows = rowCount(up);
        qDebug() << "VMSTreeModel::RemoveNode"
                 << "++>rowcount:" << rows << "toremove:" << index.row();
        IVMSDataHIR* parentNode = node ? node->GetParent() : nullptr;
        // The root row has no parent node and is refused. The row must also still be the node's
        // place, because an outdated index would announce the removal of a different row from the
        // one deleted.
        if (!parentNode || index.row() >= rows || node->GetHIRIndex() != index.row())
            return false;
        beginRemoveRows(up, index.row(), index.row());
        parentNode->DeleteChild(node);
        endRemoveRows();
        return true;
    }
    // Also protects the use of m_root below, as rowCount() is 0 without a root.
    if (rowCount() == 0)
        return false;
    const int count = m_root->GetChildrenCount();
    if (count == 0)
        return true;
    // Both ends are inclusive: 4 children are rows 0 to 3. The root stays, so nodes can be
    // appended again afterwards.
    beginRemoveRows(indexOf(m_root), 0, count - 1);
    m_root->Clear();
    endRemoveRows();
    return true;
}

IVMSDataHIR* VMSTreeModel::GetRoot(bool create)
{
    if (!m_root && create) {
        beginResetModel();
        // The creation reference becomes the model's own, so there is no AddRef; the destructor or
        // SetRoot releases it. Callers get the pointer without a reference of their own.
        m_root = IVMSDataHIR::CreateObject();
        endResetModel();
    }
    return m_root;
}

QModelIndex VMSTreeModel::SetRoot(IVMSDataHIR* node, bool showRoot)
{
    beginResetModel();
    // Referencing first matters when node is already the root, for example to change only
    // showRoot: releasing first could destroy it.
    if (node)
        node->AddRef();
    if (m_root)
        m_root->Release();
    m_root = node;
    m_showRoot = showRoot;
    endResetModel();
    return QModelIndex();
}

void VMSTreeModel::Clear()
{
    RemoveNode(QModelIndex());
}

IVMSDataHIR* VMSTreeModel::NodeByIndex(const QModelIndex& index)
{
    // An index from a proxy model gives null here; it must be mapped to the source model first.
    const auto* model = qobject_cast<const VMSTreeModel*>(index.model());
    return model ? model->nodeOf(index) : nullptr;
}

QVariant VMSTreeModel::NodeVariant(IVMSDataHIR* node)
{
    return QVariant::fromValue(node);
}
