/*
 * Builds two trees of the site beside a preview and turns a dropped text into playback. The group
 * tree is filled at construction, the device tree when its tab is first opened. A drop goes from
 * the frame to PlayDrop(), which finds the stream address through the session and hands it to the
 * preview; the preview's started signal then marks the channel in the group tree. The last played
 * group and channel ids are kept, so that this mark can be cleared at the next play or when the
 * page unloads. Apart from the page itself, a static method generates and serves a large site for
 * trying the trees.
 */
#include "DemoChannelsPage.h"

#include "DemoPages.h"
#include "DemoSiteTrees.h"
#include "DemoVideoWidget.h"

#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/DODAzid.h"
#include "sdk/varevover/VaREvover.h"
#include "sdk/varevover/ZyCSiteFile.h"
#include "views/DeviceTreeView.h"
#include "views/GroupTreeView.h"
#include "views/PreviewDragDropMSg.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>
#include <map>

namespace {

// Where drops land: the preview's frame passes the dropped text on.
class DropFrame : public QWidget
{
public:
    DropFrame(std::function<bool(const QString&)> onDrop, QWidget* parent)
        : QWidget(parent)
        , m_onDrop(std::move(onDrop))
    {
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Any text is let in; whether it is a usable message is decided only at the drop.
        if (event->mimeData()->hasText())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        if (m_onDrop(event->mimeData()->text()))
            event->acceptProposedAction();
    }

private:
    std::function<bool(const QString&)> m_onDrop;
};

// The record of that type and id as the session gives it, null when it
// gives none.
IVMSData* fetch(void* server, unsigned int type, unsigned int id)
{
    // The record is handed on with its reference: PlayDrop() releases each one it gets from here.
    return server ? ZyCGetVMSObject(server, type, id) : nullptr;
}

std::map<EmButtonStatus, QIcon> pageIcons()
{
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("group"));
    return {{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}};
}

} // namespace

DemoChannelsPage::DemoChannelsPage(void* server)
    : PageBase(DemoChannels)
    , m_server(server)
{
    SetLabelText(QStringLiteral("Channels"));
    SetIcon(pageIcons());
    auto* layout = new QHBoxLayout(this);

    auto* side = new QVBoxLayout;
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("channelFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter groups and devices"));
    m_filter->setClearButtonEnabled(true);
    side->addWidget(m_filter);
    m_tabs = new QTabWidget(this);
    side->addWidget(m_tabs, 1);
    layout->addLayout(side, 0);

    m_groups = DemoSiteTrees::makeGroupTree(this);
    m_groups->setMinimumWidth(320);
    IVMSList* groups = IVMSList::CreateObject();
    IVMSList* views = IVMSList::CreateObject();
    // Without a session both lists stay empty and the tree is filled from nothing.
    if (server) {
        ZyCGetVMSObjectList(server, VMS_TYPE_GROUP, groups);
        ZyCGetVMSObjectList(server, VMS_TYPE_VIEW, views);
    }
    DemoSiteTrees::fillGroupTree(m_groups, groups, views);
    groups->Release();
    views->Release();
    m_tabs->addTab(m_groups, QStringLiteral("Groups"));

    // The device tree asks for every device's channels: built when first shown.
    m_devices = DemoSiteTrees::makeDeviceTree(this);
    m_tabs->addTab(m_devices, QStringLiteral("Devices"));
    // Connected after both tabs are added, so adding them does not run it. The model check skips
    // the load on later visits, once the tree has a model.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (m_tabs->widget(tab) == m_devices && m_devices->isModelNull())
            loadDevices();
    });

    auto* main = new QVBoxLayout;
    auto* frame = new DropFrame([this](const QString& text) { return PlayDrop(text); }, this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_preview = new DemoVideoWidget(frame);
    frameLayout->addWidget(m_preview);
    main->addWidget(frame, 1);
    m_caption = new QLabel(QStringLiteral("Drag a channel, a group or a view here to play it."), this);
    m_caption->setObjectName(QStringLiteral("previewCaption"));
    main->addWidget(m_caption);
    layout->addLayout(main, 1);

    // Both trees are filtered at once, also the one on the hidden tab, so switching tabs keeps the
    // same view of the text.
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_groups->filterItem(text);
        m_devices->filterItem(text);
    });
    // A result of 0 means the stream runs. The handler reads the ids stored by PlayDrop(), which
    // is why they are set before play() is called there.
    connect(m_preview, &DemoVideoWidget::started, this, [this](int result) {
        if (result == 0)
            SetChannelPlayStatus(m_playingGroup, m_playingChannel, 1);
    });
}

DemoChannelsPage::~DemoChannelsPage() = default;

void DemoChannelsPage::loadDevices()
{
    IVMSList* devices = IVMSList::CreateObject();
    if (m_server)
        ZyCGetVMSObjectList(m_server, VMS_TYPE_DEVICE, devices);
    m_devices->create(devices);
    devices->Release();
    // Text typed before the device tree was built is applied now; until the next edit nothing else
    // would do it.
    m_devices->filterItem(m_filter->text());
}

void DemoChannelsPage::OnUnload()
{
    // Playback ends before the mark is cleared, and the base class unloads last, when the page has
    // nothing running any more.
    m_preview->stop();
    SetChannelPlayStatus(m_playingGroup, m_playingChannel, 0);
    PageBase::OnUnload();
}

void DemoChannelsPage::SetChannelPlayStatus(unsigned int groupId, unsigned int channelId, int status)
{
    m_groups->setItemPlayStatus(groupId, channelId, status);
}

bool DemoChannelsPage::PlayDrop(const QString& text)
{
    // Works in three steps: parse the message, resolve it to an address, key and name, then play.
    // Only the first id counts, and taking it relies on IsValid() having refused a message without
    // ids.
    PreviewDragDropMSg message;
    if (!message.LoadJsonString(text.toStdString()) || !message.IsValid()) {
        m_caption->setText(QStringLiteral("That is no channel, group or view."));
        return false;
    }
    // A drop is outside input, from any program: every id is looked up
    // again through the session, which answers only with what this user
    // may see.
    const unsigned int id = message.GetIDs().front();
    unsigned int groupId = 0;
    unsigned int channelId = 0;
    QString address;
    QString key;
    QString name;
    switch (message.GetSoruceType()) {
    case PreviewDragDropMSg::Channel:
    case PreviewDragDropMSg::Group: {
        const bool channel = message.GetSoruceType() == PreviewDragDropMSg::Channel;
        // A channel message names the channel by its id and carries the group beside it; a group
        // message has the group as its id. Channel 7 dragged out of group 3 looks up video 7
        // within group 3, while dragging group 3 itself takes the video at index 0.
        groupId = channel ? message.GetGroupId() : id;
        auto* group = static_cast<IVMSDataGRP*>(fetch(m_server, VMS_TYPE_GROUP, groupId));
        const IVMSData* member = nullptr;
        if (group)
            member = channel ? group->GetItem(VMS_TYPE_GROUP_VIDEO, id) : group->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, 0);
        IVMSDataCHN* record = IVMSDataCHN::CreateObject();
        // The group's member serves only for its id; address and key come from the channel record.
        // A channel that is not in the group, or whose record is refused, leaves the address empty
        // and channelId at 0.
        if (member && ZyCGetChn(m_server, member->GetID(), record) == 0) {
            channelId = member->GetID();
            address = record->GetStreamURL().ToQString();
            key = QString::fromUtf8(record->GetAccessKey());
            name = record->GetName().ToQString();
        }
        record->Release();
        // The member was obtained from the group, so the group is held until the member's last
        // use.
        if (group)
            group->Release();
        break;
    }
    case PreviewDragDropMSg::View: {
        auto* view = static_cast<IVMSDataPanelVIEW*>(fetch(m_server, VMS_TYPE_VIEW, id));
        // The first grid stands for the whole view. The texts are copied into QStrings before the
        // view is released. groupId and channelId stay 0, as a view's stream belongs to no row of
        // a group here.
        auto* grid = view ? static_cast<IVMSDataPanelGrid*>(view->GetGrids()->Get(0)) : nullptr;
        if (grid) {
            address = grid->StreamURL().ToQString();
            key = QString::fromUtf8(grid->GetAccessKey());
            name = view->GetName().ToQString();
        }
        if (view)
            view->Release();
        break;
    }
    default:
        break;
    }
    // Every failed lookup above ends here, as does an unknown source type. Returning before the
    // ids are touched leaves the current playback and its mark as they are.
    if (address.isEmpty()) {
        m_caption->setText(QStringLiteral("Nothing to play there for this user."));
        return false;
    }
    // The old mark is cleared while its ids are still known; overwriting them first would leave
    // the former channel shown as playing.
    SetChannelPlayStatus(m_playingGroup, m_playingChannel, 0);
    m_playingGroup = groupId;
    m_playingChannel = channelId;
    m_caption->setText(name);
    return m_preview->play(address, key);
}

bool DemoChannelsPage::UseLargeSite()
{
    const QString folder = QCoreApplication::applicationDirPath();
    ZyCSiteFile site;
    if (!site.Load(folder + QStringLiteral("/demo-site.json")))
        return false;
    // The demo site's document is the base: its devices and groups are read, extended and put
    // back, and its other entries are carried over unchanged.
    QJsonObject document = site.Document();
    QJsonArray devices = document.value(QLatin1String("devices")).toArray();
    QJsonArray groups = document.value(QLatin1String("groups")).toArray();
    const int sites = 2000;
    const int perSite = 50;
    for (int s = 1; s <= sites; ++s) {
        const QString siteName = QStringLiteral("Site %1").arg(s);
        QJsonArray channels;
        QJsonArray ids;
        for (int c = 1; c <= perSite; ++c) {
            // Each site has its own block of 100 ids, wider than the 50 cameras in it, so no two
            // generated ids meet: site 1 camera 1 is 1000101, site 2000 camera 50 is 1200050.
            const int channelId = 1000000 + s * 100 + c;
            const QString name = QStringLiteral("%1 camera %2").arg(siteName).arg(c);
            // The name also goes into the stream address, percent-encoded because of its spaces:
            // "Site 1 camera 2" becomes "Site%201%20camera%202".
            channels.append(QJsonObject{
                {"id", channelId},
                {"channel", c - 1},
                {"name", name},
                {"url", QStringLiteral("sim://%1?ids=1&fps=10&size=640x360").arg(QString::fromLatin1(QUrl::toPercentEncoding(name)))}});
            ids.append(channelId);
        }
        // The last part of the address runs from 1 to 250 and then repeats: site 249 gets 250,
        // site 250 gets 1. Recorder and group of a site share one number, 10001 to 12000, in their
        // separate lists.
        devices.append(QJsonObject{{"id", 10000 + s},
                                   {"name", siteName + QStringLiteral(" recorder")},
                                   {"address", QStringLiteral("198.51.100.%1").arg(s % 250 + 1)},
                                   {"port", 37777},
                                   {"channels", channels},
                                   {"alarmInputs", QJsonArray()}});
        groups.append(QJsonObject{{"id", 10000 + s}, {"name", siteName}, {"channels", ids}, {"alarmInputs", QJsonArray()}});
    }
    document.insert(QStringLiteral("devices"), devices);
    document.insert(QStringLiteral("groups"), groups);
    site.SetDocument(document);
    const QString path = folder + QStringLiteral("/large-site.json");
    // The library is pointed at the file only after it was saved. The converted path is a
    // temporary that lives until the call has returned.
    return site.Save(path) && ZyCSetSiteFile(path.toLocal8Bit().constData()) == 0;
}
