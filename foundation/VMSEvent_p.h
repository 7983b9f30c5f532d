// Event types the library keeps for itself, registered with the public ones.
#pragma once

#include "foundation/BrennixExport.h"

#include <QEvent>

namespace Brennix {

// The private draw event of the live video cells.
BRENNIX_EXPORT QEvent::Type videoDrawEventType();

} // namespace Brennix
