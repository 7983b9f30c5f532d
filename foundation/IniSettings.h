// INI files with keys matched without regard to case. Installers edit the
// files by hand and write "skin/Res" for "skin/res"; Qt's INI backend is
// case-sensitive on Linux, so every INI read and write of the library goes
// through here. A key in another letter case is found through an index of
// the file's keys made once per load, at about the cost of an exact lookup.
#pragma once

#include "foundation/BrennixExport.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

class BRENNIX_EXPORT IniSettings
{
public:
    // Opens fileName in INI format with the given text codec ("UTF-8" for
    // the settings files, "UTF8" for "custom.ini" and "copyrights.txt").
    explicit IniSettings(const QString& fileName, const char* codec = "UTF-8");
    ~IniSettings();
    IniSettings(const IniSettings&) = delete;
    IniSettings& operator=(const IniSettings&) = delete;

    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    // The value as text; a value Qt split at unquoted commas is joined again.
    QString text(const QString& key, const QString& defaultValue = QString()) const;
    bool contains(const QString& key) const;
    // Writes and syncs; false when the file could not be written.
    bool setValue(const QString& key, const QVariant& value);
    // Removes the key, or every key below it when it names a group; syncs.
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
