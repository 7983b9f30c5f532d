/*
 * Turns the alarm sound list into one line of text and back, and picks the sound for an alarm.
 * Load splits the stored text into entries and Save joins them again, with the separators inside
 * names escaped so that both directions agree. A caller asks EvaluateSound for an entry id and can
 * pass the result to GetAlarmSound for the file to play.
 */
#include "foundation/AlarmOption.h"

#include "foundation/AppOption_p.h"

namespace ZyC {

namespace {

// Only the characters that would cut an entry, and the escape itself, so
// names stored before read back unchanged.
QByteArray escapeName(const std::string& name)
{
    QByteArray out;
    for (const char c : name) {
        if (c == '%')
            out += "%25";
        else if (c == '/')
            out += "%2F";
        else if (c == '|')
            out += "%7C";
        else
            out += c;
    }
    return out;
}

// Decodes in a single pass and skips what it has decoded, so "%252F" gives "%2F" and not "/".
// Lower-case escapes are accepted, and a "%" that starts none of the three stays as it is.
std::string unescapeName(const QByteArray& text)
{
    std::string out;
    for (int i = 0; i < text.size(); ++i) {
        const QByteArray next = text.mid(i, 3).toUpper();
        if (next == "%25" || next == "%2F" || next == "%7C") {
            out += next == "%25" ? '%' : next == "%2F" ? '/' : '|';
            i += 2;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

QList<CustomizeAlarm> parseAlarms(const QString& stored)
{
    QList<CustomizeAlarm> alarms;
    const QList<QByteArray> pieces = stored.toUtf8().split('|');
    for (const QByteArray& raw : pieces) {
        const QByteArray piece = raw.trimmed();
        const int first = piece.indexOf('/');
        const int second = first < 0 ? -1 : piece.indexOf('/', first + 1);
        // An entry needs two slashes; others are dropped. In "3/Door%2FGate/a/b.wav" the slashes
        // found are at 1 and 13, giving id 3, name "Door/Gate" and file "a/b.wav". An id that is
        // not a number becomes 0.
        if (piece.isEmpty() || second < 0)
            continue;
        CustomizeAlarm alarm;
        alarm.id = piece.left(first).toInt();
        alarm.name = unescapeName(piece.mid(first + 1, second - first - 1));
        alarm.file = piece.mid(second + 1).toStdString();
        alarms.append(alarm);
    }
    return alarms;
}

QString joinAlarms(const QList<CustomizeAlarm>& alarms)
{
    QByteArray text;
    for (const CustomizeAlarm& alarm : alarms) {
        if (!text.isEmpty())
            text += '|';
        text += QByteArray::number(alarm.id) + '/' + escapeName(alarm.name) + '/'
            + QByteArray::fromStdString(alarm.file);
    }
    return QString::fromUtf8(text);
}

} // namespace

int AlarmOption::Save()
{
    ConfigFile::Writer file(QStringLiteral("AlarmOption"));
    file.write("alarmfile", joinAlarms(alarms));
    return file.finish();
}

int AlarmOption::Load(bool fromDefaults)
{
    ConfigFile::Reader file(QStringLiteral("AlarmOption"));
    // An unreadable file keeps the current list, while an absent key reads as empty text and
    // clears it.
    if (file.readable())
        alarms = parseAlarms(file.text(fromDefaults ? "defaultalarmfile" : "alarmfile"));
    return file.finish();
}

int AlarmOption::EvaluateSound(int id, int code) const
{
    if (id > 0) {
        for (const CustomizeAlarm& alarm : alarms) {
            if (alarm.id == id)
                return id;
        }
        return 6;
    }
    if (code >= 0x1000001 && code <= 0x1000007)
        return 5;
    if (code == 0x2000001)
        return 3;
    // This one code has its own sound although its neighbours 0x3010001 and 0x3010003 to 0x3010005
    // share entry 2. The ranges do not overlap, so the order of these tests does not matter.
    if (code == 0x3010002)
        return 1;
    if ((code == 0x3010001) || (code >= 0x3010003 && code <= 0x3010005) || (code >= 0x3020001 && code <= 0x3020003))
        return 2;
    if (code >= 0x3030001 && code <= 0x303000B)
        return 4;
    return 6;
}

std::string AlarmOption::GetAlarmSound(int id) const
{
    for (const CustomizeAlarm& alarm : alarms) {
        if (alarm.id != id)
            continue;
        const std::string& file = alarm.file;
        // Either kind of slash marks the name as a path; an empty name is returned unchanged
        // rather than becoming the bare audio folder.
        if (file.empty() || file.find_first_of("/\\") != std::string::npos)
            return file;
        return "res/default/audio/" + file;
    }
    return std::string();
}

} // namespace ZyC
