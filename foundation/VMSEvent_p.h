// Event types the library keeps for itself, registered with the public ones.
#pragma once

#include <QEvent>

namespace Brennix {

// The private draw event of the live video cells.
QEvent::Type videoDrawEventType();

} // namespace Brennix
