// The record library's JSON: any text read into each kind of record, and what
// a record then writes reads back into a fresh one as the same text.
#include "fuzz/FuzzSupport.h"

#include "sdk/dodazid/DODAzid.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The input's first byte picks an entry by its remainder, so the order and the number of entries
// decide what a stored input tests. With these 18, byte 20 picks index 2, the alarm input; a
// nineteenth entry would turn that into index 1, the channel.
const std::vector<std::function<IVMSSerializable*()>>& makers()
{
    // Built on the first call and kept for the whole process, so the returned reference stays
    // valid.
    static const std::vector<std::function<IVMSSerializable*()>> all{
        [] { return IVMSDataDEV::CreateObject(); },
        [] { return IVMSDataCHN::CreateObject(); },
        [] { return IVMSDataAlarmIn::CreateObject(); },
        [] { return IVMSDataGRP::CreateObject(); },
        [] { return IVMSDataGRPVideoItem::CreateObject(); },
        [] { return IVMSDataGRPAlarmInItem::CreateObject(); },
        [] { return IVMSDataUSR::CreateObject(); },
        [] { return IVMSDataPanelVIEW::CreateObject(); },
        [] { return IVMSDataPanelLayout::CreateObject(); },
        [] { return IVMSDataPanelGrid::CreateObject(); },
        [] { return IVMSDataEMAP::CreateObject(); },
        [] { return IVMSDataEMAPNode::CreateObject(); },
        [] { return IVMSDataSCH::CreateObject(); },
        [] { return IVMSDataCruiseSchedule::CreateObject(); },
        [] { return IVMSDataCruiseScheduleItem::CreateObject(); },
        [] { return IVMSDataHIR::CreateObject(); },
        [] { return IVMSList::CreateObject(); },
        [] { return IVMSArray::CreateObject(); },
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One byte is needed to choose the kind; an input of just that byte tests the empty text.
    if (size < 1)
        return 0;
    const auto& all = makers();
    const auto& make = all[data[0] % all.size()];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    IVMSSerializable* record = make();
    if (record->LoadJsonString(text)) {
        // The first written text is the reference, not the input, which may differ in spacing or
        // key order and still be accepted.
        const std::string written = record->ToJsonString();
        IVMSSerializable* again = make();
        FuzzSupport::check(again->LoadJsonString(written), "what a record writes reads back");
        FuzzSupport::check(again->ToJsonString() == written, "and writes the same again");
        again->Release();
    }
    // Reached for refused texts too, so the record is released on both paths.
    record->Release();
    return 0;
}
