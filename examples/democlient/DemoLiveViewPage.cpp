#include "DemoLiveViewPage.h"

#include "DemoLayoutEditor.h"
#include "DemoPages.h"

#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSDataPanelGrid.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/VaREvover.h"
#include "video/GridToolBar.h"
#include "video/VideoDisplayPanel2.h"
#include "video/VideoGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QVector<DemoLiveViewPage::Camera> siteCameras(void* server)
{
    QVector<DemoLiveViewPage::Camera> cameras;
    if (!server)
        return cameras;
    IVMSList* devices = IVMSList::CreateObject();
    if (ZyCGetVMSObjectList(server, VMS_TYPE_DEVICE, devices) == 0) {
        for (int i = 0; i < devices->GetCount(); ++i) {
            const unsigned int device = devices->GetDataByIndex(i)->GetID();
            IVMSList* channels = IVMSList::CreateObject();
            if (ZyCGetVideoChnList(server, device, channels) == 0) {
                for (int c = 0; c < channels->GetCount(); ++c) {
                    auto* channel = static_cast<IVMSDataCHN*>(channels->GetDataByIndex(c));
                    DemoLiveViewPage::Camera camera;
                    camera.name = QString::fromUtf8(channel->GetName().GetText());
                    camera.url = channel->GetStreamURL().str();
                    camera.key = channel->GetAccessKey();
                    camera.id = channel->GetID();
                    camera.device = device;
                    camera.number = channel->GetChannel();
                    cameras << camera;
                }
            }
            channels->Release();
        }
    }
    devices->Release();
    return cameras;
}

// The turning picture over a cell that is starting.
QPixmap spinner()
{
    QPixmap picture(40, 40);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 170, 30), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRect(4, 4, 32, 32), 0, 270 * 16);
    return picture;
}

// The live-view panel with the demo's cell colours.
class DemoLivePanel : public DURID::VideoDisplayPanel2
{
public:
    explicit DemoLivePanel(QWidget* parent) : VideoDisplayPanel2(parent) {}

    DURID::VideoPanelGrid* CreateGrid() override
    {
        auto* cell = new DURID::VideoGrid(this);
        cell->SetPanelBackGround(QColor(24, 28, 36));
        cell->SetSplitterColor(QColor(64, 68, 78));
        cell->SetFocusColor(QColor(255, 170, 30));
        return cell;
    }
};

} // namespace

// The bar that slides in at the top of the cell under the pointer: the
// camera's name, two-way talk and digital zoom for that cell.
class DemoCellBar : public DURID::GridToolBar
{
public:
    explicit DemoCellBar(DemoLiveViewPage* page)
        : m_page(page)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 2, 4, 2);
        m_name = new QLabel(this);
        m_name->setStyleSheet(QStringLiteral("color: #f0f0f0;"));
        m_talk = new QToolButton(this);
        m_talk->setText(QStringLiteral("Talk"));
        m_talk->setCheckable(true);
        m_talk->setToolTip(QStringLiteral("Two-way talk with this camera"));
        m_zoom = new QToolButton(this);
        m_zoom->setText(QStringLiteral("Zoom"));
        m_zoom->setCheckable(true);
        m_zoom->setToolTip(QStringLiteral("Digital zoom: the wheel zooms in and out, a drag pans"));
        layout->addWidget(m_name);
        layout->addSpacing(8);
        layout->addWidget(m_talk);
        layout->addWidget(m_zoom);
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
    }

    void Refresh() override
    {
        DURID::VideoGrid* grid = cell();
        if (!grid)
            return;
        m_name->setText(m_page->channelName(grid->Index()));
        m_talk->setChecked(m_page->isTalking(grid));
        m_zoom->setChecked(grid->GetZoomState());
        adjustSize();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 150));
    }

private:
    DURID::VideoGrid* cell() const { return qobject_cast<DURID::VideoGrid*>(parentWidget()); }

    DemoLiveViewPage* m_page;
    QLabel* m_name;
    QToolButton* m_talk;
    QToolButton* m_zoom;
};

DemoLiveViewPage::DemoLiveViewPage(void* server)
    : PageBase(DemoLiveView)
    , m_cameras(siteCameras(server))
{
    SetLabelText(QStringLiteral("Live view"));
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("chn_video"));
    SetIcon({{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}});

    auto* layoutButton = new QToolButton(this);
    layoutButton->setObjectName(QStringLiteral("liveLayouts"));
    layoutButton->setText(QStringLiteral("Layout"));
    layoutButton->setPopupMode(QToolButton::InstantPopup);
    auto* layouts = new QMenu(layoutButton);
    buildLayoutMenu(layouts);
    layoutButton->setMenu(layouts);
    auto* prior = new QPushButton(QStringLiteral("Previous page"), this);
    auto* next = new QPushButton(QStringLiteral("Next page"), this);
    auto* full = new QPushButton(QStringLiteral("Full screen"), this);
    full->setToolTip(QStringLiteral("Escape comes back"));
    m_pageLabel = new QLabel(this);
    m_status = new QLabel(QStringLiteral("Point at the top of a cell for talk and digital zoom. Double-click a cell to "
                                         "enlarge it; drag a cell onto another to swap them."),
                          this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(layoutButton);
    bar->addWidget(prior);
    bar->addWidget(next);
    bar->addWidget(m_pageLabel);
    bar->addWidget(full);
    bar->addStretch();
    // The panel fills the widget it is made in: give it one of its own.
    auto* area = new QWidget(this);
    m_panel = new DemoLivePanel(area);
    m_panel->SetGridAnimationPix(spinner());
    // The cameras play once the page shows (OnUISettled), not before.
    m_panel->SetPreview(false);
    m_bar = new DemoCellBar(this);
    m_bar->hide();
    m_panel->SetToolBar(m_bar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(area, 1);
    layout->addWidget(m_status);

    connect(prior, &QPushButton::clicked, this, [this]() {
        m_panel->NavigatePrior();
        updatePageLabel();
    });
    connect(next, &QPushButton::clicked, this, [this]() {
        m_panel->NavigateNext();
        updatePageLabel();
    });
    connect(full, &QPushButton::clicked, this, [this]() { m_panel->FullScreen(nullptr); });
    connect(m_panel, &DURID::VideoPanel::SignalGridExchanged, this, [this](int from, int to) {
        setStatus(QStringLiteral("Swapped cells %1 and %2.").arg(from + 1).arg(to + 1));
    });
    connect(m_panel, &DURID::VideoPanel::SignalDataDroped, this, [this](int index, const QString& data) {
        setStatus(QStringLiteral("Dropped on cell %1: %2").arg(index + 1).arg(data.left(120)));
    });
    connect(m_panel, &DURID::VideoDisplayPanel::signalPlayStatusChanged, this,
            [this](uint, uint channel, int status) { showPlayStatus(channel, status); });
    showLayout(DURID::PreviewGrid9);
}

DemoLiveViewPage::~DemoLiveViewPage()
{
    // The bar is ours, not the cell's it may be on.
    m_panel->SetToolBar(nullptr);
    m_bar->Detach();
    delete m_bar;
}

void DemoLiveViewPage::buildLayoutMenu(QMenu* menu)
{
    for (unsigned int id = 1; id <= DURID::VideoPanelLayout::MaxCells; ++id) {
        if (!DURID::VideoPanelLayout::GetPredefinedLayout(id))
            continue;
        QAction* action = menu->addAction(QStringLiteral("%1 %2").arg(id).arg(id == 1 ? "cell" : "cells"));
        connect(action, &QAction::triggered, this, [this, id]() { showLayout(id); });
    }
    DemoLayoutEditor::offerSavedLayouts(menu, [this](const DURID::VideoPanelLayout& layout) {
        m_panel->SetGridLayout(layout, 1, m_cameras.size());
        updatePageLabel();
    });
}

QString DemoLiveViewPage::channelName(int index) const
{
    const DURID::VideoGrid* cell = m_panel->GetIndexGrid(index);
    const unsigned int id = cell ? cell->GetGridData()->GetChanID() : 0;
    for (const Camera& camera : m_cameras) {
        if (camera.id == id)
            return camera.name;
    }
    return QString();
}

void DemoLiveViewPage::OnUISettled()
{
    PageBase::OnUISettled();
    if (m_started)
        return;
    m_started = true;
    // One cell per camera, each with its camera's record; the panel plays
    // the cells of the page it shows.
    for (int i = 0; i < m_cameras.size(); ++i) {
        DURID::VideoGrid* cell = m_panel->AllocIndexVideoGrid(i);
        if (!cell)
            break;
        const Camera& camera = m_cameras.at(i);
        IVMSDataPanelGrid* record = IVMSDataPanelGrid::CreateObject();
        record->SetStreamURL(camera.url.c_str());
        record->SetStream(IVMSDataPanelGrid::StreamAuto);
        record->SetAccessKey(camera.key.c_str());
        record->SetChanID(camera.id);
        record->SetDevID(camera.device);
        record->m_nChannel = camera.number;
        cell->SetGridData(record);
        record->Release();
        cell->SetLoading(true);
        connect(cell, &DURID::VideoGrid::SignalTalkResult, this, [this, cell](int command, int result) {
            const QString name = channelName(cell->Index());
            if (result == 0)
                setStatus(command == 1 ? QStringLiteral("Talking with %1.").arg(name)
                                       : QStringLiteral("Talk with %1 ended.").arg(name));
            else
                setStatus(QStringLiteral("Talk with %1 failed (%2).").arg(name).arg(result));
        });
    }
    m_panel->SetPreview(true);
    m_panel->NavigatePage(m_panel->GetCurrentPage(), true);
}

void DemoLiveViewPage::OnUnload()
{
    if (!m_talking.empty()) {
        if (DURID::VideoGrid* cell = m_panel->GetIndexGrid(0))
            cell->StopTalk(m_talking);
        m_talking.clear();
    }
    m_panel->SetPreview(false);
    m_panel->CloseAllPanel();
    m_started = false;
    PageBase::OnUnload();
}

void DemoLiveViewPage::showLayout(unsigned int id)
{
    if (const DURID::VideoPanelLayout* layout = DURID::VideoPanelLayout::GetPredefinedLayout(id))
        m_panel->SetGridLayout(*layout, 1, m_cameras.size());
    updatePageLabel();
}

void DemoLiveViewPage::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral("Page %1 of %2 (%3 cameras)")
                             .arg(m_panel->GetCurrentPage())
                             .arg(m_panel->GetPageCount())
                             .arg(m_cameras.size()));
}

void DemoLiveViewPage::showPlayStatus(unsigned int channel, int status)
{
    QString name;
    for (const Camera& camera : m_cameras) {
        if (camera.id == channel)
            name = camera.name;
    }
    // A camera that fails stops its loading picture: the overlay says why.
    for (DURID::VideoPanelGrid* grid : m_panel->GetAllViews()) {
        auto* cell = qobject_cast<DURID::VideoGrid*>(grid);
        if (cell && cell->GetGridData()->GetChanID() == channel && status != DURID::PlayStatusStopped) {
            cell->SetLoading(false);
            cell->RefreshGrid();
        }
    }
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
}

void DemoLiveViewPage::toggleTalk(DURID::VideoGrid* cell)
{
    // One talk at a time: a press while one runs ends it.
    if (!m_talking.empty()) {
        cell->StopTalk(m_talking);
        m_talking.clear();
        return;
    }
    const std::string address = cell->GetGridData()->StreamURL().str();
    const QString name = channelName(cell->Index());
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

bool DemoLiveViewPage::isTalking(const DURID::VideoGrid* cell) const
{
    return !m_talking.empty() && cell && cell->GetGridData()->StreamURL().str() == m_talking;
}

void DemoLiveViewPage::setStatus(const QString& text)
{
    m_status->setText(text);
}
