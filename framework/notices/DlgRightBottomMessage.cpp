/*
 * Creates one corner pop-up on demand and shows messages in a panel that slides up inside it.
 * SendMessage() emits MSGComing, which runs dlgshow() on the GUI thread; that starts the slide and
 * a hide timer, and timerEvent() takes everything away again. The pop-up and its panel are reused
 * for later messages.
 */
#include "framework/notices/DlgRightBottomMessage.h"

#include "framework/notices/DlgRightBottomWindow.h"

#include <QApplication>
#include <QAtomicPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QThread>
#include <QTimerEvent>

namespace {
const int kWidth = 260;
const int kHeight = 155;
QAtomicPointer<DlgRightBottomMessage> s_instance;
} // namespace

DlgRightBottomMessage* DlgRightBottomMessage::GetInstance()
{
    if (DlgRightBottomMessage* popup = s_instance.loadAcquire())
        return popup;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    // Only the GUI thread makes the pop-up, so it needs no lock; another
    // thread asks the GUI thread and waits, holding nothing the GUI thread
    // could be waiting for.
    if (QThread::currentThread() == app->thread()) {
        // Checked again because several threads may have queued this call before the first one
        // ran.
        if (!s_instance.loadAcquire())
            s_instance.storeRelease(new DlgRightBottomMessage);
    } else {
        QMetaObject::invokeMethod(app, [] { GetInstance(); }, Qt::BlockingQueuedConnection);
    }
    return s_instance.loadAcquire();
}

void DlgRightBottomMessage::MsgCallbackLogFunc(void*, void*)
{
}

void DlgRightBottomMessage::ReleaseDlgRigthBottomMessage()
{
}

DlgRightBottomMessage::DlgRightBottomMessage()
    : QWidget(nullptr, Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint
                           | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    hide();
    // The pop-up only informs; the user keeps typing where they were.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    resize(kWidth, kHeight);
    QRect available(0, 0, kWidth, kHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry();
    // An available area of 1920 x 1040 at the origin puts the pop-up at (1660, 885).
    setGeometry(available.x() + available.width() - kWidth, available.y() + available.height() - kHeight,
                kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    // The automatic connection type calls dlgshow() directly on the GUI thread and queues it from
    // others.
    connect(this, &DlgRightBottomMessage::MSGComing, this, &DlgRightBottomMessage::dlgshow);
}

void DlgRightBottomMessage::SendMessage(QString text)
{
    emit MSGComing(text);
}

void DlgRightBottomMessage::dlgshow(QString text)
{
    show();
    if (!m_window)
        m_window = new DlgRightBottomWindow(this);
    m_window->setLabelText(text);

    // An earlier slide may still be running and would move the same panel. The animation has no
    // parent, so it is freed here at the next message.
    delete m_slide.data();
    m_slide = new QPropertyAnimation(m_window, "geometry");
    m_slide->setDuration(1000);
    m_slide->setEasingCurve(QEasingCurve::Linear);
    // Starts just below the pop-up's lower edge, where the child panel is clipped from view.
    m_slide->setStartValue(QRect(0, height(), m_window->width(), m_window->height()));
    m_slide->setEndValue(QRect(0, 0, m_window->width(), m_window->height()));
    m_slide->start();

    // Shown without activating it: see the constructor.
    m_window->show();

    // Each message restarts the wait: with messages at 0 s and 2 s the pop-up goes at about 5.2 s.
    if (m_hideTimer)
        killTimer(m_hideTimer);
    m_hideTimer = startTimer(3200, Qt::CoarseTimer);
}

void DlgRightBottomMessage::timerEvent(QTimerEvent* event)
{
    if (!m_hideTimer || event->timerId() != m_hideTimer)
        return;
    killTimer(m_hideTimer);
    m_hideTimer = 0;
    if (m_window)
        m_window->close();
    hide();
}
