/*
 * Turns records into JSON text and back, with the virtual Exchange doing the work in both
 * directions. The text overloads end in the two that take a node and a std::string: loading parses
 * and then reads, saving writes the node and then prints it. A shared counter tracks how many
 * objects are alive.
 */
#include "sdk/dodazid/IVMSSerializable.h"

#include "sdk/deruvi/CZyString.h"
#include "sdk/deruvi/IZyJsonNode.h"

namespace {
// Atomic, so that objects created and destroyed on different threads are counted correctly.
std::atomic<int> s_liveTotal{0};
}

IVMSSerializable::IVMSSerializable()
{
    ++s_liveTotal;
}

IVMSSerializable::IVMSSerializable(const IVMSSerializable& other)
    : IZyRef(other)
{
    // Copies count too, since every destruction subtracts one.
    ++s_liveTotal;
}

IVMSSerializable::~IVMSSerializable()
{
    --s_liveTotal;
}

int IVMSSerializable::GetLiveTotal()
{
    return s_liveTotal.load();
}

bool IVMSSerializable::LoadJsonString(const std::string& text)
{
    // The node lives for this call only; a caller that wants the parsed tree afterwards passes its
    // own.
    IZyJsonNode node;
    return LoadJsonString(&node, text);
}

bool IVMSSerializable::LoadJsonString(const CZyString& text)
{
    return LoadJsonString(text.str());
}

bool IVMSSerializable::LoadJsonString(IZyJsonNode* node, const std::string& text)
{
    if (!node || text.empty() || !node->Parse(text))
        return false;
    return Exchange(node, false);
}

bool IVMSSerializable::LoadJsonString(IZyJsonNode* node, const CZyString& text)
{
    return LoadJsonString(node, text.str());
}

std::string IVMSSerializable::ToJsonString()
{
    std::string text;
    ToJsonString(text);
    return text;
}

bool IVMSSerializable::ToJsonString(std::string& out)
{
    IZyJsonNode node;
    return ToJsonString(&node, out);
}

bool IVMSSerializable::ToJsonString(CZyString& out)
{
    std::string text;
    const bool written = ToJsonString(text);
    out = text;
    return written;
}

bool IVMSSerializable::ToJsonString(IZyJsonNode* node, std::string& out)
{
    // Emptied first, so a failed write leaves no old text in out.
    out.clear();
    if (!node || !Exchange(node, true))
        return false;
    out = node->ToJson();
    return true;
}

bool IVMSSerializable::ToJsonString(IZyJsonNode* node, CZyString& out)
{
    std::string text;
    const bool written = ToJsonString(node, text);
    out = text;
    return written;
}

IVMSSerializable* IVMSSerializable::Duplicate() const
{
    // The base makes no copy; a caller gets null unless the class overrides this.
    return nullptr;
}

void IVMSSerializable::Clear()
{
}

bool IVMSSerializable::Exchange(IZyJsonNode* node, bool write)
{
    if (!node)
        return false;
    // Writing makes the node an object before members are added, so overrides call their base
    // first. Reading refuses a node that is not an object.
    if (write)
        return node->Create(IZyJsonNode::Object);
    return node->IsObject();
}

bool IVMSSerializable::LoadFrom(IZyJsonNode& node)
{
    return Exchange(&node, false);
}

bool IVMSSerializable::Serialize(IZyJsonNode& node)
{
    return Exchange(&node, true);
}
