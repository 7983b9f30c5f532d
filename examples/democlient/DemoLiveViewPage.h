// The demo's live-view page: the library's video panel over the site's
// cameras, with a menu of every predefined layout, paging through more
// cameras than cells, enlarge by double click, full screen and exchange of
// two cells by drag. Each cell shows its camera's name: playing video in the
// cells comes with the live-video cell.
#pragma once

#include "framework/PageBase.h"

#include <QStringList>

class QLabel;

namespace DURID {
class VideoPanel;
}

class DemoLiveViewPage : public DURID::PageBase
{
    Q_OBJECT
public:
    explicit DemoLiveViewPage(void* server);

    // The name of the camera the cell at index shows, empty for none.
    QString channelName(int index) const { return m_channels.value(index); }

private:
    void showLayout(unsigned int id);
    void updatePageLabel();

    DURID::VideoPanel* m_panel = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_status = nullptr;
    QStringList m_channels;
};
