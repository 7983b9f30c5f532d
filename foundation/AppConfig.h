// Parameters the client keeps for its auxiliary preview windows while it
// runs; they are never written to the file.
#pragma once

#include "foundation/AppOption.h"

#include <QList>

#include <string>

namespace ZyC {

// The client gives the fields their meaning; the library only carries them.
struct BRENNIX_EXPORT PreviewAuxParam
{
    int param1 = 0;
    int param2 = 0;
    std::string text;
    int param3 = 0;
};

// Save and Load are the base's: they write and read nothing.
class BRENNIX_EXPORT AppConfig : public AppOption
{
public:
    QList<PreviewAuxParam> params;
};

} // namespace ZyC
