// The installation colours the frameless windows and the main-window mask
// read, kept in one place so they agree on the highlight colour.
#pragma once

#include <QColor>

namespace DURID {
namespace UxColors {

// "UX_ContrastForeground" of the installation's "custom.ini", black when absent.
QColor contrastForeground();

} // namespace UxColors
} // namespace DURID
