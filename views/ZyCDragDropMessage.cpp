/*
 * Converts a drag message to and from a JSON node, one Exchange call serving both directions.
 * Writing fills the node straight from the members, while reading goes through a temporary message
 * that is assigned to this one at the end.
 */
#include "views/ZyCDragDropMessage.h"

#include "views/DragDropJson_p.h"

VMS_IMPLEMENT_COUNTED(ZyCDragDropMessage)

ZyCDragDropMessage::ZyCDragDropMessage() = default;

ZyCDragDropMessage::ZyCDragDropMessage(const ZyCDragDropMessage& other)
    : IVMSSerializable(other)
    , m_sourceType(other.m_sourceType)
    , m_ids(other.m_ids)
{
}

ZyCDragDropMessage& ZyCDragDropMessage::operator=(const ZyCDragDropMessage& other)
{
    // The base part is not assigned: only the dragged content moves between objects.
    m_sourceType = other.m_sourceType;
    m_ids = other.m_ids;
    return *this;
}

ZyCDragDropMessage::~ZyCDragDropMessage() = default;

bool ZyCDragDropMessage::LoadJsonString(IZyJsonNode* node, const std::string& text)
{
    // The limit counts bytes, not characters: 65536 bytes still pass, 65537 do not.
    if (text.size() > MaxTextLength)
        return false;
    return IVMSSerializable::LoadJsonString(node, text);
}

void ZyCDragDropMessage::Clear()
{
    m_sourceType = -1;
    m_ids.Clear();
}

bool ZyCDragDropMessage::Exchange(IZyJsonNode* node, bool write)
{
    if (!node)
        return false;
    if (write)
        return writeFields(node);
    // readFields may have stored "type" before it fails on "value"; in a temporary, that half-read
    // state is simply dropped.
    ZyCDragDropMessage fresh;
    if (!fresh.readFields(node))
        return false;
    *this = fresh;
    return true;
}

bool ZyCDragDropMessage::IsValid()
{
    return true;
}

bool ZyCDragDropMessage::writeFields(IZyJsonNode* node)
{
    // The node has to become an object before named children can be put in it.
    if (!node->Create(IZyJsonNode::Object))
        return false;
    node->Exchange("type", m_sourceType, true);
    IZyJsonNode* value = nullptr;
    if (!node->GetChild(value, "value", true))
        return false;
    return m_ids.Exchange(value, true);
}

bool ZyCDragDropMessage::readFields(IZyJsonNode* node)
{
    if (!node->IsObject())
        return false;
    if (!DragDropJson::readOptional(node, "type", &m_sourceType))
        return false;
    IZyJsonNode* value = nullptr;
    if (!node->GetChild(value, "value", false))
        return false;
    return m_ids.Exchange(value, false);
}
