/*
 * Runs a separate window that holds a page and can hand it back to the main window. OnRecall
 * offers the page to the main window and closes this one if it was accepted. Showing goes through
 * a short timer that applies the maximised or normal state, while closing announces itself by
 * signal and then lets go of the page.
 */
#include "framework/AuxiliaryWindow.h"
#include "ui_PageMainWindow.h"

#include "foundation/Applicatioin.h"
#include "foundation/IconHelper.h"
#include "framework/PageBase.h"
#include "framework/TabBar.h"
#include "framework/TabWidget.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTimerEvent>

namespace DURID {

AuxiliaryWindow::AuxiliaryWindow(QWidget* parent)
    : PageMainWindow(parent, true)
{
    initUI();
    // The window watches its own show-to-parent and activation events.
    installEventFilter(this);
}

AuxiliaryWindow::~AuxiliaryWindow()
{
    // Must come before ClearTab, so that the first page has left the tabs when they are all
    // removed.
    releasePage();
    ClearTab();
}

void AuxiliaryWindow::initUI()
{
    // Closing also deletes the window, so a caller must not keep using it after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowRect(geometry());
    m_maximised = false;
    SetAcceptTabDrop(false);
    SetMenus(false);
    m_tabWidget->setTabBarAutoHide(true);
    if (Applicatioin* app = Applicatioin::GetApp())
        setMinimumSize(int(app->GetScreenMinWidth()), int(app->GetScreenMinHeight()));
}

int AuxiliaryWindow::addTab(QWidget* page, QIcon icon, QString text)
{
    return m_tabWidget->addCustomTab(page, icon, text);
}

void AuxiliaryWindow::SetTitle(QString title)
{
    m_ui->labVEVTitle->setText(title);
    setWindowTitle(title);
}

void AuxiliaryWindow::SetTabAutoHidden(bool hidden)
{
    m_tabWidget->setTabBarAutoHide(hidden);
}

int AuxiliaryWindow::ClearTab()
{
    if (m_tabWidget)
        m_tabWidget->RemoveAll();
    return 0;
}

void AuxiliaryWindow::releasePage()
{
    if (!m_tabWidget)
        return;
    // The cast gives null when there is no first tab or it is not a PageBase; such a tab is left
    // in place.
    if (auto* page = qobject_cast<PageBase*>(m_tabWidget->widget(0))) {
        // The page's link to this window is cleared so that it does not outlast the window.
        page->SetAuxiliaryWindow(nullptr);
        m_tabWidget->TakePage(0);
    }
}

void AuxiliaryWindow::OnRecall()
{
    // The guarded pointer turns null if the page is deleted while the main window handles it,
    // which the second null test below relies on.
    QPointer<PageBase> page = GetPageByIndex(0);
    if (!page)
        return;
    Applicatioin* app = Applicatioin::GetApp();
    PageMainWindow* main = app ? app->GetMainWindow() : nullptr;
    // Nothing has been changed up to this point, so the page simply stays here.
    if (!main || main == this)
        return;
    if (page->GetPreviewFullScreen())
        page->ExitFullScreen();
    // The page itself goes back, keeping its sub id; refused, it stays here.
    m_tabWidget->TakePage(0);
    main->OnPageOpened(page.data());
    if (!page)
        return;
    if (GetWidgetAncestor(page) || main->GetTabWidget()->GetPageIndexInTabList(page) >= 0) {
        close();
        return;
    }
    // The main window did not take the page, so it becomes a tab here again and is linked to this
    // window.
    addTab(page, page->GetIcon(EmButtonCurrent), page->title());
    page->SetAuxiliaryWindow(this);
}

void AuxiliaryWindow::on_btnClose_clicked()
{
    close();
}

bool AuxiliaryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::ShowToParent) {
            // A second show within the delay restarts the wait, leaving one timer pending; an id
            // of 0 means none.
            if (m_restoreTimer)
                killTimer(m_restoreTimer);
            m_restoreTimer = startTimer(25);
        } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
            // The activation event is sent on loss of activation too, so the test above lets only
            // a gain through.
            emit changeAuxiliaryOrder(this);
        }
    }
    return PageMainWindow::eventFilter(watched, event);
}

void AuxiliaryWindow::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_restoreTimer) {
        PageMainWindow::timerEvent(event);
        return;
    }
    // Stopped on its first tick, which makes it a single shot. The id is reset before the show
    // calls below, so a timer started during them would keep its id.
    killTimer(m_restoreTimer);
    m_restoreTimer = 0;
    if (m_maximised) {
        showMaximized();
        IconHelper::Instance()->SetIcon(m_ui->btnMaximize, QChar(0xF2D2), 10);
    } else {
        showNormal();
        IconHelper::Instance()->SetIcon(m_ui->btnMaximize, QChar(0xF2D0), 10);
    }
}

void AuxiliaryWindow::closeEvent(QCloseEvent* event)
{
    // Listeners are told first, while the page is still in its tab. The page is then released
    // before the base class finishes the close.
    emit deleteAuxiliary(this);
    Detach();
    releasePage();
    PageMainWindow::closeEvent(event);
}

void AuxiliaryWindow::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    m_tabWidget->resize(m_ui->wPageContainer->size());
    PageMainWindow::showEvent(event);
}

} // namespace DURID
