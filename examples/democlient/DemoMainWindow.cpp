/*
 * Acts as the page factory and owner for the client's main window. GetPageById() makes a page on
 * the first request, files it in m_pages and returns that same object from then on, so a page
 * keeps its state for as long as the window lives. The constructor adapts the library's buttons
 * and menu and puts the home page in as the first tab. On closing, the sibling windows go first
 * and closed() is emitted last; the pages themselves are deleted only in the destructor.
 */
#include "DemoMainWindow.h"

#include "DemoChannelsPage.h"
#include "DemoControlsPage.h"
#include "DemoDeviceSettingsPage.h"
#include "DemoDevicesPage.h"
#include "DemoLayoutEditor.h"
#include "DemoLiveViewPage.h"
#include "DemoMailPage.h"
#include "DemoPages.h"
#include "DemoSchedulePage.h"
#include "DemoServicesPage.h"
#include "DemoSettingsPage.h"
#include "DemoWorkspacePage.h"

#include "foundation/Applicatioin.h"
#include "foundation/VADEvuzore.h"
#include "framework/TabBar.h"
#include "framework/TabWidget.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

DemoMainWindow::DemoMainWindow(QWidget* parent)
    : PageMainWindow(parent)
{
    resize(1280, 800);
    // The demo has no cloud service and no downloads; the main window has
    // no page to recall.
    GetBtnCloud()->hide();
    GetBtnDownload()->hide();
    GetLabelDownload()->hide();
    // Looked up by object name; a window without such a button gives null and nothing is hidden.
    if (auto* recall = findChild<QPushButton*>(QStringLiteral("btnrecall")))
        recall->hide();
    QMenu* settings = GetBtnSetting()->menu();
    settings->addAction(QStringLiteral("Settings"), this, [this]() { OnPageOpened(DemoSettings); });
    settings->addAction(QStringLiteral("About"), this, [this]() { OnPageOpened(DemoAbout); });
    SetAcceptTabDrop(true);
    GetTabBar()->SetFixMainTab(true);
    // The home page is put into the tab widget directly rather than through OnPageOpened(), so
    // OnLoad() is called here, before the tab appears.
    DURID::PageBase* home = GetPageById(DemoHome);
    home->OnLoad();
    GetTabWidget()->insertCustomTab(0, home, home->GetIcon(EmButtonCurrent), home->title(), true);
}

// Runs before the base class is torn down, so the tab widget still exists for RemoveAll(). The map
// holds a page once per id, and thus each is deleted once.
DemoMainWindow::~DemoMainWindow()
{
    // The pages are ours: out of every window first, then deleted.
    GetTabWidget()->RemoveAll();
    qDeleteAll(m_pages);
}

// Returns the page for id, null for an id the switch does not know. The window keeps ownership, so
// callers must not delete the result. A new page needs its own case here before a menu entry or
// button can open it.
DURID::PageBase* DemoMainWindow::GetPageById(int id)
{
    if (DURID::PageBase* page = m_pages.value(id))
        return page;
    DURID::PageBase* page = nullptr;
    switch (id) {
    case DemoHome:
        // This page gets the window because its buttons and tiles call OnPageOpened() on it.
        page = new DemoHomePage(this);
        break;
    case DemoNotices:
        page = new DemoNoticesPage();
        break;
    case DemoDevices:
        page = new DemoDevicesPage(DURID::Applicatioin::GetApp()->GetServer());
        break;
    case DemoVideo:
        page = new DemoVideoPage(DURID::Applicatioin::GetApp()->GetServer());
        break;
    case DemoSettings:
        page = new DemoSettingsPage();
        break;
    case DemoLiveView:
        page = new DemoLiveViewPage(DURID::Applicatioin::GetApp()->GetServer());
        break;
    case DemoSchedule:
        page = new DemoSchedulePage(DURID::Applicatioin::GetApp()->GetServer());
        break;
    case DemoDeviceSettings:
        page = new DemoDeviceSettingsPage(DURID::Applicatioin::GetApp()->GetServer());
        break;
    case DemoWorkspace:
        page = new DemoWorkspacePage(DURID::Applicatioin::GetApp()->GetServer());
        break;
    case DemoChannels:
        page = new DemoChannelsPage(DURID::Applicatioin::GetApp()->GetServer());
        break;
    case DemoLayoutEditorPage:
        page = new DemoLayoutEditor();
        break;
    case DemoControls:
        page = new DemoControlsPage(DURID::Applicatioin::GetApp()->GetServer());
        break;
    case DemoMail:
        page = new DemoMailPage();
        break;
    case DemoServices:
        page = new DemoServicesPage();
        break;
    case DemoWall:
        page = new DemoTextPage(DemoWall, QStringLiteral("Video wall"),
                                QStringLiteral("This page is bound to screen 2. Double-click its tab to "
                                               "move it there; without a second screen it stays here."));
        page->SetBindScreenNo(2);
        break;
    case DemoAbout:
        page = new DemoTextPage(DemoAbout, QStringLiteral("About"),
                                QStringLiteral("A client built on libbrennix: frameless windows, pages by "
                                               "authority, detached pages, notices, lock and password."));
        break;
    default:
        return nullptr;
    }
    // Reached only with a new page; the default case returns earlier, so no null entry gets into
    // the map.
    m_pages.insert(id, page);
    return page;
}

// Only passes the wish on; the window and its pages stay as they are until the receiver of the
// signal acts.
void DemoMainWindow::OnSwitchUer()
{
    emit switchUserRequested();
}

void DemoMainWindow::closeEvent(QCloseEvent* event)
{
    // The detached pages' windows go with the client's main window.
    QList<QPointer<DURID::PageMainWindow>> others;
    // Collects the windows before closing any, since closing may change the chain being walked.
    // The walk ends at null or on coming round to this window: from this to A to B and back to
    // this, it gathers A and B.
    for (DURID::PageMainWindow* window = Sibling(); window && window != this; window = window->Sibling())
        others.append(window);
    for (const QPointer<DURID::PageMainWindow>& window : others) {
        // Closing one window may delete another in the list, whose QPointer is then null.
        if (window)
            window->close();
    }
    PageMainWindow::closeEvent(event);
    // The base class may refuse the close by ignoring the event; closed() is then not emitted and
    // the main window stays.
    if (event->isAccepted())
        emit closed();
}

void DemoMainWindow::OnCancelLogin()
{
    VADEvuzore::SetAppSetting(QStringLiteral("login/autologin"), 0);
}
