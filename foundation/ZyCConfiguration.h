// The one holder of the client's configuration records, loaded from
// "PageConfig.ini" at first use, with a change signal through which any
// number of observers hear that the configuration was loaded (code 1),
// updated (code 2) or switched to configuration n (0x10000 | n). Every
// record's Load and Save reports through it, copies of records included.
//
//   ZyCConfiguration* config = ZyCConfiguration::GetZyCConfig();
//   ZyC::VideoOption video = config->GetVideoOption();
//   video.picfmt = 0;
//   config->SetVideoOption(video);
//   if (config->GetVideoOption().Save() != 0) { /* not written */ }
#pragma once

#include "foundation/AlarmOption.h"
#include "foundation/AppConfig.h"
#include "foundation/BrennixExport.h"
#include "foundation/CommonOption.h"
#include "foundation/EmailOption.h"
#include "foundation/FileSaveOption.h"
#include "foundation/PlaybackOption.h"
#include "foundation/ToolbarOption.h"
#include "foundation/VideoOption.h"
#include "sdk/deruvi/CZyObject.h"

#include <array>
#include <atomic>
#include <memory>

class IZyCallback;
class IZySignal;
class QSettings;

// Threads: GetZyCConfig may be called from any thread. The first call
// creates and loads the holder under a lock; other threads that ask
// meanwhile wait until the load has finished, while the creating thread's
// own nested calls (each record's Load reports through the holder) get it at
// once. Attach, Detach and the commits may come from any thread; observers
// run synchronously on the committing thread. The records themselves are
// not locked: read and write them on one thread at a time (the GUI thread in
// the library's own use). Teardown must not race with other users; the
// references handed out by the accessors die with the holder.
class BRENNIX_EXPORT ZyCConfiguration
{
public:
    // The holder, created and loaded on first call.
    static ZyCConfiguration* GetZyCConfig();
    // Destroys the holder, if any; a later GetZyCConfig loads a new one.
    static void Teardown();

    // A copy copies every record and refers to the same change signal, so
    // observers of this holder hear commits made on the copy too.
    ZyCConfiguration(const ZyCConfiguration& other);
    ZyCConfiguration& operator=(const ZyCConfiguration& other);

    // The holder's own records: edits through the references act on it.
    ZyC::CommonOption& GetCommonOption() { return m_common; }
    ZyC::FileSaveOption& GetFileOption() { return m_file; }
    ZyC::PlaybackOption& GetPlaybackOption() { return m_playback; }
    ZyC::VideoOption& GetVideoOption() { return m_video; }
    ZyC::AlarmOption& GetAlarmOption() { return m_alarm; }
    ZyC::ToolbarOption& GetToolBarOption() { return m_toolbar; }
    ZyC::EmailOption& GetEmailOption() { return m_email; }
    ZyC::AppConfig& GetAppConfig() { return m_appConfig; }

    // The utility object's application settings ("Config.ini"), not
    // "PageConfig.ini".
    QSettings& GetAppSettings();

    // Copy the record into the holder's own; nothing is saved or reported.
    void SetCommonOption(const ZyC::CommonOption& option);
    void SetFileOption(const ZyC::FileSaveOption& option);
    void SetPlaybackOption(const ZyC::PlaybackOption& option);
    void SetVideoOption(const ZyC::VideoOption& option);
    void SetAlarmOption(const ZyC::AlarmOption& option);
    void SetToolBarOption(const ZyC::ToolbarOption& option);
    void SetEmailOption(const ZyC::EmailOption& option);

    // Save / Load(false) of the seven file records in order (common, file,
    // playback, video, alarm, tool bar, mail), each reporting once. 0 when
    // every one succeeded, else -1 (the others are still saved or loaded).
    int Serialize();
    int Syncronize();

    // The change signal's own results: 0, or -1 for a null observer, -2
    // when already attached (Attach), -3 when not attached (Detach).
    int Attach(CZyObject* receiver, ZyObjectProc handler);
    int Attach(IZyCallback* callback);
    int Detach(CZyObject* receiver, ZyObjectProc handler);
    int Detach(IZyCallback* callback);

    // Commit code 1, 2 or 0x10000 | n to every observer, with no sender,
    // this holder as first argument and nothing as second.
    void OnConfigLoaded();
    void OnConfigUpdated();
    void OnSwitchConfig(int n);

protected:
    ZyCConfiguration();
    ~ZyCConfiguration();

private:
    void commit(unsigned int code);
    // The records kept in the file, in their order.
    std::array<ZyC::AppOption*, 7> fileRecords();

    ZyC::CommonOption m_common;
    ZyC::FileSaveOption m_file;
    ZyC::PlaybackOption m_playback;
    ZyC::VideoOption m_video;
    ZyC::AlarmOption m_alarm;
    ZyC::ToolbarOption m_toolbar;
    ZyC::EmailOption m_email;
    ZyC::AppConfig m_appConfig;
    // Shared with copies, so a copy that outlives the holder still commits
    // safely. Declared last: released first, then the records in reverse.
    std::shared_ptr<IZySignal> m_signal;

    // Published once its first load has finished.
    static std::atomic<ZyCConfiguration*> __instance;
};
