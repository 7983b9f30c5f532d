/*
 * Asks the session which cameras to show live, either for the whole site or for what was dropped
 * on the view, and collects them as plain values. The work is meant for a worker thread: site() or
 * drop() prepares a query, run() asks, and a call queued to the object's own thread marks it
 * finished. The user's live view right is checked before any channel is collected. An owner parts
 * with a query through release(), which may come before or after the run ends.
 */
#include "DemoLiveQuery.h"

#include "sdk/dodazid/IVMSArray.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSDataGRP.h"
#include "sdk/dodazid/IVMSDataGRPItem.h"
#include "sdk/dodazid/IVMSDataPanelGrid.h"
#include "sdk/dodazid/IVMSDataPanelVIEW.h"
#include "sdk/dodazid/IVMSDataUSR.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/VaREvover.h"
#include "views/PreviewDragDropMSg.h"

#include <algorithm>

namespace {

// Leaves the group unset; askSite and addMember fill it in, each from what it knows about
// membership.
DemoLiveChannel fromChannel(const IVMSDataCHN* channel)
{
    DemoLiveChannel live;
    live.id = channel->GetID();
    live.device = channel->GetDevID();
    live.number = channel->GetChannel();
    live.name = QString::fromUtf8(channel->GetName().GetText());
    live.url = channel->GetStreamURL().str();
    live.key = channel->GetAccessKey();
    return live;
}

// The session's record of that type and id, null when it gives none or a
// record of another type.
IVMSData* fetch(void* server, unsigned int type, unsigned int id)
{
    IVMSData* record = ZyCGetVMSObject(server, type, id);
    if (record && record->GetType() != type) {
        record->Release();
        return nullptr;
    }
    return record;
}

} // namespace

DemoLiveQuery::DemoLiveQuery(void* server, unsigned int userId, int limit)
    : m_server(server)
    , m_userId(userId)
    , m_limit(limit)
{
}

// Only a site query has these lists; in a drop query there is nothing to release.
DemoLiveQuery::~DemoLiveQuery()
{
    for (IVMSList* list : {m_groups, m_views, m_devices}) {
        if (list)
            list->Release();
    }
}

DemoLiveQuery* DemoLiveQuery::site(void* server, unsigned int userId, int limit)
{
    auto* query = new DemoLiveQuery(server, userId, limit);
    query->m_groups = IVMSList::CreateObject();
    query->m_views = IVMSList::CreateObject();
    query->m_devices = IVMSList::CreateObject();
    return query;
}

DemoLiveQuery* DemoLiveQuery::drop(void* server, unsigned int userId, const DemoDropRequest& request, int limit)
{
    auto* query = new DemoLiveQuery(server, userId, limit);
    query->m_isDrop = true;
    query->m_request = request;
    return query;
}

// Belongs on the object's own thread, where m_ran is set as well, so the two flags need no lock.
// Before the run has ended the object is only marked, and the call queued by run() deletes it.
void DemoLiveQuery::release()
{
    if (m_ran)
        delete this;
    else
        m_released = true;
}

int DemoLiveQuery::run(void*)
{
    int outcome = NoSession;
    if (m_server)
        outcome = m_isDrop ? askDrop() : askSite();
    // Stored before the call is queued, so the outcome is in place when the object's thread learns
    // that the run is over.
    m_outcome = outcome;
    // The last touch of this object on the worker: from here on the GUI
    // thread may delete it.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            m_ran = true;
            // Deletion waits for the event loop because this very call is still being delivered to
            // the object.
            if (m_released)
                deleteLater();
        },
        Qt::QueuedConnection);
    // Returns the local copy, since the member may already be gone with the object.
    return outcome;
}

// A user record that cannot be fetched counts as not having the right.
bool DemoLiveQuery::holdsRight() const
{
    // Asked again each time: the rights the session gives now, not those
    // of the login.
    IVMSData* record = fetch(m_server, VMS_TYPE_USER, m_userId);
    const bool holds = record && static_cast<IVMSDataUSR*>(record)->HasAuthority(LiveViewRight);
    if (record)
        record->Release();
    return holds;
}

// The group list decides whether there is a session at all. Groups, views and devices are gathered
// before the right is checked, so they are there even when the answer is NoRight; channels are
// not.
int DemoLiveQuery::askSite()
{
    if (ZyCGetVMSObjectList(m_server, VMS_TYPE_GROUP, m_groups) != 0)
        return NoSession;
    ZyCGetVMSObjectList(m_server, VMS_TYPE_VIEW, m_views);
    ZyCGetVMSObjectList(m_server, VMS_TYPE_DEVICE, m_devices);
    for (int g = 0; g < m_groups->GetCount(); ++g) {
        const IVMSData* record = m_groups->GetDataByIndex(g);
        if (!record || record->GetType() != VMS_TYPE_GROUP)
            continue;
        const auto* group = static_cast<const IVMSDataGRP*>(record);
        // Notes for each channel the groups that hold it, in the order of the group list.
        for (int i = 0; i < group->GetItemCount(VMS_TYPE_GROUP_VIDEO); ++i)
            m_groupsOf[group->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, i)->GetID()].append(group->GetID());
    }
    if (!holdsRight())
        return NoRight;
    for (int d = 0; d < m_devices->GetCount() && !full(); ++d) {
        IVMSList* channels = IVMSList::CreateObject();
        if (ZyCGetVideoChnList(m_server, m_devices->GetDataByIndex(d)->GetID(), channels) == 0) {
            for (int c = 0; c < channels->GetCount() && !full(); ++c) {
                const IVMSData* record = channels->GetDataByIndex(c);
                if (record->GetType() != VMS_TYPE_DEVICE_VIDEO)
                    continue;
                DemoLiveChannel channel = fromChannel(static_cast<const IVMSDataCHN*>(record));
                // A channel in several groups gets the first: one in groups 3 and 5 is given 3.
                // One in no group gets 0.
                channel.group = m_groupsOf.value(channel.id).value(0);
                m_channels.append(channel);
            }
        }
        channels->Release();
    }
    return Answered;
}

// Ids that lead nowhere are counted in m_skipped and do not stop the rest, so a drop can be
// answered in part.
int DemoLiveQuery::askDrop()
{
    if (!holdsRight())
        return NoRight;
    // Each id once, and no more ids than there are cells to fill: a message
    // naming a thousand groups keeps the site busy no longer than one
    // that fills every cell.
    std::vector<unsigned int> ids;
    for (unsigned int id : m_request.ids) {
        if (int(ids.size()) < m_limit && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    switch (m_request.source) {
    case PreviewDragDropMSg::Group:
        for (unsigned int id : ids) {
            if (full())
                break;
            IVMSData* record = fetch(m_server, VMS_TYPE_GROUP, id);
            if (!record) {
                ++m_skipped;
                continue;
            }
            const auto* group = static_cast<const IVMSDataGRP*>(record);
            for (int i = 0; i < group->GetItemCount(VMS_TYPE_GROUP_VIDEO) && !full(); ++i)
                addMember(group->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, i), id);
            record->Release();
        }
        break;
    case PreviewDragDropMSg::Channel: {
        // The channels must be members of the group the message names.
        IVMSData* record = fetch(m_server, VMS_TYPE_GROUP, m_request.groupId);
        // The record may be null here, and the cast keeps it null; each id then finds no member
        // and is counted as skipped.
        const auto* group = static_cast<const IVMSDataGRP*>(record);
        for (unsigned int id : ids) {
            const IVMSDataGRPItem* member = group ? group->GetItem(VMS_TYPE_GROUP_VIDEO, id) : nullptr;
            // A true member that no longer fits is neither added nor counted as skipped; the count
            // is for ids that are not in the group.
            if (member && !full())
                addMember(member, m_request.groupId);
            else if (!member)
                ++m_skipped;
        }
        if (record)
            record->Release();
        break;
    }
    case PreviewDragDropMSg::View:
        for (unsigned int id : ids) {
            if (full())
                break;
            IVMSData* record = fetch(m_server, VMS_TYPE_VIEW, id);
            if (!record) {
                ++m_skipped;
                continue;
            }
            // A view's cells carry their own address and key, so no device is asked. A cell
            // without an address is passed over and not counted as skipped.
            const IVMSArray* grids = static_cast<const IVMSDataPanelVIEW*>(record)->GetGrids();
            for (int i = 0; i < grids->GetCount() && !full(); ++i) {
                const IVMSData* cell = grids->Get(i);
                if (!cell || cell->GetType() != VMS_TYPE_PANEL_GRID)
                    continue;
                const auto* grid = static_cast<const IVMSDataPanelGrid*>(cell);
                DemoLiveChannel channel;
                channel.id = grid->GetChanID();
                channel.device = grid->GetDevID();
                channel.number = grid->m_nChannel;
                channel.name = QString::fromUtf8(grid->GetName().GetText());
                channel.url = grid->StreamURL().str();
                channel.key = grid->GetAccessKey();
                if (!channel.url.empty())
                    m_channels.append(channel);
            }
            record->Release();
        }
        break;
    default:
        ++m_skipped;
        break;
    }
    return m_channels.isEmpty() ? NothingFound : Answered;
}

// Each device is asked once per query and its channels are kept, so ten members of one recorder
// cost one request.
void DemoLiveQuery::addMember(const IVMSDataGRPItem* member, unsigned int group)
{
    // The member names the channel and its device; the device's own list
    // gives the address and key.
    const unsigned int device = member->GetDevID();
    // Has to come before the next line, which creates the entry and would make every device look
    // asked. A device whose list fails keeps an empty entry, so it is not asked again and its
    // members are skipped.
    const bool asked = m_deviceChannels.contains(device);
    QHash<unsigned int, DemoLiveChannel>& known = m_deviceChannels[device];
    if (!asked) {
        IVMSList* channels = IVMSList::CreateObject();
        if (ZyCGetVideoChnList(m_server, device, channels) == 0) {
            for (int c = 0; c < channels->GetCount(); ++c) {
                const IVMSData* record = channels->GetDataByIndex(c);
                if (record->GetType() == VMS_TYPE_DEVICE_VIDEO)
                    known.insert(record->GetID(), fromChannel(static_cast<const IVMSDataCHN*>(record)));
            }
        }
        channels->Release();
    }
    const auto found = known.constFind(member->GetID());
    if (found == known.constEnd()) {
        ++m_skipped;
        return;
    }
    // Works on a copy, so the kept channel stays without a group and can be added again for
    // another one.
    DemoLiveChannel channel = found.value();
    channel.group = group;
    m_channels.append(channel);
}
