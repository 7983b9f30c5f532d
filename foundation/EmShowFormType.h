// Where VADEvuzore::showForm places a window inside its area.
#pragma once

enum EmShowFormType : int {
    EmShowFormCenter = 0,
    EmShowFormBottomRight = 1,
};
