// A closed four-corner area over the video, each corner dragged by its handle.
#pragma once

#include "video/DrawLine.h"

class BRENNIX_EXPORT DrawRectangle : public DrawLine
{
public:
    // Four corners, all at the origin, closed.
    DrawRectangle();

    // Every point in logical space as pairs of ints (eight for four corners).
    void getPos(void* out) override;
};
