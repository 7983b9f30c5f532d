// Live video: snapshot format, display scale, quality, frame rate, hardware
// decoding, smart-event overlays and the container of live recordings.
// Group "VideoOption" of "PageConfig.ini", defaults in "DefaultVideoOption".
#pragma once

#include "foundation/AppOption.h"

namespace ZyC {

class BRENNIX_EXPORT VideoOption : public AppOption
{
public:
    int Save() override;
    int Load(bool fromDefaults) override;

    int picfmt = 1;        // snapshot format: 0 jpg, 1 bmp
    int videoratio = 0;    // display scale: 0 fill, 1 16:9, 2 4:3, 3 the picture's own
    int quality = 2;       // 0..2
    int framerate = 30;
    bool harddecoder = false;
    bool smartreg = false; // show smart-event overlays
    int recfmt = 0;        // recording container: 1 dav, 2 avi, 3 mp4
};

} // namespace ZyC
