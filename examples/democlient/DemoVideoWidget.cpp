#include "DemoVideoWidget.h"

#include "sdk/durodo/DuRodo.h"

#include <QPainter>
#include <QThread>

DemoVideoWidget::DemoVideoWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NativeWindow);
    setMinimumSize(320, 180);
    m_window = quintptr(winId());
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
    ZyPlayerStop(m_handle);
    ZyPlayerClose(m_handle);
    ZyPlayerDelete(m_handle);
    m_handle = nullptr;
    QMutexLocker lock(&m_lock);
    m_frame = QImage();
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
