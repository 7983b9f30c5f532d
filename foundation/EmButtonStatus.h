// State keys of the icons of a page's tab and of a few tool buttons. The
// values are fixed: clients keep their own states beside them.
#pragma once

enum EmButtonStatus : int {
    EmButtonNormal = 0,
    EmButtonCurrent = 2,
    EmButtonLocked = 4,
    EmButtonBindScreen = 5,
};
