// The client's tool bars: whether they show at start, and the buttons of the
// preview and playback tool bars by id. Group "ToolbarOption" of
// "PageConfig.ini", defaults in "DefaultToolbarOption".
#pragma once

#include "foundation/AppOption.h"

#include <QList>

namespace ZyC {

class BRENNIX_EXPORT ToolbarOption : public AppOption
{
public:
    // The ids each followed by two tabs. Reading keeps preview ids 0..7 and
    // playback ids 2, 3, 5, 9, 10 and 11; any other id reads as 8.
    int Save() override;
    int Load(bool fromDefaults) override;

    bool showonstartup = true;
    QList<int> previewtb;
    QList<int> playbacktb;
};

} // namespace ZyC
