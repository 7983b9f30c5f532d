/*
 * Carries a drag's source type, ids, group id and flags, and moves them to and from JSON fields
 * through one Exchange function. The base class holds the type and the ids, so copying, clearing
 * and field transfer call it first and then handle the two members added here. IsValid and the
 * read path share needsIds, so both refuse a group, channel or view message that names no id.
 */
#include "views/PreviewDragDropMSg.h"

#include "views/DragDropJson_p.h"

VMS_IMPLEMENT_COUNTED(PreviewDragDropMSg)

namespace {

bool needsIds(int type)
{
    return type == PreviewDragDropMSg::Group || type == PreviewDragDropMSg::Channel
           || type == PreviewDragDropMSg::View;
}

} // namespace

PreviewDragDropMSg::PreviewDragDropMSg() = default;

PreviewDragDropMSg::PreviewDragDropMSg(const PreviewDragDropMSg& other)
    : ZyCDragDropMessage(other)
    , m_groupId(other.m_groupId)
    , m_flags(other.m_flags)
{
}

PreviewDragDropMSg& PreviewDragDropMSg::operator=(const PreviewDragDropMSg& other)
{
    ZyCDragDropMessage::operator=(other);
    m_groupId = other.m_groupId;
    m_flags = other.m_flags;
    return *this;
}

PreviewDragDropMSg::~PreviewDragDropMSg() = default;

void PreviewDragDropMSg::SetSourceType(DataSource type)
{
    m_sourceType = type;
}

PreviewDragDropMSg::DataSource PreviewDragDropMSg::GetSoruceType() const
{
    // The range check comes before the cast: a stored 9 is reported as None, while m_sourceType
    // keeps the 9.
    if (m_sourceType < Group || m_sourceType > View)
        return None;
    return static_cast<DataSource>(m_sourceType);
}

void PreviewDragDropMSg::SetIDs(const std::vector<unsigned int>& ids)
{
    m_ids.GetList() = ids;
}

std::vector<unsigned int>& PreviewDragDropMSg::GetIDs()
{
    return m_ids.GetList();
}

void PreviewDragDropMSg::SetGroupId(unsigned int id)
{
    m_groupId = id;
}

unsigned int PreviewDragDropMSg::GetGroupId() const
{
    return m_groupId;
}

void PreviewDragDropMSg::SetFlags(int flags)
{
    m_flags = flags;
}

int PreviewDragDropMSg::Flags() const
{
    return m_flags;
}

void PreviewDragDropMSg::Clear()
{
    ZyCDragDropMessage::Clear();
    m_groupId = 0;
    m_flags = 0;
}

bool PreviewDragDropMSg::IsValid()
{
    const std::vector<unsigned int>& ids = m_ids.GetList();
    if (GetSoruceType() == None || ids.size() > size_t(VMSSimpleList<unsigned int>::MaxCount))
        return false;
    // The raw type can be used here because values outside 0 to 5 have already returned. Type 3
    // with no ids is valid, type 1 with none is not.
    return !needsIds(m_sourceType) || !ids.empty();
}

bool PreviewDragDropMSg::Exchange(IZyJsonNode* node, bool write)
{
    if (!node)
        return false;
    if (write) {
        if (!writeFields(node))
            return false;
        node->Exchange("flags", m_flags, true);
        return node->Exchange("groupId", m_groupId, true);
    }
    // The fields land in a separate message that replaces this one only after the last check, so a
    // failure part-way leaves the old ids, group id and flags in place.
    PreviewDragDropMSg fresh;
    if (!fresh.readFields(node) || !DragDropJson::readOptional(node, "flags", &fresh.m_flags)
        || !DragDropJson::readRequired(node, "groupId", &fresh.m_groupId))
        return false;
    if (needsIds(fresh.m_sourceType) && fresh.m_ids.GetList().empty())
        return false;
    *this = fresh;
    return true;
}
