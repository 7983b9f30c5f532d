/*
 * Keeps one desktop entry file per application name and reads back which program it starts. The
 * calls that touch the disk take their path from autostartEntryPath, so a name refused there stops
 * them before a file is reached. Writing goes through quotedExec; reading undoes it in two stages,
 * execValueOf for the string escapes and execProgram for the quotes and "%%", so both sides have
 * to change together. Nothing is cached: the file is looked at anew on each call.
 */
#include "platform/AutoStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace Platform {

namespace {

bool hasControl(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// Quoting as freedesktop.org desktop entries define it: inside double quotes '"', '`',
// '$' and '\' take a backslash; the value is then escaped as a string, which
// doubles every backslash again, and '%' becomes "%%" for the field codes.
QString quotedExec(const QString& program)
{
    QString quoted;
    for (const QChar c : program) {
        // Two backslashes go before the character: a"b is written a\\"b, which the string
        // unescaping turns into a\"b and the quote rule into a"b. A backslash itself ends up as
        // four.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QLatin1String("\\\\");
        else if (c == QLatin1Char('\\'))
            quoted += QLatin1String("\\\\\\");
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Undoes the string escapes of a value (\s \n \t \r \\).
QString unescapeValue(const QString& value)
{
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has no partner and is kept as text.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        // Covers the doubled backslash, and drops the backslash of an unknown escape, so \q gives
        // q.
        default: out += next; break;
        }
    }
    return out;
}

// Takes the first Exec key inside [Desktop Entry], as other groups may hold Exec lines of their
// own. An unreadable file or a missing key gives an empty string, which cannot equal the non-empty
// program autostartNames compares with.
QString execValueOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (inEntry && line.startsWith(QLatin1String("Exec"))) {
            const int equals = line.indexOf(QLatin1Char('='));
            // A key such as ExecFoo also passes the startsWith test, so the text before '=' is
            // compared whole.
            if (equals > 0 && line.leftRef(equals).trimmed() == QLatin1String("Exec"))
                return unescapeValue(line.mid(equals + 1).trimmed());
        }
    }
    return QString();
}

} // namespace

QString autostartEntryPath(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || hasControl(name))
        return QString();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return QString();
    return config + QStringLiteral("/autostart/") + name + QStringLiteral(".desktop");
}

bool setAutostart(const QString& name, const QString& program, bool on)
{
    const QString path = autostartEntryPath(name);
    if (path.isEmpty())
        return false;
    // Removing an entry that does not exist counts as success.
    if (!on)
        return !QFileInfo::exists(path) || QFile::remove(path);
    // A line break in the program would end the Exec line and begin another key.
    if (program.isEmpty() || hasControl(program))
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The old entry stays intact until commit() replaces it; commit() also reports a write that
    // failed earlier.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n");
    entry += QStringLiteral("Name=") + name + QLatin1Char('\n');
    entry += QStringLiteral("Exec=") + quotedExec(program) + QLatin1Char('\n');
    entry += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    file.write(entry.toUtf8());
    return file.commit();
}

QString execProgram(const QString& execValue)
{
    const QString value = execValue.trimmed();
    // Without quotes the first space ends the program: "/usr/bin/foo --tray" gives /usr/bin/foo.
    if (!value.startsWith(QLatin1Char('"')))
        return value.section(QLatin1Char(' '), 0, 0).replace(QLatin1String("%%"), QLatin1String("%"));
    QString program;
    for (int i = 1; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('"'))
            return program.replace(QLatin1String("%%"), QLatin1String("%"));
        if (c == QLatin1Char('\\') && i + 1 < value.size())
            program += value.at(++i);
        else
            program += c;
    }
    return QString(); // unterminated quote
}

bool autostartNames(const QString& name, const QString& program)
{
    const QString path = autostartEntryPath(name);
    if (path.isEmpty() || !QFileInfo::exists(path) || program.isEmpty())
        return false;
    return execProgram(execValueOf(path)) == program;
}

} // namespace Platform
