// The software stream: plays "sim://" addresses as a moving test picture
// drawn on one player thread per started handle.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <QUrl>

#include "sdk/deruvi/CZyThread.h"
#include "sdk/deruvi/CZyTimeout.h"
#include "sdk/durodo/ZyPlayerCore_p.h"

namespace DuRodoInner {

namespace {

struct SimAddress
{
    QString name;
    int stream = 1;
    int fps = 25;
    QSize size = QSize(1280, 720);
    enum Fail { None, Login, Offline } fail = None;
    int loseAfter = 0; // seconds, 0: never
};

bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// false for anything that is not a well-formed "sim://" address:
// sim://[user[:password]@]name[:port][/path][?parameters][#fragment], split
// as RFC 3986 splits an address. The name drawn is the host part,
// percent-decoded; nothing of the user part or the rest is ever drawn.
bool parseSimAddress(const std::string& text, SimAddress* out)
{
    const QString address = QString::fromStdString(text);
    const QString scheme = QStringLiteral("sim://");
    if (!address.startsWith(scheme, Qt::CaseInsensitive))
        return false;
    const QString rest = address.mid(scheme.size());
    int end = 0; // the authority ends at the first "/", "?" or "#"
    while (end < rest.size() && rest[end] != QLatin1Char('/') && rest[end] != QLatin1Char('?')
           && rest[end] != QLatin1Char('#'))
        ++end;
    const QString authority = rest.left(end);
    QString host = authority.mid(authority.lastIndexOf(QLatin1Char('@')) + 1);
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        // A password holding an unencoded "?" or "#" ends the authority early
        // and leaves "user:pass" here: not a port, so not an address.
        const QString port = host.mid(colon + 1);
        if (!allDigits(port) || port.size() > 5 || port.toInt() > 65535)
            return false;
        host.truncate(colon);
    }
    const QString name = QUrl::fromPercentEncoding(host.toUtf8());
    if (name.isEmpty())
        return false;
    const int fragment = rest.indexOf(QLatin1Char('#'), end);
    const QString beforeFragment = fragment < 0 ? rest : rest.left(fragment);
    const int query = beforeFragment.indexOf(QLatin1Char('?'), end);
    const QString parameters = query < 0 ? QString() : beforeFragment.mid(query + 1);
    SimAddress sim;
    sim.name = name;
    for (const QString& item : parameters.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const QString key = item.section(QLatin1Char('='), 0, 0).toLower();
        const QString value = item.section(QLatin1Char('='), 1);
        bool ok = true;
        if (key == QLatin1String("ids")) {
            sim.stream = value.toInt(&ok);
            ok = ok && sim.stream >= 0;
        } else if (key == QLatin1String("fps")) {
            sim.fps = value.toInt(&ok);
            ok = ok && sim.fps >= 1 && sim.fps <= 60;
        } else if (key == QLatin1String("size")) {
            const QStringList parts = value.toLower().split(QLatin1Char('x'));
            bool okWidth = false, okHeight = false;
            if (parts.size() == 2)
                sim.size = QSize(parts[0].toInt(&okWidth), parts[1].toInt(&okHeight));
            ok = okWidth && okHeight && sim.size.width() >= 16 && sim.size.height() >= 16
                && sim.size.width() <= 3840 && sim.size.height() <= 2160;
        } else if (key == QLatin1String("fail")) {
            if (value == QLatin1String("login"))
                sim.fail = SimAddress::Login;
            else if (value == QLatin1String("offline"))
                sim.fail = SimAddress::Offline;
            else
                ok = false;
        } else if (key == QLatin1String("lose")) {
            sim.loseAfter = value.toInt(&ok);
            ok = ok && sim.loseAfter >= 0;
        }
        // Other parameters belong to other players; they are ignored.
        if (!ok)
            return false;
    }
    *out = sim;
    return true;
}

// The player thread of one started stream. Threads: created, started and
// stopped under the handle's lifeMutex; OnThread draws and fires the stream
// events; `connected` hands the connect result to the starting thread.
class SimThread : public CZyThread
{
public:
    SimThread(Player& player, const SimAddress& sim)
        : CZyThread("sim-player", 0, 30)
        , m_player(player)
        , m_sim(sim)
    {
    }
    ~SimThread() override { ThreadStop(); }

    // Starts the thread and waits for its connect result.
    int Connect();

    std::atomic<bool> flowing{false};

protected:
    void OnThread() override;

private:
    void reportConnect(int result)
    {
        std::lock_guard<std::mutex> lock(m_connectMutex);
        m_connectResult = result;
        m_connectDone = true;
        m_connectCondition.notify_all();
    }
    ZyStreamInfo streamInfo(int error) const;
    void fireStream(unsigned code, int error);
    // The picture of frame number, cropped to the player's zoom; *shown
    // says which part of the whole picture it is.
    QImage render(quint64 number, ZyZoomArea* shown);

    Player& m_player;
    const SimAddress m_sim;
    std::mutex m_connectMutex;
    std::condition_variable m_connectCondition;
    bool m_connectDone = false;
    int m_connectResult = 0;
};

class SimStream : public Stream
{
public:
    SimStream(Player& player, const SimAddress& sim)
        : m_player(player)
        , m_sim(sim)
    {
    }
    ~SimStream() override { Stop(); }

    int Start(const std::string&) override // a test picture needs no login
    {
        auto thread = std::make_unique<SimThread>(m_player, m_sim);
        const int result = thread->Connect();
        if (result != ZY_PLAYER_OK)
            return result; // the thread has ended; destroying it joins
        std::lock_guard<std::mutex> lock(m_threadMutex);
        m_thread = std::move(thread);
        m_bitrateBase = unsigned(double(m_sim.size.width()) * m_sim.size.height() * m_sim.fps / 11250.0);
        return result;
    }

    int Stop() override
    {
        std::unique_ptr<SimThread> thread;
        {
            std::lock_guard<std::mutex> lock(m_threadMutex);
            thread.swap(m_thread);
        }
        thread.reset(); // joins the player thread: no frame after this
        return ZY_PLAYER_OK;
    }

    unsigned int Bitrate() const override
    {
        std::lock_guard<std::mutex> lock(m_threadMutex);
        if (!m_thread || !m_thread->flowing.load())
            return 0;
        // A little movement, as a real encoder shows.
        const double wobble = 1.0 + 0.05 * std::sin(double(QDateTime::currentMSecsSinceEpoch() % 100000) / 700.0);
        return unsigned(m_bitrateBase * wobble);
    }

private:
    Player& m_player;
    const SimAddress m_sim;
    // Set by start and stop (under lifeMutex), read by Bitrate from the GUI
    // thread: both under m_threadMutex. The player thread touches neither.
    mutable std::mutex m_threadMutex;
    std::unique_ptr<SimThread> m_thread;
    unsigned m_bitrateBase = 0;
};

int SimThread::Connect()
{
    if (ThreadStart() != 0)
        return ZY_PLAYER_E_STATE;
    std::unique_lock<std::mutex> lock(m_connectMutex);
    m_connectCondition.wait(lock, [this] { return m_connectDone; });
    return m_connectResult;
}

ZyStreamInfo SimThread::streamInfo(int error) const
{
    ZyStreamInfo info;
    info.errorCode = error;
    info.stream = m_sim.stream;
    info.width = m_sim.size.width();
    info.height = m_sim.size.height();
    info.fps = m_sim.fps;
    return info;
}

void SimThread::fireStream(unsigned code, int error)
{
    ZyStreamInfo info = streamInfo(error);
    m_player.streamSignal.Commit(nullptr, code, reinterpret_cast<void*>(intptr_t(m_sim.stream)), &info);
}

void SimThread::OnThread()
{
    if (m_sim.fail == SimAddress::Login) {
        fireStream(ZY_STREAM_LOGIN_FAILED, ZY_PLAYER_E_LOGIN);
        reportConnect(ZY_PLAYER_E_LOGIN);
        return;
    }
    reportConnect(ZY_PLAYER_OK);

    const qint64 interval = m_sim.fps > 0 ? 1000 / m_sim.fps : 40;
    const qint64 started = CZyTimeout::Now();
    // An offline device reports a little after the start, once the caller
    // has had time to attach its stream callback, and then every second.
    qint64 next = m_sim.fail == SimAddress::Offline ? started + 300 : started;
    quint64 number = 0;
    bool announced = false;
    while (IsRunning()) {
        ZyMessage message;
        const qint64 wait = std::max<qint64>(0, next - CZyTimeout::Now());
        if (ZyGetMessage(message, int(wait))) {
            if (message.id == MessageQuit)
                break;
            continue;
        }
        if (m_sim.fail == SimAddress::Offline) {
            fireStream(ZY_STREAM_DEVICE_OFFLINE, ZY_PLAYER_E_OFFLINE);
            next += 1000;
            continue;
        }
        next += interval;
        // Behind by more than a frame (a slow machine): skip ahead, not burst.
        if (CZyTimeout::Now() - next > interval)
            next = CZyTimeout::Now() + interval;
        if (m_sim.loseAfter > 0 && CZyTimeout::Now() - started >= qint64(m_sim.loseAfter) * 1000) {
            flowing = false;
            next = CZyTimeout::Now() + 1000;
            continue;
        }
        flowing = true;
        ZyZoomArea shown;
        QImage frame = render(++number, &shown);
        if (m_player.DrawFrame(frame, &shown))
            m_player.AnnouncePlaying(&announced, streamInfo(0));
    }
    flowing = false;
}

QImage SimThread::render(quint64 number, ZyZoomArea* shown)
{
    const QSize size = m_sim.size;
    QImage image(size, QImage::Format_RGB32);
    const uint seed = qHash(m_sim.name);
    const QColor base = QColor::fromHsv(int(seed % 360), 90, 70);
    image.fill(base);

    bool isZoomed, listen, smartMarks;
    ZyZoomArea area;
    {
        std::lock_guard<std::mutex> lock(m_player.mutex);
        isZoomed = m_player.zoomed;
        listen = m_player.listening;
        smartMarks = m_player.smart;
        area = m_player.zoom;
    }

    QPainter painter(&image);
    // A moving bar and a grid give the picture motion and texture to zoom into.
    painter.setPen(QColor(255, 255, 255, 40));
    const int step = std::max(16, size.height() / 12);
    for (int x = 0; x < size.width(); x += step)
        painter.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += step)
        painter.drawLine(0, y, size.width(), y);
    const int barWidth = std::max(8, size.width() / 16);
    const int barX = int((number * quint64(std::max(2, size.width() / 100))) % quint64(size.width() + barWidth)) - barWidth;
    painter.fillRect(QRect(barX, 0, barWidth, size.height()), QColor(255, 255, 255, 90));

    // Text needs the GUI application's fonts; without one the picture has none.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont font = painter.font();
        font.setPixelSize(std::max(8, size.height() / 12));
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        const QString text = QStringLiteral("%1\nstream %2\n%3\nframe %4")
                                 .arg(m_sim.name)
                                 .arg(m_sim.stream)
                                 .arg(time)
                                 .arg(number);
        painter.drawText(image.rect().adjusted(step / 2, step / 2, -step / 2, -step / 2), Qt::AlignLeft | Qt::AlignTop, text);
        if (listen)
            painter.drawText(image.rect().adjusted(0, 0, -step / 2, -step / 2), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("audio"));
    }
    if (smartMarks) {
        painter.setPen(QPen(Qt::yellow, std::max(1, size.height() / 200)));
        painter.drawRect(QRect(size.width() / 2, size.height() / 2, size.width() / 5, size.height() / 4));
    }
    painter.end();

    if (isZoomed) {
        const QRect source(int(area.left * size.width()), int(area.top * size.height()),
                           std::max(1, int((area.right - area.left) * size.width())),
                           std::max(1, int((area.bottom - area.top) * size.height())));
        image = image.copy(source).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        shown->left = float(source.left()) / size.width();
        shown->top = float(source.top()) / size.height();
        shown->right = float(source.left() + source.width()) / size.width();
        shown->bottom = float(source.top() + source.height()) / size.height();
    }
    return image;
}

std::mutex s_talkMutex;

int talkCheck(const char* address)
{
    if (!address || !*address)
        return ZY_PLAYER_E_ARGUMENT;
    SimAddress sim;
    if (!parseSimAddress(address, &sim))
        return ZY_PLAYER_E_ADDRESS;
    if (sim.fail == SimAddress::Login)
        return ZY_PLAYER_E_LOGIN;
    if (sim.fail == SimAddress::Offline)
        return ZY_PLAYER_E_OFFLINE;
    return ZY_PLAYER_OK;
}

} // namespace

std::unique_ptr<Stream> OpenSimStream(Player& player, const std::string& address, int* result)
{
    SimAddress sim;
    if (!parseSimAddress(address, &sim)) {
        *result = ZY_PLAYER_E_ADDRESS;
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(player.mutex);
        player.stream = sim.stream;
    }
    *result = ZY_PLAYER_OK;
    return std::make_unique<SimStream>(player, sim);
}

int SoftwareTalkStart(const char* address)
{
    std::lock_guard<std::mutex> lock(s_talkMutex);
    return talkCheck(address);
}

int SoftwareTalkStop(const char* address)
{
    std::lock_guard<std::mutex> lock(s_talkMutex);
    const int result = talkCheck(address);
    // Stopping a device that refused or never answered still ends the talk.
    return result == ZY_PLAYER_E_LOGIN || result == ZY_PLAYER_E_OFFLINE ? ZY_PLAYER_OK : result;
}

} // namespace DuRodoInner
