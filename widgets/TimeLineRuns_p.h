// The painting the schedule editor and the day bar share: a day of cells
// drawn as runs of one colour, each run over exactly its own cells.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace TimeLineRuns {

// Fills area with cells runs, cell i being colourOf(i): a run of cells
// [a, b) covers the pixels from a * w / cells to b * w / cells (truncated),
// so the last cell is always visible and each cell lands where a point maps
// back to it. Runs wide enough to keep a fill inside are outlined with pen.
template <typename ColourOf>
void paint(QPainter& painter, const QRect& area, int cells, const QPen& pen, ColourOf colourOf)
{
    const int w = area.width();
    int runStart = 0;
    QColor runColour = colourOf(0);
    for (int i = 1; i <= cells; ++i) {
        QColor colour;
        if (i < cells) {
            colour = colourOf(i);
            if (colour == runColour)
                continue;
        }
        const int x0 = area.left() + int(qint64(runStart) * w / cells);
        const int x1 = area.left() + int(qint64(i) * w / cells);
        if (x1 > x0) {
            const QRect run(x0, area.top(), x1 - x0, area.height());
            painter.fillRect(run, runColour);
            if (run.width() >= 3 && run.height() >= 3) {
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(run.adjusted(0, 0, -1, -1));
            }
        }
        runStart = i;
        runColour = colour;
    }
}

} // namespace TimeLineRuns
