// Where a hint, pop-up or helper panel appears relative to its anchor.
// Toasts, title-bar tiles and helper panels each read the values their own way.
#pragma once

namespace DURID {

enum Orientation : int {
    OrientationTop = 0,
    OrientationRight = 1,
    OrientationBottom = 2,
    OrientationLeft = 3,
    OrientationCenter = 4,
};

} // namespace DURID
