// Where the client keeps its local recordings and snapshots, with a setting
// of each kept for the client. Group "FileSaveOption" of "PageConfig.ini",
// defaults in "DefaultFileSaveOption". An empty folder reads as "Video" or
// "Picture" in the application folder.
#pragma once

#include "foundation/AppOption.h"

#include <QString>

namespace ZyC {

class BRENNIX_EXPORT FileSaveOption : public AppOption
{
public:
    int Save() override;
    int Load(bool fromDefaults) override;

    QString videopath;   // folder of local recordings
    QString videoreg;
    QString memo;        // kept in memory only: copies carry it, the file never holds it
    QString imgpath;     // folder of snapshots
    QString imgreg;
};

} // namespace ZyC
