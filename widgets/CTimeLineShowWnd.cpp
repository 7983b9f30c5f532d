/*
 * Shows a day as 720 stored colours, with white standing for an empty cell. Range calls, the text
 * and the scale flag only change state that the next paintEvent reads, whereas DrawAllSpace and
 * CleanAllSpace also schedule the repaint.
 */
#include "widgets/CTimeLineShowWnd.h"

#include "widgets/TimeLineRuns_p.h"

#include "foundation/CCodeConvert.h"

#include <QPainter>

namespace {

const QColor& white()
{
    static const QColor colour(255, 255, 255);
    return colour;
}

} // namespace

CTimeLineShowWnd::CTimeLineShowWnd(QWidget* parent)
    : QWidget(parent)
{
    // Default QColor values are invalid and differ from white, so the cells must be filled before
    // they count as empty.
    m_cells.fill(white());
}

void CTimeLineShowWnd::fillRange(unsigned long a, unsigned long b, const QColor& colour)
{
    if (a > CellCount || b > CellCount)
        return;
    // Bounds in ascending order exclude the end, others include it: (10, 20) fills 10 to 19, (20,
    // 10) fills 10 to 20. For (720, 720) the loop would run from 720 to 719, so nothing is
    // written.
    unsigned long from = b;
    unsigned long to = qMin(a, CellCount - 1);
    if (a < b) {
        from = a;
        to = b - 1;
    }
    for (unsigned long i = from; i <= to; ++i)
        m_cells[i] = colour;
}

void CTimeLineShowWnd::InsertDrawSpace(unsigned long a, unsigned long b, QColor colour)
{
    // Clearing therefore has to go through DeleteDrawSpace, which calls fillRange directly.
    if (colour == white())
        return;
    fillRange(a, b, colour);
}

void CTimeLineShowWnd::DeleteDrawSpace(unsigned long a, unsigned long b)
{
    fillRange(a, b, white());
}

void CTimeLineShowWnd::DrawAllSpace(QColor colour)
{
    m_cells.fill(colour);
    update();
}

void CTimeLineShowWnd::CleanAllSpace()
{
    m_cells.fill(white());
    update();
}

QColor CTimeLineShowWnd::GetSpaceColor(unsigned long i) const
{
    return i < CellCount ? m_cells[i] : white();
}

int CTimeLineShowWnd::GetColorPercent(QColor colour) const
{
    // Gives a cell count, not a share of 100: half a day in one colour returns 360.
    return int(std::count(m_cells.begin(), m_cells.end(), colour));
}

void CTimeLineShowWnd::SetMiddleText(QString text, QColor colour)
{
    m_middleText = text;
    m_textColour = colour;
}

void CTimeLineShowWnd::SetMiddleText(const char* text, QColor colour)
{
    SetMiddleText(CCodeConvert::UTF82Unicode(text), colour);
}

void CTimeLineShowWnd::SetMiddleText(const wchar_t* text, QColor colour)
{
    // fromWCharArray looks for the terminating zero, so a null pointer must not reach it.
    SetMiddleText(text ? QString::fromWCharArray(text) : QString(), colour);
}

void CTimeLineShowWnd::SetShowScale(bool show)
{
    m_showScale = show;
}

void CTimeLineShowWnd::Draw()
{
    update();
}

void CTimeLineShowWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    TimeLineRuns::paint(painter, area, int(CellCount), QPen(QColor(150, 150, 150)),
                        [this](int i) { return m_cells[size_t(i)]; });
    const int w = area.width();
    painter.setPen(m_textColour);
    // The text starts five pixels left of the centre and grows to the right; it is not centred by
    // its length.
    painter.drawText(w / 2 - 5, height() - 10, m_middleText);
    if (!m_showScale)
        return;
    // Every two hours, at the first pixel of the hour's cell.
    for (int k = 1; k <= 11; ++k) {
        // 60 cells are two hours: at width 1440 the first mark is at x = 120.
        const int x = int(qint64(60) * k * w / int(CellCount));
        painter.fillRect(QRect(x, 0, 1, 2), m_textColour);
    }
}
