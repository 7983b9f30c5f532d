/*
 * Opens pages as tabs once permission, authority code and OnLoad have all agreed, and moves them
 * between this window and auxiliary windows. The windows form a doubly linked ring through m_next
 * and m_previous, which is walked to find an open page and to show hidden windows. A page dragged
 * or double-clicked out goes through OnMoveTabPage, which builds the auxiliary window and attaches
 * it to the ring; MovePage2Main brings the page back by the normal opening path. One screen
 * manager serves all the windows, and the lock lasts until its bar reports a passed password
 * check.
 */
#include "framework/PageMainWindow.h"
#include "ui_PageMainWindow.h"

#include "foundation/Applicatioin.h"
#include "foundation/VADEvuzore.h"
#include "framework/AuxiliaryWindow.h"
#include "framework/CommonInfoTile.h"
#include "framework/FramelessDrag_p.h"
#include "framework/IVMSScreenManager.h"
#include "framework/LockDialog.h"
#include "framework/MainWindowMask.h"
#include "framework/ModifyPassword.h"
#include "framework/PageBase.h"
#include "framework/TabBar.h"
#include "framework/TabWidget.h"
#include "framework/notices/NotifierManager.h"
#include "sdk/dodazid/IVMSDataUSR.h"

#include <QDateTime>
#include <QMenu>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QVector>

namespace DURID {

namespace {

// Shared by all windows: made by the first window that is not auxiliary, and deleted and set back
// to null by that same window.
IVMSScreenManager* s_screenManager = nullptr;

// Pixels along each edge where a press resizes instead of moving. The mouse handlers pass 0 for a
// maximised window.
constexpr int kBorder = 4;

// The authority code a page needs; -1 when it needs none.
int requiredAuthority(int pageId, int subId)
{
    // Page 1 is split further by sub id: sub id 5 needs code 10, an unlisted one such as 7 needs
    // code 1. Code 0 is a real code (page 1, sub id 4), so "none" has to be negative. Unlisted
    // pages need 9 from id 502 upwards and nothing up to 501.
    switch (pageId) {
    case 1:
        switch (subId) {
        case 3: return 15;
        case 4: return 0;
        case 5: return 10;
        case 100: return 11;
        case 101: return 8;
        case 105: return 6;
        default: return 1;
        }
    case 104: return 2;
    case 103: return 5;
    case 106: return 7;
    case 107: return 4;
    case 110: return 14;
    default: return pageId > 501 ? 9 : -1;
    }
}

// The screen a window lands on: the one under its top-left corner, where a
// dragged tab was dropped, else the one under its centre (a window centred
// on a screen may start a pixel beyond it); null for none.
QScreen* landingScreen(const QRect& window)
{
    if (QScreen* screen = QGuiApplication::screenAt(window.topLeft()))
        return screen;
    return QGuiApplication::screenAt(window.center());
}

// Inside the available geometry of the screen the window lands on, and no
// larger than it; as wanted when it lands on no screen.
QRect keptOnScreen(const QRect& wanted)
{
    QScreen* screen = landingScreen(wanted);
    if (!screen)
        return wanted;
    const QRect area = screen->availableGeometry();
    // Cut to the area first: qBound needs its upper limit no lower than its lower one, which holds
    // only when the window fits.
    QRect placed(wanted.topLeft(), wanted.size().boundedTo(area.size()));
    // On an area from 0 with width 1920, a window 1366 wide dropped at 1000 moves to 554, the last
    // position where it still fits. The limit uses left plus width because QRect::right() is one
    // pixel less.
    placed.moveLeft(qBound(area.left(), placed.left(), area.left() + area.width() - placed.width()));
    placed.moveTop(qBound(area.top(), placed.top(), area.top() + area.height() - placed.height()));
    return placed;
}

// Makes the style sheet look at the widget again; a rule that depends on a dynamic property does
// not follow a change of the property by itself.
void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

PageMainWindow::PageMainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_drag(new FramelessDrag(this, FramelessDrag::MoveButtons::Any))
{
    construct();
}

// The flag has to be set before construct() runs, which uses it to decide on the drag connection
// and the screen manager.
PageMainWindow::PageMainWindow(QWidget* parent, bool auxiliary)
    : QMainWindow(parent)
    , m_auxiliary(auxiliary)
    , m_drag(new FramelessDrag(this, FramelessDrag::MoveButtons::Any))
{
    construct();
}

void PageMainWindow::construct()
{
    // Registered by name so that signals with these argument types can pass through queued
    // connections.
    qRegisterMetaType<QVector<int>>("QVector<int>");
    qRegisterMetaType<QList<QPersistentModelIndex>>("QList<QPersistentModelIndex>");
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    const QString ownName = objectName();
    m_ui = new Ui::PageMainWindow;
    // The close, maximise, minimise and lock slots have no connect here: setupUi binds them by the
    // pattern on, object name, signal, so renaming a slot or its button cuts the link.
    m_ui->setupUi(this);
    // The form names the window only when the client has not.
    if (!ownName.isEmpty())
        setObjectName(ownName);
    // Called during construction, so this class's own InitUI runs even when a derived class
    // overrides it. It needs the widgets setupUi has just made.
    InitUI();

    m_ui->wTitleBar->installEventFilter(this);
    // Connected by hand because the slot's name does not match the button's object name.
    connect(m_ui->m_btnAccountInfo, &QPushButton::clicked, this, &PageMainWindow::on_m_btnAccount_clicked);
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &PageMainWindow::on_timerupdate);
    clock->start(1000);
    // Fills the clock at once instead of after the first second.
    on_timerupdate();
    m_ui->btnDebug->hide();

    // An auxiliary window's drags go to the window that made it
    // (OnMoveTabPage connects them): handled here as well, one drag would
    // make two windows.
    if (!m_auxiliary) {
        // The lambda passes only id and position, so the default size of 1366 by 768 applies and
        // the new window is shown.
        connect(m_tabWidget, &TabWidget::tabDragEnded, this,
                [this](int pageId, QPoint pos) { OnMoveTabPage(pageId, pos); });
    }
    // Goes through the virtual MovePage2Screen, so an override is honoured. Qt sends -1 for a
    // double click beside the tabs.
    connect(m_tabWidget->GetTabBar(), &QTabBar::tabBarDoubleClicked, this,
            [this](int index) { MovePage2Screen(index); });

    m_mask = new MainWindowMask(this, this);

    // An auxiliary window never makes the manager; it uses the one that is there, if any. The
    // maker remembers its ownership for the destructor.
    if (!s_screenManager && !m_auxiliary) {
        s_screenManager = new IVMSScreenManager();
        m_ownsScreenManager = true;
    }
    if (s_screenManager)
        s_screenManager->LoadScreens();
}

PageMainWindow::~PageMainWindow()
{
    // The lock goes with the window.
    if (m_lockBar) {
        // Cut first: m_locked is still true, and the destroyed handler from holdLock would
        // otherwise try to put up a new lock bar.
        disconnect(m_lockBar, nullptr, this, nullptr);
        delete m_lockBar.data();
    }
    // The pages are the client's: never deleted with the window.
    if (m_tabWidget)
        m_tabWidget->RemoveAll();
    delete m_ui;
    m_ui = nullptr;
    // Closes the ring around this window, so that no neighbour keeps a pointer to it.
    Detach();
    if (m_ownsScreenManager) {
        delete s_screenManager;
        s_screenManager = nullptr;
    }
}

void PageMainWindow::InitUI()
{
    // Replaces the member's default with the size the form gave; adjustWndSize returns to this
    // rectangle until setWindowRect changes it.
    m_normalRect = geometry();
    const QList<QPushButton*> pointing{m_ui->btnClose, m_ui->btnMaximize, m_ui->btnMinimize,
                                        m_ui->btnLockInterface, m_ui->btnDownLoad, m_ui->m_btnAccountInfo};
    for (QPushButton* button : pointing)
        button->setCursor(Qt::PointingHandCursor);
    m_ui->btnDownLoad->setToolTip(QCoreApplication::translate("QObject", "K0069_strDownLoad"));
    m_ui->btnLockInterface->setToolTip(QCoreApplication::translate("QObject", "K4762_Lock"));
    m_ui->btnMinimize->setToolTip(QCoreApplication::translate("QObject", "K0072_Str_MinWindow"));
    m_ui->btnMaximize->setToolTip(QCoreApplication::translate("QObject", "K0071_strMaximize"));
    m_ui->btnClose->setToolTip(QCoreApplication::translate("QObject", "K0070_Close"));
    // The other buttons that show only an image say what they do as well.
    m_ui->btnrecall->setToolTip(QCoreApplication::translate("QObject", "K9001_RecallPage"));
    m_ui->btncloud->setToolTip(QCoreApplication::translate("QObject", "K9004_Cloud"));
    m_ui->m_btnAccountInfo->setToolTip(QCoreApplication::translate("QObject", "K9002_Account"));
    m_ui->m_btnSetting->setToolTip(QCoreApplication::translate("QObject", "K9003_Settings"));
    // Reaches only the widgets that exist by now; one added to the title bar later keeps Qt's own
    // duration. The value is in milliseconds.
    for (QWidget* child : m_ui->wTitleBar->findChildren<QWidget*>())
        child->setToolTipDuration(10000);
    m_ui->labVEVTitle->installEventFilter(this);

    m_tabWidget = new TabWidget(m_ui->wPageContainer);
    // The style sheet below selects by this name, which keeps the border rule off the pages and
    // other children. Change both together.
    m_tabWidget->setObjectName(QStringLiteral("mainwindowTab"));
    m_tabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabWidget->setStyleSheet(QStringLiteral("#mainwindowTab{border:none;}"));
    m_tabWidget->setAcceptDrops(m_acceptTabDrop);

    QString title;
    VADEvuzore::readTitle(title);
    m_ui->labVEVTitle->setText(title);
    setWindowTitle(title);

    m_ui->comminfotile->SetType(TileType(0));
    m_ui->m_widgetAccountInfo->SetType(TileType(1));

    if (QLayout* top = m_ui->centralwidget->layout())
        top->setSpacing(0);
    setContentsMargins(0, 0, 0, 0);

    // The entries call the slots, and the switch-user and cancel-login slots pass straight on to
    // the client's virtual hooks.
    auto* account = new QMenu(this);
    account->addAction(QCoreApplication::translate("QObject", "K0006_ModifyPassword"), this,
                       &PageMainWindow::on_PwdModify_Triggered);
    account->addAction(QCoreApplication::translate("QObject", "K0062_SwitchUser"), this,
                       &PageMainWindow::on_UsrSwitch_Triggered);
    account->addAction(QCoreApplication::translate("QObject", "K0063_CancelAutomaticLogin"), this,
                       &PageMainWindow::on_AutoLoginCancel_Triggered);
    m_ui->m_btnAccountInfo->setMenu(account);
    m_ui->m_btnSetting->setMenu(new QMenu(this));
    // The lambda calls the virtual OnRecall, so the client's override runs.
    connect(m_ui->btnrecall, &QPushButton::clicked, this, [this]() { OnRecall(); });
}

// ---- Hooks ---------------------------------------------------------------------

void PageMainWindow::OnCancelLogin() {}

void PageMainWindow::OnSwitchUer() {}

void PageMainWindow::__OnDebug() {}

// Until the client overrides this, opening by id does nothing and OnMoveTabPage returns null.
PageBase* PageMainWindow::GetPageById(int)
{
    return nullptr;
}

void PageMainWindow::SetAccount(IVMSDataUSR* user)
{
    m_ui->m_widgetAccountInfo->SetAccountInfo(user);
}

void PageMainWindow::OnRecall() {}

void PageMainWindow::MovePage2Screen(int tabindex)
{
    // A double click sends a page across: out of the main window to its bound screen, or from an
    // auxiliary window back to the main one.
    if (m_auxiliary)
        MovePage2Main(tabindex);
    else
        MovePage2Aux(tabindex);
}

// ---- Opening pages -------------------------------------------------------------

void PageMainWindow::OnPageOpened(int id)
{
    PageBase* page = GetPageById(id);
    if (!page)
        return;
    // These two pages take the requested id as their sub id. It has to be set before the authority
    // check reads it: id 5 answered by page 1 becomes sub id 5 and needs code 10.
    if (page->GetId() == 1 || page->GetId() == 107)
        page->SetSubID(id);
    OnPageOpened(page);
}

void PageMainWindow::OnPageOpened(PageBase* page)
{
    if (!page)
        return;
    // The page's own hook is asked first and refuses without a message; only a missing authority
    // code is reported to the user.
    if (!page->VerifyUserPermission(__AolAct{false, 0, 0}, nullptr))
        return;
    if (!CheckPageisAuthority(page)) {
        NotifierManager::instance()->notify(QCoreApplication::translate("QObject", "K2356_Fail"),
                                            QCoreApplication::translate("QObject", "K4755_ErrNoPri"),
                                            NotifyFailure, QStringLiteral("#"));
        return;
    }
    // Called last, so a page the user may not open is never loaded. It also runs again for a page
    // that is already open.
    if (page->OnLoad() != 0)
        return;
    // The current page changes only once the page has really opened.
    m_currentPage = page;

    // Already in some window, perhaps an auxiliary one: that window comes forward and no second
    // tab is made.
    if (PageMainWindow* holder = GetWidgetAncestor(page)) {
        holder->m_tabWidget->setCurrentWidget(page);
        if (holder->isMinimized())
            holder->showNormal();
        holder->activateWindow();
        return;
    }
    // Still in this window's tab list although it lies in no main window, so the existing entry is
    // shown again.
    const int listed = m_tabWidget->GetPageIndexInTabList(page);
    if (listed >= 0) {
        m_tabWidget->ShowTab(listed);
        return;
    }
    QString text = page->title();
    // title() is virtual and an override need not wrap its text, so it is wrapped here too.
    VADEvuzore::tabTextWrap(text);
    const QIcon icon = page->GetIcon(page->BindingScreen().isEmpty() ? EmButtonCurrent : EmButtonBindScreen);
    m_tabWidget->addMainTab(page, icon, text);
}

bool PageMainWindow::CheckPageisAuthority(PageBase* page)
{
    Applicatioin* app = Applicatioin::GetApp();
    IVMSDataUSR* user = app ? app->GetLoginUser() : nullptr;
    // With nobody logged in each page is refused, even one that needs no code.
    if (!user || !page)
        return false;
    const int needed = requiredAuthority(page->GetId(), page->GetSubID());
    if (needed < 0)
        return true;
    // One matching code is enough; the order of the held codes does not matter.
    for (const UserAuthority& held : user->GetAuthority()) {
        if (held.code == needed)
            return true;
    }
    return false;
}

bool PageMainWindow::IsPageOpened(PageBase* page)
{
    PageMainWindow* window = this;
    // Tests this window before moving on, so a window alone in its ring is searched too, and stops
    // on coming back round.
    do {
        if (window->m_tabWidget && window->m_tabWidget->GetPageIndexInTabList(page) >= 0)
            return true;
        window = window->m_next;
    } while (window && window != this);
    return false;
}

PageBase* PageMainWindow::GetPageByIndex(int index)
{
    return qobject_cast<PageBase*>(m_tabWidget->widget(index));
}

int PageMainWindow::GetPageIndex(PageBase* page)
{
    return page ? m_tabWidget->indexOf(page) : -1;
}

PageBase* PageMainWindow::GetCurrentPage()
{
    // Changed only by OnPageOpened, and null again once the client has deleted the page.
    return m_currentPage;
}

TabWidget* PageMainWindow::GetTabWidget()
{
    return m_tabWidget;
}

TabBar* PageMainWindow::GetTabBar()
{
    return m_tabWidget->GetTabBar();
}

QWidget* PageMainWindow::GetPageContainer()
{
    return m_ui->wPageContainer;
}

// ---- Screens -----------------------------------------------------------------------

IVMSScreenManager* PageMainWindow::GetScreenMgr()
{
    return s_screenManager;
}

VMSScreen* PageMainWindow::GetScreen()
{
    if (!s_screenManager)
        return nullptr;
    // The main window always asks for screen 1. An auxiliary window asks for the screen bound to
    // its first page and falls back to 1 while it is empty.
    int number = 1;
    if (m_auxiliary) {
        if (PageBase* page = GetPageByIndex(0))
            number = page->GetBindScreenNo();
    }
    return s_screenManager->GetScreen(number);
}

// ---- The ring ----------------------------------------------------------------------

PageMainWindow* PageMainWindow::GetWidgetAncestor(QWidget* widget)
{
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (auto* window = qobject_cast<PageMainWindow*>(parent))
            return window;
    }
    return nullptr;
}

PageMainWindow* PageMainWindow::Sibling()
{
    // A window alone in its ring gets itself back, not null.
    return m_next;
}

void PageMainWindow::Attach(PageMainWindow* other)
{
    if (!other || other == this)
        return;
    // Leaves its old ring first, or its former neighbours would go on pointing at it.
    other->Detach();
    // Inserts other right after this window: with A, B in the ring, A.Attach(C) gives A, C, B. The
    // old m_next is needed for three steps, so it is overwritten last.
    other->m_next = m_next;
    other->m_previous = this;
    m_next->m_previous = other;
    m_next = other;
}

void PageMainWindow::Detach()
{
    // For a window alone both writes land on itself, so detaching twice does no harm; an auxiliary
    // window detached by OnDeleteAuxiliary is detached again in its destructor.
    m_previous->m_next = m_next;
    m_next->m_previous = m_previous;
    // A window out of the ring is a ring of its own.
    m_previous = this;
    m_next = this;
}

void PageMainWindow::OnDeleteAuxiliary(AuxiliaryWindow* window)
{
    // Takes the window out of the ring only; it is not deleted here.
    if (window)
        window->Detach();
}

void PageMainWindow::OnChangeAuxiliaryOrder(QMainWindow*) {}

// ---- Title bar -----------------------------------------------------------------------

int PageMainWindow::getTitleH()
{
    return m_ui->wTitleBar->height();
}

QPushButton* PageMainWindow::GetBtnCloud()
{
    return m_ui->btncloud;
}

QPushButton* PageMainWindow::GetBtnDownload()
{
    return m_ui->btnDownLoad;
}

QPushButton* PageMainWindow::GetBtnMaximize()
{
    return m_ui->btnMaximize;
}

QPushButton* PageMainWindow::GetBtnSetting()
{
    return m_ui->m_btnSetting;
}

QLabel* PageMainWindow::GetLabelDownload()
{
    return m_ui->labeldownload;
}

QLabel* PageMainWindow::GetLabelVmsTitle()
{
    return m_ui->labVEVTitle;
}

void PageMainWindow::SetMenus(bool shown)
{
    // The recall, lock, minimise, maximise and close buttons are not in the list and keep their
    // state.
    const QList<QWidget*> extras{m_ui->btncloud, m_ui->m_btnSetting, m_ui->m_btnAccountInfo,
                                 m_ui->btnDownLoad, m_ui->comminfotile, m_ui->btnDebug,
                                 m_ui->m_widgetAccountInfo};
    for (QWidget* widget : extras)
        widget->setVisible(shown);
}

void PageMainWindow::on_timerupdate()
{
    m_ui->labelTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm")));
}

void PageMainWindow::on_btnClose_clicked()
{
    close();
}

void PageMainWindow::on_btnMaximize_clicked()
{
    // Toggles on the window's own flag, which ShowMax keeps, not on Qt's window state.
    ShowMax(!m_maximised);
}

void PageMainWindow::on_btnMinimize_clicked()
{
    showMinimized();
}

void PageMainWindow::on_m_btnAccount_clicked() {}

void PageMainWindow::ShowMax(bool maximised)
{
    if (maximised) {
        showMaximized();
        setWindowState(Qt::WindowMaximized);
    } else {
        showNormal();
        setWindowState(Qt::WindowActive);
    }
    // Set before the repolish, which is what makes a style rule on this property take effect.
    m_ui->btnMaximize->setProperty("MaximizeState", maximised);
    repolish(m_ui->btnMaximize);
    m_maximised = maximised;
}

// ---- Account menu and lock -----------------------------------------------------

void PageMainWindow::on_PwdModify_Triggered()
{
    Applicatioin* app = Applicatioin::GetApp();
    IVMSDataUSR* user = app ? app->GetLoginUser() : nullptr;
    if (!user)
        return;
    // Made on first use and kept for the next time; Init gives it the current user on each run.
    if (!m_passwordDialog)
        m_passwordDialog = new ModifyPassword(this);
    m_passwordDialog->SetDefaultButton(3);
    m_passwordDialog->Init(user);
    m_passwordDialog->exec(1);
    // Tested again because the dialog may have been destroyed while its event loop ran.
    if (m_passwordDialog)
        m_passwordDialog->TearDown();
}

void PageMainWindow::on_UsrSwitch_Triggered()
{
    OnSwitchUer();
}

void PageMainWindow::on_AutoLoginCancel_Triggered()
{
    OnCancelLogin();
}

void PageMainWindow::on_btnLockInterface_clicked()
{
    if (m_locked)
        return;
    // Set before the bar's loop starts, so a second click on the lock button meanwhile returns at
    // the test above.
    m_locked = true;
    auto* bar = new LockDialog(false, this);
    // The handlers have to be in place before exec, which may already bring the acceptance.
    holdLock(bar);
    // Returns once the password check accepted. Without it (the application
    // leaves its loops) the bar stays up and the window locked.
    bar->exec(2);
}

void PageMainWindow::holdLock(LockDialog* bar)
{
    m_lockBar = bar;
    // Only the password check ends the lock, in whatever loop it happens.
    connect(bar, &FrameLessDialog::accepted, this, [this, bar]() {
        // An acceptance without a passed password check leaves the window locked and the bar in
        // place.
        if (!bar->IsUnlocked())
            return;
        // Cleared before the bar is deleted: the destroyed handler below takes a bar that goes
        // while m_locked is set as lost and replaces it.
        m_locked = false;
        bar->deleteLater();
    });
    // A bar gone some other way leaves the window locked under a new one.
    connect(bar, &QObject::destroyed, this, [this]() {
        if (!m_locked)
            return;
        // Waits for the event loop, so no new bar is built while the old one is still being
        // destroyed. By then the window may be unlocked or have another bar, hence the second
        // test.
        QTimer::singleShot(0, this, [this]() {
            if (!m_locked || m_lockBar)
                return;
            auto* again = new LockDialog(false, this);
            holdLock(again);
            // Shown without a loop of its own; the handlers holdLock connected end the lock when
            // the check passes.
            again->show();
        });
    });
}

// ---- Window -----------------------------------------------------------------------

void PageMainWindow::adjustWndSize()
{
    if (m_maximised) {
        showMaximized();
        return;
    }
    setGeometry(m_normalRect);
    move(m_normalRect.topLeft());
}

void PageMainWindow::setMovable(bool movable)
{
    m_movable = movable;
}

void PageMainWindow::setWindowRect(QRect rect)
{
    // Only stored; the window moves there on the next adjustWndSize that finds it not maximised.
    m_normalRect = rect;
}

bool PageMainWindow::IsAuxiliaryWindow()
{
    return m_auxiliary;
}

void PageMainWindow::SetLocked(bool locked)
{
    // Changes the flag alone and neither puts up nor removes a lock bar.
    m_locked = locked;
}

bool PageMainWindow::IsLocked()
{
    return m_locked;
}

void PageMainWindow::SetAcceptTabDrop(bool accept)
{
    // Kept as well as passed on, because InitUI reads it when it makes the tab widget.
    m_acceptTabDrop = accept;
    if (m_tabWidget)
        m_tabWidget->setAcceptDrops(accept);
}

bool PageMainWindow::IsAcceptTabDrop()
{
    return m_acceptTabDrop;
}

void PageMainWindow::GetMasked(QWidget* form)
{
    // The mask is made after InitUI has run, so the three mask calls must not be used from there.
    m_mask->GetMasked(form);
}

void PageMainWindow::ClearMask(QWidget* form)
{
    m_mask->ClearMask(form);
}

bool PageMainWindow::IsMasked()
{
    return m_mask->IsMasked();
}

void PageMainWindow::SetPageFullScreen()
{
    // Needs exactly one tab, and the page is asked only when the manager knows its bound screen.
    if (m_tabWidget->count() != 1 || !s_screenManager)
        return;
    PageBase* page = GetPageByIndex(0);
    if (page && s_screenManager->GetScreen(page->GetBindScreenNo()))
        page->OnFullScreen();
}

void PageMainWindow::ExitPageFullScreen()
{
    if (m_tabWidget->count() != 1)
        return;
    QWidget* page = m_tabWidget->widget(0);
    if (page && page->isFullScreen())
        page->showNormal();
}

void PageMainWindow::layoutTabWidget()
{
    // Null until InitUI has made the tab widget.
    if (!m_tabWidget)
        return;
    if (m_auxiliary)
        m_tabWidget->resize(width(), height() - getTitleH());
    else
        m_tabWidget->resize(width() - 6, height() - 30 - getTitleH());
}

// ---- Events -------------------------------------------------------------------------

bool PageMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The title label is watched as well because a double click on it reaches the label before the
    // bar behind it.
    if ((watched == m_ui->wTitleBar || watched == m_ui->labVEVTitle)
        && event->type() == QEvent::MouseButtonDblClick) {
        ShowMax(!m_maximised);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void PageMainWindow::mousePressEvent(QMouseEvent* event)
{
    // The border is tried first, so where it overlaps the title bar a press resizes rather than
    // moves.
    if (event->button() == Qt::LeftButton && !m_drag->pressBorder(event, isMaximized() ? 0 : kBorder)) {
        // Only a press on the title bar drags the window.
        if (QRect(0, 0, m_ui->wTitleBar->width(), m_ui->wTitleBar->height()).contains(event->pos()))
            m_drag->startDrag(event);
        else
            m_drag->cancelDrag();
    }
    event->accept();
}

void PageMainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag->release();
    event->accept();
}

void PageMainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton) {
        m_drag->hover(event->pos(), isMaximized() ? 0 : kBorder);
        return;
    }
    // Neither a window that may not move nor a maximised one follows a drag.
    if (m_drag->isDragging() && (!m_movable || m_maximised)) {
        event->accept();
        return;
    }
    m_drag->move(event);
    event->accept();
}

void PageMainWindow::keyPressEvent(QKeyEvent* event)
{
    // Key presses the child widgets leave unused end here.
    event->accept();
}

void PageMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layoutTabWidget();
}

void PageMainWindow::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    // Brings up the hidden windows of the ring, among them those OnMoveTabPage returned unshown
    // for recover. Each shown window walks the ring in turn; this ends because visible windows are
    // skipped.
    for (PageMainWindow* window = m_next; window && window != this; window = window->m_next) {
        if (!window->isVisible())
            window->show();
    }
    layoutTabWidget();
    QMainWindow::showEvent(event);
}

void PageMainWindow::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
}

bool PageMainWindow::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    // The border hit test runs in the mouse handlers on this platform.
    return QMainWindow::nativeEvent(eventType, message, result);
}

// ---- Page moves ------------------------------------------------------------------

void PageMainWindow::MovePage2Aux(int tabIndex)
{
    PageBase* page = GetPageByIndex(tabIndex);
    // Null when there is no page, no manager or no screen with the bound number; the page then
    // stays where it is.
    VMSScreen* screen = page && s_screenManager ? s_screenManager->GetScreen(page->GetBindScreenNo()) : nullptr;
    if (!page || !screen || screen->geometry.width() <= 0)
        return;
    const QRect r = screen->geometry;
    // One side too large is enough to give the page the full size of the screen.
    if (page->width() > r.width() || page->height() > r.height())
        page->resize(r.size());
    // Centres the page. On a lone 1920 by 1080 screen at 0, a page of that size gets 959 - 960 =
    // -1 on the left, which is the case landingScreen settles by the centre.
    const QPoint topLeft((r.left() + r.right()) / 2 - page->width() / 2,
                         (r.top() + r.bottom()) / 2 - page->height() / 2);
    const QSize size = page->size();
    if (AuxiliaryWindow* window = OnMoveTabPage(page->GetId(), topLeft, size.width(), size.height(), false)) {
        // The new window holds this one page, which is also the count SetPageFullScreen requires.
        window->SetTabAutoHidden(true);
        window->SetPageFullScreen();
    }
}

void PageMainWindow::MovePage2Main(int tabIndex)
{
    Applicatioin* app = Applicatioin::GetApp();
    PageMainWindow* main = app ? app->GetMainWindow() : nullptr;
    if (!GetPageByIndex(tabIndex) || !main || main == this)
        return;
    // The page object itself goes back, with its sub id. Refused there, it
    // comes back here; taken, this window closes once it is empty.
    QPointer<PageBase> page = qobject_cast<PageBase*>(m_tabWidget->TakePage(tabIndex));
    main->OnPageOpened(page.data());
    if (!page)
        return;
    // Taken means the page lies in a main window or stands in the main window's tab list.
    if (GetWidgetAncestor(page) || main->m_tabWidget->GetPageIndexInTabList(page) >= 0) {
        if (m_tabWidget->count() == 0)
            close();
        return;
    }
    // Refused: the page returns to its old index, so the order of the tabs stays the same.
    m_tabWidget->insertCustomTab(tabIndex, page, page->GetIcon(EmButtonCurrent), page->title(), true);
    // Set again because taking the page out of the tab widget cleared it.
    page->SetAuxiliaryWindow(qobject_cast<AuxiliaryWindow*>(this));
}

AuxiliaryWindow* PageMainWindow::OnMoveTabPage(int pageId, QPoint pos, int width, int height, bool recover)
{
    // The window that owns the pages: an auxiliary window hands the move to
    // the main window instead of making a window of its own.
    PageMainWindow* owner = this;
    if (m_auxiliary) {
        Applicatioin* app = Applicatioin::GetApp();
        if (PageMainWindow* main = app ? app->GetMainWindow() : nullptr)
            owner = main;
    }
    PageBase* page = owner->GetPageById(pageId);
    // A page without a title is not moved, and callers have to expect null.
    if (!page || page->title().isEmpty())
        return nullptr;

    // No parent, so it is not destroyed as a child of the owner.
    auto* window = new AuxiliaryWindow(nullptr);
    window->SetTitle(window->windowTitle() + QStringLiteral(" -- ") + page->title());
    window->addTab(page, page->GetIcon(EmButtonCurrent), page->title());
    // Later drags out of the new window go straight to the owner, and the connection ends with the
    // owner.
    connect(window->GetTabWidget(), &TabWidget::tabDragEnded, owner,
            [owner](int id, QPoint at) { owner->OnMoveTabPage(id, at); });
    connect(window, &AuxiliaryWindow::deleteAuxiliary, owner, &PageMainWindow::OnDeleteAuxiliary);
    connect(window, &AuxiliaryWindow::changeAuxiliaryOrder, owner, &PageMainWindow::OnChangeAuxiliaryOrder);

    // Never smaller than the smallest screen, and wholly on the screen it
    // lands on, close buttons included.
    QSize size(width, height);
    if (Applicatioin* app = Applicatioin::GetApp())
        size = size.expandedTo(QSize(int(app->GetScreenMinWidth()), int(app->GetScreenMinHeight())));
    const QRect placed = keptOnScreen(QRect(pos, size));
    window->move(placed.topLeft());
    window->resize(placed.size());
    // Joined before it is shown, because showEvent walks the ring.
    owner->Attach(window);
    // Comes after addTab: leaving the old tab widget clears this pointer.
    page->SetAuxiliaryWindow(window);
    // With recover the window is returned hidden, for the caller or a later showEvent in the ring
    // to show.
    if (!recover) {
        window->show();
        // The window the user just made takes the keyboard (and shows its
        // tool tips), also where no window manager would activate it.
        window->activateWindow();
    }
    return window;
}

} // namespace DURID
