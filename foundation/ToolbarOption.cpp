/*
 * Stores the tool bar settings as one flag and two lists of button ids. joinIds() and parseIds()
 * are counterparts: Save() writes through the first, Load() reads through the second with a filter
 * for each bar.
 */
#include "foundation/ToolbarOption.h"

#include "foundation/AppOption_p.h"

#include <QRegularExpression>

namespace ZyC {

namespace {

QString joinIds(const QList<int>& ids)
{
    QString text;
    for (const int id : ids)
        text += QString::number(id) + QStringLiteral("\t\t");
    return text;
}

template <class Keep>
QList<int> parseIds(const QString& stored, Keep keep)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QList<int> ids;
    const QStringList parts = stored.split(space, Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const int id = part.toInt();
        // A refused id is replaced, not dropped, so later buttons keep their positions: the
        // playback text "1\t\t9\t\t" gives 8, 9.
        ids.append(keep(id) ? id : 8);
    }
    return ids;
}

} // namespace

int ToolbarOption::Save()
{
    ConfigFile::Writer file(QStringLiteral("ToolbarOption"));
    file.write("showonstartup", showonstartup);
    file.write("previewtb", joinIds(previewtb));
    file.write("playbacktb", joinIds(playbacktb));
    return file.finish();
}

int ToolbarOption::Load(bool fromDefaults)
{
    ConfigFile::Reader file(fromDefaults ? QStringLiteral("DefaultToolbarOption") : QStringLiteral("ToolbarOption"));
    // With an unreadable file the members keep their present values; finish() still supplies the
    // result.
    if (file.readable()) {
        showonstartup = file.flag("showonstartup", true);
        previewtb = parseIds(file.text("previewtb"), [](int id) { return id >= 0 && id <= 7; });
        playbacktb = parseIds(file.text("playbacktb"), [](int id) {
            return id == 2 || id == 3 || id == 5 || id == 9 || id == 10 || id == 11;
        });
    }
    return file.finish();
}

} // namespace ZyC
