/*
 * Builds a tree of groups whose children are either filter folders bound to the group's own record
 * or the group's member channels and alarm inputs. createModel and addItem share createGroup,
 * which fills a group before it enters the model and applies row hiding afterwards. The item type
 * bits decide which rows are created (4 and 8 folders, 16 and 32 members), while m_visibleKinds
 * only hides member rows, using the same 16 and 32. Record types are tested before each cast, and
 * members are found through a key made of group id and member id.
 */
#include "views/GroupTreeView.h"

#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSDataGRP.h"
#include "sdk/dodazid/IVMSDataGRPItem.h"
#include "sdk/dodazid/IVMSList.h"
#include "views/PreviewDragDropMSg.h"
#include "views/VMSTreeViewModel.h"

#include <QStandardItemModel>

#include <vector>

namespace {

// The group id fills the upper 32 bits: group 2 and id 5 give 8589934597. The cast must come
// before the shift, since shifting a 32-bit value by 32 is undefined.
quint64 memberKey(unsigned int groupId, unsigned int id)
{
    return (quint64(groupId) << 32) | id;
}

// Also the guard for casts to IVMSDataGRPItem; a null record is no member.
bool isMember(const IVMSData* record)
{
    return record
           && (record->GetType() == VMS_TYPE_GROUP_VIDEO || record->GetType() == VMS_TYPE_GROUP_ALARMIN);
}

} // namespace

GroupTreeView::GroupTreeView(QWidget* parent)
    : VMSTreeView(parent)
{
    m_itemType |= 2;
    // Only items directly below a top-level item and holding a member record get a key. Folders
    // hold a group record and so have none. The group id comes from the member's record, not from
    // the parent item.
    setItemKey([this](const QStandardItem* item, quint64* key) {
        const QStandardItem* group = item->parent();
        const IVMSData* record = getItemData(item);
        if (!group || group->parent() || !isMember(record))
            return false;
        *key = memberKey(static_cast<const IVMSDataGRPItem*>(record)->GetGroupID(), record->GetID());
        return true;
    });
}

GroupTreeView::~GroupTreeView() = default;

void GroupTreeView::loadIcons()
{
    if (!m_groupIcon.isNull())
        return;
    m_groupIcon = VADEvuzore::getCommonIcon(QStringLiteral("group"));
    m_videoIcon = VADEvuzore::getCommonIcon(QStringLiteral("chn_video"));
    m_videoPlayIcon = VADEvuzore::getCommonIcon(QStringLiteral("chn_video_play"));
    m_alarmInIcon = VADEvuzore::getCommonIcon(QStringLiteral("chn_alarm_in"));
}

PreviewDragDropMSg* GroupTreeView::GenerateDragMessage(const QModelIndex& index)
{
    if (!index.isValid() || !m_model)
        return nullptr;
    const IVMSData* record = getItemData(index);
    if (!record)
        return nullptr;
    PreviewDragDropMSg* message = PreviewDragDropMSg::CreateObject();
    // A folder carries its group's record, so dragging it yields the same message as dragging the
    // group. For a group, its id goes in both as group id and in the id list.
    switch (record->GetType()) {
    case VMS_TYPE_GROUP:
        message->SetSourceType(PreviewDragDropMSg::Group);
        message->SetGroupId(record->GetID());
        break;
    case VMS_TYPE_GROUP_VIDEO:
        message->SetSourceType(PreviewDragDropMSg::Channel);
        message->SetGroupId(static_cast<const IVMSDataGRPItem*>(record)->GetGroupID());
        break;
    case VMS_TYPE_VIEW:
        message->SetSourceType(PreviewDragDropMSg::View);
        break;
    default:
        // Alarm inputs and other kinds leave here with neither source type nor ids set; the caller
        // still owns the message and must release it.
        return message;
    }
    message->SetIDs({record->GetID()});
    return message;
}

void GroupTreeView::SetCheckVisible(bool visible, Qt::CheckState state)
{
    // Stored even without a model, because loadChnItems reads it for groups created later.
    m_checkVisible = visible;
    if (!m_model)
        return;
    auto show = [this, visible, state](QStandardItem* item, bool tristate) {
        Qt::ItemFlags flags = item->flags();
        flags.setFlag(Qt::ItemIsUserCheckable, visible);
        if (tristate && visible)
            flags |= Qt::ItemIsAutoTristate;
        batchSetFlags(item, flags);
        // An item without check state data is drawn without a box, so an empty value removes it.
        // When boxes are shown, an item that already has a state but is not enabled keeps that
        // state.
        if (!visible)
            batchSet(item, QVariant(), Qt::CheckStateRole);
        else if (isCheckEnabled(item) || !item->data(Qt::CheckStateRole).isValid())
            batchSet(item, int(state), Qt::CheckStateRole);
    };
    beginItemBatch();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* group = m_model->item(row, 0);
        // A group without children is passed over and keeps whatever it has.
        if (!group || !group->hasChildren())
            continue;
        show(group, true);
        for (int child = 0; child < group->rowCount(); ++child) {
            QStandardItem* member = group->child(child, 0);
            if (member && isMember(getItemData(member)))
                show(member, false);
        }
    }
    endItemBatch();
}

void GroupTreeView::SetAllItemCheckState(Qt::CheckState state)
{
    if (!m_model)
        return;
    // Items with a check box get the state (read-only boxes too); items
    // whose box is not enabled keep theirs and leave their group partly
    // checked.
    auto hasBox = [](const QStandardItem* item) { return item->data(Qt::CheckStateRole).isValid(); };
    // Collected so that itemClicked goes out only after the batch, with the state each group ended
    // up with. Groups without children are not in the list and send nothing.
    std::vector<QStandardItem*> groups;
    beginItemBatch();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* group = m_model->item(row, 0);
        if (!group || !group->hasChildren())
            continue;
        // Becomes true only for a member that is not enabled and holds another state. Setting
        // Checked on three members, one of them disabled and unchecked, gives a partly checked
        // group; had the disabled one been checked already, the group would be Checked.
        bool differs = false;
        for (int child = 0; child < group->rowCount(); ++child) {
            QStandardItem* member = group->child(child, 0);
            if (!member || !hasBox(member))
                continue;
            if (isCheckEnabled(member))
                batchSet(member, int(state), Qt::CheckStateRole);
            else
                differs = differs || member->checkState() != state;
        }
        if (hasBox(group) && isCheckEnabled(group))
            batchSet(group, int(differs ? Qt::PartiallyChecked : state), Qt::CheckStateRole);
        groups.push_back(group);
    }
    endItemBatch();
    for (QStandardItem* group : groups) {
        if (const IVMSData* record = getItemData(group))
            emit itemClicked(0, record->GetID(), 0, group->checkState());
    }
}

void GroupTreeView::deleteItem(IVMSData* record)
{
    if (!m_model || !record)
        return;
    QStandardItem* item = getItem(record);
    // Only an item that getItemType calls a group is removed; a member's or folder's record leaves
    // the tree as it is.
    if (item && getItemType(item->index()) == KindGroup)
        removeRow(item->index());
}

QStandardItem* GroupTreeView::addItem(IVMSData* record)
{
    if (!m_model || !record || record->GetType() != VMS_TYPE_GROUP)
        return nullptr;
    QStandardItem* item = createGroup(nullptr, static_cast<IVMSDataGRP*>(record));
    if (item) {
        setCurrentIndex(item->index());
        viewport()->update();
    }
    return item;
}

bool GroupTreeView::setItemData(QStandardItem* item, IVMSData* record)
{
    if (!item || !record || record->GetType() != VMS_TYPE_GROUP)
        return false;
    // The item takes the new record first; what hangs below it is then brought in line, by
    // rebinding folders or by rebuilding members.
    VMSTreeView::setItemData(item, record);
    item->setText(record->GetName().ToQString());
    if (folderMode()) {
        for (int row = 0; row < item->rowCount(); ++row) {
            QStandardItem* folder = item->child(row, 0);
            // Folders share the group's record, so each must move to the new one or it would go on
            // showing the old. Their rows stay, and with them whatever the view knows about them.
            if (folder && getItemType(folder->index()) != KindGroup)
                VMSTreeView::setItemData(folder, record);
        }
    } else {
        // The members' records go once their rows are out.
        std::vector<IVMSData*> held;
        // The pointers are gathered while the items still exist, since they can't be read from the
        // items after removeRows.
        for (int row = 0; row < item->rowCount(); ++row) {
            if (IVMSData* member = getItemData(item->child(row, 0)))
                held.push_back(member);
        }
        item->removeRows(0, item->rowCount());
        for (IVMSData* member : held)
            member->Release();
        // The item is already in the model here, so insertChnItem hides rows of unwanted kinds as
        // it adds them.
        loadChnItems(item, record);
    }
    viewport()->update();
    return true;
}

QAbstractItemModel* GroupTreeView::createModel(IVMSList* list)
{
    auto* model = new VMSTreeViewModel(this);
    setTreeModel(model);
    loadIcons();
    // A null list gives an empty model; records other than groups are skipped.
    for (int i = 0; list && i < list->GetCount(); ++i) {
        IVMSData* record = list->GetDataByIndex(i);
        if (record && record->GetType() == VMS_TYPE_GROUP)
            createGroup(nullptr, static_cast<IVMSDataGRP*>(record));
    }
    return model;
}

QStandardItem* GroupTreeView::createGroup(QStandardItem*, IVMSDataGRP* group)
{
    if (!m_model || !group || group->GetType() != VMS_TYPE_GROUP)
        return nullptr;
    loadIcons();
    // Built whole before it enters the model: one notice for the group.
    QStandardItem* item = newRecordItem(group, group->GetName().ToQString(), m_groupIcon);
    item->setEditable(true);
    if (folderMode())
        createFilter(item, group);
    else
        loadChnItems(item, group);
    m_model->appendRow(item);
    // Row hiding needs the group's model index, which is valid only after appendRow.
    showMembers(item);
    return item;
}

int GroupTreeView::createFilter(QStandardItem* item, IVMSData* record)
{
    if (!item || !record)
        return 0;
    // Each entry pairs an item type bit with the folder it creates: a mask of 12 gives both, video
    // first, and a mask of 4 the video folder alone.
    const struct
    {
        int bit;
        int kind;
        const char* text;
        const char* icon;
    } folders[] = {{4, KindVideoFolder, "K0049_EncodeChannel", "chn_video"},
                   {8, KindAlarmInFolder, "K0050_AlarmIn", "chn_alarm_in"}};
    for (const auto& folder : folders) {
        if (!(m_itemType & folder.bit))
            continue;
        QStandardItem* child = newRecordItem(record, QObject::tr(folder.text),
                                          VADEvuzore::getCommonIcon(QLatin1String(folder.icon)));
        child->setEditable(false);
        // The mark is what lets getItemType tell this folder from a group, as both hold the same
        // record.
        child->setData(folder.kind, ItemKindRole);
        item->appendRow(child);
    }
    return 0;
}

void GroupTreeView::loadChnItems(QStandardItem* item, IVMSData* record)
{
    if (!item || !record || record->GetType() != VMS_TYPE_GROUP)
        return;
    const auto* group = static_cast<const IVMSDataGRP*>(record);
    if (m_itemType & 16)
        createVideoItem(item, record);
    if (m_itemType & 32)
        createAlarmInItem(item, record);
    if (!m_checkVisible)
        return;
    // The group gets a box only if some kind is created, present in the record and visible. With
    // item type 48, three video channels, no alarm inputs and a visible mask of 32, video fails on
    // the mask and alarm on the count, so there is none.
    const bool videoShown = (m_itemType & 16) && group->GetVideoChnIDs().GetCount() > 0 && (m_visibleKinds & 16);
    const bool alarmShown = (m_itemType & 32) && group->GetAlarmInIDs().GetCount() > 0 && (m_visibleKinds & 32);
    if (videoShown || alarmShown)
        giveCheckBox(item, true);
}

int GroupTreeView::createVideoItem(QStandardItem* parent, IVMSData* record)
{
    return createMembers(parent, record, VMS_TYPE_GROUP_VIDEO, KindVideo);
}

int GroupTreeView::createAlarmInItem(QStandardItem* parent, IVMSData* record)
{
    return createMembers(parent, record, VMS_TYPE_GROUP_ALARMIN, KindAlarmIn);
}

int GroupTreeView::createMembers(QStandardItem* parent, IVMSData* record, unsigned int type, int kind)
{
    if (!parent || !record || record->GetType() != VMS_TYPE_GROUP)
        return -4;
    const auto* group = static_cast<const IVMSDataGRP*>(record);
    // An exclude record of another type excludes nothing here.
    const IVMSDataGRPItem* exclude = isMember(m_exclude) ? static_cast<const IVMSDataGRPItem*>(m_exclude) : nullptr;
    for (int i = 0; i < group->GetItemCount(type); ++i) {
        IVMSDataGRPItem* member = group->GetItemByIndex(type, i);
        if (!member)
            continue;
        // Both ids must match, so the same channel stays in when it is a member of another group.
        if (exclude && exclude->GetGroupID() == group->GetID() && exclude->GetID() == member->GetID())
            continue;
        insertChnItem(parent, member, kind);
    }
    return 0;
}

QStandardItem* GroupTreeView::insertChnItem(QStandardItem* parent, IVMSData* member, int kind)
{
    if (!parent || !member)
        return nullptr;
    loadIcons();
    QStandardItem* item = newRecordItem(member, member->GetName().ToQString(),
                                     kind == KindVideo ? m_videoIcon : m_alarmInIcon);
    item->setEditable(false);
    giveCheckBox(item, false);
    parent->appendRow(item);
    // A parent still being built hides its rows once it is in the model.
    if (parent->model() && !kindShown(member->GetType()))
        setRowHidden(item->row(), parent->index(), true);
    return item;
}

// With a mask of 16, video channels show and alarm inputs do not; record types other than these
// two are shown under every mask.
bool GroupTreeView::kindShown(unsigned int recordType) const
{
    if (recordType == VMS_TYPE_GROUP_VIDEO)
        return m_visibleKinds & 16;
    if (recordType == VMS_TYPE_GROUP_ALARMIN)
        return m_visibleKinds & 32;
    return true;
}

void GroupTreeView::showMembers(QStandardItem* group)
{
    const QModelIndex parent = group->index();
    for (int row = 0; row < group->rowCount(); ++row) {
        const IVMSData* record = getItemData(group->child(row, 0));
        const bool shown = !isMember(record) || kindShown(record->GetType());
        // The view is touched only where the state differs, so repeating the same mask changes no
        // row. Folders are not members and stay visible.
        if (isRowHidden(row, parent) == shown)
            setRowHidden(row, parent, !shown);
    }
}

// The predicate is ignored, so a call to this override hides and shows nothing.
void GroupTreeView::Filtering(std::function<bool(QStandardItem*)>&, bool)
{
}

QStandardItem* GroupTreeView::getItemByObjId(uint groupId, uint chnId)
{
    const QList<QStandardItem*> found = itemsByKey(memberKey(groupId, chnId));
    QStandardItem* first = nullptr;
    for (QStandardItem* item : found) {
        // Keyed items have a parent by the constructor's rule, so it is used without a test. The
        // lower group row wins, then the lower row inside it: a match in group row 1, row 4 beats
        // one in group row 3, row 0.
        const int groupRow = item->parent()->row();
        if (!first || groupRow < first->parent()->row()
            || (groupRow == first->parent()->row() && item->row() < first->row()))
            first = item;
    }
    return first;
}

int GroupTreeView::getItemType(const QModelIndex& index)
{
    const QStandardItem* item = m_model ? m_model->itemFromIndex(index) : nullptr;
    const IVMSData* record = getItemData(item);
    if (!record)
        return KindNone;
    switch (record->GetType()) {
    case VMS_TYPE_GROUP: {
        const int kind = item->data(ItemKindRole).toInt();
        // A group record below another item counts as a folder only if it carries one of the two
        // folder marks; otherwise it is a group.
        return item->parent() && (kind == KindVideoFolder || kind == KindAlarmInFolder) ? kind : KindGroup;
    }
    case VMS_TYPE_GROUP_VIDEO:
        return KindVideo;
    case VMS_TYPE_GROUP_ALARMIN:
        return KindAlarmIn;
    default:
        return KindNone;
    }
}

void GroupTreeView::setItemCheckState(uint groupId, uint chnId, Qt::CheckState state)
{
    if (!m_model)
        return;
    QStandardItem* item = getItemByObjId(groupId, chnId);
    // A box that is not enabled keeps its state, as in SetAllItemCheckState.
    if (item && isCheckEnabled(item))
        item->setCheckState(state);
}

void GroupTreeView::setItemPlayStatus(uint groupId, uint chnId, int status)
{
    if (status != 0 && status != 1)
        return;
    QStandardItem* item = getItemByObjId(groupId, chnId);
    const IVMSData* record = getItemData(item);
    // This test stands in for one of item as well: item is used below without a check, so
    // getItemData must give null for a null item.
    if (!record || record->GetType() != VMS_TYPE_GROUP_VIDEO)
        return;
    loadIcons();
    item->setIcon(status == 1 ? m_videoPlayIcon : m_videoIcon);
}

// Changes the flag that dragMessage tests before it asks for a message. Only the group rows
// present now are changed; no field keeps the setting for groups created later.
void GroupTreeView::setDragGroupEnabled(bool enabled)
{
    if (!m_model)
        return;
    beginItemBatch();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (QStandardItem* group = m_model->item(row, 0)) {
            Qt::ItemFlags flags = group->flags();
            flags.setFlag(Qt::ItemIsDragEnabled, enabled);
            batchSetFlags(group, flags);
        }
    }
    endItemBatch();
}

void GroupTreeView::setVisible(int mask)
{
    if (!m_model)
        return;
    // Reached only with a model; without one the mask is not kept. Groups created later read it
    // through showMembers and loadChnItems.
    m_visibleKinds = mask;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (QStandardItem* group = m_model->item(row, 0))
            showMembers(group);
    }
}

IVMSData* GroupTreeView::GetItemBindingData(const QModelIndex& index)
{
    return getItemData(index);
}

QStandardItem* GroupTreeView::getChnItem(QStandardItem* parent, uint id)
{
    if (!m_model || !parent)
        return nullptr;
    // Looks at direct children only and compares the id alone, whatever the record type: the first
    // match in row order wins, and a folder matches its group's id.
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem* child = parent->child(row, 0);
        const IVMSData* record = getItemData(child);
        if (record && record->GetID() == id)
            return child;
    }
    return nullptr;
}

// Releases the records of everything below item, but not item's own, and leaves the rows in place.
// The items still point to those records afterwards, so the rows must go before anything reads
// them again. A null item ends the loop at once.
void GroupTreeView::destroySubItem(QStandardItem* item)
{
    for (int row = 0; item && row < item->rowCount(); ++row) {
        QStandardItem* child = item->child(row, 0);
        // One release per item: a record shared by two folders is released once for each.
        if (IVMSData* record = getItemData(child))
            record->Release();
        destroySubItem(child);
    }
}
