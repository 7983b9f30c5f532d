/*
 * Builds a tree with device records at the top and their video channels or alarm inputs below.
 * createModel and addItem both go through createDevice, which asks the client library for the
 * children in the session that m_server gives. The item type bits and the server function must
 * therefore be set before a device is created, or it gets no children. Later lookups by device id
 * use the key function that the constructor installs.
 */
#include "views/DeviceTreeView.h"

#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSDataDEV.h"
#include "sdk/dodazid/IVMSDataGRP.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/VaREvover.h"

#include <QStandardItemModel>

#include <vector>

DeviceTreeView::DeviceTreeView(QWidget* parent)
    : VMSTreeView(parent)
{
    // Items with a parent get no key, so a channel whose id equals a device's id is not mistaken
    // for that device.
    setItemKey([this](const QStandardItem* item, quint64* key) {
        const IVMSData* record = getItemData(item);
        if (item->parent() || !record)
            return false;
        *key = record->GetID();
        return true;
    });
}

DeviceTreeView::~DeviceTreeView() = default;

void DeviceTreeView::loadIcons()
{
    // The device icon stands for all three: while it is null, the whole set is fetched.
    if (!m_deviceIcon.isNull())
        return;
    m_deviceIcon = VADEvuzore::getCommonIcon(QStringLiteral("device"));
    m_videoIcon = VADEvuzore::getCommonIcon(QStringLiteral("chn_video"));
    m_alarmInIcon = VADEvuzore::getCommonIcon(QStringLiteral("chn_alarm_in"));
}

void DeviceTreeView::SetAllItemCheckState(Qt::CheckState state)
{
    if (!m_model)
        return;
    // Signals wait until the batch has ended, so receivers see the tree with its final states. A
    // device whose box is not enabled is listed too, and its signal carries the state it kept.
    std::vector<QStandardItem*> devices;
    beginItemBatch();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* device = m_model->item(row, 0);
        if (!device)
            continue;
        if (isCheckEnabled(device)) {
            batchSet(device, int(state), Qt::CheckStateRole);
            applyCheckRules(device);
        }
        devices.push_back(device);
    }
    endItemBatch();
    for (QStandardItem* device : devices) {
        if (const IVMSData* record = getItemData(device))
            emit itemClicked(0, record->GetID(), 0, device->checkState());
    }
}

QStandardItem* DeviceTreeView::addItem(IVMSData* record)
{
    if (!m_model || !record || record->GetType() != VMS_TYPE_DEVICE)
        return nullptr;
    QStandardItem* item = createDevice(nullptr, static_cast<IVMSDataDEV*>(record));
    if (item) {
        setCurrentIndex(item->index());
        viewport()->update();
    }
    return item;
}

QAbstractItemModel* DeviceTreeView::createModel(IVMSList* list)
{
    // The old tree goes before the new model is set.
    destroy();
    auto* model = new QStandardItemModel(this);
    setTreeModel(model);
    loadIcons();
    for (int i = 0; list && i < list->GetCount(); ++i) {
        IVMSData* record = list->GetDataByIndex(i);
        if (record && record->GetType() == VMS_TYPE_DEVICE)
            createDevice(nullptr, static_cast<IVMSDataDEV*>(record));
    }
    return model;
}

QStandardItem* DeviceTreeView::createDevice(QStandardItem*, IVMSDataDEV* device)
{
    if (!m_model || !device || device->GetType() != VMS_TYPE_DEVICE)
        return nullptr;
    loadIcons();
    QStandardItem* item = newRecordItem(device, device->GetDisplayName().ToQString(), m_deviceIcon);
    item->setEditable(false);
    giveCheckBox(item, true);
    // Item type 12 (4 + 8) gives both kinds, channels first. The return codes are not used:
    // without a session the device still enters the tree, with no children.
    if (m_itemType & 4)
        createVideoItem(item, device);
    if (m_itemType & 8)
        createAlarmInItem(item, device);
    // The children are already attached, so the model announces the device with them as one
    // inserted row.
    m_model->appendRow(item);
    return item;
}

int DeviceTreeView::createVideoItem(QStandardItem* parent, IVMSData* record)
{
    return createChildren(parent, record, VMS_TYPE_GROUP_VIDEO, true);
}

int DeviceTreeView::createAlarmInItem(QStandardItem* parent, IVMSData* record)
{
    return createChildren(parent, record, VMS_TYPE_GROUP_ALARMIN, false);
}

int DeviceTreeView::createChildren(QStandardItem* parent, IVMSData* record, unsigned int groupKind, bool video)
{
    if (!parent || !record || record->GetType() != VMS_TYPE_DEVICE)
        return -4;
    void* server = m_server ? m_server(m_context) : nullptr;
    if (!server)
        return -1;
    loadIcons();
    // The exclude record is a group whose members stay out.
    const IVMSDataGRP* exclude =
        m_exclude && m_exclude->GetType() == VMS_TYPE_GROUP ? static_cast<const IVMSDataGRP*>(m_exclude) : nullptr;
    IVMSList* list = IVMSList::CreateObject();
    if (video)
        ZyCGetVideoChnList(server, record->GetID(), list);
    else
        ZyCGetAlarmInList(server, record->GetID(), list);
    for (int i = 0; i < list->GetCount(); ++i) {
        IVMSData* child = list->GetDataByIndex(i);
        // Ids are looked up under groupKind, so an alarm input stays in when the exclude group
        // holds only a video channel of the same id.
        if (!child || (exclude && exclude->GetItem(groupKind, child->GetID())))
            continue;
        QStandardItem* item = newRecordItem(child, child->GetName().ToQString(), video ? m_videoIcon : m_alarmInIcon);
        item->setEditable(false);
        giveCheckBox(item, false);
        parent->appendRow(item);
    }
    // Balances CreateObject; it must come after the loop, which reads the records through the
    // list.
    list->Release();
    return 0;
}

void DeviceTreeView::setServer(void* (*server)(void*), void* context)
{
    m_server = server;
    m_context = context;
}

void DeviceTreeView::setItemCheckState(uint id, Qt::CheckState state)
{
    QStandardItem* item = getItemByObjId(id);
    if (item && isCheckEnabled(item))
        item->setCheckState(state);
}

QStandardItem* DeviceTreeView::getItemByObjId(uint id)
{
    QStandardItem* first = nullptr;
    // Several rows can carry the same id. The topmost wins, whatever order the index gives;
    // comparing row() is enough because keyed items are all top-level.
    for (QStandardItem* item : itemsByKey(id)) {
        if (!first || item->row() < first->row())
            first = item;
    }
    return first;
}
