// The counted, serialisable base of every record: JSON text in and out
// through the virtual Exchange, which each record writes for its own fields.
// The client's own serialisable records (last run, drag messages) derive too.
#pragma once

#include <atomic>
#include <string>

#include "sdk/deruvi/IZyRef.h"
#include "sdk/dodazid/DodazidExport.h"

class CZyString;
class IZyJsonNode;

// Reference counting, for every record, list and array of this library:
// - a new object (CreateObject, Duplicate, new) holds one reference, which its
//   creator owns and gives back with Release(); the last Release deletes it;
// - every container (IVMSList, IVMSArray, a group's items, a view's grids, a
//   hierarchy node's children and record) takes its own reference when a
//   record goes in and releases it when the record is replaced, deleted or
//   cleared, or when the container goes; so a creator that has put a record
//   into a container still releases its own reference;
// - a record handed out by a getter (GetDataByIndex, Child, GetData, ...) is
//   borrowed: AddRef it to keep it beyond the container's life.
// Counts are atomic; the records themselves are plain values that one thread
// at a time may change.
//
// Live counters: every record type counts its objects (GetLiveCount() of the
// type, GetLiveTotal() here for all of them) so that tests see leaks and
// double releases: both are back at 0 once every reference is given back.
class DODAZID_EXPORT IVMSSerializable : public IZyRef
{
public:
    ~IVMSSerializable() override;

    // A new object of the same type with the same content and one reference
    // for the caller; null from types that cannot be duplicated (this base).
    virtual IVMSSerializable* Duplicate() const;

    // Parses text and reads this object from it (Exchange with write false).
    // Empty or malformed text: false, and the object keeps what it had;
    // members missing from the text keep their values.
    virtual bool LoadJsonString(const std::string& text);
    virtual bool LoadJsonString(const CZyString& text);
    // The same, parsing into the caller's node (which then holds the text).
    virtual bool LoadJsonString(IZyJsonNode* node, const std::string& text);
    virtual bool LoadJsonString(IZyJsonNode* node, const CZyString& text);

    // Compact JSON text of what Exchange writes; "" when it fails.
    virtual std::string ToJsonString();
    virtual bool ToJsonString(std::string& out);
    virtual bool ToJsonString(CZyString& out);
    // The same, written into the caller's node.
    virtual bool ToJsonString(IZyJsonNode* node, std::string& out);
    virtual bool ToJsonString(IZyJsonNode* node, CZyString& out);

    // Back to the state of a new object.
    virtual void Clear();
    // write true: stores the fields into node (making it an object when it has
    // no value); false: reads them. false for a null node or unreadable content.
    virtual bool Exchange(IZyJsonNode* node, bool write);
    // Exchange(&node, false) and Exchange(&node, true).
    virtual bool LoadFrom(IZyJsonNode& node);
    virtual bool Serialize(IZyJsonNode& node);

    static int GetLiveTotal();

protected:
    IVMSSerializable();
    // A copy is a new object with one reference of its own.
    IVMSSerializable(const IVMSSerializable& other);
    IVMSSerializable& operator=(const IVMSSerializable&) { return *this; }
};

// Keeps a per-type live count: a member of every record type, counted up by
// every constructor (copies included) and down by the destructor.
class DODAZID_EXPORT VMSLiveCounter
{
public:
    explicit VMSLiveCounter(std::atomic<int>& counter) : m_counter(counter) { ++m_counter; }
    VMSLiveCounter(const VMSLiveCounter& other) : m_counter(other.m_counter) { ++m_counter; }
    VMSLiveCounter& operator=(const VMSLiveCounter&) { return *this; }
    ~VMSLiveCounter() { --m_counter; }

private:
    std::atomic<int>& m_counter;
};

// In a counted class body: the factory, the duplicate and the live count
// (VMS_IMPLEMENT_COUNTED in its source). Leaves the access at private.
#define VMS_DECLARE_COUNTED(Class)                                                                 \
public:                                                                                            \
    /* A new object with one reference for the caller. */                                          \
    static Class* CreateObject();                                                                  \
    /* Objects of this type alive in the process. */                                               \
    static int GetLiveCount();                                                                     \
    Class* Duplicate() const override;                                                             \
                                                                                                   \
private:                                                                                           \
    static std::atomic<int>& LiveCounter();                                                        \
    VMSLiveCounter m_live{LiveCounter()};

#define VMS_IMPLEMENT_COUNTED(Class)                                                               \
    Class* Class::CreateObject() { return new Class; }                                             \
    std::atomic<int>& Class::LiveCounter()                                                         \
    {                                                                                              \
        static std::atomic<int> counter{0};                                                        \
        return counter;                                                                            \
    }                                                                                              \
    int Class::GetLiveCount() { return LiveCounter().load(); }                                     \
    Class* Class::Duplicate() const { return new Class(*this); }
