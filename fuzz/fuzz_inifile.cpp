// The library's INI files: any text read as one; what it holds written back
// leaves it as it was (but for keys said twice), reads back the same, and a
// changed value lands without disturbing the rest.
#include "fuzz/FuzzSupport.h"

#include "foundation/IniFormat_p.h"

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
    return 0;
}
