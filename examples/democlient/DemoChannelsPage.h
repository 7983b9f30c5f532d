// The demo's channels page: the site's groups (with their channels and
// views) and devices as trees, a filter box that narrows both, and a
// preview that plays what is dragged onto it. Channels show whether they
// play. Dragging starts the library's drag-and-drop message, the one a
// live-view grid reads.
#pragma once

#include "framework/PageBase.h"

class DemoVideoWidget;
class DeviceTreeView;
class GroupTreeView;
class QLabel;
class QLineEdit;
class QTabWidget;

class DemoChannelsPage : public DURID::PageBase
{
    Q_OBJECT
public:
    explicit DemoChannelsPage(void* server);
    ~DemoChannelsPage() override;

    // Writes a site of 100,000 channels in 2,000 groups (the demo site's
    // users, devices and views included) beside the demo site and has the
    // client library serve it; false when it cannot.
    static bool UseLargeSite();

    void OnUnload() override;

public slots:
    // What a live-view grid reports of a channel: 1 playing, 0 stopped.
    void SetChannelPlayStatus(unsigned int groupId, unsigned int channelId, int status);
    // A dropped drag-and-drop message: plays the channel it names (a group's
    // or a view's first channel). false when the text names nothing the
    // session gives this user.
    bool PlayDrop(const QString& text);

private:
    void loadDevices();

    void* m_server;
    GroupTreeView* m_groups;
    DeviceTreeView* m_devices;
    QTabWidget* m_tabs;
    QLineEdit* m_filter;
    DemoVideoWidget* m_preview;
    QLabel* m_caption;
    unsigned int m_playingGroup = 0;
    unsigned int m_playingChannel = 0;
};
