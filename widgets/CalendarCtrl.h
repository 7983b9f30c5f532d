// A month grid that can mark chosen days of one month with a small green
// marker, for example the days that have recordings. The calendar pop-up of
// the date edits holds one.
#pragma once

#include "foundation/BrennixExport.h"

#include <QCalendarWidget>

namespace DURID {

// Day mask: bit d - 1 marks day d of the mask's month (bit 31 unused);
// cells of other months are never marked.
class BRENNIX_EXPORT CalendarCtrl : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit CalendarCtrl(QWidget* parent = nullptr);

    // Stores the mask and repaints.
    void SetMask(unsigned mask);
    unsigned GetMask() const { return m_mask; }
    void SetMaskYear(unsigned year);
    unsigned GetMaskYear() const { return m_maskYear; }
    void SetMaskMonth(unsigned month);
    unsigned GetMaskMonth() const { return m_maskMonth; }
    void EnableMask(bool enable);
    bool IsMaskEnabled() const { return m_maskEnabled; }
    // Whether the mask is on and marks date (false for a date of another month).
    bool IsMarked(const QDate& date) const;

protected:
    void paintCell(QPainter* painter, const QRect& rect, const QDate& date) const override;

private:
    unsigned m_mask = 0;
    unsigned m_maskYear = 0;
    unsigned m_maskMonth = 0;
    bool m_maskEnabled = false;
};

} // namespace DURID
