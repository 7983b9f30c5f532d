// The installation's single values in "custom.ini" and "copyrights.txt" of
// the working folder. The caches belong to the GUI thread.
#include "foundation/VADEvuzore.h"

#include "foundation/IniSettings.h"
#include "foundation/StringCipher_p.h"
#include "foundation/TextBuffer_p.h"

#include <QDir>

namespace {

QString workingFile(const char* name)
{
    return QDir::currentPath() + QLatin1Char('/') + QLatin1String(name);
}

QString customText(const QString& key, const QString& fallback)
{
    IniSettings custom(workingFile("custom.ini"), "UTF8");
    return custom.text(key, fallback);
}

// Reads the key only while the cache is empty; an empty result is read
// again next time, a non-empty one is kept for the life of the process.
void cachedCustomText(QString& cache, const char* key, const char* fallback, QString& out)
{
    if (cache.isEmpty())
        cache = customText(QLatin1String(key), QLatin1String(fallback));
    out = cache;
}

QString s_customer;
QString s_mediaPort;
QString s_defaultPassword;
QString s_desktopName;
QString s_title;

} // namespace

void VADEvuzore::readCustomer(QString& out)
{
    if (s_customer.isEmpty()) {
        const QString stored = customText(QStringLiteral("Customer/Id"), QString());
        // The blocks' bytes are joined before decoding, so a character split
        // between two blocks comes back whole.
        QByteArray bytes;
        if (!StringCipher::decryptBlocks(stored, &bytes))
            return;
        s_customer = QString::fromUtf8(bytes.constData(), bytes.size());
    }
    out = s_customer;
}

void VADEvuzore::readDefaultMediaPort(QString& out)
{
    cachedCustomText(s_mediaPort, "Device/MediaPort", "0", out);
}

void VADEvuzore::readDefaultPassword(QString& out)
{
    cachedCustomText(s_defaultPassword, "Device/Password", "", out);
}

void VADEvuzore::readDesktopName(QString& out)
{
    cachedCustomText(s_desktopName, "Name/App", "VMS", out);
}

QString VADEvuzore::GetTrayName(QString name)
{
    return customText(QStringLiteral("Basic/") + name, name);
}

QString VADEvuzore::GetRightName(QString file, int n)
{
    IniSettings rights(file, "UTF8");
    const QString name = rights.text(QStringLiteral("RightInfo/rn_%1").arg(n));
    // Clients size their buffers for 255 bytes of UTF-8; a longer name is cut
    // at a character boundary rather than in the middle of one.
    return QString::fromUtf8(TextBuffer::utf8Prefix(name.toUtf8(), 255));
}

void VADEvuzore::readTitle(QString& out)
{
    if (s_title.isEmpty()) {
        IniSettings copyrights(workingFile("copyrights.txt"), "UTF8");
        s_title = QStringLiteral("%1 %2").arg(copyrights.text(QStringLiteral("version/app"), QStringLiteral("Strandel")),
                                              copyrights.text(QStringLiteral("version/ver"), QStringLiteral("????")));
    }
    out = s_title;
}
