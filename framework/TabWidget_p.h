// The arithmetic of the page tab bar, kept apart so it can be checked
// without a live drag.
#pragma once

#include "foundation/BrennixExport.h"

#include <QRect>
#include <QVector>

namespace Brennix {

// How many pages get a tab in a widget of that width: at least two.
BRENNIX_EXPORT int visibleTabCount(int widgetWidth, int tabWidth);

// Left edge of the drop marker for the cursor at x over tabs at tabRects;
// -1 when there is no tab at all.
BRENNIX_EXPORT int dropMarkerX(const QVector<QRect>& tabRects, int current, int tabWidth,
                               bool fixedMainTab, int x);

// The tab index a page dropped at x is inserted at.
BRENNIX_EXPORT int dropIndex(const QVector<QRect>& tabRects, int tabWidth, bool fixedMainTab, int x);

} // namespace Brennix
