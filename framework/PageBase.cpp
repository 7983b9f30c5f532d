/*
 * Holds what a page carries with it as it moves between windows, and turns Qt's show, hide and
 * close events into the life-cycle hooks. A show starts a timer whose timeout runs OnUISettled, a
 * hide stops that timer and runs OnUIDismissed, and a close ends in OnTeardown. The base OnLoad
 * and OnUnload keep the flag that IsOpened reads, so an override has to call them to keep it
 * right.
 */
#include "framework/PageBase.h"

#include "foundation/VADEvuzore.h"
#include "framework/AuxiliaryWindow.h"
#include "framework/FramelessForm.h"
#include "framework/PageMainWindow.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>

namespace DURID {

PageBase::PageBase(int id, QWidget* parent)
    : VMSPermWidget(parent)
    , m_id(id)
{
    // One timeout per show; showing again before it fires starts the delay over.
    m_settleTimer.setSingleShot(true);
    connect(&m_settleTimer, &QTimer::timeout, this, &PageBase::OnUISettled);
    m_helper = new FramelessForm(this, Qt::WindowCloseButtonHint);
    m_helper->hide();
}

PageBase::~PageBase()
{
    // A QPointer: a window destroyed before the page reads as null here.
    if (m_auxiliaryWindow)
        m_auxiliaryWindow->ClearTab();
}

void PageBase::OnUISettled() {}

void PageBase::OnUIDismissed() {}

void PageBase::OnUnload()
{
    m_opened = false;
}

int PageBase::OnLoad()
{
    m_opened = true;
    return 0;
}

void PageBase::OnTeardown() {}

void PageBase::OnStandalone()
{
    // Qt hides a widget when its parent changes, so a visible page also passes through hideEvent
    // here.
    setParent(nullptr);
}

void PageBase::OnLeaveMainwindow() {}

void PageBase::OnFullScreen() {}

void PageBase::ExitFullScreen() {}

QString PageBase::BindingScreen()
{
    return m_screenName;
}

int PageBase::GetId() const
{
    return m_id;
}

void PageBase::SetSubID(int subId)
{
    m_subId = subId;
}

int PageBase::GetSubID()
{
    return m_subId;
}

QString PageBase::title()
{
    // Wrapping works on this copy, so m_caption keeps the text as it was set.
    QString text = m_caption;
    VADEvuzore::tabTextWrap(text);
    return text;
}

void PageBase::RaiseHelperWidget(DURID::Orientation orientation)
{
    // Of the named values, only OrientationRight and OrientationCenter get past this test.
    if (orientation == OrientationTop || orientation == OrientationBottom || orientation == OrientationLeft)
        return;
    m_helper->show();
    m_helper->raise();
}

void PageBase::DismissHelperWidget() {}

const QIcon& PageBase::GetIcon(EmButtonStatus state) const
{
    // The reference returned points into m_icons or at m_defaultIcon, so a caller must copy the
    // icon before SetIcon replaces the map.
    const auto it = m_icons.find(state);
    return it == m_icons.end() ? m_defaultIcon : it->second;
}

const QIcon& PageBase::GetMenuIcon(EmButtonStatus state) const
{
    return GetIcon(state);
}

void PageBase::SetId(int id)
{
    m_id = id;
}

void PageBase::SetLabelText(const QString& text)
{
    m_caption = text;
}

QString PageBase::GetCaption()
{
    return title();
}

void PageBase::SetIcon(const std::map<EmButtonStatus, QIcon>& icons)
{
    m_icons = icons;
}

void PageBase::SetScreen(const QString& screen)
{
    m_screenName = screen;
}

void PageBase::SetBindScreenNo(int number)
{
    m_bindScreenNo = number;
}

int PageBase::GetBindScreenNo() const
{
    return m_bindScreenNo;
}

void PageBase::SetPreviewFullScreen(bool fullScreen)
{
    m_previewFullScreen = fullScreen;
}

bool PageBase::GetPreviewFullScreen() const
{
    return m_previewFullScreen;
}

void PageBase::SetPageHide(bool hidden)
{
    m_pageHidden = hidden;
}

bool PageBase::IsPageHide() const
{
    return m_pageHidden;
}

bool PageBase::IsOpened() const
{
    return m_opened;
}

void PageBase::SetAuxiliaryWindow(AuxiliaryWindow* window)
{
    m_auxiliaryWindow = window;
}

AuxiliaryWindow* PageBase::GetAuxiliaryWindow() const
{
    return m_auxiliaryWindow;
}

VMSScreen* PageBase::GetScreen()
{
    PageMainWindow* window = PageMainWindow::GetWidgetAncestor(this);
    return window ? window->GetScreen() : nullptr;
}

void PageBase::showEvent(QShowEvent* event)
{
    VMSPermWidget::showEvent(event);
    m_settleTimer.start(1);
}

void PageBase::hideEvent(QHideEvent* event)
{
    VMSPermWidget::hideEvent(event);
    // A show shorter than the settle delay never settles.
    m_settleTimer.stop();
    // Runs on each hide, even when OnUISettled never ran for that show.
    OnUIDismissed();
}

void PageBase::closeEvent(QCloseEvent* event)
{
    VMSPermWidget::closeEvent(event);
    OnTeardown();
}

} // namespace DURID
