// The drag-and-drop message of a group, a video channel or a view dragged
// out of a tree onto a video panel: source kind, record ids, the group that
// holds a channel and the client's flags. The group tree fills it for a
// drag; the client decodes the dropped text with LoadJsonString.
#pragma once

#include "views/ZyCDragDropMessage.h"

#include <vector>

// JSON: the base members plus "flags" (integer) and "groupId" (unsigned
// integer). A channel with id 17 in group 3 is
//   {"type":1,"value":[17],"flags":0,"groupId":3}
//
// Reading is all or nothing (see ZyCDragDropMessage): besides the base
// rules "groupId" must be there as an unsigned 32-bit integer, "flags", when
// there, a 32-bit integer, and a group, channel or view message must name at
// least one id. An unknown source type reads as it stands and leaves the
// message invalid.
class BRENNIX_EXPORT PreviewDragDropMSg : public ZyCDragDropMessage
{
    VMS_DECLARE_COUNTED(PreviewDragDropMSg)

public:
    enum DataSource : int {
        None = -1,   // never set, or a value outside 0 to 5
        Group = 0,   // ids: the group; group id: the group
        Channel = 1, // ids: the channel; group id: the group holding it
        Source2 = 2, // 2 to 4 are valid; no view of this library makes them
        Source3 = 3,
        Source4 = 4,
        View = 5,    // ids: the view; group id: 0
    };

    PreviewDragDropMSg();
    PreviewDragDropMSg(const PreviewDragDropMSg& other);
    PreviewDragDropMSg& operator=(const PreviewDragDropMSg& other);
    ~PreviewDragDropMSg() override;

    // Stores the value as it is, valid or not.
    void SetSourceType(DataSource type);
    // The stored value when it is 0 to 5, else None.
    DataSource GetSoruceType() const;
    void SetIDs(const std::vector<unsigned int>& ids);
    std::vector<unsigned int>& GetIDs();
    void SetGroupId(unsigned int id);
    unsigned int GetGroupId() const;
    void SetFlags(int flags);
    int Flags() const;

    void Clear() override;
    // A source type of 0 to 5, at most VMSSimpleList::MaxCount ids, and for a
    // group, channel or view at least one.
    bool IsValid() override;

protected:
    bool Exchange(IZyJsonNode* node, bool write) override;

private:
    unsigned int m_groupId = 0;
    int m_flags = 0;
};
