// The base of the drag-and-drop message: what kind of thing is dragged and
// the ids of the records dragged. Views describe a drag in it (through
// PreviewDragDropMSg), carry its JSON text in the drag and decode it on drop.
#pragma once

#include "foundation/BrennixExport.h"
#include "views/VMSSimpleList.h"

#include <string>

// JSON: an object with "type" (integer, -1 when never set) and "value" (the
// ids as an array of unsigned integers).
//
// Reading is all or nothing: the text is read into a fresh message, which
// replaces this one's content only when it is well formed ("value" present
// and a valid id list, "type" absent or a 32-bit integer); otherwise the
// read fails and nothing changes. Texts longer than MaxTextLength are
// refused unread. A drop is outside input: whoever acts on it checks the
// user's rights to the ids it names.
//
// Counted like every serialisable record: a new object holds one reference.
class BRENNIX_EXPORT ZyCDragDropMessage : public IVMSSerializable
{
    VMS_DECLARE_COUNTED(ZyCDragDropMessage)

public:
    static constexpr size_t MaxTextLength = 64 * 1024;

    ZyCDragDropMessage();
    ZyCDragDropMessage(const ZyCDragDropMessage& other);
    ZyCDragDropMessage& operator=(const ZyCDragDropMessage& other);
    ~ZyCDragDropMessage() override;

    using IVMSSerializable::LoadJsonString;
    bool LoadJsonString(IZyJsonNode* node, const std::string& text) override;
    void Clear() override;
    bool Exchange(IZyJsonNode* node, bool write) override;
    // Always true: the base message has no rule of its own.
    virtual bool IsValid();

protected:
    // Reads "type" and "value" from an object node into this message
    // field by field; the caller reads into a fresh message.
    bool readFields(IZyJsonNode* node);
    bool writeFields(IZyJsonNode* node);

    int m_sourceType = -1;
    VMSSimpleList<unsigned int> m_ids;
};
