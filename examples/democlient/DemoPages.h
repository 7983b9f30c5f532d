// The demo's pages: a home page to open the others from, a page that shows
// notices and message boxes, a device list the operator may not open, and a
// wall page bound to the second screen when there is one.
#pragma once

#include "framework/PageBase.h"

namespace DURID {
class PageMainWindow;
}

enum DemoPageId : int {
    DemoHome = 300,
    DemoNotices = 301,
    DemoDevices = 104, // needs authority code 2
    DemoWall = 302,
    DemoAbout = 303,
    DemoVideo = 304,
    DemoSettings = 305,
    DemoLiveView = 320,
    DemoSchedule = 306,
    DemoDeviceSettings = 307,
    DemoWorkspace = 308,
    DemoChannels = 309,
    DemoLayoutEditorPage = 321,
    DemoControls = 310,
    DemoMail = 330,
    DemoServices = 331,
};

class DemoHomePage : public DURID::PageBase
{
    Q_OBJECT
public:
    explicit DemoHomePage(DURID::PageMainWindow* window);
};

class DemoNoticesPage : public DURID::PageBase
{
    Q_OBJECT
public:
    DemoNoticesPage();
};

class DemoVideoWidget;
class QLabel;
class QListWidget;

// Every camera of the site in a list; the one picked plays through the
// player library (the first one when the page opens).
class DemoVideoPage : public DURID::PageBase
{
    Q_OBJECT
public:
    explicit DemoVideoPage(void* server);

    void OnUISettled() override;
    void OnUnload() override;

private:
    struct Camera
    {
        QString name;
        QString address;
        QString key; // the camera's access key; never shown or logged
    };
    void play(int row);

    DemoVideoWidget* m_video = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_caption = nullptr;
    QList<Camera> m_cameras;
};

class DemoTextPage : public DURID::PageBase
{
    Q_OBJECT
public:
    DemoTextPage(int id, const QString& caption, const QString& text);
};
