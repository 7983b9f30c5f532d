/*
 * Moves the video settings between the fields and their configuration group, with the same keys in
 * both directions. Save writes only to "VideoOption", so loading the defaults and then saving
 * makes them the current settings.
 */
#include "foundation/VideoOption.h"

#include "foundation/AppOption_p.h"

namespace ZyC {

int VideoOption::Save()
{
    ConfigFile::Writer file(QStringLiteral("VideoOption"));
    file.write("picfmt", picfmt);
    file.write("videoratio", videoratio);
    file.write("quality", quality);
    file.write("framerate", framerate);
    file.write("harddecoder", harddecoder);
    file.write("smartreg", smartreg);
    file.write("recfmt", recfmt);
    return file.finish();
}

int VideoOption::Load(bool fromDefaults)
{
    ConfigFile::Reader file(fromDefaults ? QStringLiteral("DefaultVideoOption") : QStringLiteral("VideoOption"));
    // An unreadable file leaves the fields untouched. The fallback values below equal the initial
    // values in the class and must be changed together with them.
    if (file.readable()) {
        picfmt = file.code("picfmt", {0}, 1);
        videoratio = file.number("videoratio", 0);
        quality = file.code("quality", {0, 1}, 2);
        framerate = file.number("framerate", 30);
        harddecoder = file.flag("harddecoder", false);
        smartreg = file.flag("smartreg", false);
        recfmt = file.number("recfmt", 0);
    }
    return file.finish();
}

} // namespace ZyC
