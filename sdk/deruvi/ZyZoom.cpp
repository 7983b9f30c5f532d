#include "sdk/deruvi/ZyZoom.h"

#include <algorithm>

int ZyZoomCalcuZoom(ZyZoomArea* area, int left, int top, int right, int bottom,
                    const QPoint& topLeft, const QPoint& bottomRight)
{
    const double width = double(right) - left + 1;
    const double height = double(bottom) - top + 1;
    if (!area || width <= 0 || height <= 0)
        return -1;
    const int x1 = std::clamp(topLeft.x(), left, right);
    const int y1 = std::clamp(topLeft.y(), top, bottom);
    const int x2 = std::clamp(bottomRight.x(), left, right);
    const int y2 = std::clamp(bottomRight.y(), top, bottom);
    if (x2 < x1 || y2 < y1)
        return -1;
    area->left = float((x1 - left) / width);
    area->top = float((y1 - top) / height);
    area->right = float((x2 - left + 1) / width);
    area->bottom = float((y2 - top + 1) / height);
    return 0;
}
