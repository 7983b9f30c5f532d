// The installation's single values in "custom.ini" and "copyrights.txt" of
// the working folder. The caches belong to the GUI thread.
#include "foundation/VADEvuzore.h"

#include "foundation/IniSettings.h"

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

} // namespace

QString VADEvuzore::GetTrayName(QString name)
{
    return customText(QStringLiteral("Basic/") + name, name);
}
