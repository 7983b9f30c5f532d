// The player behind a handle of the default backend: at open it picks the
// stream that plays the address, the software picture for "sim://" or FFmpeg
// for camera addresses and files, and hands the life-cycle calls to it.

#include <algorithm>

#include "sdk/durodo/ZyPlayerCore_p.h"

namespace DuRodoInner {

namespace {

// Threads: SetKeys and OpenAddress come from the GUI thread, Start and Stop
// from the worker, all under lifeMutex except SetKeys; Abort and Bitrate from
// any thread. m_streamMutex guards m_stream and m_key; the stream itself is
// called without it (a shared copy keeps it alive meanwhile).
class LivePlayer : public Player
{
public:
    using Player::Player;
    ~LivePlayer() override
    {
        std::shared_ptr<Stream> stream = take();
        if (stream)
            stream->Stop();
    }

    void SetKeys(const char* key1, const char*, const char*) override
    {
        // The three keys are one key passed three times; the first is it.
        std::lock_guard<std::mutex> lock(m_streamMutex);
        wipe(m_key);
        m_key = key1 ? key1 : "";
    }

    int OpenAddress(const std::string& address) override
    {
        int result = ZY_PLAYER_E_ADDRESS;
        std::unique_ptr<Stream> opened;
        switch (ClassifyAddress(address)) {
        case AddressKind::Sim:
            opened = OpenSimStream(*this, address, &result);
            break;
        case AddressKind::Network:
        case AddressKind::File:
            opened = OpenFfmpegStream(*this, address, &result);
            break;
        case AddressKind::Unknown:
            break;
        }
        if (!opened)
            return result;
        std::shared_ptr<Stream> previous;
        {
            std::lock_guard<std::mutex> lock(m_streamMutex);
            previous = std::move(m_stream);
            m_stream = std::move(opened);
        }
        return ZY_PLAYER_OK;
    }

    int StartStream() override
    {
        std::string key;
        std::shared_ptr<Stream> stream;
        {
            std::lock_guard<std::mutex> lock(m_streamMutex);
            stream = m_stream;
            key = m_key;
        }
        const int result = stream ? stream->Start(key) : ZY_PLAYER_E_STATE;
        wipe(key);
        return result;
    }

    int StopStream() override
    {
        std::shared_ptr<Stream> stream = current();
        return stream ? stream->Stop() : ZY_PLAYER_OK;
    }

    void CloseAddress() override
    {
        // Destroyed here, outside the lock: a stream's end joins its thread.
        std::shared_ptr<Stream> stream = take();
    }

    void Abort() override
    {
        if (std::shared_ptr<Stream> stream = current())
            stream->Abort();
    }

    unsigned int Bitrate() const override
    {
        std::shared_ptr<Stream> stream = current();
        return stream ? stream->Bitrate() : 0;
    }

private:
    std::shared_ptr<Stream> current() const
    {
        std::lock_guard<std::mutex> lock(m_streamMutex);
        return m_stream;
    }
    std::shared_ptr<Stream> take()
    {
        std::lock_guard<std::mutex> lock(m_streamMutex);
        return std::move(m_stream);
    }
    static void wipe(std::string& text)
    {
        std::fill(text.begin(), text.end(), '\0');
        text.clear();
    }

    mutable std::mutex m_streamMutex;
    std::shared_ptr<Stream> m_stream;
    std::string m_key;
};

} // namespace

std::shared_ptr<Player> CreateLivePlayer(void* handle, quintptr window)
{
    return std::make_shared<LivePlayer>(handle, window);
}

} // namespace DuRodoInner
