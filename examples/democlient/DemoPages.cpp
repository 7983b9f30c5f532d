/*
 * Holds the demo's simpler pages: the home page that opens the others, the notices page, the
 * camera player and a plain text page used for several ids. The camera page reads the site once,
 * in its constructor, and keeps list rows and m_cameras in step, so a row number is enough for
 * play(). Playback follows the page's visibility: a selection plays at once only while the page is
 * visible, OnUISettled() starts the selected camera and OnUnload() stops it.
 */
#include "DemoPages.h"
#include "DemoHeading.h"

#include "DemoNavigationTiles.h"
#include "DemoVideoWidget.h"
#include "FramelessDemo.h"
#include "NoticesDemo.h"

#include "foundation/VADEvuzore.h"
#include "framework/PageMainWindow.h"
#include "framework/notices/MessageBox.h"
#include "framework/notices/NotifierManager.h"
#include "framework/notices/ToastLabel.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/VaREvover.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives the three button states the same picture, so a tab's icon does not change with its state.
std::map<EmButtonStatus, QIcon> iconsFor(const QString& name)
{
    const QIcon icon = VADEvuzore::getCommonIcon(name);
    return {{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}};
}


} // namespace

DemoHomePage::DemoHomePage(DURID::PageMainWindow* window)
    : PageBase(DemoHome)
{
    SetLabelText(QStringLiteral("Home"));
    SetIcon(iconsFor(QStringLiteral("info")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(demoHeading(QStringLiteral("Brennix demo client"), this));
    layout->addWidget(new QLabel(QStringLiteral("Open a page. Drag its tab out of the bar to give it a window of "
                                                "its own, or double-click a tab bound to a screen."), this));
    layout->addWidget(new DemoNavigationTiles(window, this));
    const QList<QPair<QString, int>> entries{
        {QStringLiteral("Live camera"), DemoVideo},
        {QStringLiteral("Live view"), DemoLiveView},
        {QStringLiteral("Recording schedule"), DemoSchedule},
        {QStringLiteral("Device settings"), DemoDeviceSettings},
        {QStringLiteral("Channels and groups"), DemoChannels},
        {QStringLiteral("Layout editor"), DemoLayoutEditorPage},
        {QStringLiteral("Notices and message boxes"), DemoNotices},
        {QStringLiteral("Workspace (side bar, panels, site queries)"), DemoWorkspace},
        {QStringLiteral("Devices (administrators only)"), DemoDevices},
        {QStringLiteral("Video wall (screen 2)"), DemoWall},
        {QStringLiteral("About"), DemoAbout},
        {QStringLiteral("Settings"), DemoSettings},
        {QStringLiteral("Controls"), DemoControls},
        {QStringLiteral("Mail and test mail"), DemoMail},
        {QStringLiteral("About, event note and upgrade"), DemoServices},
    };
    // The object name carries the page id, as in "open%1", so a button can be found by the page it
    // opens. The id is copied for the lambda because entry is gone once the loop moves on.
    for (const auto& entry : entries) {
        auto* button = new QPushButton(entry.first, this);
        button->setObjectName(QStringLiteral("open%1").arg(entry.second));
        const int id = entry.second;
        connect(button, &QPushButton::clicked, window, [window, id]() { window->OnPageOpened(id); });
        layout->addWidget(button);
    }
    layout->addStretch();
}

DemoNoticesPage::DemoNoticesPage()
    : PageBase(DemoNotices)
{
    SetLabelText(QStringLiteral("Notices"));
    SetIcon(iconsFor(QStringLiteral("warn")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(demoHeading(QStringLiteral("Notices, hints and dialogs"), this));
    layout->addWidget(new NoticesDemo(this));
    // Each kind of message box, with its own icon and buttons.
    auto* boxes = new QHBoxLayout;
    auto* result = new QLabel(this);
    // Adds one button that runs a box and prints its return value. The parameter run is auto
    // because each box below is a lambda of its own type; it is copied into the connection and so
    // outlives this constructor.
    const auto addBox = [this, boxes, result](const QString& caption, auto run) {
        auto* button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this, [this, result, run]() {
            // The value is written in base 16, the way Qt lists its button codes: QMessageBox::Yes
            // comes out as 0x4000.
            result->setText(QStringLiteral("The box returned 0x%1.").arg(int(run(this)), 0, 16));
        });
        boxes->addWidget(button);
    };
    addBox(QStringLiteral("Information"), [](QWidget* parent) {
        return DURID::MessageBox::Information(parent, QStringLiteral("Demo"), QStringLiteral("Settings were saved."));
    });
    addBox(QStringLiteral("Question"), [](QWidget* parent) {
        return DURID::MessageBox::Question(parent, QString(), QStringLiteral("Delete the layout \"Lobby\"?"),
                                           QMessageBox::Yes | QMessageBox::No);
    });
    addBox(QStringLiteral("Warning"), [](QWidget* parent) {
        return DURID::MessageBox::Warning(parent, QString(), QStringLiteral("The recording disk is almost full."));
    });
    // The stretch of 1 gives the result label the width the buttons leave over.
    boxes->addWidget(result, 1);
    layout->addLayout(boxes);
    auto* frameless = new QPushButton(QStringLiteral("Open a frameless window"), this);
    connect(frameless, &QPushButton::clicked, this, []() { (new FramelessDemoWindow)->show(); });
    layout->addWidget(frameless);
    layout->addStretch();
}

// Fills the camera list while the page is being built, so cameras added to the site later do not
// appear in it. Nothing plays yet.
DemoVideoPage::DemoVideoPage(void* server)
    : PageBase(DemoVideo)
{
    SetLabelText(QStringLiteral("Live camera"));
    SetIcon(iconsFor(QStringLiteral("chn_video_play")));
    auto* layout = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    side->addWidget(demoHeading(QStringLiteral("Cameras of the site"), this, DemoHeadingLevel::Section));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("cameraList"));
    m_list->setFixedWidth(240);
    side->addWidget(m_list, 1);
    layout->addLayout(side);
    auto* view = new QVBoxLayout;
    m_video = new DemoVideoWidget(this);
    view->addWidget(m_video, 1);
    m_caption = new QLabel(this);
    // Camera names come from the site; plain text shows them literally, even when they contain
    // something that looks like markup.
    m_caption->setTextFormat(Qt::PlainText);
    view->addWidget(m_caption);
    layout->addLayout(view, 1);

    // Every camera of every device, the offline and the refusing ones too.
    IVMSList* devices = IVMSList::CreateObject();
    // A null server is caught before the query, and a failed query is treated alike: the list
    // stays empty and the page still works.
    if (server && ZyCGetVMSObjectList(server, VMS_TYPE_DEVICE, devices) == 0) {
        for (int d = 0; d < devices->GetCount(); ++d) {
            IVMSData* device = devices->GetDataByIndex(d);
            // Each device gets a fresh channel list, released below whether or not its query
            // succeeded. A device that fails is passed over and the loop goes on with the next.
            IVMSList* channels = IVMSList::CreateObject();
            if (ZyCGetVideoChnList(server, device->GetID(), channels) == 0) {
                for (int c = 0; c < channels->GetCount(); ++c) {
                    auto* channel = static_cast<IVMSDataCHN*>(channels->GetDataByIndex(c));
                    // The name, address and key are copied into QStrings here, so they remain
                    // valid after the lists are released. Entry and list row are added together,
                    // which keeps row n of m_list equal to m_cameras[n]; sorting or filtering the
                    // list alone would play the wrong camera.
                    m_cameras.append({QString::fromUtf8(channel->GetName().GetText()),
                                      QString::fromUtf8(channel->GetStreamURL().GetText()),
                                      QString::fromUtf8(channel->GetAccessKey())});
                    m_list->addItem(m_cameras.last().name);
                }
            }
            channels->Release();
        }
    }
    devices->Release();
    // Only a visible page plays on selection. The setCurrentRow(0) below therefore just marks the
    // first camera, and OnUISettled() starts it later.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (isVisible())
            play(row);
    });
    if (!m_cameras.isEmpty())
        m_list->setCurrentRow(0);
}

// Plays the camera in the given row. The list reports -1 when no row is current, as with an empty
// site; such rows are ignored and the picture and caption stay as they were.
void DemoVideoPage::play(int row)
{
    if (row < 0 || row >= m_cameras.size())
        return;
    m_caption->setText(m_cameras.at(row).name);
    m_video->play(m_cameras.at(row).address, m_cameras.at(row).key);
}

// Starts whatever row is current, including one chosen while the page was hidden, when the
// selection handler did nothing.
void DemoVideoPage::OnUISettled()
{
    play(m_list->currentRow());
}

// Stops the video before the base class does its part. The selected row is kept, so the next
// OnUISettled() resumes with the same camera.
void DemoVideoPage::OnUnload()
{
    m_video->stop();
    PageBase::OnUnload();
}

// The id comes from the caller, so one class can serve several pages; the caption is used for both
// the tab and the heading.
DemoTextPage::DemoTextPage(int id, const QString& caption, const QString& text)
    : PageBase(id)
{
    SetLabelText(caption);
    SetIcon(iconsFor(QStringLiteral("info")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(demoHeading(caption, this));
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch();
}
