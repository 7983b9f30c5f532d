/*
 * Shows the site's cameras in a paged grid of cells and lets the user fill it from drops and from
 * a quick selection of one group's channels. A request for channels becomes a DemoLiveQuery: ask()
 * starts it on the busy indicator, takeAnswer() picks it up and hands it to takeSite() or
 * takeDrop(), and both lead to fillCells(), where a channel turns into a cell's record. m_query
 * marks a request under way, and drops and the quick selection are refused meanwhile. The flags
 * m_open, m_siteAsked, m_siteAnswered and m_sitePlaying decide when the site's own cameras play,
 * as the page can close and reopen around a slow answer. Play reports come back through
 * onPlayStatus(), which updates the cells, the trees and the details panel.
 */
#include "DemoLiveViewPage.h"

#include "DemoLayoutEditor.h"
#include "DemoPages.h"
#include "DemoSiteTrees.h"

#include "foundation/Applicatioin.h"
#include "foundation/VADEvuzore.h"
#include "framework/notices/BusyLoading.h"
#include "framework/notices/HelperContainer.h"
#include "framework/notices/HelperWidget.h"
#include "sdk/dodazid/IVMSDataGRP.h"
#include "sdk/dodazid/IVMSDataGRPItem.h"
#include "sdk/dodazid/IVMSDataPanelGrid.h"
#include "sdk/dodazid/IVMSDataUSR.h"
#include "sdk/dodazid/IVMSList.h"
#include "video/AddressMask.h"
#include "video/GridToolBar.h"
#include "video/VideoDisplayPanel2.h"
#include "video/VideoGrid.h"
#include "views/DeviceTreeView.h"
#include "views/GroupTreeView.h"
#include "views/PreviewDragDropMSg.h"
#include "widgets/channelsPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Limits both ends of a request: a query that starts at cell n asks for at most kMaxCells - n
// channels, and fillCells() clamps to the same number again.
constexpr int kMaxCells = DURID::VideoPanelLayout::MaxCells;
// Buttons of the quick selection: a group's first channels.
constexpr unsigned int kQuickButtons = 64;

// The turning picture over a cell that is starting.
QPixmap spinner()
{
    QPixmap picture(40, 40);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 170, 30), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, so 270 * 16 is three quarters of a circle;
    // the gap is what makes the turning visible. The 4 pixel inset leaves room for the pen, which
    // reaches 2 pixels outside the arc's rectangle.
    painter.drawArc(QRect(4, 4, 32, 32), 0, 270 * 16);
    return picture;
}

// Names come from the site: never markup.
QLabel* plain(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Gives 0 when there is no application object or nobody is logged in. It is read anew for each
// query, so a request goes out for the user logged in at that moment.
unsigned int loginUserId()
{
    DURID::Applicatioin* app = DURID::Applicatioin::GetApp();
    IVMSDataUSR* user = app ? app->GetLoginUser() : nullptr;
    return user ? user->GetID() : 0;
}

// The live-view panel with the demo's cell colours; each new cell goes to
// the page to be wired.
class DemoLivePanel : public DURID::VideoDisplayPanel2
{
public:
    // A virtual call made by the base constructor would not reach the CreateGrid() below, so only
    // cells made after construction get these colours and the callback.
    DemoLivePanel(QWidget* parent, std::function<void(DURID::VideoGrid*)> created)
        : VideoDisplayPanel2(parent)
        , m_created(std::move(created))
    {
    }

    // The callback comes last, so the page is handed a cell that already has its colours and its
    // parent.
    DURID::VideoPanelGrid* CreateGrid() override
    {
        auto* cell = new DURID::VideoGrid(this);
        cell->SetPanelBackGround(QColor(24, 28, 36));
        cell->SetSplitterColor(QColor(64, 68, 78));
        cell->SetFocusColor(QColor(255, 170, 30));
        m_created(cell);
        return cell;
    }

private:
    std::function<void(DURID::VideoGrid*)> m_created;
};

} // namespace

// The bar that slides in at the top of the cell under the pointer: the
// camera's name, two-way talk, digital zoom and the details of its channel.
class DemoCellBar : public DURID::GridToolBar
{
public:
    // Made without a parent: the panel puts the bar on a cell, and cell() finds out which one from
    // the parent. The handlers therefore look the cell up at every click and do nothing when there
    // is none.
    explicit DemoCellBar(DemoLiveViewPage* page)
        : m_page(page)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 2, 4, 2);
        m_name = new QLabel(this);
        m_name->setTextFormat(Qt::PlainText);
        m_name->setStyleSheet(QStringLiteral("color: #f0f0f0;"));
        m_talk = new QToolButton(this);
        m_talk->setText(QStringLiteral("Talk"));
        m_talk->setCheckable(true);
        m_talk->setToolTip(QStringLiteral("Two-way talk with this camera"));
        m_zoom = new QToolButton(this);
        m_zoom->setText(QStringLiteral("Zoom"));
        m_zoom->setCheckable(true);
        m_zoom->setToolTip(QStringLiteral("Digital zoom: the wheel zooms in and out, a drag pans"));
        auto* info = new QToolButton(this);
        info->setText(QStringLiteral("Info"));
        info->setToolTip(QStringLiteral("The details of this camera, beside the live view"));
        layout->addWidget(m_name);
        layout->addSpacing(8);
        layout->addWidget(m_talk);
        layout->addWidget(m_zoom);
        layout->addWidget(info);
        // The click has already flipped the checkable button. Refresh() sets it back to what the
        // page knows: if the talk was refused, isTalking() is false and the button comes up again.
        connect(m_talk, &QToolButton::clicked, this, [this]() {
            if (DURID::VideoGrid* grid = cell())
                m_page->toggleTalk(grid);
            Refresh();
        });
        connect(m_zoom, &QToolButton::clicked, this, [this](bool on) {
            if (DURID::VideoGrid* grid = cell()) {
                grid->SetZoomState(on);
                m_page->setStatus(on ? QStringLiteral("Digital zoom on %1: turn the wheel over the picture to zoom "
                                                      "in and back out, drag to pan.")
                                           .arg(m_page->channelName(grid->Index()))
                                     : QStringLiteral("Digital zoom off."));
            }
        });
        connect(info, &QToolButton::clicked, this, [this]() {
            if (DURID::VideoGrid* grid = cell())
                m_page->showDetails(grid);
        });
    }

    // Reads everything from the cell the bar sits on now; without a cell the old texts stay.
    // setChecked() does not emit clicked, so updating the buttons starts neither talk nor zoom.
    void Refresh() override
    {
        DURID::VideoGrid* grid = cell();
        if (!grid)
            return;
        m_name->setText(m_page->channelName(grid->Index()));
        m_talk->setChecked(m_page->isTalking(grid));
        m_zoom->setChecked(grid->GetZoomState());
        // Camera names differ in length, so the bar has to be sized again after the text changes.
        adjustSize();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 150));
    }

private:
    // Asked of the parent each time instead of being stored, so it follows the bar from cell to
    // cell. It is null while the parent is no VideoGrid.
    DURID::VideoGrid* cell() const { return qobject_cast<DURID::VideoGrid*>(parentWidget()); }

    // Lent: the page deletes the bar in its own destructor, so the pointer holds as long as the
    // bar does.
    DemoLiveViewPage* m_page;
    QLabel* m_name;
    QToolButton* m_talk;
    QToolButton* m_zoom;
};

// Builds the widgets and wires them, but asks the site nothing: the first query waits for
// OnUISettled(). Until then the trees are unfilled and the quick selection shows no buttons.
DemoLiveViewPage::DemoLiveViewPage(void* server)
    : PageBase(DemoLiveView)
    , m_server(server)
{
    SetLabelText(QStringLiteral("Live view"));
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("chn_video"));
    SetIcon({{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}});

    // The site's trees, filled once the site has answered.
    auto* side = new QVBoxLayout;
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("liveFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter groups and devices"));
    m_filter->setClearButtonEnabled(true);
    m_tabs = new QTabWidget(this);
    m_tabs->setFixedWidth(280);
    m_groups = DemoSiteTrees::makeGroupTree(this);
    m_devices = DemoSiteTrees::makeDeviceTree(this);
    m_tabs->addTab(m_groups, QStringLiteral("Groups"));
    m_tabs->addTab(m_devices, QStringLiteral("Devices"));
    side->addWidget(m_filter);
    side->addWidget(m_tabs, 1);

    auto* layoutButton = new QToolButton(this);
    layoutButton->setObjectName(QStringLiteral("liveLayouts"));
    layoutButton->setText(QStringLiteral("Layout"));
    layoutButton->setPopupMode(QToolButton::InstantPopup);
    // QToolButton::setMenu() does not take ownership, so the menu gets the button as its parent to
    // be deleted with it.
    auto* layouts = new QMenu(layoutButton);
    // m_panel does not exist yet at this point. The actions for the predefined layouts touch it
    // only when they are triggered.
    buildLayoutMenu(layouts);
    layoutButton->setMenu(layouts);
    auto* prior = new QPushButton(QStringLiteral("Previous page"), this);
    auto* next = new QPushButton(QStringLiteral("Next page"), this);
    auto* full = new QPushButton(QStringLiteral("Full screen"), this);
    full->setToolTip(QStringLiteral("Escape comes back"));
    auto* details = new QPushButton(QStringLiteral("Details"), this);
    details->setObjectName(QStringLiteral("liveDetails"));
    details->setToolTip(QStringLiteral("The selected cell's channel, beside the live view"));
    m_pageLabel = new QLabel(this);
    m_status = plain(QStringLiteral("Drag a channel, a group or a view from the tree onto a cell to play it from "
                                    "there. Point at the top of a cell for talk, zoom and its details; "
                                    "double-click to enlarge; drag a cell onto another to swap them."),
                     this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(layoutButton);
    bar->addWidget(prior);
    bar->addWidget(next);
    bar->addWidget(m_pageLabel);
    bar->addWidget(full);
    bar->addWidget(details);
    bar->addStretch();

    // The panel fills the widget it is made in: give it one of its own,
    // which the helper panel slides in over too.
    m_liveArea = new QWidget(this);
    m_liveArea->setObjectName(QStringLiteral("liveArea"));
    // The callback runs for every cell the panel makes through CreateGrid(). The channel's name is
    // looked up when the talk report arrives, so it is that of the channel the cell holds by then.
    // A result of 0 is success, and command 1 tells a start from an end.
    m_panel = new DemoLivePanel(m_liveArea, [this](DURID::VideoGrid* cell) {
        connect(cell, &DURID::VideoGrid::SignalTalkResult, this, [this, cell](int command, int result) {
            const QString name = channelName(cell->Index());
            if (result == 0)
                setStatus(command == 1 ? QStringLiteral("Talking with %1.").arg(name)
                                       : QStringLiteral("Talk with %1 ended.").arg(name));
            else
                setStatus(QStringLiteral("Talk with %1 failed (%2).").arg(name).arg(result));
        });
    });
    m_panel->SetGridAnimationPix(spinner());
    // The cameras play once the site has answered, not before.
    m_panel->SetPreview(false);
    m_bar = new DemoCellBar(this);
    m_bar->hide();
    m_panel->SetToolBar(m_bar);

    // The quick selection: the chosen group's channels, at most one a cell.
    auto* quickRow = new QHBoxLayout;
    m_quick = new channelsPanel(this, kQuickButtons);
    m_quick->setObjectName(QStringLiteral("liveQuickChannels"));
    // All the buttons are made once; chooseGroup() later decides how many of them show.
    m_quick->setShowChannels(0);
    m_quickPlay = new QPushButton(QStringLiteral("Play checked"), this);
    m_quickPlay->setObjectName(QStringLiteral("livePlayChecked"));
    m_quickPlay->setToolTip(QStringLiteral("Plays the checked channels from the selected cell on"));
    m_quickLabel = plain(QString(), this);
    quickRow->addWidget(m_quick, 0, Qt::AlignTop);
    quickRow->addWidget(m_quickPlay, 0, Qt::AlignTop);
    quickRow->addWidget(m_quickLabel, 1);

    auto* main = new QVBoxLayout;
    main->addLayout(bar);
    main->addWidget(m_liveArea, 1);
    main->addLayout(quickRow);
    main->addWidget(m_status);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side, 0);
    layout->addLayout(main, 1);

    // Both trees are filtered although only one is visible, so the filter still holds after a
    // change of tab.
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_groups->filterItem(text);
        m_devices->filterItem(text);
    });
    // The device tree is built when its tab is first opened, because building it is slow. If the
    // site has not answered by then, loadDevices() returns with the model still null, and
    // takeSite() builds the tree once the devices are there.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (m_tabs->widget(tab) == m_devices && m_devices->isModelNull())
            loadDevices();
    });
    connect(m_groups, &QAbstractItemView::clicked, this, &DemoLiveViewPage::chooseGroup);
    connect(m_quick, &channelsPanel::btnClicked, this, &DemoLiveViewPage::showChecked);
    connect(m_quickPlay, &QPushButton::clicked, this, &DemoLiveViewPage::playChecked);
    connect(prior, &QPushButton::clicked, this, [this]() {
        m_panel->NavigatePrior();
        updatePageLabel();
    });
    connect(next, &QPushButton::clicked, this, [this]() {
        m_panel->NavigateNext();
        updatePageLabel();
    });
    connect(full, &QPushButton::clicked, this, [this]() { m_panel->FullScreen(nullptr); });
    connect(details, &QPushButton::clicked, this, [this]() { showDetails(); });
    // Cells count from 0 in the code and from 1 for the user: an exchange of 0 and 3 reads
    // "Swapped cells 1 and 4."
    connect(m_panel, &DURID::VideoPanel::SignalGridExchanged, this, [this](int from, int to) {
        setStatus(QStringLiteral("Swapped cells %1 and %2.").arg(from + 1).arg(to + 1));
    });
    connect(m_panel, &DURID::VideoPanel::SignalDataDroped, this,
            [this](int index, const QString& data) { playDrop(index, data); });
    connect(m_panel, &DURID::VideoDisplayPanel::signalPlayStatusChanged, this, &DemoLiveViewPage::onPlayStatus);
    // Has to come after the widgets are made: showLayout() goes on through updatePageLabel() and
    // updateQuickLimit() to showChecked(), which use the panel, the page label and the quick
    // selection's buttons and label.
    showLayout(DURID::PreviewGrid9);
    showChecked();
}

DemoLiveViewPage::~DemoLiveViewPage()
{
    // A query still running goes once its run is over.
    if (m_query)
        m_query->release();
    // Gives back the reference that takeSite() added.
    if (m_deviceRecords)
        m_deviceRecords->Release();
    // The bar is ours, not the cell's it may be on.
    m_panel->SetToolBar(nullptr);
    m_bar->Detach();
    // The panel is destroyed only later, with the page's child widgets, so it had to let go of the
    // bar before this.
    delete m_bar;
}

// Walks the ids from 1 to MaxCells and leaves out those without a predefined layout. The id also
// serves as the cell count in the label: 1 gives "1 cell", any other id n gives "n cells". Saved
// layouts follow in the same menu.
void DemoLiveViewPage::buildLayoutMenu(QMenu* menu)
{
    for (unsigned int id = 1; id <= DURID::VideoPanelLayout::MaxCells; ++id) {
        if (!DURID::VideoPanelLayout::GetPredefinedLayout(id))
            continue;
        QAction* action = menu->addAction(QStringLiteral("%1 %2").arg(id).arg(id == 1 ? "cell" : "cells"));
        connect(action, &QAction::triggered, this, [this, id]() { showLayout(id); });
    }
    // A saved layout starts on page 1 like a predefined one, and is given m_cellCount so that the
    // cells filled so far still count towards its pages.
    DemoLayoutEditor::offerSavedLayouts(menu, [this](const DURID::VideoPanelLayout& layout) {
        m_panel->SetGridLayout(layout, 1, m_cellCount);
        updatePageLabel();
    });
}

// Goes from the index to the cell, to its record's channel id, to the entry fillCells() left in
// m_known. The result is empty for an index without a cell and for a channel that was never put in
// one.
QString DemoLiveViewPage::channelName(int index) const
{
    const DURID::VideoGrid* cell = m_panel->GetIndexGrid(index);
    return cell ? m_known.value(cell->GetGridData()->GetChanID()).name : QString();
}

// The first call asks the site. A later one fills the cells from the kept m_siteChannels without
// asking again, provided the page was closed in between. If the answer is still on its way nothing
// needs doing here: m_open is set, so takeSite() will play the cameras.
void DemoLiveViewPage::OnUISettled()
{
    PageBase::OnUISettled();
    m_open = true;
    if (!m_siteAsked) {
        m_siteAsked = true;
        ask(DemoLiveQuery::site(m_server, loginUserId(), kMaxCells), 0);
    } else if (m_siteAnswered && !m_sitePlaying) {
        // Back after the tab was closed: the site's cameras again.
        m_sitePlaying = true;
        fillCells(0, m_siteChannels);
    }
}

// Stops the talk and the pictures but keeps what the site answered, so that reopening needs no new
// query. The flags matter as much as the calls: m_open makes a late answer leave the cells alone,
// m_previewing makes the next fillCells() turn the preview on again, and m_sitePlaying lets
// OnUISettled() fill the cells anew.
void DemoLiveViewPage::OnUnload()
{
    // StopTalk() is given the address of the talk, so cell 0 can pass the call on whichever cell
    // the talk was started from.
    if (!m_talking.empty()) {
        if (DURID::VideoGrid* cell = m_panel->GetIndexGrid(0))
            cell->StopTalk(m_talking);
        m_talking.clear();
    }
    if (m_details && m_details->IsAnchored())
        m_details->Dismiss();
    m_panel->SetPreview(false);
    m_previewing = false;
    m_panel->CloseAllPanel();
    m_open = false;
    m_sitePlaying = false;
    PageBase::OnUnload();
}

// Returns true only when a query was started; the channels appear later, through takeDrop(). The
// message supplies ids and a group and nothing else: addresses and access keys come with the
// query's answer.
bool DemoLiveViewPage::playDrop(int index, const QString& text)
{
    // m_query and m_queryCell have room for one request. A second one would overwrite them, and
    // the first answer would be taken for the wrong query and cell.
    if (m_query) {
        setStatus(QStringLiteral("Still asking the site; drop again in a moment."));
        return false;
    }
    // Outside input, from any program: a message of its own kind, or nothing.
    PreviewDragDropMSg message;
    if (!message.LoadJsonString(text.toStdString()) || !message.IsValid()) {
        setStatus(QStringLiteral("That drop is no channel, group or view."));
        return false;
    }
    DemoDropRequest request;
    request.source = message.GetSoruceType();
    if (request.source != PreviewDragDropMSg::Group && request.source != PreviewDragDropMSg::Channel &&
        request.source != PreviewDragDropMSg::View) {
        setStatus(QStringLiteral("That drop is no channel, group or view."));
        return false;
    }
    request.ids = message.GetIDs();
    request.groupId = message.GetGroupId();
    // Only the cells from the drop on are asked for: a drop on index 5 leaves kMaxCells - 5 of
    // them.
    return ask(DemoLiveQuery::drop(m_server, loginUserId(), request, kMaxCells - index), index);
}

// Takes the query over. If the busy indicator does not start, the query is released here;
// otherwise it belongs to m_query until takeAnswer() or the destructor releases it. Callers must
// not touch it afterwards.
bool DemoLiveViewPage::ask(DemoLiveQuery* query, int cell)
{
    // The indicator wants a member of QObject, hence the cast. It is valid because the object
    // passed along with it really is a DemoLiveQuery.
    DURID::BusyLoading* busy = DURID::BusyLoading::animate(
        this, query, static_cast<int (QObject::*)(void*)>(&DemoLiveQuery::run), nullptr);
    if (!busy) {
        query->release();
        return false;
    }
    m_query = query;
    // Remembers where the answer goes, as the selection may move while the query runs.
    m_queryCell = cell;
    connect(busy, &DURID::BusyLoading::returned, this, &DemoLiveViewPage::takeAnswer);
    return true;
}

void DemoLiveViewPage::takeAnswer(int outcome)
{
    // m_query is cleared before the answer is used: new requests are accepted from here on, and
    // the destructor cannot release the same query again.
    DemoLiveQuery* query = m_query;
    m_query = nullptr;
    if (!query)
        return;
    if (outcome == DemoLiveQuery::NoSession)
        setStatus(QStringLiteral("The site did not answer."));
    else if (outcome == DemoLiveQuery::NoRight)
        setStatus(QStringLiteral("This user may not watch live video."));
    if (query->isDrop())
        takeDrop(query, m_queryCell);
    else
        takeSite(query);
    // The query's lists and channels may go with it, so takeSite() and takeDrop() have to copy, or
    // add a reference to, whatever they keep.
    query->release();
}

// Also runs when the query failed, which is why the lists are checked for null. Even then
// m_siteAnswered is set, since the site is asked only once.
void DemoLiveViewPage::takeSite(DemoLiveQuery* query)
{
    m_groupsOf = query->groupsOf();
    if (IVMSList* groups = query->groups()) {
        for (int i = 0; i < groups->GetCount(); ++i) {
            const IVMSData* group = groups->GetDataByIndex(i);
            m_groupNames.insert(group->GetID(), QString::fromUtf8(group->GetName().GetText()));
        }
    }
    DemoSiteTrees::fillGroupTree(m_groups, query->groups(), query->views());
    // The user may have typed a filter before the answer came; the new rows have not been through
    // it yet.
    m_groups->filterItem(m_filter->text());
    if (IVMSList* devices = query->devices()) {
        // The query releases its lists when it goes, while the device tree may be built much later
        // from these records. The page holds its own reference until its destructor.
        devices->AddRef();
        m_deviceRecords = devices;
        for (int i = 0; i < devices->GetCount(); ++i) {
            const IVMSData* device = devices->GetDataByIndex(i);
            m_deviceNames.insert(device->GetID(), QString::fromUtf8(device->GetName().GetText()));
        }
        // With the tab already open no currentChanged signal will come, so the tree is built now.
        if (m_tabs->currentWidget() == m_devices)
            loadDevices();
    }
    m_siteChannels = query->channels();
    m_siteAnswered = true;
    // If the page was closed meanwhile the channels are only kept. m_sitePlaying then stays false,
    // and that is what makes OnUISettled() play them on return.
    if (m_open) {
        m_sitePlaying = true;
        fillCells(0, m_siteChannels);
    }
    // The quick selection offers the first group to begin with.
    if (QAbstractItemModel* model = m_groups->model()) {
        if (model->rowCount() > 0)
            chooseGroup(model->index(0, 0));
    }
}

void DemoLiveViewPage::takeDrop(DemoLiveQuery* query, int cell)
{
    if (query->outcome() == DemoLiveQuery::NothingFound) {
        setStatus(QStringLiteral("Nothing there that this user may watch."));
        return;
    }
    // Failures other than NothingFound have had their message from takeAnswer(). An answer for a
    // page closed meanwhile is dropped without a word.
    if (query->outcome() != DemoLiveQuery::Answered || !m_open)
        return;
    const QVector<DemoLiveChannel>& channels = query->channels();
    fillCells(cell, channels);
    QString text = channels.size() == 1
                       ? QStringLiteral("%1 plays in cell %2.").arg(channels.first().name).arg(cell + 1)
                       : QStringLiteral("%1 channels play from cell %2 on.").arg(channels.size()).arg(cell + 1);
    const int perPage = m_panel->GetGridLayout().GetGridCount();
    // The page, counted from 1, of the last channel's cell. With 9 cells a page, 4 channels
    // dropped on index 7 end at index 10, and 10 / 9 + 1 gives page 2.
    const int lastPage = (cell + channels.size() - 1) / perPage + 1;
    if (lastPage > m_panel->GetCurrentPage())
        text += QStringLiteral(" The next pages show the rest, up to page %1.").arg(lastPage);
    if (query->skipped() > 0)
        text += QStringLiteral(" %1 named nothing this user may watch.").arg(query->skipped());
    setStatus(text);
}

// Puts the channels into consecutive cells, counted over all pages, starting at first. What those
// cells held before is replaced; the others are left alone. Channels that would go past kMaxCells
// are left out.
void DemoLiveViewPage::fillCells(int first, const QVector<DemoLiveChannel>& channels)
{
    const int last = qMin(first + channels.size(), kMaxCells);
    // The cell count only grows, and the panel is told before the cells are requested below. With
    // 9 cells so far, 4 channels from index 7 make last 11, so m_cellCount becomes 11. The current
    // page is passed along so that the view does not jump.
    if (last > m_cellCount) {
        m_cellCount = last;
        const DURID::VideoPanelLayout layout = m_panel->GetGridLayout();
        m_panel->SetGridLayout(layout, m_panel->GetCurrentPage(), m_cellCount);
    }
    for (int i = first; i < last; ++i) {
        // Without a cell the filling ends; the channels after this one are not placed.
        DURID::VideoGrid* cell = m_panel->AllocIndexVideoGrid(i);
        if (!cell)
            break;
        const DemoLiveChannel& channel = channels.at(i - first);
        IVMSDataPanelGrid* record = IVMSDataPanelGrid::CreateObject();
        record->SetStreamURL(channel.url.c_str());
        record->SetStream(IVMSDataPanelGrid::StreamAuto);
        record->SetAccessKey(channel.key.c_str());
        record->SetChanID(channel.id);
        record->SetDevID(channel.device);
        record->m_nChannel = channel.number;
        // A channel that came without a group gets the first group known to hold it. If none does,
        // the lookup yields an empty vector and value(0) of that is 0, meaning no group.
        record->m_nGroupID = channel.group ? channel.group : m_groupsOf.value(channel.id).value(0);
        cell->SetGridData(record);
        // Gives back the reference from CreateObject(); from here on the page reaches the record
        // only through the cell.
        record->Release();
        // The loading picture stays until onPlayStatus() hears something other than "stopped" for
        // this channel.
        cell->SetLoading(true);
        DemoLiveChannel known = channel;
        // m_known serves names and details, which do not need the access key, so the copy goes in
        // without it.
        known.key.clear();
        m_known.insert(channel.id, known);
    }
    // The first fill after opening turns the preview on and navigates to the page already shown.
    // Later fills find the preview running and refresh single cells.
    if (!m_previewing) {
        m_previewing = true;
        m_panel->SetPreview(true);
        m_panel->NavigatePage(m_panel->GetCurrentPage(), true);
    } else {
        // Only the cells that changed: refreshing the whole page would also
        // try the failing cameras again.
        const QList<DURID::VideoPanelGrid*>& shown = m_panel->GetCurrentView();
        for (int i = first; i < last; ++i) {
            DURID::VideoPanelGrid* cell = m_panel->GetIndexGrid(i);
            // Cells on other pages are not refreshed here, only those in the current view.
            if (cell && shown.contains(cell))
                cell->OnRefresh(true);
        }
    }
    updatePageLabel();
}

// Does nothing before the site has answered, which leaves the tree's model null for a later try.
void DemoLiveViewPage::loadDevices()
{
    if (!m_deviceRecords)
        return;
    // Building asks the session for every device's channels on this thread.
    DURID::BusyLoading* busy = DURID::BusyLoading::animate(m_tabs);
    // create() keeps the GUI thread busy, so no paint event would be handled until it is over. The
    // indicator has to be painted by hand first.
    if (busy)
        busy->repaint();
    m_devices->create(m_deviceRecords);
    m_devices->filterItem(m_filter->text());
    if (busy)
        busy->stop();
}

// An id without a predefined layout leaves the current one in place. Otherwise the view goes back
// to page 1 while the number of cells stays.
void DemoLiveViewPage::showLayout(unsigned int id)
{
    if (const DURID::VideoPanelLayout* layout = DURID::VideoPanelLayout::GetPredefinedLayout(id))
        m_panel->SetGridLayout(*layout, 1, m_cellCount);
    updatePageLabel();
}

// Follows changes of the layout, the page or the cells. It ends in updateQuickLimit() because the
// number of cells on the page, and with it the quick selection's limit, may have changed too.
void DemoLiveViewPage::updatePageLabel()
{
    int shown = 0;
    for (DURID::VideoPanelGrid* grid : m_panel->GetAllViews()) {
        auto* cell = qobject_cast<DURID::VideoGrid*>(grid);
        // Adds 1 for a cell with a valid record and 0 otherwise, over the cells of all pages and
        // not just the one shown.
        shown += cell && cell->GetGridData()->IsValid();
    }
    m_pageLabel->setText(QStringLiteral("Page %1 of %2 (%3 cameras)")
                             .arg(m_panel->GetCurrentPage())
                             .arg(m_panel->GetPageCount())
                             .arg(shown));
    updateQuickLimit();
}

// The report names a channel, and several cells may show it, so every cell with that id is
// visited. The method clears their loading pictures, works out whether the channel still plays
// anywhere, marks the trees and tells the user about failures.
void DemoLiveViewPage::onPlayStatus(unsigned int group, unsigned int channel, int status)
{
    // Starts from the report and can only turn true in the loop. If a channel is in two cells and
    // one of them stops, the other, still playing without error or video loss, keeps it marked as
    // playing.
    bool playing = status == DURID::PlayStatusPlaying;
    for (DURID::VideoPanelGrid* grid : m_panel->GetAllViews()) {
        auto* cell = qobject_cast<DURID::VideoGrid*>(grid);
        if (!cell || cell->GetGridData()->GetChanID() != channel)
            continue;
        // A camera that fails stops its loading picture: the overlay says why.
        if (status != DURID::PlayStatusStopped) {
            cell->SetLoading(false);
            cell->RefreshGrid();
        }
        // The report is one cell's: another may show the channel still.
        playing = playing || (cell->IsPlaying() && !cell->IsVideoLost() && cell->GetErr() == 0);
    }
    markInTrees(group, channel, playing);

    const QString name = m_known.value(channel).name;
    // Only failures reach the status line; a camera that plays or stops leaves the last message
    // standing.
    switch (status) {
    case DURID::PlayStatusLoginFailed:
        setStatus(QStringLiteral("%1: the camera refused the login.").arg(name));
        break;
    case DURID::PlayStatusOffline:
        setStatus(QStringLiteral("%1: the camera does not answer.").arg(name));
        break;
    case DURID::PlayStatusVideoLost:
        setStatus(QStringLiteral("%1: no picture for 10 seconds.").arg(name));
        break;
    case DURID::PlayStatusFailed:
        setStatus(QStringLiteral("%1: the camera could not be played.").arg(name));
        break;
    default:
        break;
    }
    // The text is built from the selected cell, whichever cell the report was about, so it can be
    // renewed on every report.
    if (m_details && m_details->IsAnchored())
        m_detailsText->setText(detailsText());
}

void DemoLiveViewPage::markInTrees(unsigned int group, unsigned int channel, bool playing)
{
    // Every group holding the channel shows it, not only the one it came from.
    const QVector<unsigned int> groups = m_groupsOf.value(channel);
    for (unsigned int holder : groups)
        m_groups->setItemPlayStatus(holder, channel, playing ? 1 : 0);
    // The report's own group may be missing from m_groupsOf and is then marked as well. Group 0
    // means none.
    if (group && !groups.contains(group))
        m_groups->setItemPlayStatus(group, channel, playing ? 1 : 0);
}

// Fills the quick selection from a group. A click on a channel or an alarm input counts for the
// group above it; a click on any other kind of row leaves the selection as it was.
void DemoLiveViewPage::chooseGroup(const QModelIndex& index)
{
    QModelIndex groupIndex = index;
    const int kind = m_groups->getItemType(index);
    if (kind == GroupTreeView::KindVideo || kind == GroupTreeView::KindAlarmIn)
        groupIndex = index.parent();
    else if (kind != GroupTreeView::KindGroup)
        return;
    // The tree's own record of the group, lent.
    const IVMSData* record = m_groups->GetItemBindingData(groupIndex);
    // The type is checked before the static_cast below, which does no check of its own.
    if (!record || record->GetType() != VMS_TYPE_GROUP)
        return;
    const auto* group = static_cast<const IVMSDataGRP*>(record);
    m_quickGroup = group->GetID();
    m_quickChannels.clear();
    // A group of 100 video channels offers its first 64. The cast is needed because qMin() wants
    // both arguments of one type.
    const int count = qMin(group->GetItemCount(VMS_TYPE_GROUP_VIDEO), int(kQuickButtons));
    for (int i = 0; i < count; ++i) {
        const IVMSDataGRPItem* member = group->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, i);
        // Address and key stay empty: these entries only supply names and ids. playChecked() sends
        // the ids through a query, which brings the rest.
        DemoLiveChannel channel;
        channel.id = member->GetID();
        channel.device = member->GetDevID();
        channel.group = m_quickGroup;
        channel.name = QString::fromUtf8(member->GetName().GetText());
        m_quickChannels.append(channel);
    }
    // Checks belong to button positions, not channels, so those of the previous group must go
    // before the buttons stand for new ones.
    m_quick->setAllBtnsCheck(false);
    m_quick->setShowChannels(unsigned(count));
    if (kind == GroupTreeView::KindVideo) {
        const IVMSData* clicked = m_groups->GetItemBindingData(index);
        for (int i = 0; clicked && i < m_quickChannels.size(); ++i) {
            // A channel clicked in the tree is checked to begin with. One beyond the last button
            // is not in m_quickChannels, so nothing gets checked for it.
            if (m_quickChannels.at(i).id == clicked->GetID())
                m_quick->setBtnCheck(i, true);
        }
    }
    m_quickGroupName = QString::fromUtf8(group->GetName().GetText());
    // Comes after the name, the channels and the checks are set, as the label is put together from
    // all three.
    showChecked();
}

void DemoLiveViewPage::updateQuickLimit()
{
    // At most as many channels as the page shows cells.
    m_quick->setMaxBtnCheckNum(m_panel->GetGridPageLayout().GetGridCount());
    // The label states the limit, so it is written again whenever the limit is set.
    showChecked();
}

// Button i stands for m_quickChannels[i], which is how the checks turn into names. Two of nine
// checked in a group named Hall read "Hall: 2 of at most 9 checked." followed by the two names.
// The play button is enabled only while something is checked.
void DemoLiveViewPage::showChecked()
{
    if (m_quickChannels.isEmpty()) {
        m_quickLabel->setText(QStringLiteral("Click a group in the tree to pick its channels here."));
        m_quickPlay->setEnabled(false);
        return;
    }
    QStringList names;
    for (int i = 0; i < m_quickChannels.size(); ++i) {
        if (m_quick->getBtnCheck(i))
            names << m_quickChannels.at(i).name;
    }
    m_quickLabel->setText(QStringLiteral("%1: %2 of at most %3 checked. %4")
                              .arg(m_quickGroupName)
                              .arg(names.size())
                              .arg(m_panel->GetGridPageLayout().GetGridCount())
                              .arg(names.join(QStringLiteral(", "))));
    m_quickPlay->setEnabled(!names.isEmpty());
}

// Takes the same way as a drop of channels, so the session is asked again for what may be watched
// and the answer arrives in takeDrop().
void DemoLiveViewPage::playChecked()
{
    if (m_query) {
        setStatus(QStringLiteral("Still asking the site; try again in a moment."));
        return;
    }
    DemoDropRequest request;
    request.source = PreviewDragDropMSg::Channel;
    request.groupId = m_quickGroup;
    for (int i = 0; i < m_quickChannels.size(); ++i) {
        if (m_quick->getBtnCheck(i))
            request.ids.push_back(m_quickChannels.at(i).id);
    }
    if (request.ids.empty())
        return;
    // From the selected cell on, else from the page's first.
    const DURID::VideoPanelGrid* selected = m_panel->GetCurrentGrid();
    // Indexes run over all pages. With 9 cells a page, page 2 and nothing selected, the first is 9
    // * (2 - 1) = 9, the tenth cell.
    const int first = selected ? selected->Index()
                               : m_panel->GetGridLayout().GetGridCount() * (m_panel->GetCurrentPage() - 1);
    ask(DemoLiveQuery::drop(m_server, loginUserId(), request, kMaxCells - first), first);
}

// Given a cell, selects it first, because detailsText() describes the selected cell; given null,
// it keeps the selection. The helper panel is made on first use, brought back if it was closed,
// and otherwise just gets a new text.
void DemoLiveViewPage::showDetails(DURID::VideoGrid* cell)
{
    if (cell)
        m_panel->OnSelectGrid(cell->Index());
    if (!m_details) {
        auto* client = new QWidget;
        client->resize(300, 100);
        auto* layout = new QVBoxLayout(client);
        m_detailsText = plain(QString(), client);
        m_detailsText->setObjectName(QStringLiteral("liveDetailsText"));
        layout->addWidget(m_detailsText);
        layout->addStretch();
        m_details = DURID::HelperWidget::RaiseHelper(m_liveArea, client, true, Qt::WindowCloseButtonHint);
        if (!m_details) {
            // Without a helper the client is still this method's to delete, and m_detailsText goes
            // with it. m_details stays null, so the next call builds both again.
            delete client;
            return;
        }
        m_details->SetTitle(QStringLiteral("Channel details"));
        // Closing only slides it out; Details or Info bring it back.
        m_details->SetCloseHide();
    } else if (!m_details->IsAnchored()) {
        m_details->Ajust2Fit(true);
    }
    m_detailsText->setText(detailsText());
}

// Puts the text together from the cell's live state and record, and from the names kept by
// takeSite() and fillCells(). Without a selected cell or a valid record it returns a hint instead.
QString DemoLiveViewPage::detailsText() const
{
    auto* cell = qobject_cast<DURID::VideoGrid*>(m_panel->GetCurrentGrid());
    const IVMSDataPanelGrid* record = cell ? cell->GetGridData() : nullptr;
    if (!record || !record->IsValid())
        return QStringLiteral("Select a cell that shows a camera.");
    const DemoLiveChannel channel = m_known.value(record->GetChanID());
    QStringList groups;
    for (unsigned int group : m_groupsOf.value(record->GetChanID()))
        groups << m_groupNames.value(group);
    QString state;
    // The order decides: an error outranks everything, and lost video has to be tested before
    // plain playing, since such a cell still counts as playing. A cell that has an address but
    // does not play yet is "starting".
    if (cell->GetErr() != 0)
        state = QStringLiteral("failed: %1").arg(QString::fromUtf8(cell->GetErrMsg().GetText()));
    else if (cell->IsPlaying() && cell->IsVideoLost())
        state = QStringLiteral("no picture for 10 seconds");
    else if (cell->IsPlaying())
        state = QStringLiteral("playing");
    else if (!cell->GetUrl().empty())
        state = QStringLiteral("starting");
    else
        state = QStringLiteral("stopped");
    const QString stream = record->m_nCurStream == IVMSDataPanelGrid::StreamSub ? QStringLiteral("sub stream")
                                                                                 : QStringLiteral("main stream");
    QStringList lines;
    // Cell and channel numbers count from 0 in the records and from 1 on screen: index 4 with
    // channel 0 reads "Cell 5" and "channel 1". The address goes through AddressMask before it is
    // shown, and the access key is not listed.
    lines << QStringLiteral("Cell %1: %2").arg(cell->Index() + 1).arg(channel.name)
          << QStringLiteral("Device: %1, channel %2")
                 .arg(m_deviceNames.value(record->GetDevID(), QStringLiteral("(unknown)")))
                 .arg(record->m_nChannel + 1)
          << QStringLiteral("Channel id: %1").arg(record->GetChanID())
          << QStringLiteral("Groups: %1").arg(groups.isEmpty() ? QStringLiteral("none") : groups.join(QStringLiteral(", ")))
          << QStringLiteral("Stream: %1%2")
                 .arg(stream, record->GetStream() == IVMSDataPanelGrid::StreamAuto ? QStringLiteral(", chosen by "
                                                                                                    "the layout")
                                                                                   : QString())
          << QStringLiteral("State: %1").arg(state)
          << QStringLiteral("Address: %1").arg(DURID::AddressMask::Apply(QString::fromStdString(record->StreamURL().str())));
    return lines.join(QLatin1Char('\n'));
}

void DemoLiveViewPage::toggleTalk(DURID::VideoGrid* cell)
{
    // One talk at a time: a press while one runs ends it.
    if (!m_talking.empty()) {
        // The address of the running talk is passed, not that of the pressed cell, which may be
        // another one. Pressing Talk on a second camera therefore only ends the first talk; it
        // takes another press to start the new one.
        cell->StopTalk(m_talking);
        m_talking.clear();
        return;
    }
    const std::string address = cell->GetGridData()->StreamURL().str();
    const QString name = channelName(cell->Index());
    // Accepted means only that the talk is being started; success or failure is reported later
    // through SignalTalkResult. m_talking is set in this case alone, so after a refusal the bar's
    // Refresh() releases the button.
    switch (cell->StartTalk(address)) {
    case DURID::VideoGrid::TalkAccepted:
        m_talking = address;
        setStatus(QStringLiteral("Starting talk with %1...").arg(name));
        break;
    case DURID::VideoGrid::TalkBusy:
        setStatus(QStringLiteral("Talk is busy; try again in a moment."));
        break;
    default:
        setStatus(QStringLiteral("%1 cannot talk.").arg(name));
        break;
    }
}

// Compares addresses, so two cells showing the same address both count as talking. The test for an
// empty m_talking keeps a cell without an address from matching when no talk is on.
bool DemoLiveViewPage::isTalking(const DURID::VideoGrid* cell) const
{
    return !m_talking.empty() && cell && cell->GetGridData()->StreamURL().str() == m_talking;
}

void DemoLiveViewPage::setStatus(const QString& text)
{
    m_status->setText(text);
}
