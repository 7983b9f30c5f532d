// The library's utility class: application settings, skins and style sheets,
// fonts, translations, icons cut from the resource bundle, and text helpers.
// Nearly everything is static; one object, made by instance(), holds the
// current skin name and a settings object.
#pragma once

#include "foundation/BrennixExport.h"
#include "foundation/EmButtonStatus.h"
#include "foundation/EmShowFormType.h"
#include "foundation/PasswordLevel.h"
#include "foundation/StreamType.h"
#include "platform/FileTime.h"

#include <QAtomicPointer>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <string>

class CZyTime;
class IVMSDataDEV;
class IVMSDataGRPVideoItem;
class QComboBox;
class QLineEdit;
class QObject;
class QWidget;

namespace DURID {
// The predefined window splits of a video panel (1, 4, 5, ... 128).
enum DefaultPreviewGrid : int;
}

class BRENNIX_EXPORT VADEvuzore
{
public:
    // ---- Object life -------------------------------------------------------
    // The one object, created on first use from any thread.
    static VADEvuzore* instance();
    // Destroys the object; a later instance() makes a new one. Must not race
    // with other users.
    static void uninit();
    QSettings& GetAppSettings();
    // With true sets the process-wide flag; with false only reads it.
    static bool appInitialized(bool set);

    QString GetSkinName() const;
    void SetSkinName(const QString& skin);

    // ---- Settings in "Config.ini" of the working folder ---------------------
    // An invalid variant when the key is absent. Keys match without case.
    static QVariant GetAppSetting(const QString& key);
    // Writes and syncs at once; a failed write is logged.
    static void SetAppSetting(const QString& key, const QVariant& value);

    // The application folder, without a trailing separator.
    static const QString& GetModuleFileInformations();
    // "<application folder>/PageConfig.ini", the configuration records' file.
    static QString GetPageConfigPath();

    // ---- Skin and style ----------------------------------------------------
    // ":res/<skin>/" with the skin of "skin/res".
    static QString GetStyleFolder();
    // Text of "res/<skin>/qss/<name>.qss" (working folder), empty when missing.
    static QString GetAppStylebyQssFile(const QString& name);
    static int initSkin();
    static void setAppStyle(const QString& skin, const QColor& colour);
    static void setAppStyle(QWidget* widget);
    static void setAppFont();
    // Style sheet "res/default/qss/<name>.qss" on the widget (a QWidget*).
    static void reLoadAppStyle(const QString& name, void* widget);

    // ---- Languages ---------------------------------------------------------
    // Installs "Languages/<name>.qm" of the application folder in place of
    // the language installed before; false when there is no such catalogue.
    static bool initLanguage(const QString& name);
    // The language of the application folder's "Config.ini", lower case.
    static QString initLanguage();
    static QString InitLanguageByFile(const QString& file);

    // ---- Icons and pixmaps, always from the "default" skin ------------------
    static QIcon getCommonIcon(QString name);
    static QIcon getIcon(const char* folder, const char* file, int width, int height);
    static QIcon getUserIcon();
    static QIcon getLockIcon(EmButtonStatus state);
    static QPixmap getLockDialogPixmap();
    static QIcon clip(int x, int y, int w, int h, const QPixmap& pixmap);
    static QIcon clip(int x, int y, int w, int h, const QString& path);

    // Shows the image at the left inside the edit, in front of its text.
    static void SetImageInEditFront(QString imagePath, QLineEdit* edit);

    // ---- Text --------------------------------------------------------------
    // Breaks a long tab text into two lines at one of its first two spaces.
    static void tabTextWrap(QString& text);

    // A name read from settings that becomes part of a path: letters, digits,
    // '_' and '-' only, else the fallback.
    static QString safePathName(const QString& name, const QString& fallback);

    // ---- Installation customization: "custom.ini" of the working folder ---
    // The cached readers read the file only while their cache is empty.
    // Customer identifier, stored enciphered ("Customer/Id"); out stays as it
    // was when the stored text is not whole blocks of hex digits.
    static void readCustomer(QString& out);
    static void readDefaultMediaPort(QString& out);
    // "Device/Password": the installation's default device password. Never
    // logged or shown by the library; no password is built in.
    static void readDefaultPassword(QString& out);
    static void readDesktopName(QString& out);
    // "Basic/<name>", the name itself when absent; read on every call.
    static QString GetTrayName(QString name);
    // "RightInfo/rn_<n>" of the given INI file, at most 255 UTF-8 bytes.
    static QString GetRightName(QString file, int n);
    // "<app> <ver>" from "copyrights.txt" of the working folder, read once.
    static void readTitle(QString& out);

    // ---- String encryption for values kept in settings files -------------
    // Hex text of AES blocks under the installation's key; never fails.
    static QString EncryptStringEx(QString text);
    // True and plain = the protected text, whole (zero characters in it
    // included), when text was made by EncryptStringEx under the same key;
    // false otherwise (another key, a length that is no whole number of
    // blocks, a character that is not a hex digit), plain unchanged.
    static bool DecryptStringEx(QString text, QString& plain);

    // ---- Start with the desktop session -----------------------------------
    // Writes or removes this program's autostart entry, named after the
    // application name; a failure is logged.
    static void AutoRunWithSystem(bool on);
    // True when the entry exists and starts this program.
    static bool AutoRunWithSystem();

    // ---- Other programs, by the full path of their executable --------------
    // Paths are compared exactly with their canonical form.
    static bool FindProcess(QString path);
    // Starts the program (no arguments, no shell) unless it already runs.
    // False when it could not be started or the path is longer than 255
    // characters (refused, never cut).
    static bool MyOpenProcess(QString path);
    // Ends the first process running path: SIGTERM, then SIGKILL after a
    // bounded wait. notify has no effect: there is no close request to
    // another program's window here. False when none runs or it outlived
    // both waits.
    static bool CloseProcess(QString path, bool notify);

    // ---- Files and folders -------------------------------------------------
    // Copies through a temporary file renamed over the target, so a failed
    // copy keeps both files; a copy onto the source itself (also through an
    // alias) is true and touches nothing.
    static bool copyFile(QString from, QString to, bool overwrite);
    static bool MakeDirFromPath(QString path);
    // Deletes the files directly in an absolute folder; false for an empty
    // or relative path and when a file could not be deleted.
    static bool DeleteAllFileInPath(QString folder);
    // Rewrites a text file as UTF-8 with a byte-order mark, backslashes turned into
    // '/'; the file is replaced whole or not at all. codec is not used.
    static bool ChangeFileToAnotherCode(QString path, const char* codec);
    // 1 when the volume holding path has more than bytes free, else 0 (also
    // when the volume cannot be queried).
    static int CheckDiskFreeSpace(QString& path, quint64 bytes);
    // b - a; positive when b is later.
    static qint64 CompareFileTime(Platform::FILETIME a, Platform::FILETIME b);
    static QString getPathSuffixName(QString path);
    // 1 when text ends with suffix, which must be n bytes long, else 0.
    static int CheckSuffix(char* text, const char* suffix, int n);

    // ---- Texts into fixed buffers ------------------------------------------
    // Each writes at most size bytes, the terminating zero included, and
    // cuts at a character boundary.
    static bool charCopy(const char* from, char* to, int size);
    static bool QStringCopy2UTF8(char* to, QString text, int size);
    // -1 for a null buffer or size < 1, else 0.
    static int getLocalChar(QString text, char* to, int size);
    // The shortest beginning of text whose local 8-bit form has at least
    // n - 2 bytes; the whole text when shorter; empty when n <= 2.
    static QString getTextLocal8bitByLenght(QString text, int n);
    // Doubles every '@' (restore false) or halves doubled ones (restore
    // true); -1 for an empty text, else 0.
    static int MakePassword(QString& text, bool restore);
    // A fresh GUID text on each call; valid until the calling thread's next call.
    static const char* GetGUID();

    // ---- Checks ------------------------------------------------------------
    // 8 to 32 characters; classes ASCII digits, a-z, A-Z and everything else.
    static PASSWORD_LEVEL checkPasswordFormat(QString password);
    // Four parts of 1 to 3 ASCII digits, each at most 255.
    static bool isValidIP(QString text);
    // 0 when this process holds the shared-memory segment of key (kept for
    // the life of the process; a second call returns 0 again), -1 when
    // another process holds it, -2 when the segment could not be made for
    // another reason (then nothing is known of other copies).
    static int checkSingleInstance(QString& key);

    // ---- Windows on screen -------------------------------------------------
    static void showForm(QWidget* form, QWidget* reference, EmShowFormType type);
    static void AdjustCboxControl(QComboBox* box);

    // ---- Media names, save addresses and display set-up -------------------
    // Formats and folders come from the configuration records at the moment
    // of the call; device and channel names from the client library through
    // the running application's server handle. Names from the site are made
    // safe for file names: "/", "\", control characters and every dot of a
    // run of dots become '_'. Folders are joined with '/'. GUI thread.
    // "<device>-<channel>-<stream>-<yyyyMMdd>-<hhmmss>" with the device's
    // name (":" as "-"), channel and stream of at least two digits and the
    // time as held. With suffix, the extension of the recording format
    // (video: of the playback options when playback, else of the live ones;
    // ".mp4", ".dav" or ".avi") or of the snapshot format (".jpg", ".bmp");
    // none for other codes. Empty for an unknown device, a null or unset
    // time, or without a server session.
    static QString getSaveFileName(unsigned int device, unsigned int channel, streamType stream, CZyTime* time,
                                   bool video, bool playback, bool suffix);
    // The same with the item's device, channel and stream; empty for null.
    static QString getSaveFileName(IVMSDataGRPVideoItem* item, CZyTime* time, bool video, bool playback,
                                   bool suffix);
    // "<recording folder>/LocalRecord", then "/<device>" and "/<channel
    // name>" for non-zero ids whose records have a name; no trailing '/'.
    static QString GetPreviewLocalRecordPath(unsigned int device, unsigned int channel);
    // Relative: "preview/", "playback/" or "record/" for kind 0, 1, 2
    // (nothing for other kinds), then "<device>/" and "<channel number>/"
    // for non-zero ids that exist, then today's "<year>-<mm>-<dd>/".
    static QString GetSnapshotPath(int kind, unsigned int device, unsigned int channel);
    // The address that makes the player record or capture: "filew://local",
    // "/type=rec&format=<mp4|dav|avi>" (none for other codes) and
    // "&size=500", or "/type=pic&format=<jpg|bmp>", then "&pathname=" and
    // the target folder in native separators, its '%', '&', '=' and '?'
    // escaped as %25, %26, %3D and %3F.
    static QString getSaveUrl(bool record, unsigned int device, unsigned int channel);
    // Resolution names: by index 0..34 (empty outside and for 32, 33), and
    // by picture size ("<width>x<height>" for sizes without a name).
    static QString GetResolutionRatio(int index);
    static QString GetResolutionRatio(int width, int height, int variant);
    // The first split of 1, 4, 5, 6, 8, 9, 13, 16, 20, 25, 32, 36, 64, 128,
    // 256 between low and high; high when low >= high or none lies between.
    static DURID::DefaultPreviewGrid getDefaultWndSplit(int low, int high);
    // gigabytes * 2^30; 0 for a negative size.
    static quint64 getGBtoByte(int gigabytes);
    // Whether channel is one of the device's digital channels: bit channel
    // (0..63) of its mask when it has the mask ability, else first <=
    // channel < bound. False for a null device.
    static bool CheckIsDigitChannel(IVMSDataDEV* device, int channel);
    // Apply the video options' display scale and smart-event overlays to a
    // player handle; nothing for a null handle or a scale code outside 0..3.
    static void SetDisplayScale(void* player);
    static void SetShowSmart(void* player);
    // A talk address the client keeps here; nothing in the library reads it.
    // GUI thread only.
    static std::string GetTalkUrl();
    static void SetTalkUrl(std::string url);
    static std::string s_strTalk;

    static QAtomicPointer<VADEvuzore> s_instance;
    static bool s_appInitialized;

private:
    explicit VADEvuzore(QObject* parent = nullptr);
    ~VADEvuzore();
    VADEvuzore(const VADEvuzore&) = delete;
    VADEvuzore& operator=(const VADEvuzore&) = delete;

    QString m_skinName;
    std::unique_ptr<QSettings> m_settings;
};
