// The record base: every record has a 32-bit id, a type code fixed by its
// class and a name (8-bit text, UTF-8). Trees, tables, the client library and
// the video cells pass records around as IVMSData and tell them apart by type.
#pragma once

#include <atomic>

#include "sdk/deruvi/CZyString.h"
#include "sdk/dodazid/IVMSSerializable.h"

// Type codes (GetType()).
enum VMSDataType : unsigned int {
    VMS_TYPE_DEVICE = 257,           // IVMSDataDEV
    VMS_TYPE_DEVICE_VIDEO = 258,     // IVMSDataCHN, a video channel of a device
    VMS_TYPE_DEVICE_ALARMIN = 259,   // IVMSDataAlarmIn, an alarm input of a device
    VMS_TYPE_GROUP = 769,            // IVMSDataGRP
    VMS_TYPE_GROUP_VIDEO = 770,      // IVMSDataGRPVideoItem, a video channel in a group
    VMS_TYPE_GROUP_ALARMIN = 771,    // IVMSDataGRPAlarmInItem, an alarm input in a group
    VMS_TYPE_USER = 1025,            // IVMSDataUSR
    VMS_TYPE_SCHEDULE = 1281,        // IVMSDataSCH
    VMS_TYPE_PANEL_LAYOUT = 2561,    // IVMSDataPanelLayout
    VMS_TYPE_VIEW = 2562,            // IVMSDataPanelVIEW
    VMS_TYPE_PANEL_GRID = 2563,      // IVMSDataPanelGrid
    VMS_TYPE_MAP = 3073,             // IVMSDataEMAP
    VMS_TYPE_MAP_NODE = 3074,        // IVMSDataEMAPNode
    VMS_TYPE_CRUISE = 3331,          // IVMSDataCruiseSchedule
    VMS_TYPE_CRUISE_ITEM = 3332,     // IVMSDataCruiseScheduleItem
    VMS_TYPE_HIERARCHY = 3841,       // IVMSDataHIR, a node of a record tree
};

// JSON: an object with "id", "type" and "name" followed by the record's own
// members. Reading a text whose "type" names another type fails.
class DODAZID_EXPORT IVMSData : public IVMSSerializable
{
public:
    // Copy modes of Copy().
    enum CopyMode {
        CopyAll = 0,       // every field, the id included
        CopyKeepID = 1,    // every field but the id
        CopyFillEmpty = 2, // only the fields this record leaves empty (0, "" or
                           // no items); fields it has set stay (flags stay too)
    };

    unsigned int GetID() const { return m_id; }
    void SetID(unsigned int id) { m_id = id; }
    unsigned int GetType() const { return m_type; }
    // The name; records without a name of their own keep it empty.
    const CZyString& GetName() const { return m_name; }
    void SetName(const char* utf8) { m_name = utf8 ? utf8 : ""; }

    IVMSData* Duplicate() const override = 0;
    // Copies another record of the same type into this one under a mode.
    // 0, or -1 for a null record, another type or an unknown mode.
    virtual int Copy(const IVMSData* other, int mode = CopyAll);
    bool Exchange(IZyJsonNode* node, bool write) override;

    // A new record of that type code (one reference), null for an unknown code.
    static IVMSData* CreateByType(unsigned int type);

protected:
    explicit IVMSData(unsigned int type);
    IVMSData(const IVMSData& other) = default;
    // Copies id and name; the type of both sides is the same by construction.
    IVMSData& operator=(const IVMSData& other);
    // *this = other, with other of this record's own class.
    virtual void AssignFrom(const IVMSData& other) = 0;

private:
    unsigned int m_id = 0;
    unsigned int m_type;
    CZyString m_name;
};

// In a record class body: VMS_DECLARE_COUNTED plus the clear and the typed
// assignment every record type has (VMS_IMPLEMENT_RECORD in its source).
// Leaves the access at private.
#define VMS_DECLARE_RECORD(Class)                                                                  \
public:                                                                                            \
    void Clear() override;                                                                         \
                                                                                                   \
protected:                                                                                         \
    void AssignFrom(const IVMSData& other) override;                                               \
    VMS_DECLARE_COUNTED(Class)

#define VMS_IMPLEMENT_RECORD(Class)                                                                \
    VMS_IMPLEMENT_COUNTED(Class)                                                                   \
    void Class::Clear() { *this = Class(); }                                                       \
    void Class::AssignFrom(const IVMSData& other) { *this = static_cast<const Class&>(other); }
