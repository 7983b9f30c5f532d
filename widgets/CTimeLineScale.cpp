/*
 * Paints a ruler whose full width stands for 24 hours; the setters and Draw() only schedule the
 * repaint in which paintEvent reads the flags.
 */
#include "widgets/CTimeLineScale.h"

#include <QPainter>

CTimeLineScale::CTimeLineScale(QWidget* parent)
    : QWidget(parent)
{
}

void CTimeLineScale::SetShowScale(bool show)
{
    m_showScale = show;
    update();
}

void CTimeLineScale::SetShowText(bool show)
{
    m_showText = show;
    update();
}

void CTimeLineScale::Draw()
{
    update();
}

void CTimeLineScale::paintEvent(QPaintEvent*)
{
    if (!m_showScale)
        return;
    QPainter painter(this);
    painter.setPen(m_tickColor);
    const int w = width();
    const int b = height() - 1;
    // Half-hour units: 720 is the end of the day.
    for (int i = 0; i <= 720; i += 30) {
        // A step of 30 is one hour: at width 1440, i = 60 gives x = 120, a long tick labelled 2.
        int x = w * i / 720;
        // At 720 x equals the width, one pixel past the last column.
        if (i == 720)
            x -= 1;
        if (i % 60 != 0) {
            painter.drawLine(x, b - 4, x, b);
            continue;
        }
        painter.drawLine(x, b - 8, x, b);
        if (!m_showText)
            continue;
        // The end labels are shifted so that 0 starts at the left edge and 24 ends near the right
        // one.
        const int textX = i == 0 ? x : (i == 720 ? x - 20 : x - 4);
        painter.drawText(textX, b - 10, QString::number(i / 30));
    }
}
