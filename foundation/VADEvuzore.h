// The library's utility class: application settings, skins and style sheets,
// fonts, translations, icons cut from the resource bundle, and text helpers.
// Nearly everything is static; one object, made by instance(), holds the
// current skin name and a settings object.
#pragma once

#include "foundation/BrennixExport.h"
#include "foundation/EmButtonStatus.h"

#include <QAtomicPointer>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

class QLineEdit;
class QObject;
class QWidget;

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
    // was when the stored length is not a whole number of blocks.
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
    // True and plain = the protected text when text was made by
    // EncryptStringEx under the same key; false otherwise, plain unchanged.
    static bool DecryptStringEx(QString text, QString& plain);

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
