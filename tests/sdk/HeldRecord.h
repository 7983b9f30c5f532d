// Test helper of the record and client library tests: gives a counted
// object's reference back at the end of a scope, so a failing check leaks
// nothing and the live counters stay meaningful.
#pragma once

template <class T>
struct Held
{
    explicit Held(T* object) : p(object) {}
    ~Held()
    {
        if (p)
            p->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return p; }
    T* p;
};
