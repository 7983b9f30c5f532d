// A spinner over a dimming mask that covers a widget while a long operation
// runs: animate(parent) until the caller's stop(), or animate(parent, object,
// method, arg), which runs the method on a worker thread and emits returned()
// with its result on the GUI thread, removing the spinner by itself.
//
// Threads: the indicator lives on the GUI thread; only VMSWorker::process()
// and the caller's method run on the worker thread. The result comes back
// through queued signals. The application waits for running workers when it
// is destroyed.
#pragma once

#include "foundation/BrennixExport.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QTimer;

namespace DURID {

class BRENNIX_EXPORT BusyLoading : public QWidget
{
    Q_OBJECT
public:
    // Shows the indicator over parent; null without a parent.
    static DURID::BusyLoading* animate(QWidget* parent);
    // Shows the indicator and runs (object->*method)(arg) on a new thread.
    // Connect to returned() right after the call: it comes once, after the
    // spinner has gone, with the method's result (-1 when nothing could be
    // called). It is dropped when the parent is deleted first. Null, and
    // nothing run, without a parent.
    static DURID::BusyLoading* animate(QWidget* parent, QObject* object, int (QObject::*method)(void*), void* arg);

    // Draws the percent given to percent() under the spinner (at the next repaint).
    void EnableProgress(bool enable);

    // Takes the mask away.
    ~BusyLoading() override;

signals:
    void returned(int rcode);

public slots:
    // Hides the spinner and the mask and deletes the indicator later (after
    // the result, when a method is still running).
    void stop();
    // One step of 30 degrees.
    void updateAnimation();
    void percent(double per);

protected:
    explicit BusyLoading(QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AjustPosition();
    void deliver(int result);

    // Blocks mouse and keyboard over the parent and holds the focus meanwhile.
    QPointer<QWidget> m_mask;
    QTimer* m_timer = nullptr;
    QPixmap m_pixmap;
    int m_angle = 0;
    double m_percent = 0;
    bool m_progressEnabled = false;
    bool m_awaitingResult = false;
    bool m_stopped = false;
    // Where the keyboard focus goes back to.
    QPointer<QWidget> m_focusBefore;
};

} // namespace DURID
