// The counted sequence of records that IVMSList and IVMSArray share: each
// entry holds its own reference (see IVMSSerializable.h). A hierarchy node's
// child list derives from it to keep the children's parent links.
#pragma once

#include <memory>

#include "sdk/dodazid/IVMSData.h"
#include "sdk/dodazid/VMSGapVector.h"

// JSON: an array of the records' objects; reading makes each record anew by
// its "type" (items of unknown type are skipped) and replaces the content.
//
// Cost: reading by index and appending are O(1); so are removing and
// inserting in runs at one place (top-down or bottom-up deletes). Finding a
// record (Find, Replace, Delete of a record, a unique Add) builds an index of
// the records once, after which those are O(1) too. FindByID scans.
//
// Threads: one thread at a time (the counts of the records are atomic).
class DODAZID_EXPORT IVMSCollection : public IVMSSerializable
{
public:
    ~IVMSCollection() override;

    int GetCount() const { return m_items.size(); }
    // Borrowed; null past the end.
    IVMSData* GetDataByIndex(int index) const;
    // Index of the record itself / of the first record with that id; -1 if none.
    int Find(const IVMSData* record) const;
    int FindByID(unsigned int id) const;

    // Appends (front: inserts first) with a reference of its own. unique: a
    // record that is already in the sequence is not added again. The index
    // of the record, -1 for null or a refused record.
    int Add(IVMSData* record, bool unique = false, bool front = false);
    // Puts record at index, releasing the one there. 0, -1 for an index out
    // of range or a null or refused record.
    int Set(int index, IVMSData* record);
    // Replaces the first entry that is old itself. 0, -1 when old is absent
    // or newRecord is null or refused.
    int Replace(IVMSData* old, IVMSData* newRecord);
    // Removes (and releases) the entry at index / the first entry that is the
    // record. 0, -1 when there is none.
    int Delete(int index);
    int Delete(IVMSData* record);
    // Removes and releases every entry.
    void Clear() override;
    // Replaces the content with copies (Duplicate) of other's records. The
    // copies are made before the old content goes, so other may lie inside a
    // record held here.
    void CopyFrom(const IVMSCollection& other);

    bool Exchange(IZyJsonNode* node, bool write) override;

protected:
    IVMSCollection();
    // Shares the records: each gets a reference for the copy.
    IVMSCollection(const IVMSCollection& other);
    IVMSCollection& operator=(const IVMSCollection& other);

    // Subclasses that own what they hold: whether a record may go in, and word
    // that it went in or left. The base accepts every record.
    virtual bool Accept(IVMSData* record) const;
    virtual void Entered(IVMSData* record);
    virtual void Left(IVMSData* record);
    // A subclass whose Left matters calls this once: Left then comes only
    // when the last entry of a record leaves (the sequence keeps an index).
    void TrackMembers() { m_tracksMembers = true; }

private:
    class Index;

    Index* index() const;
    void insertAt(int position, IVMSData* record);
    void release(IVMSData* record);

    VMSGapVector<IVMSData*> m_items;
    mutable std::unique_ptr<Index> m_index;
    bool m_tracksMembers = false;
};
