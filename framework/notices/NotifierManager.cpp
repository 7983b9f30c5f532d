/*
 * Queues notices and shows them in stacked slots. notify() appends to m_pending on the manager's
 * thread, and showNext() turns waiting items into Notifier windows while m_shown is below the
 * maximum. When a notice emits disappeared(), it leaves m_shown, those above it slide down and the
 * next one follows; noticeDestroyed() covers a notice deleted without that signal. The index in
 * m_shown decides the slot.
 */
#include "framework/notices/NotifierManager.h"

#include "framework/notices/Notifier.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMutex>
#include <QPropertyAnimation>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace DURID {

namespace {
QAtomicPointer<NotifierManager> s_manager;
// Both the height of a notice and the step between slots, so stacked notices touch.
const int kSlotHeight = 110;
const int kNoticeWidth = 300;
const int kRightGap = 10;
} // namespace

NotifierManager* NotifierManager::instance()
{
    if (NotifierManager* manager = s_manager.loadAcquire())
        return manager;
    static QBasicMutex creationMutex;
    QMutexLocker lock(&creationMutex);
    // Checked again under the lock, because another thread may have made the manager since the
    // first check.
    if (NotifierManager* manager = s_manager.loadAcquire())
        return manager;
    auto* manager = new NotifierManager;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (QThread::currentThread() == app->thread()) {
            manager->setParent(app);
        } else {
            // A parent must live on the object's thread: move first, adopt there.
            manager->moveToThread(app->thread());
            QMetaObject::invokeMethod(manager, [manager, app] { manager->setParent(app); }, Qt::QueuedConnection);
        }
    }
    // Lets instance() make a new manager after this one has gone with the application, instead of
    // returning a dangling pointer.
    QObject::connect(manager, &QObject::destroyed, [] { s_manager.storeRelease(nullptr); });
    s_manager.storeRelease(manager);
    return manager;
}

NotifierManager::NotifierManager() = default;

// Notices on screen have no parent and delete themselves once gone.
NotifierManager::~NotifierManager() = default;

void NotifierManager::notify(const QString& title, const QString& message, NotifyType type, const QString& link)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, title, message, type, link] { notify(title, message, type, link); },
                                  Qt::QueuedConnection);
        return;
    }
    const NotifyItem item{title, message, int(type), link};
    // Compares with waiting notices, not shown ones: of three identical calls at a maximum of 1,
    // the first is shown, the second waits and the third is dropped.
    if (m_pending.contains(item))
        return;
    m_pending.append(item);
    showNext();
}

void NotifierManager::setDisplayTime(int ms)
{
    m_displayTime = ms;
}

void NotifierManager::setMaxCount(int n)
{
    // 0 would keep every notice pending for ever.
    m_maxCount = qMax(1, n);
    showNext();
}

void NotifierManager::showNext()
{
    m_shown.removeAll(QPointer<Notifier>());
    while (m_shown.size() < m_maxCount && !m_pending.isEmpty()) {
        const NotifyItem item = m_pending.takeFirst();
        auto* notice = new Notifier(m_displayTime, nullptr);
        connect(notice, &Notifier::disappeared, this, &NotifierManager::disappeared);
        connect(notice, &QObject::destroyed, this, &NotifierManager::noticeDestroyed, Qt::QueuedConnection);
        notice->SetIcon(item.type != NotifyInformation ? QMessageBox::Warning : QMessageBox::Information);
        notice->SetTitle(item.title);
        notice->SetMessage(item.message);
        notice->SetLinkUrl(item.link);
        // Size and slot are set before ShowGriant(), which fits the message to the laid-out
        // height; m_shown.size() is the index the append below gives this notice.
        notice->setFixedSize(kNoticeWidth, kSlotHeight);
        notice->move(slotPosition(m_shown.size()));
        notice->ShowGriant();
        m_shown.append(notice);
    }
}

void NotifierManager::disappeared()
{
    auto* notice = qobject_cast<Notifier*>(sender());
    if (!notice)
        return;
    m_shown.removeAll(notice);
    rearrange();
    // When exactly one slot is free, the next notice waits 50 ms. Otherwise showNext() runs now,
    // and adds nothing if the slots are full.
    if (m_shown.size() == m_maxCount - 1)
        QTimer::singleShot(50, this, &NotifierManager::showNext);
    else
        showNext();
    // Deferred because the notice is still emitting the signal handled here.
    notice->deleteLater();
}

void NotifierManager::rearrange()
{
    m_shown.removeAll(QPointer<Notifier>());
    for (int i = 0; i < m_shown.size(); ++i) {
        auto* move = new QPropertyAnimation(m_shown.at(i), "pos", this);
        move->setDuration(300);
        move->setStartValue(m_shown.at(i)->pos());
        move->setEndValue(slotPosition(i));
        move->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// A notice deleted without disappearing first (closed or deleted by code).
// Queued: by then its guard is null, and no dying widget is looked at.
void NotifierManager::noticeDestroyed()
{
    if (m_shown.removeAll(QPointer<Notifier>()) == 0)
        return; // it had disappeared properly, or a later call tidied up
    rearrange();
    showNext();
}

// Slots count up from the bottom. In the 800 x 600 fallback, right() is 799 and bottom() is 599,
// so slot 0 lies at (489, 489) and slot 1 at (489, 379).
QPoint NotifierManager::slotPosition(int index) const
{
    QRect available(0, 0, 800, 600);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry();
    return QPoint(available.right() - (kNoticeWidth + kRightGap), available.bottom() - (index + 1) * kSlotHeight);
}

} // namespace DURID
