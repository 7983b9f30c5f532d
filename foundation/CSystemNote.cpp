/*
 * Keeps small client settings as keys of one ini file, behind a process-wide object made on first
 * use. Getters turn stored text into integers, and text that does not parse counts as 0. Most
 * setters go through IniSettings::setValue and turn its result into 1 or 0, while the last state
 * and the bulk removal work on the underlying QSettings directly. Calibration values are
 * range-checked both before writing and after reading, since the file may hold anything.
 */
#include "foundation/CSystemNote.h"

#include "foundation/IniSettings.h"

#include <QDir>
#include <QSet>

CSystemNote* CSystemNote::s_instance = nullptr;

namespace {

const int kWindows = 256;
const uint kMaxCalibration = 200;

QString calibrationKey(int window)
{
    // The width is a minimum, not a limit: window 5 gives "WndIndex_05" and window 255 gives
    // "WndIndex_255".
    return QString::asprintf("TV_Calibrate/WndIndex_%02d", window);
}

int intOf(const QVariant& value)
{
    bool ok = false;
    const int number = IniSettings::toText(value).trimmed().toInt(&ok);
    return ok ? number : 0;
}

int numberOf(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok, 10);
    return ok ? number : 0;
}

bool inCalibrationRange(int value)
{
    // The cast turns a negative value into a huge unsigned one, so one comparison checks both
    // ends: 200 passes, 201 fails, and -1 becomes 4294967295 and fails.
    return uint(value) <= kMaxCalibration;
}

} // namespace

CSystemNote* CSystemNote::instance()
{
    if (!s_instance)
        s_instance = new CSystemNote;
    return s_instance;
}

void CSystemNote::uninstance()
{
    delete s_instance;
    // Without this reset the next instance() would return the deleted object.
    s_instance = nullptr;
}

// The path is fixed from the folder that is current now; a later change of the working folder does
// not move the file.
CSystemNote::CSystemNote()
    : m_settings(new IniSettings(QDir::currentPath() + QStringLiteral("/SystemNote.ini"), "UTF-8"))
{
}

CSystemNote::~CSystemNote() = default;

int CSystemNote::GetAutoFullScreen()
{
    return intOf(m_settings->value(QStringLiteral("autoFullScreen/Check")));
}

int CSystemNote::SetAutoFullScreen(int value)
{
    return m_settings->setValue(QStringLiteral("autoFullScreen/Check"), value) ? 1 : 0;
}

int CSystemNote::GetAutoRunEnable()
{
    return intOf(m_settings->value(QStringLiteral("Monitor_note/AutoRun")));
}

int CSystemNote::SetAutoRunEnable(int value)
{
    return m_settings->setValue(QStringLiteral("Monitor_note/AutoRun"), value) ? 1 : 0;
}

int CSystemNote::GetDeviceHealthTime()
{
    const int value = intOf(m_settings->value(QStringLiteral("Device_Health/Time")));
    if (value >= 1)
        return value;
    // An interval below one would make the health check spin.
    m_settings->setValue(QStringLiteral("Device_Health/Time"), 1);
    return 1;
}

int CSystemNote::SetDeviceHealthTime(int value)
{
    // Zero passes and is written, but the next GetDeviceHealthTime() reads it as 1 and stores
    // that.
    if (value < 0)
        return 0;
    return m_settings->setValue(QStringLiteral("Device_Health/Time"), value) ? 1 : 0;
}

int CSystemNote::GetLastState()
{
    return intOf(m_settings->value(QStringLiteral("BackUp/LastState")));
}

void CSystemNote::SetLastState(int value)
{
    QSettings& settings = m_settings->settings();
    // An entry found under another spelling is updated under that spelling, so it is not doubled;
    // the literal name serves only when findKey returns nothing.
    const QString stored = IniSettings::findKey(settings, QStringLiteral("BackUp/LastState"));
    settings.setValue(stored.isEmpty() ? QStringLiteral("BackUp/LastState") : stored, value);
}

int CSystemNote::SetTVCalibrate(int window, int a, int b, int c, int d)
{
    if (uint(window) >= uint(kWindows) || !inCalibrationRange(a) || !inCalibrationRange(b)
        || !inCalibrationRange(c) || !inCalibrationRange(d))
        return 0;
    return m_settings->setValue(calibrationKey(window), QString::asprintf("%d,%d,%d,%d", a, b, c, d)) ? 1 : 0;
}

int CSystemNote::GetTVCalibrate(int window, int& a, int& b, int& c, int& d)
{
    if (uint(window) >= uint(kWindows))
        return 0;
    // The default "0" has no comma, so an absent entry takes the same path as a single stored
    // value and gives 0 four times.
    QString rest = m_settings->text(calibrationKey(window), QStringLiteral("0")).simplified();
    // More than four values is no calibration (the fifth is not the fourth).
    const bool tooMany = rest.count(QLatin1Char(',')) > 3;
    // Each pass cuts one value off the front of rest, which is why the commas were counted
    // beforehand. "1,2,3,4" gives 1, 2, 3 and leaves "4" for d; "10,20" gives a = 10, then b, c
    // and d all read the remaining "20".
    int* values[] = {&a, &b, &c};
    for (int* value : values) {
        const int comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0) {
            *value = numberOf(rest); // no more commas: the rest stands for each value left
            continue;
        }
        *value = numberOf(rest.left(comma));
        rest = rest.mid(comma + 1);
    }
    d = numberOf(rest.section(QLatin1Char(','), 0, 0));
    // The outputs have been assigned by now even when the answer is 0, so callers must check the
    // result before using them. Only a window out of range leaves them untouched.
    return !tooMany && inCalibrationRange(a) && inCalibrationRange(b) && inCalibrationRange(c) && inCalibrationRange(d)
        ? 1
        : 0;
}

void CSystemNote::ResetWindowInfo()
{
    static const char* const perIndex[] = {"WndMain", "Wnd2", "Wnd3", "Wnd4"};
    static const char* const perWindow[] = {"WndMain_Record", "Wnd2_Record", "Wnd3_Record", "Wnd4_Record",
                                            "WndMain_Sound", "Wnd2_Sound", "Wnd3_Sound", "Wnd4_Sound"};
    // Names are held in lower case to match keys of any spelling. For 256 windows this makes 256 *
    // 4 * 4 indexed names plus 256 * 8 others, 6144 in all, such as "monitor_note/wndmain_0_3".
    QSet<QString> doomed;
    for (int window = 0; window < kWindows; ++window) {
        for (int index = 0; index < 4; ++index) {
            for (const char* name : perIndex)
                doomed.insert(QStringLiteral("monitor_note/%1_%2_%3").arg(QLatin1String(name)).arg(window).arg(index).toLower());
        }
        for (const char* name : perWindow)
            doomed.insert(QStringLiteral("monitor_note/%1_%2").arg(QLatin1String(name)).arg(window).toLower());
    }
    // One pass over the file's keys, any spelling; no sync, as for the last state.
    QSettings& settings = m_settings->settings();
    // The list is a copy, so removing entries inside the loop does not disturb the iteration.
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) {
        if (doomed.contains(key.toLower()))
            settings.remove(key);
    }
}

// These neither read nor store anything. Getters that answer true leave the caller's buffer as it
// was, so true does not mean it was filled.
int CSystemNote::GetMaxWndNum(int) { return 0; }
void CSystemNote::SetMaxWndNum(int, int) {}
bool CSystemNote::GetMonitorMode(char*, int, bool) { return true; }
void CSystemNote::SetMonitorMode(const char*, int, bool) {}
int CSystemNote::GetPreviewType(int) { return 0; }
void CSystemNote::SetPreviewType(int, int) {}
bool CSystemNote::GetWndChannelInfo(int, _CHANNEL_INFO*, int, int) { return true; }
void CSystemNote::SetWndChannelInfo(int, const _CHANNEL_INFO*, int, int) {}
bool CSystemNote::GetWndRecordInfo(int, int) { return true; }
void CSystemNote::SetWndRecordInfo(int, bool, int) {}
bool CSystemNote::GetWndSoundInfo(int, int) { return false; }
void CSystemNote::SetWndSoundInfo(int, bool, int) {}
