// A node on an electronic map (type 3074) that refers to a map; the tree
// model shows it under that map's name.
#pragma once

#include "sdk/dodazid/IVMSData.h"

// JSON member "mapId".
class DODAZID_EXPORT IVMSDataEMAPNode : public IVMSData
{
    VMS_DECLARE_RECORD(IVMSDataEMAPNode)

public:
    // Id of the map the node refers to; below 1: none.
    int GetMapID() const { return m_mapId; }
    void SetMapID(int id) { m_mapId = id; }

    bool Exchange(IZyJsonNode* node, bool write) override;

protected:
    IVMSDataEMAPNode() : IVMSData(VMS_TYPE_MAP_NODE) {}

private:
    int m_mapId = 0;
};
