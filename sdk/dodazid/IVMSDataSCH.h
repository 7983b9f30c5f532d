// A weekly recording schedule (type 1281): for each of the seven days a list
// of segments (start second of the day, duration in seconds). The schedule
// editor writes one day into it with Add.
#pragma once

#include <array>
#include <vector>

#include "sdk/dodazid/IVMSData.h"

// Segments of a day are kept sorted by start and merged where they overlap or
// touch, so the order of Add calls does not matter.
//
// JSON member "days": seven arrays of [start, duration] pairs.
class DODAZID_EXPORT IVMSDataSCH : public IVMSData
{
    VMS_DECLARE_RECORD(IVMSDataSCH)

public:
    static constexpr unsigned int DayCount = 7;
    static constexpr unsigned int DaySeconds = 86400;
    struct Segment
    {
        unsigned int start;
        unsigned int duration;
    };

    // day 0 to 6; start below 86400; the segment is cut at the end of the day.
    // 0, -1 for a day out of range, a start past the day or duration 0.
    int Add(unsigned int day, unsigned int start, unsigned int duration);
    // Segments of a day (none for a day out of range).
    const std::vector<Segment>& GetSegments(unsigned int day) const;
    int GetCount(unsigned int day) const { return static_cast<int>(GetSegments(day).size()); }
    void ClearDay(unsigned int day);

    bool Exchange(IZyJsonNode* node, bool write) override;

protected:
    IVMSDataSCH() : IVMSData(VMS_TYPE_SCHEDULE) {}

private:
    std::array<std::vector<Segment>, DayCount> m_days;
};
