// The demo's live-view page: the library's live-view panel playing the
// site's cameras, one per cell, with a menu of every predefined layout,
// paging through more cameras than cells, enlarge by double click, full
// screen and exchange of two cells by drag. A tool bar slides in at the top
// of a playing cell: two-way talk with its camera and digital zoom (the
// wheel zooms in and back out, a drag pans). Cameras that are offline or
// refuse the login show the library's error overlay.
#pragma once

#include "framework/PageBase.h"

#include <QString>
#include <QVector>

#include <string>

class QLabel;
class QMenu;

namespace DURID {
class VideoDisplayPanel2;
class VideoGrid;
} // namespace DURID

class DemoCellBar;

class DemoLiveViewPage : public DURID::PageBase
{
    Q_OBJECT
public:
    explicit DemoLiveViewPage(void* server);
    ~DemoLiveViewPage() override;

    // The name of the camera the cell at index shows, empty for none.
    QString channelName(int index) const;

    void OnUISettled() override;
    void OnUnload() override;

    // Two-way talk with the camera of cell (started, or stopped when it
    // talks already); what the talk worker says goes to the status line.
    void toggleTalk(DURID::VideoGrid* cell);
    bool isTalking(const DURID::VideoGrid* cell) const;
    void setStatus(const QString& text);

    struct Camera
    {
        QString name;
        std::string url;
        std::string key; // the camera's access key; never shown or logged
        unsigned int id = 0;
        unsigned int device = 0;
        unsigned int number = 0;
    };

private:
    void buildLayoutMenu(QMenu* menu);
    void showLayout(unsigned int id);
    void updatePageLabel();
    void showPlayStatus(unsigned int channel, int status);

    DURID::VideoDisplayPanel2* m_panel = nullptr;
    DemoCellBar* m_bar = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_status = nullptr;
    QVector<Camera> m_cameras;
    bool m_started = false;
    std::string m_talking; // the address talked to, empty for none
};
