/*
 * Copies two folders and two further texts between memory and one group of the configuration file,
 * under the same keys in both directions. Load puts a default path in place of an empty folder, so
 * a Save after it writes that full path.
 */
#include "foundation/FileSaveOption.h"

#include "foundation/AppOption_p.h"
#include "foundation/VADEvuzore.h"

namespace ZyC {

int FileSaveOption::Save()
{
    ConfigFile::Writer file(QStringLiteral("FileSaveOption"));
    file.write("videopath", videopath);
    file.write("videoreg", videoreg);
    file.write("imgpath", imgpath);
    file.write("imgreg", imgreg);
    return file.finish();
}

int FileSaveOption::Load(bool fromDefaults)
{
    ConfigFile::Reader file(fromDefaults ? QStringLiteral("DefaultFileSaveOption") : QStringLiteral("FileSaveOption"));
    if (file.readable()) {
        videopath = file.text("videopath");
        videoreg = file.text("videoreg");
        imgpath = file.text("imgpath");
        imgreg = file.text("imgreg");
        // Runs for either group, after reading; videoreg and imgreg get no such default and may
        // stay empty.
        if (videopath.isEmpty())
            videopath = VADEvuzore::GetModuleFileInformations() + QStringLiteral("/Video");
        if (imgpath.isEmpty())
            imgpath = VADEvuzore::GetModuleFileInformations() + QStringLiteral("/Picture");
    }
    return file.finish();
}

} // namespace ZyC
