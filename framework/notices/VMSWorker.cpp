#include "framework/notices/VMSWorker.h"

#include <QMutex>
#include <QMutexLocker>

// Shared with the connection on the object's destroyed(), which may outlive
// the worker for as long as a signal is under way.
struct VMSWorker::Watch
{
    QMutex mutex;
    QObject* object = nullptr;
};

VMSWorker::VMSWorker(void* object, Method method, void* arg)
    : m_watch(std::make_shared<Watch>())
    , m_method(method)
    , m_arg(arg)
{
    m_watch->object = static_cast<QObject*>(object);
    if (m_watch->object) {
        std::shared_ptr<Watch> watch = m_watch;
        // No receiver: runs on the GUI thread, where the object dies.
        m_objectGone = connect(m_watch->object, &QObject::destroyed, [watch]() {
            QMutexLocker locker(&watch->mutex);
            watch->object = nullptr;
        });
    }
}

VMSWorker::~VMSWorker()
{
    disconnect(m_objectGone);
}

void VMSWorker::process()
{
    QObject* object = nullptr;
    {
        QMutexLocker locker(&m_watch->mutex);
        object = m_watch->object;
    }
    int result = -1;
    if (object && m_method)
        result = (object->*m_method)(m_arg);
    emit finished();
    emit error(result);
}
