// The common base of every object that receives callbacks from the base and
// player libraries: receivers are named as (object, member procedure) pairs.
#pragma once

#include "sdk/deruvi/DeruviExport.h"

class CZyObject;

// A receiver procedure: (sender, code, first argument, second argument) -> int.
// The meaning of the code and arguments belongs to whoever calls it.
typedef int (CZyObject::*ZyObjectProc)(CZyObject* sender, unsigned code, void* arg1, void* arg2);

class DERUVI_EXPORT CZyObject
{
public:
    CZyObject();
    virtual ~CZyObject();

    CZyObject(const CZyObject&) = default;
    CZyObject& operator=(const CZyObject&) = default;
};

// Converts a procedure of a class derived from CZyObject to ZyObjectProc so it
// can be handed to Attach/Detach calls (the derived class must not use virtual
// inheritance of CZyObject).
template <class T>
inline ZyObjectProc ZyProc(int (T::*proc)(CZyObject*, unsigned, void*, void*))
{
    return static_cast<ZyObjectProc>(proc);
}
