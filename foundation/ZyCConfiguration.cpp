/*
 * Creates the configuration holder on demand, loads and saves its records as a group, and passes
 * change codes to observers. GetZyCConfig publishes the holder only after Syncronize has run, and
 * until then t_loading serves nested calls on the creating thread. The setters only assign; saving
 * and committing are separate steps. A copy has its own records but commits through the shared
 * signal.
 */
#include "foundation/ZyCConfiguration.h"

#include "foundation/VADEvuzore.h"
#include "sdk/deruvi/IZyCallback.h"
#include "sdk/deruvi/IZySignal.h"

#include <mutex>

std::atomic<ZyCConfiguration*> ZyCConfiguration::__instance{nullptr};

namespace {

std::mutex s_creation;
// The holder this thread is creating and loading right now.
thread_local ZyCConfiguration* t_loading = nullptr;

} // namespace

// The signal exists before any record is loaded, because loading already reports through it.
ZyCConfiguration::ZyCConfiguration()
    : m_signal(std::make_shared<IZySignal>(0))
{
}

ZyCConfiguration::~ZyCConfiguration() = default;

ZyCConfiguration::ZyCConfiguration(const ZyCConfiguration& other) = default;

ZyCConfiguration& ZyCConfiguration::operator=(const ZyCConfiguration& other) = default;

ZyCConfiguration* ZyCConfiguration::GetZyCConfig()
{
    // Acquire pairs with the release store below, so a thread that sees the pointer also sees the
    // loaded records.
    if (ZyCConfiguration* holder = __instance.load(std::memory_order_acquire))
        return holder;
    // Must come before the lock: this thread already holds the non-recursive mutex, and a nested
    // call would deadlock.
    if (t_loading)
        return t_loading;
    std::lock_guard<std::mutex> lock(s_creation);
    // Another thread may have finished the creation while this one waited. The mutex already
    // orders the two, so relaxed is enough.
    if (ZyCConfiguration* holder = __instance.load(std::memory_order_relaxed))
        return holder;
    auto* holder = new ZyCConfiguration;
    t_loading = holder;
    // The result is not checked: the holder is published even if a record failed to load.
    holder->Syncronize();
    t_loading = nullptr;
    __instance.store(holder, std::memory_order_release);
    return holder;
}

void ZyCConfiguration::Teardown()
{
    // Not from inside the first load: the holder is not complete yet.
    if (t_loading)
        return;
    std::lock_guard<std::mutex> lock(s_creation);
    // The pointer is cleared before the destructor runs, so a new holder can be made afterwards.
    delete __instance.exchange(nullptr, std::memory_order_acq_rel);
}

QSettings& ZyCConfiguration::GetAppSettings()
{
    return VADEvuzore::instance()->GetAppSettings();
}

void ZyCConfiguration::SetCommonOption(const ZyC::CommonOption& option)
{
    m_common = option;
}

void ZyCConfiguration::SetFileOption(const ZyC::FileSaveOption& option)
{
    m_file = option;
}

void ZyCConfiguration::SetPlaybackOption(const ZyC::PlaybackOption& option)
{
    m_playback = option;
}

void ZyCConfiguration::SetVideoOption(const ZyC::VideoOption& option)
{
    m_video = option;
}

void ZyCConfiguration::SetAlarmOption(const ZyC::AlarmOption& option)
{
    m_alarm = option;
}

void ZyCConfiguration::SetToolBarOption(const ZyC::ToolbarOption& option)
{
    m_toolbar = option;
}

void ZyCConfiguration::SetEmailOption(const ZyC::EmailOption& option)
{
    m_email = option;
}

std::array<ZyC::AppOption*, 7> ZyCConfiguration::fileRecords()
{
    // m_appConfig is not in the list, so Serialize and Syncronize leave it alone.
    return {&m_common, &m_file, &m_playback, &m_video, &m_alarm, &m_toolbar, &m_email};
}

int ZyCConfiguration::Serialize()
{
    int result = 0;
    for (ZyC::AppOption* record : fileRecords()) {
        if (record->Save() != 0)
            result = -1;
    }
    return result;
}

int ZyCConfiguration::Syncronize()
{
    int result = 0;
    for (ZyC::AppOption* record : fileRecords()) {
        if (record->Load(false) != 0)
            result = -1;
    }
    return result;
}

int ZyCConfiguration::Attach(CZyObject* receiver, ZyObjectProc handler)
{
    return m_signal->Attach(receiver, handler);
}

int ZyCConfiguration::Attach(IZyCallback* callback)
{
    return m_signal->Attach(callback);
}

int ZyCConfiguration::Detach(CZyObject* receiver, ZyObjectProc handler)
{
    return m_signal->Detach(receiver, handler);
}

int ZyCConfiguration::Detach(IZyCallback* callback)
{
    return m_signal->Detach(callback);
}

void ZyCConfiguration::OnConfigLoaded()
{
    commit(1);
}

void ZyCConfiguration::OnConfigUpdated()
{
    commit(2);
}

void ZyCConfiguration::OnSwitchConfig(int n)
{
    // n = 3 gives 0x10003. Values from 0 to 0xFFFF stay clear of the marker bit.
    commit(0x10000u | unsigned(n));
}

void ZyCConfiguration::commit(unsigned int code)
{
    // Observers receive the object the call was made on, which for a copy is the copy and not the
    // holder.
    m_signal->Commit(nullptr, code, this, nullptr);
}
