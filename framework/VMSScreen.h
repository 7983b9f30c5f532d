// The record of one connected screen, kept by the screen registry and copied
// by value to pages, windows and video panels.
#pragma once

#include "foundation/BrennixExport.h"

#include <QRect>
#include <QString>

struct BRENNIX_EXPORT VMSScreen
{
    int width = 0;
    int height = 0;
    int depth = 0;
    int refresh = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int orientation = 0; // Qt::ScreenOrientation
    int index = -1;      // the screen's number, 1 and up; -1 while unnumbered
    QRect geometry;
    QString id;
};
