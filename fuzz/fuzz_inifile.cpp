// The library's INI files: any text read as one; what it holds written back
// leaves it as it was (but for keys said twice), reads back the same, and a
// changed value lands without disturbing the rest; and the same file read
// and written through the settings helper, case-insensitive lookups and all.
#include "fuzz/FuzzSupport.h"

#include "foundation/IniFormat_p.h"
#include "foundation/IniSettings.h"

#include <QFile>
#include <QStringList>

namespace {

using Map = QSettings::SettingsMap;

QString textOf(const QVariant& value)
{
    if (value.type() == QVariant::StringList)
        return QStringLiteral("list:") + value.toStringList().join(QChar(0x1f));
    if (value.type() == QVariant::ByteArray)
        return QStringLiteral("bytes:") + QString::fromLatin1(value.toByteArray().toHex());
    return value.isValid() ? QStringLiteral("text:") + value.toString() : QStringLiteral("none");
}

bool sameSettings(const Map& a, const Map& b)
{
    if (a.keys() != b.keys())
        return false;
    for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
        if (textOf(it.value()) != textOf(b.value(it.key())))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::privateHome();
    return 0;
}

namespace {

// Through the helper: every key found in another letter case, and a write
// that reads back. A new name for each input, so that no cached parse of an
// earlier file of the same size and time is taken for this one.
void throughTheHelper(const QByteArray& text, const Map& held)
{
    static int count = 0;
    const QString path = FuzzSupport::privateHome() + QStringLiteral("/fuzz-%1.ini").arg(++count);
    {
        QFile file(path);
        FuzzSupport::check(file.open(QIODevice::WriteOnly) && file.write(text) == text.size(), "the file is written");
    }
    {
        IniSettings ini(path);
        for (auto it = held.constBegin(); it != held.constEnd(); ++it) {
            // QSettings takes "a//b" and "/a" for "a/b" and "a": those keys are
            // not reachable as spelt.
            const QString& key = it.key();
            const QString upper = key.toUpper();
            if (!key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/')) && !key.contains(QLatin1String("//"))
                && upper.compare(key, Qt::CaseInsensitive) == 0)
                FuzzSupport::check(ini.contains(upper), "a key is found in upper case");
            ini.text(key);
        }
        if (ini.setValue(QStringLiteral("Fuzz/Written"), QStringLiteral("v@lue, \"quoted\"")))
            FuzzSupport::check(IniSettings(path).text(QStringLiteral("fuzz/written")) == QLatin1String("v@lue, \"quoted\""),
                               "a reported write reads back");
    }
    QFile::remove(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = FuzzSupport::bytes(data, size);
    const Map held = Brennix::parseIni(text);
    QByteArray same;
    FuzzSupport::check(Brennix::rewriteIni(text, held, &same), "a file takes back what it holds");
    {
        FuzzSupport::check(same.size() <= text.size(), "holding the same settings adds nothing");
        FuzzSupport::check(sameSettings(Brennix::parseIni(same), held), "a rewrite reads back the same");
        QByteArray again;
        FuzzSupport::check(Brennix::rewriteIni(same, held, &again) && again == same, "a second rewrite changes nothing");
    }

    // One value changed, one added, one removed: either it reads back so, or
    // the rewrite is refused.
    Map changed = held;
    const QString value = QString::fromUtf8(text.left(16));
    if (!changed.isEmpty()) {
        changed.insert(changed.firstKey(), value);
        changed.remove(changed.lastKey());
    }
    const QString added = QStringLiteral("fuzz/added");
    for (const QString& key : changed.keys()) {
        if (key.compare(added, Qt::CaseInsensitive) == 0)
            changed.remove(key);
    }
    changed.insert(added, QStringList{value, QStringLiteral("@Variant(x)")});
    QByteArray rewritten;
    if (Brennix::rewriteIni(text, changed, &rewritten))
        FuzzSupport::check(sameSettings(Brennix::parseIni(rewritten), changed), "a changed file reads back as changed");

    // A file through the helper costs a write and a sync: one input in eight.
    static unsigned int inputs = 0;
    if (++inputs % 8 == 0)
        throughTheHelper(text, held);
    return 0;
}
