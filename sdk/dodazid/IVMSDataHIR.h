// A node of a record tree (type 3841): a record, a name, play and view states
// set by the client, and child nodes. The tree models show a hierarchy of
// these (groups, channels, views, maps, cruise schedules).
#pragma once

#include "sdk/dodazid/IVMSData.h"

class IVMSList;

// Ownership:
// - a node holds one reference to its record (SetData takes it and releases
//   the record held before) and one to each child (its child list, see
//   IVMSSerializable.h); GetData, Child and GetChildren lend them;
// - the parent link is not counted: the child list sets it when a node goes
//   in (also through GetChildren()->Replace) and clears it when the node
//   leaves, so a node never points to a parent that no longer holds it;
// - a node is refused as a child of itself or of one of its descendants, so
//   no hierarchy holds a cycle;
// - a copy of a node gets copies of the children and shares the record.
//
// JSON members "play", "view", "data" (the record's object, absent without a
// record) and "children" (array of the child nodes' objects).
class DODAZID_EXPORT IVMSDataHIR : public IVMSData
{
    VMS_DECLARE_COUNTED(IVMSDataHIR)

public:
    IVMSData* GetData() const { return m_data; }
    void SetData(IVMSData* record);
    // The node's own text, shown for a node without a record: its name.
    const char* GetText() const { return GetName().GetText(); }

    IVMSDataHIR* GetParent() const { return m_parent; }
    // Sets the link only; the parent's child list is not changed.
    void SetParent(IVMSDataHIR* parent) { m_parent = parent; }
    // The child list (never null): nodes of this type only.
    IVMSList* GetChildren() const { return m_children; }
    int GetChildrenCount() const;
    IVMSDataHIR* Child(int index) const;
    // Position among the parent's children; -1 without a parent.
    int GetHIRIndex() const;

    // Appends a child; unique: a node that is a child already is not added
    // again. Its index, -1 for null or a refused node.
    int AppendChild(IVMSDataHIR* node, bool unique = false);
    // 0, -1 when node is not a child.
    int DeleteChild(IVMSDataHIR* node);
    // Gives every node below this one whose record is old the record
    // newRecord; the number of nodes changed, -1 for a null record.
    int ReplaceChild(IVMSData* old, IVMSData* newRecord);
    // Puts newNode in old's place among the children. 0, -1 when old is no
    // child or newNode is null or refused.
    int ReplaceChild(IVMSDataHIR* old, IVMSDataHIR* newNode);
    // Removes every child (the record, name and states stay).
    void Clear() override;

    int GetPlayState() const { return m_playState; }
    void SetPlayState(int state) { m_playState = state; }
    int GetViewState() const { return m_viewState; }
    void SetViewState(int state) { m_viewState = state; }

    bool Exchange(IZyJsonNode* node, bool write) override;

    IVMSDataHIR(const IVMSDataHIR& other);
    IVMSDataHIR& operator=(const IVMSDataHIR& other);
    ~IVMSDataHIR() override;

protected:
    IVMSDataHIR();
    void AssignFrom(const IVMSData& other) override;

private:
    friend class HIRChildList;

    IVMSData* m_data = nullptr;
    IVMSDataHIR* m_parent = nullptr;
    IVMSList* m_children;
    int m_playState = 0;
    int m_viewState = 0;
};
