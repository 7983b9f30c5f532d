/*
 * Implements the shared access to the configuration file behind the records' Save and Load. A
 * Reader or Writer takes the process-wide lock, opens the file, serves the keys of one group, and
 * in finish() closes the file, unlocks and then notifies the configuration holder. The order
 * matters: the mutex is not recursive, so notifying while it is held could deadlock an observer
 * that loads or saves a record.
 */
#include "foundation/AppOption.h"

#include "foundation/AppOption_p.h"
#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"
#include "foundation/ZyCConfiguration.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZyC {

int AppOption::Save()
{
    // Although no key is written, this still creates a missing file, takes the lock and, on
    // success, reports an update to the observers.
    ConfigFile::Writer writer{QString()};
    return writer.finish();
}

int AppOption::Load(bool fromDefaults)
{
    Q_UNUSED(fromDefaults);
    ConfigFile::Reader reader{QString()};
    return reader.finish();
}

AppOption::~AppOption() = default;

namespace ConfigFile {

namespace {

std::mutex& fileMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The mail password lives in this file: nobody but its owner may read it.
void createPrivately(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes this fail when the file is already there, so existing contents and permissions
    // stay untouched. Only a new file gets the owner-only mode.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

Reader::Reader(const QString& group)
    : m_lock(fileMutex())
    , m_ini(new IniSettings(VADEvuzore::GetPageConfigPath()))
    , m_group(group)
{
    if (m_ini->settings().status() == QSettings::AccessError) {
        m_readable = false;
        qWarning("Could not read the configuration file %s", qPrintable(m_ini->fileName()));
    }
}

// Defined here because destroying the unique_ptr needs the complete IniSettings type, which the
// header only declares.
Reader::~Reader() = default;

QString Reader::key(const QString& name) const
{
    return m_group.isEmpty() ? name : m_group + QLatin1Char('/') + name;
}

bool Reader::has(const char* name) const
{
    return m_readable && m_ini->contains(key(QLatin1String(name)));
}

QString Reader::text(const char* name) const
{
    return text(QString::fromLatin1(name));
}

QString Reader::text(const QString& name) const
{
    return m_readable ? m_ini->text(key(name)) : QString();
}

int Reader::number(const char* name, int fallback) const
{
    bool ok = false;
    const int value = text(name).toInt(&ok);
    // Absent keys read as empty text, which does not convert, so they take the fallback as well.
    return ok ? value : fallback;
}

unsigned int Reader::unsignedNumber(const char* name, unsigned int fallback) const
{
    bool ok = false;
    const unsigned int value = text(name).toUInt(&ok);
    return ok ? value : fallback;
}

bool Reader::flag(const char* name, bool fallback) const
{
    // The fallback is for absent keys only. A stored empty text, "0" or "false" gives false, and
    // other text gives true.
    return has(name) ? QVariant(text(name)).toBool() : fallback;
}

int Reader::code(const char* name, std::initializer_list<int> codes, int fallback) const
{
    const QString stored = text(name);
    for (const int candidate : codes) {
        if (stored == QString::number(candidate))
            return candidate;
    }
    return fallback;
}

int Reader::finish()
{
    // The lock doubles as the mark of an open reader: a second finish() returns -1 and reports
    // nothing. After the first one the settings object is gone, so no value may be read any more.
    if (!m_lock.owns_lock())
        return -1;
    const bool readable = m_readable;
    m_ini.reset();
    m_lock.unlock();
    // What could be read has changed the record: observers hear of it.
    // Lines of the file that hold no setting are no failure: they stay as
    // they are when the file is written.
    if (readable)
        report(Loaded);
    return readable ? 0 : -1;
}

Writer::Writer(const QString& group)
    : m_lock(fileMutex())
    , m_group(group)
{
    const QString path = VADEvuzore::GetPageConfigPath();
    // Must come before the settings object is made, so that a new file already has its restricted
    // permissions when the first value is written.
    createPrivately(path);
    m_ini.reset(new IniSettings(path));
    if (m_ini->settings().status() == QSettings::AccessError) {
        // Writing would replace what the file holds with this record alone.
        m_ok = false;
        qWarning("Not writing the configuration file %s: it could not be read", qPrintable(path));
    }
}

Writer::~Writer() = default;

void Writer::write(const char* name, const QVariant& value)
{
    write(QString::fromLatin1(name), value);
}

void Writer::write(const QString& name, const QVariant& value)
{
    // One failure stays recorded, so later writes are skipped and finish() returns -1 without a
    // report. Values written before the failure are not rolled back.
    if (m_ok)
        m_ok = m_ini->setValue(m_group + QLatin1Char('/') + name, value);
}

int Writer::finish()
{
    if (!m_lock.owns_lock())
        return -1;
    // Each write reported its own result (see IniSettings::setValue).
    m_ini.reset();
    m_lock.unlock();
    if (!m_ok)
        return -1;
    report(Updated);
    return 0;
}

// Call it without the file lock: the holder may have to be loaded first, and that takes the same
// lock.
void report(unsigned int code)
{
    ZyCConfiguration* holder = ZyCConfiguration::GetZyCConfig();
    if (code == Loaded)
        holder->OnConfigLoaded();
    else
        holder->OnConfigUpdated();
}

} // namespace ConfigFile

} // namespace ZyC
