/*
 * Covers a widget with a mask and a turning picture, and can run a method on its own thread
 * meanwhile. The constructor sets up mask, focus and timer; the longer animate() adds a worker and
 * a thread whose signals lead back to stop() and deliver(). m_awaitingResult decides who deletes
 * the indicator: while it is set, stop() only hides things, and deliver() clears it and finishes
 * the job. Threads are tracked apart from the indicator, so they outlive it if the parent goes
 * first.
 */
#include "framework/notices/BusyLoading.h"

#include "framework/notices/VMSWorker.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QSet>
#include <QThread>
#include <QTimer>

namespace DURID {

namespace {

constexpr int kTickMs = 100;
// These are hints without a window type, so spinner and mask stay children of the parent and move
// with it.
constexpr Qt::WindowFlags kFlags = Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint;

// The dimming cover: it swallows the mouse and, holding the focus, the
// keyboard (shortcuts and Tab included), so nothing under it starts again
// while the operation runs.
class BusyMask : public QWidget
{
public:
    explicit BusyMask(QWidget* parent)
        : QWidget(parent, kFlags)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
            // Accepting stops the event from being passed on to the covered parent.
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

// Worker threads still running, so that the application waits for them.
// GUI thread only.
QSet<QThread*>& runningWorkers()
{
    static QSet<QThread*> threads;
    return threads;
}

bool g_waitRegistered = false;

// Runs as the application object goes: a method still under way must not
// find the process half torn down.
void waitForWorkers()
{
    // Post routines run once, so a later application object has to register again.
    g_waitRegistered = false;
    const QSet<QThread*> threads = runningWorkers();
    runningWorkers().clear();
    for (QThread* thread : threads) {
        // Deleting a QThread that still runs aborts the process, hence the wait first.
        thread->wait();
        delete thread;
    }
}

} // namespace

BusyLoading::BusyLoading(QWidget* parent)
    : QWidget(parent, kFlags)
{
    m_pixmap = QPixmap(QStringLiteral(":res/default/image/common/loading.png"));
    resize(m_pixmap.size());
    // Clicks on the spinner fall to the mask; the skin's backgrounds stay off it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("background:transparent;"));

    m_timer = new QTimer(this);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &BusyLoading::updateAnimation);
    m_timer->start();

    auto* mask = new BusyMask(parent);
    const QColor highlight = parent->palette().color(QPalette::Active, QPalette::Highlight);
    QPalette palette = parent->palette();
    // Set for every colour group, so the cover keeps its colour when the window turns inactive or
    // disabled.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        palette.setColor(QPalette::ColorGroup(group), QPalette::Window, highlight);
    mask->setPalette(palette);
    mask->setAutoFillBackground(true);
    // A skin that styles every widget would paint over the palette.
    mask->setStyleSheet(QStringLiteral("background-color:%1;").arg(highlight.name()));
    auto* opacity = new QGraphicsOpacityEffect(mask);
    opacity->setOpacity(0.6);
    mask->setGraphicsEffect(opacity);
    m_mask = mask;
    // Temporary widgets: closing them never ends the application.
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(mask)}) {
        widget->setAttribute(Qt::WA_DeleteOnClose);
        widget->setAttribute(Qt::WA_QuitOnClose, false);
    }

    // Must be read before the mask takes the focus. Only a widget inside the covered area is
    // remembered for stop() to restore.
    QWidget* focus = parent->window()->focusWidget();
    if (focus && (focus == parent || parent->isAncestorOf(focus)))
        m_focusBefore = focus;

    // Needs m_mask, which is set above. The mask is the younger sibling and would lie on top, so
    // the spinner is raised after it is shown.
    AjustPosition();
    mask->show();
    mask->setFocus(Qt::OtherFocusReason);
    raise();
    // Lets eventFilter() follow the parent's size.
    parent->installEventFilter(this);
}

BusyLoading::~BusyLoading()
{
    // The mask lies on the parent, which may outlive the indicator.
    delete m_mask.data();
}

BusyLoading* BusyLoading::animate(QWidget* parent)
{
    if (!parent)
        return nullptr;
    auto* indicator = new BusyLoading(parent);
    indicator->show();
    indicator->raise();
    return indicator;
}

BusyLoading* BusyLoading::animate(QWidget* parent, QObject* object, int (QObject::*method)(void*), void* arg)
{
    if (!parent)
        return nullptr;
    auto* thread = new QThread;
    auto* worker = new VMSWorker(object, method, arg);
    worker->moveToThread(thread);
    BusyLoading* indicator = animate(parent);
    // From here a call to stop() by the caller only hides the indicator, which has to live on to
    // emit returned().
    indicator->m_awaitingResult = true;

    connect(thread, &QThread::started, worker, &VMSWorker::process);
    // Direct: the thread ends without waiting for the GUI thread, which may
    // be the one waiting for it.
    connect(worker, &VMSWorker::finished, thread, &QThread::quit, Qt::DirectConnection);
    connect(worker, &VMSWorker::finished, worker, &QObject::deleteLater);
    // stop() and deliver() work in either order: a first stop() keeps the object for the result,
    // and a later one finds m_stopped set.
    connect(worker, &VMSWorker::finished, indicator, &BusyLoading::stop);
    connect(worker, &VMSWorker::error, indicator, &BusyLoading::deliver);
    // With qApp as context the function runs on the GUI thread, the only one that may touch the
    // set.
    connect(thread, &QThread::finished, qApp, [thread]() {
        // False when waitForWorkers() has already taken the thread over, which prevents a second
        // delete.
        if (runningWorkers().remove(thread)) {
            thread->wait();
            delete thread;
        }
    });

    runningWorkers().insert(thread);
    if (!g_waitRegistered) {
        g_waitRegistered = true;
        qAddPostRoutine(waitForWorkers);
    }
    thread->start(QThread::InheritPriority);
    return indicator;
}

void BusyLoading::EnableProgress(bool enable)
{
    m_progressEnabled = enable;
}

void BusyLoading::percent(double per)
{
    m_percent = per;
    update();
}

void BusyLoading::stop()
{
    if (!m_stopped) {
        m_stopped = true;
        hide();
        m_timer->stop();
        if (m_mask) {
            // Asked before hiding, because a hidden widget loses the focus. If the user has moved
            // the focus elsewhere, it is left there.
            const bool hadFocus = m_mask->hasFocus();
            m_mask->hide();
            // WA_DeleteOnClose makes this delete the mask; the QPointer then turns null.
            m_mask->close();
            if (hadFocus && m_focusBefore)
                m_focusBefore->setFocus(Qt::OtherFocusReason);
        }
    }
    if (!m_awaitingResult)
        deleteLater();
}

void BusyLoading::deliver(int result)
{
    m_awaitingResult = false;
    // stop() only schedules the deletion, so the object is still alive for the signal below.
    stop();
    emit returned(result);
}

void BusyLoading::updateAnimation()
{
    // 390 is a full turn plus 30, so 0 becomes 30 and 330 becomes 0. Twelve ticks of 100 ms make
    // one turn.
    m_angle = (m_angle + 390) % 360;
    update();
}

void BusyLoading::AjustPosition()
{
    QWidget* parent = parentWidget();
    if (!parent || !m_mask)
        return;
    m_mask->setGeometry(0, 0, parent->width(), parent->height());
    // Centres the spinner: a parent 400 wide and a spinner 40 wide give x = 200 - 20 = 180.
    move(m_mask->width() / 2 - width() / 2, m_mask->height() / 2 - height() / 2);
}

bool BusyLoading::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        AjustPosition();
    return QWidget::eventFilter(watched, event);
}

void BusyLoading::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int pw = m_pixmap.width();
    const int ph = m_pixmap.height();
    // Moves the origin to the picture's middle and back around the rotation, so it turns about its
    // centre and not its corner.
    painter.translate(pw / 2, ph / 2);
    painter.rotate(m_angle);
    painter.translate(-pw / 2, -ph / 2);
    painter.drawPixmap(int(width() * 0.5 - pw / 2), int(height() * 0.5 - ph / 2), m_pixmap);
    if (m_progressEnabled) {
        // Without this the number would turn with the picture.
        painter.resetTransform();
        const QString text = QStringLiteral("%1").arg(int(m_percent));
        const QFontMetrics metrics(painter.font());
        // The fraction is cut, so 42.9 shows as 42. drawText() takes the baseline, hence the shift
        // down from the middle.
        painter.drawText(width() / 2 - metrics.horizontalAdvance(text) / 2,
                         height() / 2 + metrics.height() / 2 - 3, text);
    }
}

} // namespace DURID
