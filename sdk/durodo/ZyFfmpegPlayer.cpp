// The FFmpeg stream: plays camera addresses (RTSP, HTTP) and files through
// libavformat and libavcodec on one read-and-decode thread per started
// handle, and converts each picture once with libswscale, straight into the
// frame handed to the draw callbacks and the window's sink.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <QString>
#include <QUrl>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "sdk/deruvi/ZyPrintf.h"
#include "sdk/dodazid/VMSDebug.h"
#include "sdk/durodo/ZyPlayerCore_p.h"

namespace DuRodoInner {

namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------- addresses

struct CameraAddress
{
    std::string url;          // what FFmpeg opens: no selector, no added credentials
    int stream = 1;           // the selector's number
    bool network = false;
    bool rtsp = false;
    bool udp = false;         // the address asks for RTSP over UDP ("?udp")
    bool hasUser = false;
    bool hasPassword = false;
    size_t authority = 0;     // where the user information goes (network only)
    size_t userEnd = 0;       // the '@' after it, when the address has one
};

bool isControlOrSpace(char c)
{
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
}

// Everything from "ids=" to the end selects the stream; it is not sent.
std::string takeSelector(const std::string& address, int* stream)
{
    const size_t at = address.find("ids=");
    if (at == std::string::npos)
        return address;
    *stream = std::max(0, std::atoi(address.c_str() + at + 4));
    std::string rest = address.substr(0, at);
    while (!rest.empty() && (rest.back() == '?' || rest.back() == '&'))
        rest.pop_back();
    return rest;
}

bool parseNetwork(const std::string& url, CameraAddress* out)
{
    // A line break or space would end up in the request line: refused.
    if (std::any_of(url.begin(), url.end(), isControlOrSpace))
        return false;
    const size_t start = url.find("://") + 3;
    const size_t end = std::min(url.find_first_of("/?#", start), url.size());
    const std::string authority = url.substr(start, end - start);
    const size_t at = authority.rfind('@');
    const std::string user = at == std::string::npos ? std::string() : authority.substr(0, at);
    const std::string hostPort = at == std::string::npos ? authority : authority.substr(at + 1);
    std::string host = hostPort;
    std::string port;
    if (!hostPort.empty() && hostPort[0] == '[') {
        const size_t close = hostPort.find(']');
        if (close == std::string::npos)
            return false;
        host = hostPort.substr(1, close - 1);
        const std::string after = hostPort.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':')
                return false;
            port = after.substr(1);
            if (port.empty())
                return false;
        }
    } else {
        const size_t colon = hostPort.rfind(':');
        if (colon != std::string::npos) {
            host = hostPort.substr(0, colon);
            port = hostPort.substr(colon + 1);
            if (port.empty())
                return false;
        }
    }
    if (host.empty())
        return false;
    if (!port.empty()) {
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })
            || std::atoi(port.c_str()) > 65535)
            return false;
    }
    out->authority = start;
    out->userEnd = at == std::string::npos ? 0 : start + at;
    out->hasUser = at != std::string::npos && !user.empty() && user[0] != ':';
    out->hasPassword = user.find(':') != std::string::npos;
    if (out->rtsp) {
        const size_t query = url.find('?', end);
        if (query != std::string::npos) {
            const QStringList options = QString::fromStdString(url.substr(query + 1)).split(QLatin1Char('&'));
            out->udp = options.contains(QStringLiteral("udp"));
        }
    }
    return true;
}

bool parseCameraAddress(const std::string& text, CameraAddress* out)
{
    CameraAddress address;
    const std::string url = takeSelector(text, &address.stream);
    const AddressKind kind = ClassifyAddress(url);
    if (kind == AddressKind::Network) {
        address.network = true;
        address.url = url;
        const auto schemeEnd = address.url.begin() + ptrdiff_t(url.find("://"));
        std::transform(address.url.begin(), schemeEnd, address.url.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        address.rtsp = address.url.compare(0, 4, "rtsp") == 0;
        if (!parseNetwork(address.url, &address))
            return false;
    } else if (kind == AddressKind::File) {
        QString path;
        if (url.find("://") == std::string::npos) {
            path = QString::fromStdString(url);
        } else {
            const QUrl fileUrl(QString::fromStdString(url), QUrl::StrictMode);
            const QString host = fileUrl.host();
            if (!fileUrl.isValid() || !fileUrl.isLocalFile()
                || !(host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0))
                return false; // a share on another machine is not a local file
            path = fileUrl.toLocalFile();
        }
        if (path.isEmpty())
            return false;
        // "file:" keeps a path with a colon from reading as a protocol.
        address.url = "file:" + path.toStdString();
    } else {
        return false;
    }
    *out = address;
    return true;
}

std::string percentEncode(const std::string& text)
{
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

// The address FFmpeg opens: the key fills in the credentials the address
// lacks (see DuRodo.h). The result holds a secret: never log it.
std::string withCredentials(const CameraAddress& address, const std::string& key)
{
    if (!address.network || key.empty() || address.hasPassword)
        return address.url;
    const size_t colon = key.find(':');
    std::string url = address.url;
    if (address.hasUser) {
        if (colon != std::string::npos)
            return url;
        url.insert(address.userEnd, ":" + percentEncode(key));
    } else {
        if (colon == std::string::npos)
            return url;
        url.insert(address.authority,
                   percentEncode(key.substr(0, colon)) + ":" + percentEncode(key.substr(colon + 1)) + "@");
    }
    return url;
}

void wipe(std::string& text)
{
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

// ---------------------------------------------------------------- log lines

// FFmpeg's own messages go to the project log, errors only and with every
// credential of an address masked.
void logFromFfmpeg(void* context, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_ERROR)
        return;
    char line[1024];
    int printPrefix = 1;
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    std::string text = ZyMaskCredentials(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (!text.empty())
        VMSDBG_Printf_f(32767, 2, "DuRodo::FFmpeg", "%s", text.c_str());
}

void initialiseFfmpeg()
{
    static std::once_flag once;
    std::call_once(once, [] {
        avformat_network_init();
        av_log_set_callback(logFromFfmpeg);
    });
}

// ---------------------------------------------------------------- failures

int mapError(int error, bool network)
{
    if (error == AVERROR_HTTP_UNAUTHORIZED || error == AVERROR_HTTP_FORBIDDEN)
        return ZY_PLAYER_E_LOGIN;
    if (!network)
        return ZY_PLAYER_E_ADDRESS;
    switch (error) {
    case AVERROR_HTTP_NOT_FOUND:
    case AVERROR_HTTP_BAD_REQUEST:
    case AVERROR_HTTP_OTHER_4XX:
    case AVERROR_PROTOCOL_NOT_FOUND:
    case AVERROR_DEMUXER_NOT_FOUND:
    case AVERROR_STREAM_NOT_FOUND:
    case AVERROR_DECODER_NOT_FOUND:
    case AVERROR_INVALIDDATA:
    case AVERROR_OPTION_NOT_FOUND:
    case AVERROR(EINVAL):
    case AVERROR(ENOSYS):
        return ZY_PLAYER_E_ADDRESS;
    default:
        // Refused, unreachable, reset, no answer in time, server errors.
        return ZY_PLAYER_E_OFFLINE;
    }
}

// ---------------------------------------------------------------- one connection

struct InputClose
{
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFree
{
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};

// Everything FFmpeg holds for one connection; freed as one when it goes.
struct Session
{
    Session()
        : packet(av_packet_alloc())
        , frame(av_frame_alloc())
        , scaled(av_frame_alloc())
    {
    }
    ~Session()
    {
        sws_freeContext(prescaler);
        sws_freeContext(scaler);
        av_frame_free(&scaled);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::unique_ptr<AVFormatContext, InputClose> input;
    std::unique_ptr<AVCodecContext, CodecFree> codec;
    SwsContext* prescaler = nullptr; // planes to the delivered size
    SwsContext* scaler = nullptr;    // to RGB32
    AVPacket* packet;
    AVFrame* frame;
    AVFrame* scaled;                 // the planes at the delivered size
    int videoIndex = -1;
    AVRational timeBase{1, 25};
    std::vector<QImage> pool; // frames the sink has let go of are reused
    ZyStreamInfo info;
};

// The end of one connection that is neither a failure nor a stop.
const int FileEnded = 1;

class FfmpegStream : public Stream
{
public:
    FfmpegStream(Player& player, const CameraAddress& address)
        : m_player(player)
        , m_address(address)
    {
    }
    ~FfmpegStream() override { Stop(); }

    int Start(const std::string& key) override;
    int Stop() override;
    void Abort() override;
    unsigned int Bitrate() const override { return m_flowing.load() ? m_bitrate.load() : 0; }

private:
    void run(std::string url);
    int connect(Session& session, const std::string& url, Clock::time_point deadline);
    // The code of an FFmpeg failure: none for a stop, offline once the
    // deadline has passed (FFmpeg's own code then depends on where it was).
    int failure(int error) const;
    int play(Session& session, Clock::time_point startDeadline, bool* startReported);
    void deliver(Session& session, bool* announced);
    QImage& poolImage(Session& session, const QSize& size);
    void reportStart(int result);
    void fire(unsigned code, int error, const ZyStreamInfo& info);
    // Waits until the time point or a stop; false on a stop.
    bool waitUntil(Clock::time_point until);
    void arm(Clock::time_point deadline) { m_deadline.store(deadline.time_since_epoch().count()); }
    static int interrupted(void* self);

    Player& m_player;
    const CameraAddress m_address;

    // Threads: Start and Stop run under the player's lifeMutex and alone
    // touch m_thread; the decode thread runs run(). m_stateMutex guards the
    // start handshake (m_starting, m_state, m_result) and is the lock of
    // the waits that a stop cuts short; m_abort is also read without it by
    // FFmpeg's interrupt callback, with the deadline.
    std::thread m_thread;
    std::mutex m_stateMutex;
    std::condition_variable m_changed;
    bool m_starting = false;
    enum { Connecting, Playing, Failed } m_state = Connecting;
    int m_result = 0;
    std::atomic<bool> m_abort{false};
    std::atomic<Clock::rep> m_deadline{0};
    std::atomic<bool> m_flowing{false};
    std::atomic<unsigned> m_bitrate{0};
};

int FfmpegStream::interrupted(void* self)
{
    auto* stream = static_cast<FfmpegStream*>(self);
    return stream->m_abort.load() || Clock::now().time_since_epoch().count() > stream->m_deadline.load();
}

int FfmpegStream::Start(const std::string& key)
{
    initialiseFfmpeg();
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_abort = false;
        m_starting = true;
        m_state = Connecting;
        m_result = 0;
    }
    m_thread = std::thread(&FfmpegStream::run, this, withCredentials(m_address, key));
    int result;
    {
        std::unique_lock<std::mutex> lock(m_stateMutex);
        m_changed.wait(lock, [this] { return m_state != Connecting; });
        m_starting = false;
        result = m_state == Playing ? ZY_PLAYER_OK : m_result;
    }
    if (result != ZY_PLAYER_OK)
        m_thread.join(); // it has ended or ends at once: a failed start leaves no thread
    return result;
}

int FfmpegStream::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_abort = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_flowing = false;
    m_bitrate = 0;
    return ZY_PLAYER_OK;
}

void FfmpegStream::Abort()
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        if (!m_starting)
            return;
        m_abort = true;
    }
    m_changed.notify_all();
}

void FfmpegStream::reportStart(int result)
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_state = result == ZY_PLAYER_OK ? Playing : Failed;
        m_result = result;
    }
    m_changed.notify_all();
}

bool FfmpegStream::waitUntil(Clock::time_point until)
{
    std::unique_lock<std::mutex> lock(m_stateMutex);
    return !m_changed.wait_until(lock, until, [this] { return m_abort.load(); });
}

void FfmpegStream::fire(unsigned code, int error, const ZyStreamInfo& info)
{
    ZyStreamInfo copy = info;
    copy.errorCode = error;
    m_player.streamSignal.Commit(nullptr, code, reinterpret_cast<void*>(intptr_t(m_address.stream)), &copy);
}

int FfmpegStream::failure(int error) const
{
    if (m_abort.load())
        return ZY_PLAYER_E_STATE;
    if (Clock::now().time_since_epoch().count() > m_deadline.load())
        return ZY_PLAYER_E_OFFLINE;
    return mapError(error, m_address.network);
}

void FfmpegStream::run(std::string url)
{
    bool startReported = false;
    ZyStreamInfo lastInfo;
    lastInfo.stream = m_address.stream;
    while (!m_abort.load()) {
        const Clock::time_point startDeadline = Clock::now() + std::chrono::milliseconds(StartTimeoutMs());
        int result;
        {
            Session session;
            session.info.stream = m_address.stream;
            result = connect(session, url, startDeadline);
            if (result == ZY_PLAYER_OK) {
                lastInfo = session.info;
                result = play(session, startDeadline, &startReported);
            }
        } // every FFmpeg object of the connection is freed here
        m_flowing = false;
        if (m_abort.load() || result == FileEnded)
            break;
        if (!startReported) {
            // The start fails: its event first, then the answer.
            if (result == ZY_PLAYER_E_LOGIN)
                fire(ZY_STREAM_LOGIN_FAILED, result, lastInfo);
            else if (result == ZY_PLAYER_E_OFFLINE)
                fire(ZY_STREAM_DEVICE_OFFLINE, result, lastInfo);
            reportStart(result);
            startReported = true;
            break;
        }
        // A playing stream stopped, or connecting again failed.
        if (!m_address.network)
            break;
        if (result == ZY_PLAYER_E_LOGIN)
            fire(ZY_STREAM_LOGIN_FAILED, result, lastInfo);
        else
            fire(ZY_STREAM_DEVICE_OFFLINE, result, lastInfo);
        if (!waitUntil(Clock::now() + std::chrono::seconds(1)))
            break;
    }
    wipe(url);
    if (!startReported)
        reportStart(m_abort.load() ? ZY_PLAYER_E_STATE : ZY_PLAYER_E_ADDRESS); // stopped, or a file without a picture
}

int FfmpegStream::connect(Session& session, const std::string& url, Clock::time_point deadline)
{
    if (!session.packet || !session.frame || !session.scaled)
        return ZY_PLAYER_E_STATE;
    arm(deadline);
    AVFormatContext* input = avformat_alloc_context();
    if (!input)
        return ZY_PLAYER_E_STATE;
    input->interrupt_callback.callback = &FfmpegStream::interrupted;
    input->interrupt_callback.opaque = this;
    AVDictionary* options = nullptr;
    if (m_address.network) {
        // Socket waits end with the loss time-out; the interrupt callback
        // ends the whole connect at the start time-out.
        av_dict_set_int(&options, "timeout", qint64(LossTimeoutMs()) * 1000, 0);
        if (m_address.rtsp && !m_address.udp)
            av_dict_set(&options, "rtsp_transport", "tcp", 0);
    }
    int error = avformat_open_input(&input, url.c_str(), nullptr, &options); // frees input on failure
    av_dict_free(&options);
    if (error < 0)
        return failure(error);
    session.input.reset(input);

    error = avformat_find_stream_info(input, nullptr);
    if (error < 0)
        return failure(error);
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder)
        return ZY_PLAYER_E_ADDRESS; // no video this player can show
    for (unsigned i = 0; i < input->nb_streams; ++i)
        input->streams[i]->discard = int(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    AVStream* video = input->streams[index];

    session.codec.reset(avcodec_alloc_context3(decoder));
    if (!session.codec)
        return ZY_PLAYER_E_STATE;
    if (avcodec_parameters_to_context(session.codec.get(), video->codecpar) < 0)
        return ZY_PLAYER_E_ADDRESS;
    // One thread up to 1080p: a grid plays many streams at once, and a
    // decoder's idle helpers cost more than they give. Larger pictures get
    // slice threads; frame threads would hold pictures back.
    const bool large = qint64(video->codecpar->width) * video->codecpar->height > 1920 * 1080;
    session.codec->thread_count = large ? 0 : 1;
    session.codec->thread_type = FF_THREAD_SLICE;
    if (avcodec_open2(session.codec.get(), decoder, nullptr) < 0)
        return ZY_PLAYER_E_ADDRESS;
    session.videoIndex = index;
    session.timeBase = video->time_base;
    session.info.width = video->codecpar->width;
    session.info.height = video->codecpar->height;
    const AVRational rate = av_guess_frame_rate(input, video, nullptr);
    session.info.fps = rate.den > 0 ? int(std::lround(av_q2d(rate))) : 0;
    return ZY_PLAYER_OK;
}

int FfmpegStream::play(Session& session, Clock::time_point startDeadline, bool* startReported)
{
    AVFormatContext* input = session.input.get();
    AVCodecContext* codec = session.codec.get();
    bool pictured = false;
    bool announced = false;
    bool draining = false;
    Clock::time_point paceStart;
    int64_t pacePts = AV_NOPTS_VALUE;
    Clock::time_point window = Clock::now();
    int64_t windowBytes = 0;

    while (!m_abort.load()) {
        const Clock::time_point now = Clock::now();
        if (!pictured && now > startDeadline)
            return ZY_PLAYER_E_OFFLINE; // data, but no picture in time
        arm(pictured ? now + std::chrono::milliseconds(LossTimeoutMs()) : startDeadline);

        if (!draining) {
            const int error = av_read_frame(input, session.packet);
            if (error < 0) {
                if (m_abort.load())
                    return ZY_PLAYER_E_STATE;
                if (!m_address.network && error == AVERROR_EOF) {
                    draining = true; // the file's last pictures are still in the decoder
                    avcodec_send_packet(codec, nullptr);
                } else {
                    return pictured ? ZY_PLAYER_E_OFFLINE : failure(error);
                }
            } else {
                windowBytes += session.packet->size;
                if (session.packet->stream_index == session.videoIndex) {
                    // A damaged packet is skipped; the next key frame mends the picture.
                    avcodec_send_packet(codec, session.packet);
                }
                av_packet_unref(session.packet);
            }
        }

        const Clock::duration elapsed = Clock::now() - window;
        if (elapsed >= std::chrono::seconds(1)) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
            m_bitrate = unsigned(windowBytes * 8 / std::max<int64_t>(1, ms)); // bits per ms = kbit/s
            window = Clock::now();
            windowBytes = 0;
        }

        int received;
        while ((received = avcodec_receive_frame(codec, session.frame)) == 0) {
            if (!m_address.network) {
                // A file plays at its own pace.
                const int64_t pts = session.frame->best_effort_timestamp;
                if (pts != AV_NOPTS_VALUE && pacePts != AV_NOPTS_VALUE && pts >= pacePts) {
                    const auto offset = std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(double(pts - pacePts) * av_q2d(session.timeBase)));
                    if (paceStart + offset < Clock::now() - std::chrono::seconds(1)) {
                        pacePts = pts; // far behind (a slow machine): catch up, not burst
                        paceStart = Clock::now();
                    } else if (!waitUntil(paceStart + offset)) {
                        av_frame_unref(session.frame);
                        return ZY_PLAYER_E_STATE;
                    }
                } else if (pts != AV_NOPTS_VALUE) {
                    pacePts = pts;
                    paceStart = Clock::now();
                }
            }
            if (!pictured) {
                pictured = true;
                m_flowing = true;
                if (session.info.width <= 0) {
                    session.info.width = session.frame->width;
                    session.info.height = session.frame->height;
                }
            }
            deliver(session, &announced);
            av_frame_unref(session.frame);
            if (!*startReported) {
                *startReported = true;
                reportStart(ZY_PLAYER_OK);
            }
        }
        if (draining && received == AVERROR_EOF)
            return FileEnded;
    }
    return ZY_PLAYER_E_STATE;
}

QImage& FfmpegStream::poolImage(Session& session, const QSize& size)
{
    for (QImage& image : session.pool) {
        if (image.size() == size && image.isDetached())
            return image;
    }
    if (session.pool.size() < 3) {
        session.pool.emplace_back(size, QImage::Format_RGB32);
        return session.pool.back();
    }
    // All held elsewhere (a sink keeps them): the oldest gives way.
    std::rotate(session.pool.begin(), session.pool.begin() + 1, session.pool.end());
    session.pool.back() = QImage(size, QImage::Format_RGB32);
    return session.pool.back();
}

void FfmpegStream::deliver(Session& session, bool* announced)
{
    if (!m_player.WantsFrames())
        return; // held or hidden: nothing is drawn, so nothing is converted
    const AVFrame* frame = session.frame;
    const int width = frame->width;
    const int height = frame->height;
    const auto format = AVPixelFormat(frame->format);
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    if (width <= 0 || height <= 0 || !descriptor)
        return;

    bool zoomed;
    ZyZoomArea area;
    {
        std::lock_guard<std::mutex> lock(m_player.mutex);
        zoomed = m_player.zoomed;
        area = m_player.zoom;
    }

    // Scaled down to cover the size the surface asks for, never up.
    QSize out(width, height);
    const QSize wanted = FrameSinkSize(m_player.window);
    if (!wanted.isEmpty() && (wanted.width() < width || wanted.height() < height)) {
        const double scale = std::max(double(wanted.width()) / width, double(wanted.height()) / height);
        if (scale < 1.0)
            out = QSize(std::max(2, int(std::lround(width * scale)) & ~1), std::max(2, int(std::lround(height * scale)) & ~1));
    }

    // The zoom crops the source by moving the plane pointers, aligned to
    // the chroma subsampling; formats without planes of whole bytes show
    // the whole picture.
    int left = 0, top = 0, cropWidth = width, cropHeight = height;
    const bool croppable = !(descriptor->flags & (AV_PIX_FMT_FLAG_BITSTREAM | AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL));
    if (zoomed && croppable) {
        const int alignX = std::max(2, 1 << descriptor->log2_chroma_w);
        const int alignY = std::max(2, 1 << descriptor->log2_chroma_h);
        left = int(area.left * width) / alignX * alignX;
        top = int(area.top * height) / alignY * alignY;
        cropWidth = std::max(alignX, std::min(width - left, int(std::lround((area.right - area.left) * width))));
        cropHeight = std::max(alignY, std::min(height - top, int(std::lround((area.bottom - area.top) * height))));
    }
    const uint8_t* source[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        int step = 1, shiftX = 0, shiftY = 0;
        for (int c = 0; c < descriptor->nb_components; ++c) {
            if (descriptor->comp[c].plane != plane)
                continue;
            step = descriptor->comp[c].step;
            const bool chroma = (c == 1 || c == 2) && !(descriptor->flags & AV_PIX_FMT_FLAG_RGB);
            shiftX = chroma ? descriptor->log2_chroma_w : 0;
            shiftY = chroma ? descriptor->log2_chroma_h : 0;
            break;
        }
        source[plane] = frame->data[plane] + ptrdiff_t(top >> shiftY) * frame->linesize[plane] + (left >> shiftX) * step;
    }

    // Scaling and colour conversion in one pass takes swscale's slow
    // general path; scaling the planes first and converting at the new size
    // takes its fast paths for both.
    const uint8_t* const* planes = source;
    const int* strides = frame->linesize;
    AVPixelFormat planesFormat = format;
    if (out != QSize(cropWidth, cropHeight)) {
        AVFrame* scaled = session.scaled;
        if (scaled->width != out.width() || scaled->height != out.height()) {
            av_frame_unref(scaled);
            scaled->format = AV_PIX_FMT_YUV420P;
            scaled->width = out.width();
            scaled->height = out.height();
            if (av_frame_get_buffer(scaled, 0) < 0) {
                av_frame_unref(scaled);
                return;
            }
        }
        session.prescaler = sws_getCachedContext(session.prescaler, cropWidth, cropHeight, format, out.width(),
                                                 out.height(), AV_PIX_FMT_YUV420P, SWS_FAST_BILINEAR, nullptr, nullptr,
                                                 nullptr);
        if (!session.prescaler)
            return;
        sws_scale(session.prescaler, source, frame->linesize, 0, cropHeight, scaled->data, scaled->linesize);
        planes = scaled->data;
        strides = scaled->linesize;
        planesFormat = AV_PIX_FMT_YUV420P;
    }
    session.scaler = sws_getCachedContext(session.scaler, out.width(), out.height(), planesFormat, out.width(),
                                          out.height(), AV_PIX_FMT_RGB32, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (!session.scaler)
        return;
    QImage& image = poolImage(session, out);
    uint8_t* target[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int targetStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(session.scaler, planes, strides, 0, out.height(), target, targetStride);
    ZyZoomArea shown;
    shown.left = float(left) / width;
    shown.top = float(top) / height;
    shown.right = float(left + cropWidth) / width;
    shown.bottom = float(top + cropHeight) / height;
    if (m_player.DrawFrame(image, &shown))
        m_player.AnnouncePlaying(announced, session.info);
}

} // namespace

std::unique_ptr<Stream> OpenFfmpegStream(Player& player, const std::string& address, int* result)
{
    CameraAddress camera;
    if (!parseCameraAddress(address, &camera)) {
        *result = ZY_PLAYER_E_ADDRESS;
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(player.mutex);
        player.stream = camera.stream;
    }
    *result = ZY_PLAYER_OK;
    return std::make_unique<FfmpegStream>(player, camera);
}

} // namespace DuRodoInner
