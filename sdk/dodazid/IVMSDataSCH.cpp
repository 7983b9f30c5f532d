/*
 * Keeps each day's segments sorted and apart from each other by rebuilding the day's list on every
 * Add. Reading JSON goes through Add too, so stored pairs are checked, cut and merged like any
 * others.
 */
#include "sdk/dodazid/IVMSDataSCH.h"

#include "sdk/deruvi/IZyJsonNode.h"

#include <algorithm>

VMS_IMPLEMENT_RECORD(IVMSDataSCH)

int IVMSDataSCH::Add(unsigned int day, unsigned int start, unsigned int duration)
{
    if (day >= DayCount || start >= DaySeconds || duration == 0)
        return -1;
    // Comparing with the seconds left in the day avoids an overflowing sum: start 86000 with
    // duration 1000 leaves 400, so the end is 86400.
    unsigned int end = start + std::min(duration, DaySeconds - start);
    std::vector<Segment>& segments = m_days[day];
    std::vector<Segment> merged;
    merged.reserve(segments.size() + 1);
    bool placed = false;
    for (const Segment& segment : segments) {
        const unsigned int segmentEnd = segment.start + segment.duration;
        // Strict comparisons let touching segments merge. With 0-3600 and 7200-10800 present,
        // adding start 3600, duration 1800 widens to 0-5400, which is placed before the segment at
        // 7200.
        if (segmentEnd < start || segment.start > end) {
            if (!placed && segment.start > end) {
                merged.push_back({start, end - start});
                placed = true;
            }
            merged.push_back(segment);
            continue;
        }
        // Overlapping or touching: widen the new segment over it.
        start = std::min(start, segment.start);
        end = std::max(end, segmentEnd);
    }
    // No segment starts after the new one, so it goes last; this also covers an empty day.
    if (!placed)
        merged.push_back({start, end - start});
    segments.swap(merged);
    return 0;
}

const std::vector<IVMSDataSCH::Segment>& IVMSDataSCH::GetSegments(unsigned int day) const
{
    // Static, so the returned reference stays valid after the call.
    static const std::vector<Segment> none;
    return day < DayCount ? m_days[day] : none;
}

void IVMSDataSCH::ClearDay(unsigned int day)
{
    if (day < DayCount)
        m_days[day].clear();
}

bool IVMSDataSCH::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSData::Exchange(node, write))
        return false;
    IZyJsonNode* days = node->GetChild("days", write);
    if (!days)
        return true;
    if (write) {
        days->Create(IZyJsonNode::Array);
        for (const std::vector<Segment>& segments : m_days) {
            IZyJsonNode* day = days->Append();
            day->Create(IZyJsonNode::Array);
            for (const Segment& segment : segments) {
                std::vector<unsigned int> pair{segment.start, segment.duration};
                day->Append()->Exchange(pair, true);
            }
        }
        return true;
    }
    if (!days->IsArray())
        return false;
    // A day absent from the array ends up empty, and entries past the seventh are ignored. Pairs
    // that Add refuses are skipped without failing the load.
    for (unsigned int d = 0; d < DayCount; ++d) {
        m_days[d].clear();
        IZyJsonNode* day = days->GetAt(static_cast<int>(d));
        for (int i = 0; day && i < day->GetCount(); ++i) {
            std::vector<unsigned int> pair;
            if (day->GetAt(i)->Exchange(pair, false) && pair.size() == 2)
                Add(d, pair[0], pair[1]);
        }
    }
    return true;
}
