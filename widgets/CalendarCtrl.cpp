/*
 * Draws the standard month grid and, over it, a marker on the days whose bit is set in a mask tied
 * to one year and month. Only SetMask() asks for a repaint, so the year and month are set before
 * it.
 */
#include "widgets/CalendarCtrl.h"

#include <QLocale>
#include <QPainter>
#include <QPixmap>

namespace DURID {

CalendarCtrl::CalendarCtrl(QWidget* parent)
    : QCalendarWidget(parent)
{
    setNavigationBarVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setLocale(QLocale(QLocale::English));
    setFocusPolicy(Qt::StrongFocus);
    setFirstDayOfWeek(Qt::Sunday);
    setObjectName(QStringLiteral("customcalendar"));
}

void CalendarCtrl::SetMask(unsigned mask)
{
    m_mask = mask;
    updateCells();
}

void CalendarCtrl::SetMaskYear(unsigned year)
{
    m_maskYear = year;
}

void CalendarCtrl::SetMaskMonth(unsigned month)
{
    m_maskMonth = month;
}

void CalendarCtrl::EnableMask(bool enable)
{
    m_maskEnabled = enable;
}

bool CalendarCtrl::IsMarked(const QDate& date) const
{
    if (!m_maskEnabled || !date.isValid() || unsigned(date.year()) != m_maskYear
        || unsigned(date.month()) != m_maskMonth)
        return false;
    // Days run from 1 to 31, so the shift stays within 0 to 30; mask 0x5 marks the 1st and the
    // 3rd.
    return (m_mask >> (date.day() - 1)) & 1u;
}

void CalendarCtrl::paintCell(QPainter* painter, const QRect& rect, const QDate& date) const
{
    // The base cell goes first, otherwise it would paint over the marker.
    QCalendarWidget::paintCell(painter, rect, date);
    if (!IsMarked(date))
        return;
    const QPixmap marker(QStringLiteral(":res/default/image/common/dayhighlightergreen.png"));
    if (!marker.isNull())
        painter->drawPixmap(rect.left() + rect.width() - marker.width(), rect.top(), marker);
}

} // namespace DURID
