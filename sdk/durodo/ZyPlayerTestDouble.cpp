/*
 * Replaces the player backend for a test: calls get scripted results, can be held at a latch and
 * are recorded, and the test fires frames and events itself. The constructor publishes its Private
 * as s_current and switches the backend; each TestPlayer takes a share of it when created and
 * passes its calls to script and log. Private's mutex guards all that the test and the player
 * threads share. The destructor retires the Private rather than emptying it of users, so players
 * that outlive the double still have a valid object, which then answers OK and records nothing.
 */
#include "sdk/durodo/ZyPlayerTestDouble.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include <QImage>

#include "sdk/durodo/ZyPlayerCore_p.h"

using namespace DuRodoInner;

struct ZyPlayerTestDouble::Private
{
    using Keys = std::array<std::string, 3>;

    mutable std::mutex mutex;
    // Signals both ways: to a held call that its latch opened, and to WaitBlocked that the number
    // of waiting calls changed.
    mutable std::condition_variable changed;
    // Set once, by the destructor, and never cleared.
    bool retired = false;
    ZyPlayerBackend previousBackend = ZY_BACKEND_SOFTWARE;

    std::map<Call, int> results;
    std::map<std::pair<Call, std::string>, int> addressResults;
    // Latches and waiting threads, indexed by Call; a call must be below CallCount before it is
    // used here.
    std::array<bool, CallCount> held{};
    std::array<int, CallCount> blocked{};
    unsigned int bitrate = 0;
    unsigned int stateBits = 0;
    std::vector<Record> calls;
    // Keys last given for each handle; an entry stays after its player is gone, so a test can
    // still compare it.
    std::map<void*, Keys> handleKeys;
    std::map<std::string, Keys> talkKeys;

    // Blocks while the call is held; then the scripted result (address first).
    int script(Call call, const std::string& address)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // A typical test holds Start, lets a worker call it, waits until blocked[Start] is 1, and
        // then releases it. Each change of the count is notified, as WaitBlocked sleeps on the
        // same condition.
        if (held[call]) {
            ++blocked[call];
            changed.notify_all();
            changed.wait(lock, [&] { return !held[call] || retired; });
            --blocked[call];
            changed.notify_all();
        }
        // Checked after the wait, since the double may have been destroyed while this call was
        // held.
        if (retired)
            return ZY_PLAYER_OK;
        // Looked up only now, so a result set while the call was held still counts. With Open
        // scripted to fail in general and to give OK for one address, that address opens and the
        // others fail.
        auto byAddress = addressResults.find({call, address});
        if (byAddress != addressResults.end())
            return byAddress->second;
        auto byCall = results.find(call);
        return byCall != results.end() ? byCall->second : ZY_PLAYER_OK;
    }

    void log(Call call, void* handle, const std::string& address, quintptr window, int argument, int result)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (retired)
            return;
        Record record;
        record.call = call;
        record.handle = handle;
        record.address = address;
        record.window = window;
        record.argument = argument;
        record.result = result;
        // The calling thread, so a test can tell which thread made the call.
        record.thread = std::this_thread::get_id();
        calls.push_back(record);
    }

    // A null key is stored as an empty string, so the two compare equal in KeysEqual and
    // TalkKeysEqual.
    static Keys keys(const char* key1, const char* key2, const char* key3)
    {
        return Keys{std::string(key1 ? key1 : ""), std::string(key2 ? key2 : ""), std::string(key3 ? key3 : "")};
    }
};

namespace {

// Guards just the s_current pointer; what it points to has its own mutex.
std::mutex s_currentMutex;
std::shared_ptr<ZyPlayerTestDouble::Private> s_current;

// Returns a share, so the script outlives a double destroyed during the call. Null when no double
// is current.
std::shared_ptr<ZyPlayerTestDouble::Private> current()
{
    std::lock_guard<std::mutex> lock(s_currentMutex);
    return s_current;
}

// A handle of the test double: does what the calls ask, draws nothing by
// itself; the test fires frames and events.
class TestPlayer : public Player
{
public:
    // The script is fixed here: a player made under one double never reports to a later one, and
    // one made with none current has a null script.
    TestPlayer(void* handle, quintptr window, std::shared_ptr<ZyPlayerTestDouble::Private> script)
        : Player(handle, window)
        , m_script(std::move(script))
    {
    }

    // A null address means the player's own. Address() locks the player's mutex, so callers must
    // not hold it, here or in Log. The call may block for as long as the test holds it.
    int Scripted(Call call, int, const std::string* address) override
    {
        return m_script ? m_script->script(call, address ? *address : Address()) : ZY_PLAYER_OK;
    }

    void Log(Call call, int argument, int result) override
    {
        if (m_script)
            m_script->log(call, handle, Address(), window, argument, result);
    }

    void SetKeys(const char* key1, const char* key2, const char* key3) override
    {
        if (!m_script)
            return;
        std::lock_guard<std::mutex> lock(m_script->mutex);
        m_script->handleKeys[handle] = ZyPlayerTestDouble::Private::keys(key1, key2, key3);
    }

    // These three succeed at once; failures and delays come from Scripted.
    int OpenAddress(const std::string&) override { return ZY_PLAYER_OK; }
    int StartStream() override { return ZY_PLAYER_OK; }
    int StopStream() override { return ZY_PLAYER_OK; }

    unsigned int Bitrate() const override
    {
        if (!m_script)
            return 0;
        std::lock_guard<std::mutex> lock(m_script->mutex);
        return m_script->bitrate;
    }

    unsigned int ExtraState() const override
    {
        if (!m_script)
            return 0;
        std::lock_guard<std::mutex> lock(m_script->mutex);
        return m_script->stateBits;
    }

    // The scripted refresh result stands for the repaint; a picture the test
    // drew is handed to the sink again when there is one.
    int RefreshPicture() override
    {
        // The base result is dropped, so a missing picture or sink is no failure here.
        Player::RefreshPicture();
        return ZY_PLAYER_OK;
    }

private:
    const std::shared_ptr<ZyPlayerTestDouble::Private> m_script;
};

} // namespace

namespace DuRodoInner {

std::shared_ptr<Player> CreateTestPlayer(void* handle, quintptr window)
{
    return std::make_shared<TestPlayer>(handle, window, current());
}

// No player or address exists yet at this point, so the script is asked with an empty address.
int TestScriptedCreate(quintptr)
{
    auto script = current();
    return script ? script->script(ZyPlayerTestDouble::Create, std::string()) : ZY_PLAYER_OK;
}

void TestLog(Call call, void* handle, const std::string& address, quintptr window, int argument, int result)
{
    // Calls made while another backend is selected are left out of the record.
    if (ZyPlayerGetBackend() != ZY_BACKEND_TEST_DOUBLE)
        return;
    if (auto script = current())
        script->log(call, handle, address, window, argument, result);
}

int TestTalk(Call call, const char* address, const char* key1, const char* key2, const char* key3)
{
    const std::string text = address ? address : "";
    auto script = current();
    // Without a script nothing is recorded, and only the empty address is refused.
    if (!script)
        return text.empty() ? ZY_PLAYER_E_ARGUMENT : ZY_PLAYER_OK;
    int result = script->script(call, text);
    // A scripted failure wins over the argument check; an empty address turns only a success into
    // an error.
    if (result == ZY_PLAYER_OK && text.empty())
        result = ZY_PLAYER_E_ARGUMENT;
    // Keys are kept even when the start fails, so a test can check what was passed. The lock must
    // end with this block, because log takes the same mutex.
    if (call == ZyPlayerTestDouble::TalkStart) {
        std::lock_guard<std::mutex> lock(script->mutex);
        script->talkKeys[text] = ZyPlayerTestDouble::Private::keys(key1, key2, key3);
    }
    script->log(call, nullptr, text, 0, 0, result);
    return result;
}

} // namespace DuRodoInner

ZyPlayerTestDouble::ZyPlayerTestDouble()
    : d(std::make_shared<Private>())
{
    // Read before the switch below, or the destructor would restore the test backend instead of
    // the earlier one.
    d->previousBackend = ZyPlayerGetBackend();
    {
        // Published before the backend is switched, so a player created right after the switch
        // finds this script.
        std::lock_guard<std::mutex> lock(s_currentMutex);
        s_current = d;
    }
    ZyPlayerSetBackend(ZY_BACKEND_TEST_DOUBLE);
}

ZyPlayerTestDouble::~ZyPlayerTestDouble()
{
    {
        std::lock_guard<std::mutex> lock(s_currentMutex);
        // A double constructed later may have taken the place already; it then stays current.
        if (s_current == d)
            s_current.reset();
    }
    ZyPlayerSetBackend(d->previousBackend);
    std::lock_guard<std::mutex> lock(d->mutex);
    d->retired = true;
    d->results.clear();
    d->addressResults.clear();
    // Opens every latch so that no thread stays blocked. Woken calls hold their own share of the
    // Private and may finish after this destructor returns.
    d->held.fill(false);
    d->changed.notify_all();
}

void ZyPlayerTestDouble::SetResult(Call call, int result)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->results[call] = result;
}

void ZyPlayerTestDouble::SetResult(Call call, const std::string& address, int result)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->addressResults[{call, address}] = result;
}

// Latches, recorded calls and keys stay as they are.
void ZyPlayerTestDouble::ClearResults()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->results.clear();
    d->addressResults.clear();
}

void ZyPlayerTestDouble::Hold(Call call)
{
    if (call < 0 || call >= CallCount)
        return;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->held[call] = true;
}

void ZyPlayerTestDouble::Release(Call call)
{
    if (call < 0 || call >= CallCount)
        return;
    std::lock_guard<std::mutex> lock(d->mutex);
    // Calls that arrive later pass too, until Hold is called again.
    d->held[call] = false;
    d->changed.notify_all();
}

bool ZyPlayerTestDouble::WaitBlocked(Call call, int count, int timeoutMs) const
{
    if (call < 0 || call >= CallCount)
        return false;
    std::unique_lock<std::mutex> lock(d->mutex);
    // Gives the state of the condition at the end of the wait: true at once if enough calls are
    // already blocked, false if the time runs out first.
    return d->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return d->blocked[call] >= count; });
}

int ZyPlayerTestDouble::BlockedCount(Call call) const
{
    if (call < 0 || call >= CallCount)
        return 0;
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->blocked[call];
}

int ZyPlayerTestDouble::FireStream(void* handle, unsigned code, int argument, const ZyStreamInfo* info)
{
    std::shared_ptr<Player> player = Lookup(handle);
    if (!player)
        return ZY_PLAYER_E_HANDLE;
    // The argument travels as the pointer value itself, not as the address of an int, the same way
    // AnnouncePlaying passes the stream number.
    return player->streamSignal.Commit(nullptr, code, reinterpret_cast<void*>(intptr_t(argument)),
                                       const_cast<ZyStreamInfo*>(info));
}

// Goes through DrawFrame like a real stream's frame, so pause, hiding, the kept picture and the
// sink all apply.
int ZyPlayerTestDouble::FireDraw(void* handle, const QImage* frame, const ZyZoomArea* shown)
{
    std::shared_ptr<Player> player = Lookup(handle);
    if (!player)
        return ZY_PLAYER_E_HANDLE;
    QImage picture;
    if (frame && !frame->isNull()) {
        // Observers paint on this picture; the image the test passed in stays unchanged.
        picture = frame->convertToFormat(QImage::Format_RGB32);
    } else {
        picture = QImage(320, 180, QImage::Format_RGB32);
        picture.fill(Qt::darkGray);
    }
    // Counted before drawing, as an observer may attach or detach during its callback. A result of
    // 0 means either that the picture was held or hidden, or that it was drawn with no observers.
    const int observers = player->drawSignal.GetCount();
    return player->DrawFrame(picture, shown) ? observers : 0;
}

void ZyPlayerTestDouble::SetBitrate(unsigned int kbps)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->bitrate = kbps;
}

void ZyPlayerTestDouble::SetStateBits(unsigned int bits)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->stateBits = bits;
}

// The area is written only when a zoom is set; on false it keeps the caller's value. A null area
// just asks whether there is one.
bool ZyPlayerTestDouble::GetLastZoom(void* handle, ZyZoomArea* area) const
{
    std::shared_ptr<Player> player = Lookup(handle);
    if (!player)
        return false;
    std::lock_guard<std::mutex> lock(player->mutex);
    if (player->zoomed && area)
        *area = player->zoom;
    return player->zoomed;
}

// Either output may be null. False means an unknown handle, with both left untouched.
bool ZyPlayerTestDouble::GetDisplayScale(void* handle, int* mode, float* ratio) const
{
    std::shared_ptr<Player> player = Lookup(handle);
    if (!player)
        return false;
    std::lock_guard<std::mutex> lock(player->mutex);
    if (mode)
        *mode = player->displayMode;
    if (ratio)
        *ratio = player->displayRatio;
    return true;
}

int ZyPlayerTestDouble::LiveHandles() const
{
    return CountHandles();
}

// A copy in the order the calls were logged, so it does not change while other threads go on
// calling.
std::vector<ZyPlayerTestDouble::Record> ZyPlayerTestDouble::Calls() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->calls;
}

std::vector<ZyPlayerTestDouble::Record> ZyPlayerTestDouble::Calls(Call call) const
{
    std::vector<Record> matching;
    std::lock_guard<std::mutex> lock(d->mutex);
    for (const Record& record : d->calls) {
        if (record.call == call)
            matching.push_back(record);
    }
    return matching;
}

int ZyPlayerTestDouble::CountCalls(Call call) const
{
    return static_cast<int>(Calls(call).size());
}

void ZyPlayerTestDouble::ClearCalls()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->calls.clear();
}

// False as well when no keys were ever set for the handle, even if all three given are null.
bool ZyPlayerTestDouble::KeysEqual(void* handle, const char* key1, const char* key2, const char* key3) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    auto it = d->handleKeys.find(handle);
    return it != d->handleKeys.end() && it->second == Private::keys(key1, key2, key3);
}

bool ZyPlayerTestDouble::TalkKeysEqual(const std::string& address, const char* key1, const char* key2, const char* key3) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    auto it = d->talkKeys.find(address);
    return it != d->talkKeys.end() && it->second == Private::keys(key1, key2, key3);
}

const char* ZyPlayerTestDouble::CallName(Call call)
{
    // Indexed by Call, so the order must follow the enum. A name left out at the end would leave a
    // null pointer there.
    static const char* const names[CallCount] = {
        "Create", "Open", "SetKey", "Start", "Stop", "Close", "Delete",
        "AttachStream", "DetachStream", "AttachDraw", "DetachDraw",
        "ShowPause", "Show", "Refresh", "GetState", "GetBitrate", "Listen",
        "SetDisplayScale", "EnableShowSmart", "Zoom",
        "TalkStart", "TalkStop",
    };
    return call >= 0 && call < CallCount ? names[call] : "?";
}
