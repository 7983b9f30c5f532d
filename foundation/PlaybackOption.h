// How recorded video is searched and played back, and the container of
// recordings made while playing back. Group "PlaybackOption" of
// "PageConfig.ini", defaults in "DefaultPreviewOption".
#pragma once

#include "foundation/AppOption.h"

namespace ZyC {

class BRENNIX_EXPORT PlaybackOption : public AppOption
{
public:
    int Save() override;
    int Load(bool fromDefaults) override;

    int recfmt = 3;        // recording container: 1 dav, 2 avi, 3 mp4
    int mergerate = 2;     // 0..2
    int wheresearch = 1;   // 0..1
    int priorplay = 3600;  // 1, 5, 10, 30, 60, 90, 1800 or 3600
    bool zyrpriority = false;
    bool offpreview = false;
    bool smartrecord = false;
};

} // namespace ZyC
