// Test helper of the calendar tests: where a date sits in a CalendarCtrl's
// grid, and a click on it as a user makes it.
#pragma once

#include "widgets/CalendarCtrl.h"

#include <QAbstractItemView>
#include <QDate>
#include <QRect>
#include <QtTest>

namespace CalendarTest {

// The grid of the page shown: a header row, then six weeks from Sunday; a
// month starting on Sunday begins on the second week, so the month before
// always shows. An invalid rect when the date is not on the page.
inline QRect cellOf(DURID::CalendarCtrl* calendar, const QDate& date)
{
    auto* view = calendar->findChild<QAbstractItemView*>();
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    int column = first.dayOfWeek() % 7;
    if (column == 0)
        column = 7;
    const qint64 k = column + first.daysTo(date);
    if (k < 0 || k >= 42)
        return QRect();
    const QModelIndex index = view->model()->index(1 + int(k / 7), int(k % 7));
    if (view->model()->data(index).toInt() != date.day())
        return QRect();
    return view->visualRect(index);
}

inline bool click(DURID::CalendarCtrl* calendar, const QDate& date)
{
    const QRect cell = cellOf(calendar, date);
    if (!cell.isValid())
        return false;
    auto* view = calendar->findChild<QAbstractItemView*>();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    return true;
}

} // namespace CalendarTest
