/*
 * Implements what records have in common: id and name, copying under a mode, JSON transfer and
 * creation from a type code. Copy() checks its arguments, then either assigns through the
 * subclass's AssignFrom() or merges the JSON forms of both records. The merge runs through the
 * virtual Exchange(), so a subclass member takes part only if its class transfers it there.
 * Overrides such as IVMSDataCHN's call the base Exchange() first and stop when it rejects a
 * foreign type.
 */
#include "sdk/dodazid/IVMSData.h"

#include "sdk/deruvi/IZyJsonNode.h"
#include "sdk/dodazid/IVMSDataAlarmIn.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSDataCruiseSchedule.h"
#include "sdk/dodazid/IVMSDataCruiseScheduleItem.h"
#include "sdk/dodazid/IVMSDataDEV.h"
#include "sdk/dodazid/IVMSDataEMAP.h"
#include "sdk/dodazid/IVMSDataEMAPNode.h"
#include "sdk/dodazid/IVMSDataGRP.h"
#include "sdk/dodazid/IVMSDataGRPAlarmInItem.h"
#include "sdk/dodazid/IVMSDataGRPVideoItem.h"
#include "sdk/dodazid/IVMSDataHIR.h"
#include "sdk/dodazid/IVMSDataPanelGrid.h"
#include "sdk/dodazid/IVMSDataPanelLayout.h"
#include "sdk/dodazid/IVMSDataPanelVIEW.h"
#include "sdk/dodazid/IVMSDataSCH.h"
#include "sdk/dodazid/IVMSDataUSR.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Decides which members a fill may overwrite. An absent key yields Undefined, which like null
// reaches the default and counts as empty; a bool never does, since false cannot be told from a
// flag that was set to false.
bool isEmptyValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble() == 0;
    case QJsonValue::String:
        return value.toString().isEmpty();
    case QJsonValue::Array:
        return value.toArray().isEmpty();
    case QJsonValue::Object:
        return value.toObject().isEmpty();
    case QJsonValue::Bool:
        return false;
    default:
        return true;
    }
}

} // namespace

IVMSData::IVMSData(unsigned int type)
    : m_type(type)
{
}

IVMSData& IVMSData::operator=(const IVMSData& other)
{
    IVMSSerializable::operator=(other);
    m_id = other.m_id;
    m_name = other.m_name;
    return *this;
}

int IVMSData::Copy(const IVMSData* other, int mode)
{
    // Checked before anything is written, so a refused call leaves this record as it was.
    // AssignFrom() casts to the concrete class unchecked and depends on this type test.
    if (!other || other->GetType() != m_type || mode < CopyAll || mode > CopyFillEmpty)
        return -1;
    if (other == this)
        return 0;
    switch (mode) {
    case CopyAll:
        AssignFrom(*other);
        return 0;
    case CopyKeepID: {
        // AssignFrom() overwrites the id as well, so it is saved and put back: record 5 copied
        // from record 9 stays 5.
        const unsigned int id = m_id;
        AssignFrom(*other);
        m_id = id;
        return 0;
    }
    default: {
        // Merged member by member over the JSON form, so every record type
        // gets the same rule without a field list of its own. Writing does
        // not change the other record.
        IZyJsonNode mine;
        IZyJsonNode theirs;
        if (!Exchange(&mine, true) || !const_cast<IVMSData*>(other)->Exchange(&theirs, true))
            return -1;
        QJsonObject merged = mine.ToJsonValue().toObject();
        const QJsonObject source = theirs.ToJsonValue().toObject();
        for (auto it = source.begin(); it != source.end(); ++it) {
            // Id 0 and name "Gate" here against id 7 and name "Door" there merge to id 7 and
            // "Gate".
            if (isEmptyValue(merged.value(it.key())))
                merged.insert(it.key(), it.value());
        }
        mine.SetJsonValue(merged);
        return Exchange(&mine, false) ? 0 : -1;
    }
    }
}

bool IVMSData::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSSerializable::Exchange(node, write))
        return false;
    if (write) {
        node->SetInt64("id", m_id);
        node->SetInt64("type", m_type);
        node->SetString("name", m_name.GetText());
        return true;
    }
    // A text without "type" is accepted. The test precedes the reads below, so a mismatch leaves
    // id and name unchanged.
    if (node->HasChild("type") && node->GetInt64("type", 0) != m_type)
        return false;
    node->Exchange("id", m_id, false);
    node->Exchange("name", m_name, false);
    return true;
}

IVMSData* IVMSData::CreateByType(unsigned int type)
{
    // A new record class needs its own case here; without one its code yields null.
    switch (type) {
    case VMS_TYPE_DEVICE: return IVMSDataDEV::CreateObject();
    case VMS_TYPE_DEVICE_VIDEO: return IVMSDataCHN::CreateObject();
    case VMS_TYPE_DEVICE_ALARMIN: return IVMSDataAlarmIn::CreateObject();
    case VMS_TYPE_GROUP: return IVMSDataGRP::CreateObject();
    case VMS_TYPE_GROUP_VIDEO: return IVMSDataGRPVideoItem::CreateObject();
    case VMS_TYPE_GROUP_ALARMIN: return IVMSDataGRPAlarmInItem::CreateObject();
    case VMS_TYPE_USER: return IVMSDataUSR::CreateObject();
    case VMS_TYPE_SCHEDULE: return IVMSDataSCH::CreateObject();
    case VMS_TYPE_PANEL_LAYOUT: return IVMSDataPanelLayout::CreateObject();
    case VMS_TYPE_VIEW: return IVMSDataPanelVIEW::CreateObject();
    case VMS_TYPE_PANEL_GRID: return IVMSDataPanelGrid::CreateObject();
    case VMS_TYPE_MAP: return IVMSDataEMAP::CreateObject();
    case VMS_TYPE_MAP_NODE: return IVMSDataEMAPNode::CreateObject();
    case VMS_TYPE_CRUISE: return IVMSDataCruiseSchedule::CreateObject();
    case VMS_TYPE_CRUISE_ITEM: return IVMSDataCruiseScheduleItem::CreateObject();
    case VMS_TYPE_HIERARCHY: return IVMSDataHIR::CreateObject();
    default: return nullptr;
    }
}
