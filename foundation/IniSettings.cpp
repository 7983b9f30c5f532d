#include "foundation/IniSettings.h"

#include "foundation/IniFormat_p.h"

#include <QDebug>
#include <QFile>
#include <QHash>

namespace {

// One UTF-16 unit folded as QString::compare(Qt::CaseInsensitive) folds it;
// ASCII by hand, the rest through Qt's case folding.
inline ushort foldedUnit(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? ushort(u + 32) : u;
    return c.toCaseFolded().unicode();
}

// A key compared and hashed without regard to case, without making a folded
// copy of it.
struct CaselessKey
{
    QString text;
    bool operator==(const CaselessKey& other) const
    {
        if (text.size() != other.text.size())
            return text.compare(other.text, Qt::CaseInsensitive) == 0;
        const QChar* a = text.constData();
        const QChar* b = other.text.constData();
        for (int i = 0; i < text.size(); ++i) {
            if (a[i] != b[i] && foldedUnit(a[i]) != foldedUnit(b[i]))
                return text.compare(other.text, Qt::CaseInsensitive) == 0; // beyond single units
        }
        return true;
    }
};

uint qHash(const CaselessKey& key, uint seed = 0)
{
    uint hash = seed ^ 0x9e3779b9u;
    for (const QChar c : key.text)
        hash = (hash ^ foldedUnit(c)) * 16777619u;
    return hash;
}

// The keys of a file by their spelling without case, so that a key given in
// another letter case is found without scanning every key. One per
// IniSettings, kept as a child of its QSettings so that the static lookups
// on that QSettings find it too. Made once per load: from the keys as the
// file holds them, again after every write (a sync reads what others wrote),
// in step with the writes made here.
class KeyIndex : public QObject
{
public:
    explicit KeyIndex(QSettings* settings)
        : QObject(settings)
    {
    }

    static KeyIndex* of(const QSettings& settings)
    {
        for (QObject* child : settings.children()) {
            if (auto* index = dynamic_cast<KeyIndex*>(child))
                return index;
        }
        return nullptr;
    }

    // The keys can be listed only from the root group; inside a group the
    // caller falls back to scanning.
    bool ensure(const QSettings& settings)
    {
        if (m_valid)
            return true;
        if (!settings.group().isEmpty())
            return false;
        m_entries.clear();
        const QStringList keys = settings.allKeys();
        m_entries.reserve(keys.size());
        for (const QString& key : keys) {
            // A file read holds one spelling of each key (the last it says);
            // writes straight through the QSettings may add others. Then the
            // first spelling wins, as a scan finds it, and the key is marked.
            auto it = m_entries.find(CaselessKey{key});
            if (it == m_entries.end())
                m_entries.insert(CaselessKey{key}, Entry{key, false});
            else
                it->several = true;
        }
        m_valid = true;
        return true;
    }

    void invalidate() { m_valid = false; }
    // Writes may now bypass this class: a key the index does not know is
    // looked for by scanning, and the spelling given is tried first.
    void distrustMisses() { m_trusted = false; }
    bool trusted() const { return m_trusted; }

    struct Entry
    {
        QString spelling;
        bool several;
    };
    // The entry of the full key, null when the file does not hold it.
    const Entry* find(const QString& key) const
    {
        auto it = m_entries.constFind(CaselessKey{key});
        return it == m_entries.constEnd() ? nullptr : &it.value();
    }

private:
    QHash<CaselessKey, Entry> m_entries;
    bool m_valid = false;
    bool m_trusted = true;
};

QString scanForKey(const QSettings& settings, const QString& key)
{
    const QStringList keys = settings.allKeys();
    for (const QString& stored : keys) {
        if (stored.compare(key, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return QString();
}

void invalidateIndex(const QSettings& settings)
{
    if (KeyIndex* index = KeyIndex::of(settings))
        index->invalidate();
}

// A group "a/b" matches the key "A/B/c" but not "a/bc".
bool isBelowGroup(const QString& key, const QString& group)
{
    return key.size() > group.size() && key.at(group.size()) == QLatin1Char('/')
        && key.startsWith(group, Qt::CaseInsensitive);
}

// Syncs and tells whether the file now says what was asked of it: each key
// of held with its value, each of gone absent (full keys). A QSettings keeps
// the first error it met, so an error status alone does not mean this write
// failed: the file itself decides then.
bool syncAndCheck(QSettings& settings, const QSettings::SettingsMap& held, const QStringList& gone = {})
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    QFile file(settings.fileName());
    if (file.open(QIODevice::ReadOnly)) {
        const QSettings::SettingsMap stored = Brennix::parseIni(file.readAll());
        bool says = file.error() == QFileDevice::NoError;
        for (auto it = held.constBegin(); says && it != held.constEnd(); ++it) {
            const auto found = stored.constFind(it.key());
            says = found != stored.constEnd() && Brennix::sameIniValue(found.value(), it.value());
        }
        for (const QString& key : gone)
            says = says && !stored.contains(key);
        if (says)
            return true;
    }
    // The values may be secrets: name the file only.
    qWarning("Could not write the settings file %s", qPrintable(settings.fileName()));
    return false;
}

QString fullKey(const QSettings& settings, const QString& key)
{
    const QString group = settings.group();
    return group.isEmpty() ? key : group + QLatin1Char('/') + key;
}

} // namespace

IniSettings::IniSettings(const QString& fileName, const char*)
    : m_settings(new QSettings(fileName, Brennix::iniFormat()))
{
    new KeyIndex(m_settings.get());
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
    if (KeyIndex* index = KeyIndex::of(*m_settings))
        index->distrustMisses();
    return *m_settings;
}

namespace {

// The value of key, as spelled or without regard to case, and the spelling
// found (relative to the current group); an invalid value when absent.
QVariant lookUp(const QSettings& settings, const QString& givenKey, QString* stored)
{
    // The key as QSettings itself reads it: no leading, trailing or doubled
    // "/" (a caller joining an empty group asks for "/Key").
    const QString key = givenKey.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
    if (key.isEmpty())
        return QVariant();
    KeyIndex* index = KeyIndex::of(settings);
    if (index && index->trusted() && index->ensure(settings)) {
        // One lookup in the index and one in the file, whatever the case.
        const QString group = settings.group();
        const KeyIndex::Entry* entry = index->find(group.isEmpty() ? key : group + QLatin1Char('/') + key);
        if (!entry)
            return QVariant();
        if (!entry->several) {
            const QString& spelling = entry->spelling;
            // The key below the current group, whose name matches as spelled.
            if (group.isEmpty()) {
                QVariant value = settings.value(spelling);
                if (value.isValid()) {
                    *stored = spelling;
                    return value;
                }
            } else if (spelling.startsWith(group) && spelling.at(group.size()) == QLatin1Char('/')) {
                const QString relative = spelling.mid(group.size() + 1);
                QVariant value = settings.value(relative);
                if (value.isValid()) {
                    *stored = relative;
                    return value;
                }
            }
            // Gone meanwhile, or held in another spelling of the group.
            index->invalidate();
        }
    }
    // The spelling given first, then every key.
    QVariant value = settings.value(key);
    if (value.isValid()) {
        *stored = key;
        return value;
    }
    *stored = scanForKey(settings, key);
    return stored->isEmpty() ? QVariant() : settings.value(*stored);
}

} // namespace

QString IniSettings::findKey(const QSettings& settings, const QString& key)
{
    QString stored;
    lookUp(settings, key, &stored);
    return stored;
}

QVariant IniSettings::readValue(const QSettings& settings, const QString& key,
                                const QVariant& defaultValue)
{
    QString stored;
    const QVariant value = lookUp(settings, key, &stored);
    return stored.isEmpty() ? defaultValue : value;
}

QString IniSettings::readText(const QSettings& settings, const QString& key,
                              const QString& defaultValue)
{
    QString stored;
    const QVariant value = lookUp(settings, key, &stored);
    return stored.isEmpty() ? defaultValue : toText(value);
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
    const bool written = syncAndCheck(settings, {{fullKey(settings, target), value}});
    invalidateIndex(settings);
    return written;
}

bool IniSettings::removeKey(QSettings& settings, const QString& key)
{
    if (key.isEmpty())
        return false;
    const QStringList keys = settings.allKeys();
    QStringList gone;
    for (const QString& stored : keys) {
        if (stored.compare(key, Qt::CaseInsensitive) == 0 || isBelowGroup(stored, key)) {
            settings.remove(stored);
            gone.append(fullKey(settings, stored));
        }
    }
    const bool written = syncAndCheck(settings, {}, gone);
    invalidateIndex(settings);
    return written;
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
