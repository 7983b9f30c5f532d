// Base of every page the tabbed main window shows. The client derives its
// pages from it and overrides the life-cycle hooks, which the main window,
// the tab widget and the auxiliary windows call at fixed points. A page is
// never deleted by the library: a closed tab leaves it unparented, to be
// opened again by id. GUI thread only.
#pragma once

#include "foundation/BrennixExport.h"
#include "foundation/EmButtonStatus.h"
#include "framework/Orientation.h"
#include "framework/VMSPermWidget.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <map>

struct VMSScreen;

namespace DURID {

class AuxiliaryWindow;
class FramelessForm;

class BRENNIX_EXPORT PageBase : public VMSPermWidget
{
    Q_OBJECT
public:
    PageBase(int id, QWidget* parent = nullptr);
    ~PageBase() override;

public slots:
    // Runs 1 ms after every show that lasts that long.
    virtual void OnUISettled();
    virtual void OnUIDismissed();
    virtual void OnUnload();
    // 0 lets the main window open the page; anything else stops it.
    virtual int OnLoad();
    virtual void OnTeardown();
    // Takes the page out of its parent.
    virtual void OnStandalone();
    virtual void OnLeaveMainwindow();

public:
    virtual void OnFullScreen();
    virtual void ExitFullScreen();
    virtual QString BindingScreen();
    virtual int GetId() const;
    virtual void SetSubID(int subId);
    virtual int GetSubID();
    // The caption, wrapped onto two lines when long.
    virtual QString title();
    virtual void RaiseHelperWidget(DURID::Orientation orientation);
    virtual void DismissHelperWidget();
    // The icon for the state, the null default icon when the page has none.
    virtual const QIcon& GetIcon(EmButtonStatus state) const;
    virtual const QIcon& GetMenuIcon(EmButtonStatus state) const;

    void SetId(int id);
    void SetLabelText(const QString& text);
    QString GetCaption();
    void SetIcon(const std::map<EmButtonStatus, QIcon>& icons);
    void SetScreen(const QString& screen);
    void SetBindScreenNo(int number);
    int GetBindScreenNo() const;
    void SetPreviewFullScreen(bool fullScreen);
    bool GetPreviewFullScreen() const;
    void SetPageHide(bool hidden);
    bool IsPageHide() const;
    bool IsOpened() const;
    // The auxiliary window holding the page; cleared whenever the page
    // leaves a tab widget and when that window goes.
    void SetAuxiliaryWindow(AuxiliaryWindow* window);
    AuxiliaryWindow* GetAuxiliaryWindow() const;
    // The screen of the main window the page lies in, null when none.
    VMSScreen* GetScreen();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int m_id;
    QString m_caption;
    std::map<EmButtonStatus, QIcon> m_icons;
    int m_subId = -1;
    bool m_previewFullScreen = false;
    bool m_pageHidden = false;
    FramelessForm* m_helper = nullptr;
    QString m_screenName;
    QIcon m_defaultIcon;
    QTimer m_settleTimer;
    bool m_opened = false;
    int m_bindScreenNo = 0;
    QPointer<AuxiliaryWindow> m_auxiliaryWindow;
};

} // namespace DURID
