// The drag-and-drop message: any dropped text read as one, all or nothing;
// a message that reads writes text that reads back as the same message.
#include "fuzz/FuzzSupport.h"

#include "views/PreviewDragDropMSg.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    PreviewDragDropMSg* message = PreviewDragDropMSg::CreateObject();
    const std::string before = message->ToJsonString();
    if (message->LoadJsonString(text)) {
        message->IsValid();
        const std::string written = message->ToJsonString();
        PreviewDragDropMSg* again = PreviewDragDropMSg::CreateObject();
        FuzzSupport::check(again->LoadJsonString(written), "what a message writes reads back");
        FuzzSupport::check(again->ToJsonString() == written, "as the same message");
        FuzzSupport::check(again->GetSoruceType() == message->GetSoruceType() && again->GetIDs() == message->GetIDs()
                               && again->GetGroupId() == message->GetGroupId() && again->Flags() == message->Flags(),
                           "field by field");
        again->Release();
    } else {
        FuzzSupport::check(message->ToJsonString() == before, "a refused text changes nothing");
    }
    message->Release();
    return 0;
}
