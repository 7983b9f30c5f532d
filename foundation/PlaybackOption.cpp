/*
 * Saves and loads the playback settings through ConfigFile under the same seven keys, so a key
 * renamed in one method must be renamed in the other.
 */
#include "foundation/PlaybackOption.h"

#include "foundation/AppOption_p.h"

namespace ZyC {

int PlaybackOption::Save()
{
    // The name is fixed, so Load(true) followed by Save() puts the defaults under
    // "PlaybackOption".
    ConfigFile::Writer file(QStringLiteral("PlaybackOption"));
    file.write("recfmt", recfmt);
    file.write("mergerate", mergerate);
    file.write("wheresearch", wheresearch);
    file.write("priorplay", priorplay);
    file.write("zyrpriority", zyrpriority);
    file.write("offpreview", offpreview);
    file.write("smartrecord", smartrecord);
    return file.finish();
}

int PlaybackOption::Load(bool fromDefaults)
{
    // The installation's defaults of playback have always been kept under this name.
    ConfigFile::Reader file(fromDefaults ? QStringLiteral("DefaultPreviewOption") : QStringLiteral("PlaybackOption"));
    // When this is false, each field keeps its earlier value.
    if (file.readable()) {
        recfmt = file.number("recfmt", 3);
        // The list omits the default: 0 and 1 plus 2 make up 0..2.
        mergerate = file.code("mergerate", {0, 1}, 2);
        wheresearch = file.code("wheresearch", {0}, 1);
        priorplay = file.code("priorplay", {1, 5, 10, 30, 60, 90, 1800}, 3600);
        zyrpriority = file.flag("zyrpriority", false);
        offpreview = file.flag("offpreview", false);
        smartrecord = file.flag("smartrecord", false);
    }
    return file.finish();
}

} // namespace ZyC
