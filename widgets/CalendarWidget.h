// The calendar pop-up of DURID::DateEdit: a frameless 348 x 300 window with
// its own month and year navigation over a CalendarCtrl. With the mask on
// and a selection mode other than 0 only marked days can be picked. It hides
// itself when the mouse leaves it.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FramelessForm.h"

#include <QDate>

class QLabel;

namespace DURID {

class CalendarCtrl;

class BRENNIX_EXPORT CalendarWidget : public FramelessForm
{
    Q_OBJECT
public:
    explicit CalendarWidget(QWidget* parent = nullptr);

    CalendarCtrl* GetCalendar() const;
    void EnableDateMask(bool enable);
    // The day mask of that month; it repaints.
    void ValidateMask(int year, int month, unsigned mask);
    // 0: every day can be picked; other values: only marked days, while the
    // mask is on.
    void SetSelectionMode(int mode);
    int SelectionMode() const;
    // Whether the shown day is marked in the mask of the shown month.
    bool IsValidateSelectedDate() const;
    // The year and month of the selected date into the navigation bar.
    void UpdateLabelInfo();

signals:
    void SignalSelectDateChanged(QDate d);
    // The page shown, after each navigation and click; a client answers with
    // ValidateMask for that month.
    void SignalFlipingCalendar(int year, int month);

public slots:
    // Month steps roll the year; no step leaves the calendar's date range.
    void NavLastMonth();
    void NavNextMonth();
    void NavLastYear();
    void NavNextYear();
    void OnCalendarClicked();

protected:
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // false: reads the shown year and month from the labels and the day from
    // the selection; true: writes them, turns the page and tells the client.
    void UpdateDateInfo(bool write);

    int m_year = 0;
    int m_day = 0;
    int m_month = 0;
    int m_selectionMode = 0;
    CalendarCtrl* m_calendar = nullptr;
    QLabel* m_monthLabel = nullptr;
    QLabel* m_yearLabel = nullptr;
    // The selection before the current click, restored when the click is
    // refused.
    QDate m_selectedBeforePress;
    QObject* m_calendarViewport = nullptr;
};

} // namespace DURID
