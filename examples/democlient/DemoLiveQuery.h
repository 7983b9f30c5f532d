// The live view's questions to the site, asked on the busy indicator's
// worker thread: the site's groups, views, devices and first cameras when
// the page opens, and the channels that a drop (or the quick selection)
// names. Every answer comes from the session, for the user who is logged
// in, and only while that user holds the live-view right.
//
// Threads: made and read on the GUI thread; run() alone runs on the worker
// and touches nothing but the session and this object's own results. The
// object must outlive run(): release() deletes it at once when run() is
// over, or else as soon as it is.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

#include <string>
#include <vector>

class IVMSDataGRPItem;
class IVMSList;

// A channel as a cell's record needs it.
struct DemoLiveChannel
{
    unsigned int id = 0;
    unsigned int device = 0;
    unsigned int number = 0; // on its device
    unsigned int group = 0;  // the group it was taken from, 0 for none
    QString name;
    std::string url;
    std::string key; // the access key: into the cell's record only, never shown or logged
};

// What a drop asks for, read from its drag-and-drop message.
struct DemoDropRequest
{
    int source = -1; // PreviewDragDropMSg::DataSource: Group, Channel or View
    std::vector<unsigned int> ids;
    unsigned int groupId = 0; // the group holding the channels of a Channel request
};

class DemoLiveQuery : public QObject
{
    Q_OBJECT
public:
    // run()'s result.
    enum Outcome {
        Answered = 0,
        NoSession = 1,   // no session, or it did not answer
        NoRight = 2,     // the user does not hold the live-view right
        NothingFound = 3 // no id named a channel this user may see
    };
    // The user's authority code for the live view (that of the main
    // window's live-view page).
    static constexpr int LiveViewRight = 1;

    // The site: groups, views and devices, and the first at most limit
    // cameras in device order (only with the live-view right).
    static DemoLiveQuery* site(void* server, unsigned int userId, int limit);
    // The channels request names, in order, at most limit.
    static DemoLiveQuery* drop(void* server, unsigned int userId, const DemoDropRequest& request, int limit);

    // Worker thread: asks the session; an Outcome.
    int run(void*);

    // GUI thread: deletes the query now when run() is over, else once it is.
    void release();

    // The answers, for the GUI thread once the busy indicator returned.
    // Lists are lent (null for a drop); the query releases them.
    IVMSList* groups() const { return m_groups; }
    IVMSList* views() const { return m_views; }
    IVMSList* devices() const { return m_devices; }
    const QVector<DemoLiveChannel>& channels() const { return m_channels; }
    // Every group holding a video channel, by channel id (site query only).
    const QHash<unsigned int, QVector<unsigned int>>& groupsOf() const { return m_groupsOf; }
    // Ids of the request that named nothing this user may see.
    int skipped() const { return m_skipped; }
    int outcome() const { return m_outcome; }
    bool isDrop() const { return m_isDrop; }

private:
    DemoLiveQuery(void* server, unsigned int userId, int limit);
    ~DemoLiveQuery() override;

    bool holdsRight() const;
    int askSite();
    int askDrop();
    void addMember(const IVMSDataGRPItem* member, unsigned int group);
    bool full() const { return m_channels.size() >= m_limit; }

    void* const m_server;
    const unsigned int m_userId;
    const int m_limit;
    bool m_isDrop = false;
    DemoDropRequest m_request;

    IVMSList* m_groups = nullptr;
    IVMSList* m_views = nullptr;
    IVMSList* m_devices = nullptr;
    QVector<DemoLiveChannel> m_channels;
    QHash<unsigned int, QVector<unsigned int>> m_groupsOf;
    // A drop's channels by device, each device asked once.
    QHash<unsigned int, QHash<unsigned int, DemoLiveChannel>> m_deviceChannels;
    int m_skipped = 0;
    int m_outcome = NoSession;

    // GUI thread only.
    bool m_ran = false;
    bool m_released = false;
};
