/*
 * Builds a window without a system frame from a title bar and one client slot in a vertical
 * layout, and gives it the behaviour the frame would have had. Mouse events go through the drag
 * helper, which is offered the border first and a move second. Showing the form may lay a mask on
 * the main window; closing, hiding or destroying the form takes that mask off again. Maximising
 * saves the geometry and the move mode, and restoring puts both back.
 */
#include "framework/FramelessForm.h"

#include "framework/FrameLessTitleBar.h"
#include "framework/FramelessDrag_p.h"
#include "framework/MainWindowMask.h"
#include "framework/UxColors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace DURID {

FramelessForm::FramelessForm(QWidget* parent, Qt::WindowFlags flags)
    : VMSPermWidget(parent)
    , m_drag(new FramelessDrag(this))
{
    setWindowFlags(flags | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowNoState);
    setObjectName(QStringLiteral("framelessformbase"));

    m_titleBar = new FrameLessTitleBar(this);
    // Reads the flags back after setWindowFlags, so the title bar sees the ones really in force.
    m_titleBar->SetTitleButtons(int(windowFlags()));
    m_borderWidth = 4;

    connect(m_titleBar, &FrameLessTitleBar::SignalOnMinimize, this, [this]() { OnMinimize(); });
    connect(m_titleBar, &FrameLessTitleBar::SignalOnClose, this, [this]() { OnClose(); });
    connect(m_titleBar, &FrameLessTitleBar::SingalOnMaximized, this, [this]() { OnMaximize(); });
    m_titleBar->setAutoFillBackground(false);
    m_titleBar->setStyleSheet(QStringLiteral("background:none"));
    m_titleBar->installEventFilter(this);

    // Slot 0 holds the title bar and slot 1 the client widget or a spacer. SetMainWidget,
    // GetMainWidget and GetClientRect all count on this order.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(m_titleBar);
    layout->addWidget(new QWidget(this));
    setProperty("uitype", QStringLiteral("PopupWidget"));

    m_highlight = UxColors::contrastForeground();
}

// Once this destructor has run, virtual calls no longer reach hideEvent above, so a form destroyed
// while visible has to lift its mask here. The destructor also has to be defined where
// FramelessDrag is a complete type, because the unique_ptr deletes it.
FramelessForm::~FramelessForm()
{
    UnmaskMainWindow();
}

void FramelessForm::OnDelayLoading()
{
}

void FramelessForm::AdjustSize2Fit()
{
    adjustSize();
}

// The mask goes first; the hideEvent that follows calls UnmaskMainWindow again and finds nothing
// left to do. With m_closeOnClose off the form is only hidden and can be shown again, but
// SigClosed is sent either way.
void FramelessForm::OnClose()
{
    UnmaskMainWindow();
    if (m_closeOnClose)
        close();
    else
        hide();
    emit SigClosed();
}

void FramelessForm::OnMinimize()
{
    if (parent())
        hide();
    else
        showMinimized();
}

void FramelessForm::OnMaximize()
{
    if (IsMaxmized())
        Resotre();
    else
        Maximize();
}

void FramelessForm::OnShowTitle()
{
    if (m_title.isEmpty()) {
        m_titleBar->SetTitleText(QString());
        m_titleBar->SetTitleHint(QString());
        return;
    }
    const QFontMetrics metrics(QApplication::font());
    // The title may take two thirds of the width: 400 pixels in a form 600 wide. Since the cut
    // depends on the width, resizeEvent and showEvent run this again. The hint keeps the full
    // text.
    m_titleBar->SetTitleText(metrics.elidedText(m_title, Qt::ElideRight, 2 * width() / 3));
    m_titleBar->SetTitleHint(m_title);
}

QString FramelessForm::GetTitle() const
{
    return m_title;
}

void FramelessForm::SetTitle(const QString& title)
{
    m_title = title;
    OnShowTitle();
}

void FramelessForm::SetIcon(const QIcon& icon)
{
    m_titleBar->SetIcon(icon);
}

void FramelessForm::SetMainWidget(QWidget* client, bool deleteOld)
{
    auto* box = static_cast<QVBoxLayout*>(layout());
    if (client)
        client->setParent(this);
    // Taking the item out leaves its widget a child of the form. Without deleteOld the old widget
    // therefore stays as a hidden child and dies with the form unless it is given another parent.
    if (QLayoutItem* item = box->count() > 1 ? box->takeAt(1) : nullptr) {
        if (QWidget* old = item->widget(); old && old != client) {
            old->hide();
            // Never delete the widget being put in: SetMainWidget(GetMainWidget(), true).
            if (deleteOld) {
                old->setParent(nullptr);
                delete old;
            }
        }
        // Frees only the layout item, or the spacer itself; a widget is not owned by its item.
        delete item;
    }
    if (client)
        box->insertWidget(1, client);
    else
        box->insertSpacerItem(1, new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_deleteReplaced = deleteOld;
    adjustSize();
}

// Not a plain getter: a spacer in the slot is replaced by a new empty widget, so the caller can
// fill the client area directly.
QWidget* FramelessForm::GetMainWidget()
{
    auto* box = static_cast<QVBoxLayout*>(layout());
    QLayoutItem* item = box->itemAt(1);
    if (!item)
        return nullptr;
    if (QWidget* client = item->widget())
        return client;
    if (item->spacerItem()) {
        delete box->takeAt(1);
        auto* client = new QWidget(this);
        box->insertWidget(1, client);
        return client;
    }
    return nullptr;
}

QRect FramelessForm::GetClientRect() const
{
    QLayoutItem* item = layout()->itemAt(1);
    return item ? item->geometry() : QRect();
}

FrameLessTitleBar* FramelessForm::GetTitleBar() const
{
    return m_titleBar;
}

void FramelessForm::SetMovementMode(WindowMoveMode mode)
{
    m_moveMode = mode;
}

WindowMoveMode FramelessForm::GetMovementMode() const
{
    return m_moveMode;
}

// Without mouse tracking Qt sends move events only while a button is held, and the cursor could
// not change on a mere hover.
void FramelessForm::SetResizable(bool resizable)
{
    m_resizable = resizable;
    // The resize cursor follows the pointer over the border.
    setMouseTracking(resizable);
    if (!resizable)
        unsetCursor();
}

bool FramelessForm::IsResizable() const
{
    return m_resizable;
}

void FramelessForm::SetTitleDisable(bool disable)
{
    m_titleShown = !disable;
    m_titleBar->setVisible(m_titleShown);
    setContentsMargins(9, m_titleShown ? 34 : 9, 9, 9);
}

// Not the opposite of SetTitleDisable, which shows or hides the bar: this one leaves it in place
// and switches whether it takes input.
void FramelessForm::SetTitleEnable(bool enable)
{
    m_titleBar->setEnabled(enable);
}

void FramelessForm::SetTitleHightlighted(bool highlighted)
{
    m_titleHighlighted = highlighted;
    update();
}

void FramelessForm::SetDestroyOnClose(bool destroy)
{
    m_closeOnClose = destroy;
}

void FramelessForm::EnableMaskMainWidget(bool enable)
{
    m_maskWhenShown = enable;
}

void FramelessForm::SetCascadingStyle(const QString&)
{
}

PageMainWindow* FramelessForm::GetMainWindow() const
{
    MainWindowMask* mask = MainWindowMask::ancestorOf(this);
    return mask ? mask->owner() : nullptr;
}

// When another form already holds the mask, this one lays none and notes that in m_mainMasked, so
// that hiding it does not lift the other form's mask.
void FramelessForm::MaskMainWindow(bool)
{
    MainWindowMask* mask = MainWindowMask::ancestorOf(this);
    // A form shown as a child inside the main window would lie under the mask.
    if (!mask || !mask->window() || mask->IsMasked() || !isWindow()) {
        m_mainMasked = false;
        return;
    }
    // A hidden or minimised main window is brought back first, so there is something on screen to
    // mask.
    QWidget* window = mask->window();
    if (window->isHidden())
        window->show();
    if (window->isMinimized())
        window->showNormal();
    mask->GetMasked(this);
    m_maskedBy = mask;
    m_mainMasked = true;
}

// May be called repeatedly, as the first call clears the flag. The QPointer turns null if the mask
// is destroyed before the form.
void FramelessForm::UnmaskMainWindow()
{
    if (m_mainMasked && m_maskedBy)
        m_maskedBy->ClearMask(this);
    m_maskedBy = nullptr;
    m_mainMasked = false;
}

// Sets only the flag and touches no mask. After false, UnmaskMainWindow leaves a mask laid by this
// form where it is.
void FramelessForm::SetMainMasked(bool masked)
{
    m_mainMasked = masked;
}

bool FramelessForm::IsGetMainMasked() const
{
    return m_mainMasked;
}

// Fades the opacity from 0 to 1 in 80 ms but does not show the form itself. The animation deletes
// itself when it stops.
void FramelessForm::AnimateShow()
{
    auto* animation = new QPropertyAnimation(this, "windowOpacity", this);
    animation->setDuration(80);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool FramelessForm::eventFilter(QObject* watched, QEvent* event)
{
    // Restoring is always allowed, maximising only if the title bar has that button. The event is
    // still passed on to the base class.
    if (watched == m_titleBar && event->type() == QEvent::MouseButtonDblClick) {
        if (IsMaxmized())
            Resotre();
        else if (m_titleBar->GetTitleButtons() & FrameLessTitleBar::MaximizeBit)
            Maximize();
    }
    return VMSPermWidget::eventFilter(watched, event);
}

// A maximised form gets 0, which turns off both the resize press and the hover cursor.
int FramelessForm::resizeBorder() const
{
    return m_resizable && !IsMaxmized() ? m_borderWidth : 0;
}

void FramelessForm::mousePressEvent(QMouseEvent* event)
{
    // A press on the border resizes instead of dragging, as the system frame
    // would.
    if (!m_drag->pressBorder(event, resizeBorder())) {
        const bool drags = m_moveMode == WindowMoveAnywhere
            || (m_moveMode == WindowMoveTitleBar && m_titleBar->geometry().contains(event->pos()));
        // A press that may not drag also cancels any drag still marked from before, whose release
        // may have gone to the window manager.
        if (drags)
            m_drag->startDrag(event);
        else
            m_drag->cancelDrag();
    }
    VMSPermWidget::mousePressEvent(event);
}

void FramelessForm::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag->release();
    VMSPermWidget::mouseReleaseEvent(event);
}

void FramelessForm::mouseMoveEvent(QMouseEvent* event)
{
    // Hovering sets the cursor only with no button held, so it does not change in the middle of a
    // press.
    if (!m_drag->move(event) && event->buttons() == Qt::NoButton && resizeBorder() > 0)
        m_drag->hover(event->pos(), resizeBorder());
    VMSPermWidget::mouseMoveEvent(event);
}

void FramelessForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // A QWidget subclass with its own paintEvent has to draw this primitive itself, or a style
    // sheet background would not appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (m_titleHighlighted) {
        QRect band = m_titleBar->geometry();
        // Leaves a one-pixel rim: in a form 400 wide the band covers columns 1 to 398 and rows 1
        // to 32. It shows through the title bar because the constructor gave that no background.
        band.setTop(1);
        band.setLeft(1);
        band.setRight(width() - 2);
        band.setHeight(32);
        painter.fillRect(band, m_highlight);
    }
}

void FramelessForm::resizeEvent(QResizeEvent* event)
{
    VMSPermWidget::resizeEvent(event);
    OnShowTitle();
}

void FramelessForm::showEvent(QShowEvent* event)
{
    VMSPermWidget::showEvent(event);
    // The form is the timer's context object, so the call is dropped if the form is destroyed
    // within the 100 ms.
    QTimer::singleShot(100, this, [this]() { OnDelayLoading(); });
    OnShowTitle();
    if (m_maskWhenShown)
        MaskMainWindow(true);
    raise();
}

void FramelessForm::hideEvent(QHideEvent* event)
{
    UnmaskMainWindow();
    VMSPermWidget::hideEvent(event);
}

// The border hit test of the Windows frame is answered in mousePressEvent
// here: X11 sends no such query.
bool FramelessForm::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    return VMSPermWidget::nativeEvent(eventType, message, result);
}

void FramelessForm::Maximize()
{
    // Geometry and mode must be saved before anything changes. Call this only when not maximised,
    // as the callers check: a second run would save WindowMoveNone as the mode to go back to.
    m_geometryBeforeMaximize = saveGeometry();
    m_modeBeforeMaximize = m_moveMode;
    m_moveMode = WindowMoveNone;
    showMaximized();
    m_titleBar->UpdateStatus(true);
    setWindowState(Qt::WindowMaximized);
}

void FramelessForm::Resotre()
{
    showNormal();
    setWindowState(Qt::WindowNoState);
    m_titleBar->UpdateStatus(false);
    m_moveMode = m_modeBeforeMaximize;
    // Comes last, after the window has left the maximised state, so the saved geometry has the
    // final word.
    restoreGeometry(m_geometryBeforeMaximize);
}

bool FramelessForm::IsMaxmized() const
{
    return windowState() & Qt::WindowMaximized;
}

} // namespace DURID
