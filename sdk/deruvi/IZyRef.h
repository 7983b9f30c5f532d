// The counted base of the base and record libraries' objects: a new object
// holds one reference; Release() deletes it when the last one goes.
#pragma once

#include <atomic>

#include "sdk/deruvi/DeruviExport.h"

// Threads: AddRef/Release/GetRef from any thread (atomic count).
class DERUVI_EXPORT IZyRef
{
public:
    virtual ~IZyRef();
    // The new count.
    virtual long AddRef();
    // The new count; at 0 the object has been deleted.
    virtual long Release();
    virtual long GetRef() const;

protected:
    IZyRef();
    // A copy is a new object: it starts with one reference of its own.
    IZyRef(const IZyRef&);
    IZyRef& operator=(const IZyRef&) { return *this; }

private:
    std::atomic<long> m_ref;
};
