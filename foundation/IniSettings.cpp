#include "foundation/IniSettings.h"

#include <QDebug>

namespace {

// A group "a/b" matches the key "A/B/c" but not "a/bc".
bool isBelowGroup(const QString& key, const QString& group)
{
    return key.size() > group.size() && key.at(group.size()) == QLatin1Char('/')
        && key.startsWith(group, Qt::CaseInsensitive);
}

bool syncAndCheck(QSettings& settings)
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    // The values may be secrets: name the file only.
    qWarning("Could not write the settings file %s", qPrintable(settings.fileName()));
    return false;
}

} // namespace

IniSettings::IniSettings(const QString& fileName, const char* codec)
    : m_settings(new QSettings(fileName, QSettings::IniFormat))
{
    m_settings->setIniCodec(codec);
}

IniSettings::~IniSettings() = default;

QVariant IniSettings::value(const QString& key, const QVariant& defaultValue) const
{
    return readValue(*m_settings, key, defaultValue);
}

QString IniSettings::text(const QString& key, const QString& defaultValue) const
{
    return readText(*m_settings, key, defaultValue);
}

bool IniSettings::contains(const QString& key) const
{
    return !findKey(*m_settings, key).isEmpty();
}

bool IniSettings::setValue(const QString& key, const QVariant& value)
{
    return writeValue(*m_settings, key, value);
}

bool IniSettings::remove(const QString& key)
{
    return removeKey(*m_settings, key);
}

QStringList IniSettings::childKeys(const QString& group) const
{
    return childKeys(*m_settings, group);
}

QString IniSettings::fileName() const
{
    return m_settings->fileName();
}

QSettings& IniSettings::settings()
{
    return *m_settings;
}

QString IniSettings::findKey(const QSettings& settings, const QString& key)
{
    if (key.isEmpty())
        return QString();
    if (settings.contains(key))
        return key;
    const QStringList keys = settings.allKeys();
    for (const QString& stored : keys) {
        if (stored.compare(key, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return QString();
}

QVariant IniSettings::readValue(const QSettings& settings, const QString& key,
                                const QVariant& defaultValue)
{
    const QString stored = findKey(settings, key);
    return stored.isEmpty() ? defaultValue : settings.value(stored, defaultValue);
}

QString IniSettings::readText(const QSettings& settings, const QString& key,
                              const QString& defaultValue)
{
    const QString stored = findKey(settings, key);
    return stored.isEmpty() ? defaultValue : toText(settings.value(stored));
}

bool IniSettings::writeValue(QSettings& settings, const QString& key, const QVariant& value)
{
    if (key.isEmpty())
        return false;
    // Keep the spelling already in the file and drop other spellings, so that
    // one key never turns into two.
    QString target = key;
    bool found = false;
    const QStringList keys = settings.allKeys();
    for (const QString& stored : keys) {
        if (stored.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        if (!found) {
            target = stored;
            found = true;
        } else {
            settings.remove(stored);
        }
    }
    settings.setValue(target, value);
    return syncAndCheck(settings);
}

bool IniSettings::removeKey(QSettings& settings, const QString& key)
{
    if (key.isEmpty())
        return false;
    const QStringList keys = settings.allKeys();
    for (const QString& stored : keys) {
        if (stored.compare(key, Qt::CaseInsensitive) == 0 || isBelowGroup(stored, key))
            settings.remove(stored);
    }
    return syncAndCheck(settings);
}

QStringList IniSettings::childKeys(const QSettings& settings, const QString& group)
{
    QStringList result;
    const QStringList keys = settings.allKeys();
    for (const QString& stored : keys) {
        if (!isBelowGroup(stored, group))
            continue;
        const QString rest = stored.mid(group.size() + 1);
        if (!rest.contains(QLatin1Char('/')))
            result.append(rest);
    }
    return result;
}

QString IniSettings::toText(const QVariant& value)
{
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}
