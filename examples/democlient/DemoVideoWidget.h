// A widget that plays one stream of the player library: the player draws
// frames on its own thread and hands them to this widget's frame sink, which
// keeps the latest one and asks the GUI thread to repaint. A stand-in for
// the live video cells, enough for the demo to show a camera.
//
// Threads: OnFrame runs on the player thread and writes m_frame under
// m_lock; paintEvent reads it on the GUI thread under the same lock. The
// blocking start runs on a worker thread that only touches m_handle before
// the widget is told it finished. Stream events arrive on a player thread
// and are posted to the GUI thread, which alone writes m_status.
#pragma once

#include "sdk/deruvi/CZyObject.h"
#include "sdk/durodo/ZyFrameSink.h"

#include <QImage>
#include <QMutex>
#include <QString>
#include <QWidget>

class QThread;

class DemoVideoWidget : public QWidget, public IZyFrameSink
{
    Q_OBJECT
public:
    explicit DemoVideoWidget(QWidget* parent = nullptr);
    ~DemoVideoWidget() override;

    // Starts playing the address; false when the player refused it.
    bool play(const QString& address, const QString& key);
    void stop();

    void OnFrame(const QImage& frame, const ZyFrameInfo& info) override;

signals:
    void started(int result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Hears the player's stream events: a device that does not answer says so.
    class StreamWatch : public CZyObject
    {
    public:
        explicit StreamWatch(DemoVideoWidget* owner) : m_owner(owner) {}
        int onStream(CZyObject* sender, unsigned code, void* arg1, void* arg2);

    private:
        DemoVideoWidget* m_owner;
    };

    void* m_handle = nullptr;
    StreamWatch m_watch{this};
    quintptr m_window = 0;
    QThread* m_starter = nullptr;
    QMutex m_lock;
    QImage m_frame;
    QString m_status;
};
