#include "DemoVideoWidget.h"

#include "sdk/durodo/DuRodo.h"

#include <QPainter>
#include <QThread>

DemoVideoWidget::DemoVideoWidget(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(320, 180);
    // The player hands its frames to the sink registered for this number;
    // the widget paints them itself, so it needs no native window (which
    // would lie above the main window's dimming mask).
    m_window = quintptr(this);
    ZyRegisterFrameSink(m_window, this);
    connect(this, &DemoVideoWidget::started, this, [this](int result) {
        m_status = result == 0 ? QString() : QStringLiteral("The camera could not be started (%1).").arg(result);
        update();
    });
}

DemoVideoWidget::~DemoVideoWidget()
{
    stop();
    // Waits for a frame being delivered right now.
    ZyUnregisterFrameSink(m_window, this);
}

bool DemoVideoWidget::play(const QString& address, const QString& key)
{
    stop();
    if (ZyPlayerCreate(&m_handle, m_window, 0) != 0) {
        m_handle = nullptr;
        return false;
    }
    if (ZyPlayerOpen(m_handle, address.toUtf8().constData(), 0) != 0) {
        ZyPlayerDelete(m_handle);
        m_handle = nullptr;
        return false;
    }
    const QByteArray keyBytes = key.toUtf8();
    ZyPlayerSetKey(m_handle, keyBytes.constData(), keyBytes.constData(), keyBytes.constData());
    ZyPlayerAttachStream(m_handle, &m_watch, ZyProc(&StreamWatch::onStream));
    m_status = QStringLiteral("Connecting...");
    void* handle = m_handle;
    // The start blocks: never on the GUI thread.
    m_starter = QThread::create([this, handle]() { emit started(ZyPlayerStart(handle)); });
    m_starter->start();
    update();
    return true;
}

void DemoVideoWidget::stop()
{
    if (m_starter) {
        m_starter->wait();
        delete m_starter;
        m_starter = nullptr;
    }
    if (!m_handle)
        return;
    // Returns once no stream event of this player is being delivered.
    ZyPlayerDetachStream(m_handle, &m_watch, ZyProc(&StreamWatch::onStream));
    ZyPlayerStop(m_handle);
    ZyPlayerClose(m_handle);
    ZyPlayerDelete(m_handle);
    m_handle = nullptr;
    QMutexLocker lock(&m_lock);
    m_frame = QImage();
}

int DemoVideoWidget::StreamWatch::onStream(CZyObject*, unsigned code, void*, void* arg2)
{
    const int error = arg2 ? static_cast<ZyStreamInfo*>(arg2)->GetErrorCode() : 0;
    QString status;
    if (code == ZY_STREAM_DEVICE_OFFLINE)
        status = QStringLiteral("The device does not answer (%1).").arg(error);
    else if (code != ZY_STREAM_PLAYING)
        return 0;
    DemoVideoWidget* owner = m_owner;
    QMetaObject::invokeMethod(owner, [owner, status]() {
        owner->m_status = status;
        if (!status.isEmpty()) {
            QMutexLocker lock(&owner->m_lock);
            owner->m_frame = QImage();
        }
        owner->update();
    }, Qt::QueuedConnection);
    return 0;
}

void DemoVideoWidget::OnFrame(const QImage& frame, const ZyFrameInfo&)
{
    {
        QMutexLocker lock(&m_lock);
        m_frame = frame.copy();
    }
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

void DemoVideoWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A camera stream scales larger pictures down to this before handing them over.
    const qreal ratio = devicePixelRatioF();
    ZyFrameSinkSetSize(m_window, qRound(width() * ratio), qRound(height() * ratio));
}

void DemoVideoWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QImage frame;
    {
        QMutexLocker lock(&m_lock);
        frame = m_frame;
    }
    if (!frame.isNull()) {
        const QSize fitted = frame.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.drawImage(target, frame);
    } else {
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, m_status);
    }
}
