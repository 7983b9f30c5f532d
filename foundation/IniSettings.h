// INI files with keys matched without regard to case. Installers edit the
// files by hand and write "skin/Res" for "skin/res"; Qt's INI backend is
// case-sensitive on Linux, so every INI read and write of the library goes
// through here. A key in another letter case is found through an index of
// the file's keys made once per load, at about the cost of an exact lookup;
// a key the file holds in several spellings reads as the last one in it.
//
// The files are read and written in the library's own INI format
// (foundation/IniFormat_p.h): Qt's INI spelling, but every value is text
// (a serialized "@Variant(...)" is never turned into an object), a rewrite
// keeps every line it does not change, lines it cannot read among them, and
// a file that exists but cannot be read reads as empty (the callers'
// defaults) and is never rewritten. Every file is UTF-8.
#pragma once

#include "foundation/BrennixExport.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

class BRENNIX_EXPORT IniSettings
{
public:
    // Opens fileName. codec names the file's text codec, "UTF-8" for the
    // settings files and "UTF8" for "custom.ini" and "copyrights.txt": both
    // UTF-8, which is what the format reads and writes.
    explicit IniSettings(const QString& fileName, const char* codec = "UTF-8");
    ~IniSettings();
    IniSettings(const IniSettings&) = delete;
    IniSettings& operator=(const IniSettings&) = delete;

    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    // The value as text; a value Qt split at unquoted commas is joined again.
    QString text(const QString& key, const QString& defaultValue = QString()) const;
    bool contains(const QString& key) const;
    // Writes and syncs; true exactly when the file now holds the value (an
    // error the settings kept from an earlier call does not count), false
    // (and a warning naming the file) when it could not be written.
    bool setValue(const QString& key, const QVariant& value);
    // Removes the key, or every key below it when it names a group; syncs.
    // The result as for setValue.
    bool remove(const QString& key);
    // Keys directly inside group (spelled as in the file).
    QStringList childKeys(const QString& group) const;

    QString fileName() const;
    // Writes made straight through the QSettings bypass the key index: from
    // then on a key it does not know is also looked for by scanning.
    QSettings& settings();

    // The same matching for callers that keep a QSettings of their own. The
    // keys are relative to the settings' current group.
    static QString findKey(const QSettings& settings, const QString& key);
    static QVariant readValue(const QSettings& settings, const QString& key,
                              const QVariant& defaultValue = QVariant());
    static QString readText(const QSettings& settings, const QString& key,
                            const QString& defaultValue = QString());
    static bool writeValue(QSettings& settings, const QString& key, const QVariant& value);
    static bool removeKey(QSettings& settings, const QString& key);
    static QStringList childKeys(const QSettings& settings, const QString& group);
    static QString toText(const QVariant& value);

private:
    std::unique_ptr<QSettings> m_settings;
};
