// The tabbed, frameless main window the client derives its own from. It
// draws its own title bar (title, clock, machine-load and account tiles,
// recall, lock, minimise, maximise, close), opens the client's pages by id
// after checking their permission hook and the user's authority codes, keeps
// a ring with the auxiliary windows that hold detached pages, and owns the
// dimming mask that frameless dialogs lay over it. GUI thread only.
#pragma once

#include "foundation/BrennixExport.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>

class IVMSDataUSR;
class IVMSScreenManager;
class LockDialog;
class ModifyPassword;
class QLabel;
class QPushButton;
struct VMSScreen;

namespace Ui {
class PageMainWindow;
}

namespace DURID {

class AuxiliaryWindow;
class FramelessDrag;
class MainWindowMask;
class PageBase;
class TabBar;
class TabWidget;

class BRENNIX_EXPORT PageMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit PageMainWindow(QWidget* parent = nullptr);
    ~PageMainWindow() override;

    // The client's hooks, in this order.
    virtual void OnCancelLogin();
    virtual void OnSwitchUer();
    virtual void __OnDebug();
    // The client's page for the id: the same object every time.
    virtual PageBase* GetPageById(int id);
    virtual void SetAccount(IVMSDataUSR* user);

public slots:
    virtual void OnRecall();
    virtual void MovePage2Screen(int tabindex);

protected:
    virtual void InitUI();

public:
    // ---- Pages ---------------------------------------------------------------
    bool CheckPageisAuthority(PageBase* page);
    // The page is in the tab list of a window of the ring.
    bool IsPageOpened(PageBase* page);
    PageBase* GetPageByIndex(int index);
    int GetPageIndex(PageBase* page);
    PageBase* GetCurrentPage();
    TabWidget* GetTabWidget();
    TabBar* GetTabBar();
    QWidget* GetPageContainer();

    // ---- Screens -------------------------------------------------------------
    static IVMSScreenManager* GetScreenMgr();
    VMSScreen* GetScreen();

    // ---- The ring of windows -------------------------------------------------
    // The nearest ancestor of widget (not widget itself) that is a main window.
    static PageMainWindow* GetWidgetAncestor(QWidget* widget);
    PageMainWindow* Sibling();

    // ---- Title bar -------------------------------------------------------------
    int getTitleH();
    QPushButton* GetBtnCloud();
    QPushButton* GetBtnDownload();
    QPushButton* GetBtnMaximize();
    QPushButton* GetBtnSetting();
    QLabel* GetLabelDownload();
    QLabel* GetLabelVmsTitle();
    void SetMenus(bool shown);

    // ---- Window ------------------------------------------------------------------
    void adjustWndSize();
    void setMovable(bool movable);
    void setWindowRect(QRect rect);
    bool IsAuxiliaryWindow();
    void SetLocked(bool locked);
    bool IsLocked();
    void SetAcceptTabDrop(bool accept);
    bool IsAcceptTabDrop();

    // ---- The dimming mask ----------------------------------------------------------
    void GetMasked(QWidget* form);
    void ClearMask(QWidget* form);
    bool IsMasked();

    // ---- Pages full screen -----------------------------------------------------------
    void SetPageFullScreen();
    void ExitPageFullScreen();

public slots:
    void OnDeleteAuxiliary(DURID::AuxiliaryWindow* window);
    void OnPageOpened(DURID::PageBase* page);
    void OnPageOpened(int id);
    DURID::AuxiliaryWindow* OnMoveTabPage(int pageId, QPoint pos, int width = 1366, int height = 768,
                                          bool recover = false);
    void OnChangeAuxiliaryOrder(QMainWindow* window);
    void on_btnClose_clicked();
    void on_btnMaximize_clicked();
    void on_btnMinimize_clicked();
    void on_m_btnAccount_clicked();
    void on_timerupdate();
    void on_btnLockInterface_clicked();
    void on_PwdModify_Triggered();
    void on_UsrSwitch_Triggered();
    void on_AutoLoginCancel_Triggered();

protected:
    // An auxiliary window is made with the flag set, before InitUI runs.
    PageMainWindow(QWidget* parent, bool auxiliary);

    void ShowMax(bool maximised);
    void Attach(PageMainWindow* other);
    void Detach();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;

    // Where the page container's tab widget goes for this window's size.
    void layoutTabWidget();

    Ui::PageMainWindow* m_ui = nullptr;
    TabWidget* m_tabWidget = nullptr;
    bool m_maximised = false;

private:
    void construct();
    void MovePage2Aux(int tabIndex);
    void MovePage2Main(int tabIndex);
    // Locks with bar until its password check accepts.
    void holdLock(LockDialog* bar);

    QPointer<PageBase> m_currentPage;
    bool m_acceptTabDrop = false;
    bool m_movable = true;
    QRect m_normalRect = QRect(0, 0, 1400, 900);
    bool m_auxiliary = false;
    bool m_locked = false;
    PageMainWindow* m_previous = this;
    PageMainWindow* m_next = this;
    MainWindowMask* m_mask = nullptr;
    bool m_ownsScreenManager = false;
    // Moving by the title bar and resizing by the border, under the mouse.
    std::unique_ptr<FramelessDrag> m_drag;
    QPointer<ModifyPassword> m_passwordDialog;
    QPointer<LockDialog> m_lockBar;
};

} // namespace DURID
