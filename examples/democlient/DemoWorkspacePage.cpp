/*
 * Builds a page whose side bar switches between sections, and fills its camera and device lists
 * from the site. The constructor makes the sections and the bar; the first OnUISettled then calls
 * refresh, which has the busy indicator run querySite on its worker. querySite leaves its lists in
 * the m_fetched members under m_fetchedLock, and takeResult copies them out and fills the widgets
 * when the query succeeded. showDetails finds a camera by its list row, so m_cameraEntries and the
 * camera list must keep the same order.
 */
#include "DemoWorkspacePage.h"
#include "DemoHeading.h"

#include "DemoPages.h"

#include "foundation/VADEvuzore.h"
#include "foundation/widgets/MenuButton.h"
#include "framework/CombineToolBox.h"
#include "framework/CommonInfoTile.h"
#include "framework/ToolBox.h"
#include "framework/ToolBoxHeader2.h"
#include "framework/ToolBoxNavigator2.h"
#include "framework/ToolBoxWidget.h"
#include "framework/notices/BusyLoading.h"
#include "framework/notices/HelperContainer.h"
#include "framework/notices/HelperWidget.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSDataDEV.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/VaREvover.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMutexLocker>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Nothing is put between folder and file, so the folder has to end with a separator.
QString icon(const char* file)
{
    return VADEvuzore::GetStyleFolder() + QLatin1String(file);
}


// Names come from the site: never markup.
QLabel* plain(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

DemoWorkspacePage::DemoWorkspacePage(void* server)
    : CombineWidget(DemoWorkspace)
    , m_server(server)
{
    SetLabelText(QStringLiteral("Workspace"));
    const QIcon pageIcon = VADEvuzore::getCommonIcon(QStringLiteral("device"));
    SetIcon({{EmButtonNormal, pageIcon}, {EmButtonCurrent, pageIcon}, {EmButtonBindScreen, pageIcon}});

    CombineToolBox* bar = GetNavigationBox();
    DURID::ToolBox* box = bar->GetToolBox();

    DURID::ToolBoxWidget* site = bar->AddItem(icon("image/preview/view_normal.png"), QStringLiteral("Site"));
    site->addItem(makeCameras(), QStringLiteral("Cameras"));
    site->addItem(makeDevices(), QStringLiteral("Devices"));
    DURID::ToolBoxWidget* settings = bar->AddItem(icon("image/common/warn.png"), QStringLiteral("Settings"));
    settings->addItem(makeSettings(), QStringLiteral("Preferences"));
    DURID::ToolBoxWidget* about = bar->AddItem(icon("image/common/info.png"), QStringLiteral("About"));
    QLabel* aboutText = plain(QStringLiteral("The side bar folds into a column of tiles with the toggle above it; "
                                             "hover a tile for its entries. Cameras opens a helper panel beside "
                                             "the list."),
                              this);
    aboutText->hide();
    // About has no entries of its own, so its text is bound to the tab's header instead.
    about->GetHeader()->BindClient(aboutText);
    // Entries added after an alignment keep the centred default: align them all.
    box->SetTabAlign(Qt::AlignLeft);
    // Runs after every AddItem and addItem above, because it copies the entries that exist at this
    // moment; one added later would get no button on its tile.
    fillTiles();
    bar->SetCurrentTab(0, 0);
}

void DemoWorkspacePage::fillTiles()
{
    CombineToolBox* bar = GetNavigationBox();
    DURID::ToolBox* box = bar->GetToolBox();
    // The loop ends on the null that GetTab gives past the last tab.
    for (int tab = 0; box->GetTab(tab); ++tab) {
        DURID::CommonInfoTile* tile = bar->GetIconBtn(tab);
        const QList<QWidget*> items = box->GetTab(tab)->GetNavigatorBars();
        for (int sub = 0; sub < items.size(); ++sub) {
            auto* entry = qobject_cast<DURID::ToolBoxNavigator2*>(items.at(sub));
            // A bar of another type still gets a button, with empty text, so that sub keeps
            // matching the entry's position.
            DURID::MenuButton* button = tile->addmainitem(entry ? entry->GetText() : QString());
            // Devices, the second entry under Site, gets tab 0 and sub 1, the same pair
            // SetCurrentTab takes.
            button->SetTabIndex(tab);
            button->SetSubIndex(sub);
            connect(button, &DURID::MenuButton::clicked, bar, &CombineToolBox::SetCurrentTab);
        }
    }
}

QWidget* DemoWorkspacePage::makeCameras()
{
    // Sections wait hidden on the page until the side bar shows them.
    m_cameraSection = new QWidget(this);
    m_cameraSection->hide();
    auto* layout = new QVBoxLayout(m_cameraSection);
    layout->addWidget(demoHeading(QStringLiteral("Cameras of the site"), m_cameraSection, DemoHeadingLevel::Section));
    m_cameras = new QListWidget(m_cameraSection);
    layout->addWidget(m_cameras, 1);
    auto* buttons = new QHBoxLayout;
    m_refresh = new QPushButton(QStringLiteral("Refresh from site"), m_cameraSection);
    m_refresh->setObjectName(QStringLiteral("refreshFromSite"));
    auto* details = new QPushButton(QStringLiteral("Details"), m_cameraSection);
    details->setObjectName(QStringLiteral("cameraDetails"));
    buttons->addWidget(m_refresh);
    buttons->addWidget(details);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_status = plain(QString(), m_cameraSection);
    layout->addWidget(m_status);
    connect(m_refresh, &QPushButton::clicked, this, &DemoWorkspacePage::refresh);
    connect(details, &QPushButton::clicked, this, &DemoWorkspacePage::showDetails);
    connect(m_cameras, &QListWidget::itemDoubleClicked, this, &DemoWorkspacePage::showDetails);
    // Moving through the list updates the details only while the panel is anchored, so a panel the
    // user closed stays closed until Details or a double click asks for it.
    connect(m_cameras, &QListWidget::currentRowChanged, this, [this]() {
        if (m_panel && m_panel->IsAnchored())
            showDetails();
    });
    return m_cameraSection;
}

QWidget* DemoWorkspacePage::makeDevices()
{
    auto* section = new QWidget(this);
    section->hide();
    auto* layout = new QVBoxLayout(section);
    layout->addWidget(demoHeading(QStringLiteral("Devices of the site"), section, DemoHeadingLevel::Section));
    // Filled by takeResult together with the cameras; this section starts no query itself.
    m_devices = new QListWidget(section);
    layout->addWidget(m_devices, 1);
    layout->addWidget(plain(QStringLiteral("Refresh the cameras to read the site again."), section));
    return section;
}

QWidget* DemoWorkspacePage::makeSettings()
{
    auto* section = new QWidget(this);
    section->hide();
    auto* layout = new QHBoxLayout(section);
    // This tool box is separate from the page's side bar: its choices change only the text beside
    // it.
    auto* box = new DURID::ToolBox(section);
    box->setFixedWidth(200);
    auto* shown = plain(QString(), section);
    shown->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    const QList<QPair<QString, QStringList>> groups{
        {QStringLiteral("Video"), {QStringLiteral("Stream type"), QStringLiteral("Display scale")}},
        {QStringLiteral("Recording"), {QStringLiteral("Save folder"), QStringLiteral("File length")}},
        {QStringLiteral("Alarms"), {QStringLiteral("Sound"), QStringLiteral("Pop-up")}},
    };
    for (const auto& group : groups) {
        DURID::ToolBoxWidget* tab = box->AddTab(QString(), group.first);
        for (const QString& text : group.second) {
            // The entry's client is a label of its own, shown on the right.
            auto* client = new QLabel(QStringLiteral("%1 / %2").arg(group.first, text), section);
            client->hide();
            tab->addItem(client, text);
        }
    }
    // The client labels stay hidden and only lend their text: choosing Stream type shows "Setting:
    // Video / Stream type". The connection is made before SetCurrentIndex below, so a change
    // signalled by that first selection is not missed.
    connect(box, &DURID::ToolBox::clientChanged, shown, [shown](QWidget* client) {
        if (auto* label = qobject_cast<QLabel*>(client))
            shown->setText(QStringLiteral("Setting: %1").arg(label->text()));
    });
    box->SetTabAlign(Qt::AlignLeft);
    layout->addWidget(box);
    layout->addWidget(shown, 1);
    box->SetCurrentIndex(0, 0);
    return section;
}

void DemoWorkspacePage::OnUISettled()
{
    CombineWidget::OnUISettled();
    // The page may settle more than once, but only the first time starts a query; later ones are
    // left to the Refresh button.
    if (!m_settled) {
        m_settled = true;
        refresh();
    }
}

void DemoWorkspacePage::refresh()
{
    // The button stays off until takeResult, so a second click cannot start another query while
    // one is running.
    m_refresh->setEnabled(false);
    m_status->setText(QStringLiteral("Asking the site..."));
    // The cast turns the member into one of QObject, the type animate takes. It is valid because
    // the object passed with it is this page.
    DURID::BusyLoading* busy = DURID::BusyLoading::animate(
        m_cameraSection, this, static_cast<int (QObject::*)(void*)>(&DemoWorkspacePage::querySite), nullptr);
    connect(busy, &DURID::BusyLoading::returned, this, &DemoWorkspacePage::takeResult);
}

int DemoWorkspacePage::querySite(void*)
{
    // Without a session the query fails at once, and takeResult shows the code like that of any
    // other failure.
    if (!m_server)
        return ZYC_ERR_HANDLE;
    QList<Entry> cameras;
    QList<Entry> devices;
    IVMSList* list = IVMSList::CreateObject();
    int result = ZyCGetVMSObjectList(m_server, VMS_TYPE_DEVICE, list);
    // The first call that fails ends both loops, since each tests result before going on.
    for (int i = 0; result == 0 && i < list->GetCount(); ++i) {
        IVMSData* device = list->GetDataByIndex(i);
        const QString deviceName = QString::fromUtf8(device->GetName().GetText());
        IVMSList* channels = IVMSList::CreateObject();
        result = ZyCGetVideoChnList(m_server, device->GetID(), channels);
        for (int c = 0; result == 0 && c < channels->GetCount(); ++c) {
            IVMSData* channel = channels->GetDataByIndex(c);
            // The device name goes in last, so a "%1" within it stays plain text. Names are copied
            // into strings here, so the entries no longer need the SDK lists once those are
            // released.
            cameras.append({QString::fromUtf8(channel->GetName().GetText()),
                            QStringLiteral("Camera %1 of %2").arg(channel->GetID()).arg(deviceName)});
        }
        devices.append({deviceName, QStringLiteral("%1 cameras").arg(channels->GetCount())});
        channels->Release();
    }
    list->Release();
    // The lock is taken only for the hand-over, not during the site calls, so the GUI thread does
    // not wait on the network for it. After a failure the lists may be partial, but takeResult
    // returns before reading them.
    QMutexLocker locker(&m_fetchedLock);
    m_fetchedCameras = cameras;
    m_fetchedDevices = devices;
    return result;
}

void DemoWorkspacePage::takeResult(int result)
{
    // Comes before the check of result, so the user can try again after a failure.
    m_refresh->setEnabled(true);
    // A failed query leaves the lists from the last good one on show.
    if (result != 0) {
        m_status->setText(QStringLiteral("The site did not answer (code %1).").arg(result));
        return;
    }
    QList<Entry> devices;
    {
        QMutexLocker locker(&m_fetchedLock);
        // Replaced before the list widget is touched: clearing and selecting can call showDetails,
        // which must find the new entries.
        m_cameraEntries = m_fetchedCameras;
        devices = m_fetchedDevices;
    }
    // Read before clear() drops the selection; no selection (-1) counts as row 0.
    const int row = qMax(0, m_cameras->currentRow());
    m_cameras->clear();
    for (const Entry& entry : qAsConst(m_cameraEntries))
        m_cameras->addItem(entry.name);
    // Keeps the row, not the camera: row 7 of a list that shrank to 5 becomes row 4. An empty list
    // gives -1, which selects nothing.
    m_cameras->setCurrentRow(qMin(row, m_cameras->count() - 1));
    m_devices->clear();
    for (const Entry& entry : qAsConst(devices))
        m_devices->addItem(QStringLiteral("%1 (%2)").arg(entry.name, entry.detail));
    m_status->setText(QStringLiteral("%1 cameras on %2 devices.").arg(m_cameraEntries.size()).arg(devices.size()));
}

void DemoWorkspacePage::showDetails()
{
    const int row = m_cameras->currentRow();
    // Both strings go into one arg call, so a "%2" inside a camera's name is not replaced by the
    // detail. Row -1, when nothing is selected, gives the fallback text.
    const QString text = row >= 0 && row < m_cameraEntries.size()
                             ? QStringLiteral("%1\n\n%2").arg(m_cameraEntries[row].name, m_cameraEntries[row].detail)
                             : QStringLiteral("No camera selected.");
    // m_panel is a QPointer and turns null if the panel is destroyed; the code below then builds a
    // new one along with a new m_details.
    if (m_panel) {
        m_details->setText(text);
        if (!m_panel->IsAnchored())
            m_panel->Ajust2Fit(true);
        return;
    }
    auto* client = new QWidget;
    client->resize(260, 100);
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(demoHeading(QStringLiteral("Camera details"), client, DemoHeadingLevel::Section));
    m_details = plain(text, client);
    layout->addWidget(m_details);
    layout->addStretch();
    m_panel = DURID::HelperWidget::RaiseHelper(m_cameraSection, client, true, Qt::WindowCloseButtonHint,
                                               DURID::OrientationRight, true);
    // RaiseHelper may give no panel; the next call then tries again from the start.
    if (m_panel) {
        m_panel->SetTitle(QStringLiteral("Details"));
        // Closing only slides it out; Details brings it back.
        m_panel->SetCloseHide();
    }
}
