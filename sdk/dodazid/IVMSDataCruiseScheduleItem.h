// One step of a cruise (tour) schedule (type 3332): the view it shows and for
// how many seconds.
#pragma once

#include "sdk/dodazid/IVMSData.h"

// JSON members "viewId", "duration".
class DODAZID_EXPORT IVMSDataCruiseScheduleItem : public IVMSData
{
    VMS_DECLARE_RECORD(IVMSDataCruiseScheduleItem)

public:
    unsigned int GetViewID() const { return m_viewId; }
    void SetViewID(unsigned int id) { m_viewId = id; }
    // Seconds the view stays before the next step.
    int GetDuration() const { return m_duration; }
    void SetDuration(int seconds) { m_duration = seconds; }

    bool Exchange(IZyJsonNode* node, bool write) override;

protected:
    IVMSDataCruiseScheduleItem() : IVMSData(VMS_TYPE_CRUISE_ITEM) {}

private:
    unsigned int m_viewId = 0;
    int m_duration = 0;
};
