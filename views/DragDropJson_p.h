// Strict reading of the drag-and-drop message's integer members: a member is
// either absent or a whole number in the range of its field.
#pragma once

#include "views/VMSSimpleList.h"

namespace DragDropJson {

// present: whether the member is there. false for a member of another kind
// or out of range; *value is changed only on success.
template <class T>
bool read(IZyJsonNode* node, const char* name, T* value, bool* present)
{
    IZyJsonNode* child = node->GetChild(name);
    *present = child != nullptr;
    if (!child)
        return true;
    return VMSSimpleList<T>::ReadNumber(child->ToJsonValue(), value);
}

template <class T>
bool readOptional(IZyJsonNode* node, const char* name, T* value)
{
    bool present = false;
    return read(node, name, value, &present);
}

template <class T>
bool readRequired(IZyJsonNode* node, const char* name, T* value)
{
    bool present = false;
    return read(node, name, value, &present) && present;
}

} // namespace DragDropJson
