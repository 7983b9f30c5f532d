// The demo's live view: the library's live-view panel playing the site's
// cameras, one per cell, beside the site's group and device trees.
//
//  - The trees, narrowed by a filter box, show which channels play. A
//    channel, a group or a view dragged from the group tree onto a cell
//    plays from that cell on; the drop is outside input: its message is
//    decoded and checked, every id is looked up again through the session
//    and the user's live-view right is asked again.
//  - Under the grid, a quick selection of the channels of the group chosen
//    in the tree, with at most as many checks as the page has cells.
//  - The cell tool bar (at the top of a playing cell): its camera's name,
//    two-way talk, digital zoom and the channel's details, which slide in
//    beside the live view in a helper panel (so does "Details").
//  - A menu of every predefined layout, paging, enlarge by double click,
//    full screen and exchange of two cells by drag. Cameras that are
//    offline or refuse the login show the library's error overlay.
//
// The site is asked on the busy indicator's worker (when the page first
// shows and for each drop), so a site of 100,000 channels keeps the page
// responsive.
#pragma once

#include "DemoLiveQuery.h"

#include "framework/PageBase.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>

#include <string>

class DemoCellBar;
class DeviceTreeView;
class GroupTreeView;
class IVMSList;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QTabWidget;
class channelsPanel;

namespace DURID {
class HelperContainer;
class VideoDisplayPanel2;
class VideoGrid;
} // namespace DURID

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
    // Slides the details of the selected cell's channel in beside the
    // live view (cell, when given, is selected first).
    void showDetails(DURID::VideoGrid* cell = nullptr);

    // Plays what a drag-and-drop message dropped on the cell at index names;
    // false, with a line on the status bar, when it is refused outright
    // (the site's answer comes later).
    bool playDrop(int index, const QString& text);

private:
    void buildLayoutMenu(QMenu* menu);
    void showLayout(unsigned int id);
    void updatePageLabel();
    void onPlayStatus(unsigned int group, unsigned int channel, int status);
    void markInTrees(unsigned int group, unsigned int channel, bool playing);

    // Site queries behind the busy indicator; one at a time.
    bool ask(DemoLiveQuery* query, int cell);
    void takeAnswer(int outcome);
    void takeSite(DemoLiveQuery* query);
    void takeDrop(DemoLiveQuery* query, int cell);

    // Puts the channels into the cells from first on and plays those shown.
    void fillCells(int first, const QVector<DemoLiveChannel>& channels);
    void loadDevices();
    void chooseGroup(const QModelIndex& index);
    void updateQuickLimit();
    void showChecked();
    void playChecked();
    QString detailsText() const;

    void* m_server;
    QLineEdit* m_filter = nullptr;
    QTabWidget* m_tabs = nullptr;
    GroupTreeView* m_groups = nullptr;
    DeviceTreeView* m_devices = nullptr;
    IVMSList* m_deviceRecords = nullptr;
    QWidget* m_liveArea = nullptr;
    DURID::VideoDisplayPanel2* m_panel = nullptr;
    DemoCellBar* m_bar = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_status = nullptr;
    channelsPanel* m_quick = nullptr;
    QLabel* m_quickLabel = nullptr;
    QPushButton* m_quickPlay = nullptr;
    QPointer<DURID::HelperContainer> m_details;
    QLabel* m_detailsText = nullptr;

    // The site's cameras the page opens with.
    QVector<DemoLiveChannel> m_siteChannels;
    // Every channel put into a cell (access keys left out), by id.
    QHash<unsigned int, DemoLiveChannel> m_known;
    QHash<unsigned int, QVector<unsigned int>> m_groupsOf;
    QHash<unsigned int, QString> m_deviceNames;
    QHash<unsigned int, QString> m_groupNames;
    // The channels of the group the quick selection offers, in button order.
    QVector<DemoLiveChannel> m_quickChannels;
    unsigned int m_quickGroup = 0;
    QString m_quickGroupName;
    int m_cellCount = 1;

    DemoLiveQuery* m_query = nullptr; // the one running
    int m_queryCell = 0;
    bool m_siteAsked = false;
    bool m_siteAnswered = false;
    bool m_sitePlaying = false; // the site's cameras are in the cells
    bool m_open = false;
    bool m_previewing = false; // the panel plays the cells of the page shown
    std::string m_talking; // the address talked to, empty for none
};
