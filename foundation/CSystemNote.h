// Small client states that survive a restart: start automatically, open full
// screen, the last state, the device-health interval and per-window TV
// calibration, kept in "SystemNote.ini" of the working folder. One note per
// process through instance(); it belongs to the GUI thread.
#pragma once

#include "foundation/BrennixExport.h"

#include <memory>

class IniSettings;
struct _CHANNEL_INFO;

class BRENNIX_EXPORT CSystemNote
{
public:
    // The note, created on the first call (no lock: GUI thread only).
    static CSystemNote* instance();
    // Destroys the note; a later instance() makes a new one.
    static void uninstance();

    // Copies would share the settings object that uninstance() deletes.
    CSystemNote(const CSystemNote&) = delete;
    CSystemNote& operator=(const CSystemNote&) = delete;

    // The setters sync at once and return 1, or 0 when the file could not be
    // written.
    int GetAutoFullScreen();
    int SetAutoFullScreen(int value);
    int GetAutoRunEnable();
    int SetAutoRunEnable(int value);
    // At least 1: a stored value below 1 (or none) reads as 1 and is written back.
    int GetDeviceHealthTime();
    // 0 and nothing written for a negative value, else 1.
    int SetDeviceHealthTime(int value);
    int GetLastState();
    // Not synced: reaches the file with the next sync or when the note goes.
    void SetLastState(int value);

    // window 0 to 255, values 0 to 200; 0 and nothing written otherwise.
    int SetTVCalibrate(int window, int a, int b, int c, int d);
    // 1 when the stored values are at most four and all four are 0 to 200 (0
    // each when none stored; fewer than four: the last stands for the rest).
    int GetTVCalibrate(int window, int& a, int& b, int& c, int& d);
    // Removes the per-window monitor, record and sound notes of every window.
    void ResetWindowInfo();

    // Fixed answers kept for clients that still call them.
    int GetMaxWndNum(int);
    void SetMaxWndNum(int, int);
    bool GetMonitorMode(char*, int, bool);
    void SetMonitorMode(const char*, int, bool);
    int GetPreviewType(int);
    void SetPreviewType(int, int);
    bool GetWndChannelInfo(int, _CHANNEL_INFO*, int, int);
    void SetWndChannelInfo(int, const _CHANNEL_INFO*, int, int);
    bool GetWndRecordInfo(int, int);
    void SetWndRecordInfo(int, bool, int);
    bool GetWndSoundInfo(int, int);
    void SetWndSoundInfo(int, bool, int);

    static CSystemNote* s_instance;

protected:
    CSystemNote();
    virtual ~CSystemNote();

private:
    std::unique_ptr<IniSettings> m_settings;
};
