// Runs one member function of a caller's object on the worker thread of a
// busy indicator (BusyLoading::animate) and reports its result.
//
// Threads: made on the GUI thread, then moved to its own thread, where
// process() runs the method. The object stays on the GUI thread; the method
// must not touch widgets, and what it shares with the GUI thread is the
// caller's to guard. The object must outlive the method's run; one deleted
// before the worker reaches it is not called. The watch on the object is the
// only state both threads touch, under its own mutex.
#pragma once

#include "foundation/BrennixExport.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

class BRENNIX_EXPORT VMSWorker : public QObject
{
    Q_OBJECT
public:
    using Method = int (QObject::*)(void*);

    // object is a QObject (or null).
    VMSWorker(void* object, Method method, void* arg);
    ~VMSWorker() override;

signals:
    void finished();
    // The method's result, always emitted after finished(): -1 when nothing
    // was called (no object, no method, or the object already deleted).
    void error(int code);

public slots:
    void process();

private:
    struct Watch;
    std::shared_ptr<Watch> m_watch;
    Method m_method;
    void* m_arg;
    QMetaObject::Connection m_objectGone;
};
