/*
 * Builds a frameless QDialog whose title bar is a plain child widget, and watches that bar and its
 * close button through an event filter. A left press on the bar records where it was gripped, and
 * the moves that follow drag the dialog, through the window system or by move(). The close button
 * and Escape both end in closeEvt(), which acts on the stored close type. No layout holds the bar,
 * so resizeEvent() keeps it as wide as the dialog.
 */
#include "framework/CustomFrame.h"

#include "foundation/widgets/WidgetStyling_p.h"
#include "platform/WindowHitTest.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

namespace {
const int kTitleHeight = 45;
}

CustomFrame::CustomFrame(QWidget* parent)
    : QDialog(parent)
{
    // Keep the dialog type: the frameless hint alone would turn a dialog with
    // a parent into a child widget.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("titlebar"));
    m_titleBar->setAttribute(Qt::WA_StyledBackground);
    m_icon = new QLabel(m_titleBar);
    m_icon->setFixedSize(20, 20);
    m_title = new QLabel(m_titleBar);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_closeButton = new QPushButton(m_titleBar);
    m_closeButton->setObjectName(QStringLiteral("btnClose"));
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QHBoxLayout(m_titleBar);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(m_icon, 0);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_closeButton, 2);
    m_titleBar->setGeometry(0, 0, width(), kTitleHeight);
    m_titleBar->show();

    m_titleBar->installEventFilter(this);
    m_closeButton->installEventFilter(this);
    connect(m_closeButton, &QPushButton::clicked, this, &CustomFrame::closeEvt);
}

void CustomFrame::setCloseType(int type)
{
    m_closeType = type;
}

void CustomFrame::setCloseBtnVisible(bool visible)
{
    m_closeButton->setVisible(visible);
}

// Lasts until the dialog is next resized, when resizeEvent() sets the full width again.
void CustomFrame::setTitleWidth(int width)
{
    m_titleBar->resize(width, kTitleHeight);
}

// QWidget::setWindowTitle() is not virtual: a direct call through a base pointer changes the
// window title but leaves the label alone.
void CustomFrame::setWindowTitle(const QString& title)
{
    m_title->setText(title);
    QDialog::setWindowTitle(title);
}

void CustomFrame::closeEvt()
{
    switch (m_closeType) {
    case CloseRejects:
        reject();
        break;
    case CloseHides:
        hide();
        break;
    case CloseCloses:
        close();
        break;
    default:
        break;
    }
}

bool CustomFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_closeButton && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Noted but not consumed, since the button must still see the press to emit clicked(). The
        // flag blocks dragging until the next left press on the bar.
        m_pressOnClose = true;
    } else if (watched == m_titleBar) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // The grip point relative to the dialog. Pressed at (500, 300) with the dialog at
                // (400, 280) it is (100, 20); a pointer at (520, 310) then moves the dialog to
                // (420, 290).
                m_pressOffset = mouse->globalPos() - pos();
                m_pressOnClose = false;
                m_systemMoveTried = false;
                m_systemMoving = false;
                return true;
            }
        } else if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() == Qt::LeftButton && !m_pressOnClose) {
                // The window manager moves the window more smoothly; it takes
                // the pointer until the button is released.
                if (!m_systemMoveTried) {
                    m_systemMoveTried = true;
                    m_systemMoving = Platform::startSystemMove(windowHandle());
                }
                if (!m_systemMoving)
                    move(mouse->globalPos() - m_pressOffset);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CustomFrame::paintEvent(QPaintEvent* event)
{
    Brennix::paintStyledBackground(this);
    QDialog::paintEvent(event);
}

void CustomFrame::resizeEvent(QResizeEvent* event)
{
    m_titleBar->resize(width(), kTitleHeight);
    QDialog::resizeEvent(event);
}

void CustomFrame::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape whatever the close type, so the key must not reach the base
    // class.
    if (event->matches(QKeySequence::Cancel)) {
        closeEvt();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
