#include "DemoPages.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::map<EmButtonStatus, QIcon> iconsFor(const QString& name)
{
    const QIcon icon = VADEvuzore::getCommonIcon(name);
    return {{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}};
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("DemoHeading"));
    QFont font = label->font();
    font.setPointSize(font.pointSize() + 4);
    label->setFont(font);
    return label;
}

} // namespace

DemoHomePage::DemoHomePage(DURID::PageMainWindow* window)
    : PageBase(DemoHome)
{
    SetLabelText(QStringLiteral("Home"));
    SetIcon(iconsFor(QStringLiteral("info")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("Brennix demo client"), this));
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
    };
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
    layout->addWidget(heading(QStringLiteral("Notices, hints and dialogs"), this));
    layout->addWidget(new NoticesDemo(this));
    auto* box = new QPushButton(QStringLiteral("Show a message box"), this);
    connect(box, &QPushButton::clicked, this, [this]() {
        DURID::MessageBox::Information(this, QStringLiteral("Demo"), QStringLiteral("Settings were saved."));
    });
    layout->addWidget(box);
    auto* frameless = new QPushButton(QStringLiteral("Open a frameless window"), this);
    connect(frameless, &QPushButton::clicked, this, []() { (new FramelessDemoWindow)->show(); });
    layout->addWidget(frameless);
    layout->addStretch();
}

DemoVideoPage::DemoVideoPage(void* server)
    : PageBase(DemoVideo)
{
    SetLabelText(QStringLiteral("Live camera"));
    SetIcon(iconsFor(QStringLiteral("chn_video_play")));
    auto* layout = new QVBoxLayout(this);
    m_video = new DemoVideoWidget(this);
    layout->addWidget(m_video, 1);
    auto* caption = new QLabel(this);
    layout->addWidget(caption);
    // The first camera of the site's first device.
    IVMSList* devices = IVMSList::CreateObject();
    IVMSList* channels = IVMSList::CreateObject();
    if (server && ZyCGetVMSObjectList(server, VMS_TYPE_DEVICE, devices) == 0 && devices->GetCount() > 0
        && ZyCGetVideoChnList(server, devices->GetDataByIndex(0)->GetID(), channels) == 0
        && channels->GetCount() > 0) {
        auto* channel = static_cast<IVMSDataCHN*>(channels->GetDataByIndex(0));
        m_address = QString::fromUtf8(channel->GetStreamURL().GetText());
        m_key = QString::fromUtf8(channel->GetAccessKey());
        caption->setText(QString::fromUtf8(channel->GetName().GetText()));
    }
    channels->Release();
    devices->Release();
}

void DemoVideoPage::OnUISettled()
{
    if (!m_address.isEmpty())
        m_video->play(m_address, m_key);
}

void DemoVideoPage::OnUnload()
{
    m_video->stop();
    PageBase::OnUnload();
}

DemoTextPage::DemoTextPage(int id, const QString& caption, const QString& text)
    : PageBase(id)
{
    SetLabelText(caption);
    SetIcon(iconsFor(QStringLiteral("info")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(caption, this));
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch();
}
