// DURID::CalendarWidget: month and year navigation inside the date range,
// the page signal, clicks refused by the mask, and hiding on leave.
#include "support/BrennixTest.h"

#include "CalendarTestSupport.h"

#include "widgets/CalendarCtrl.h"
#include "widgets/CalendarWidget.h"

#include <QLabel>
#include <QSignalSpy>

using DURID::CalendarWidget;

// These tests drive a CalendarWidget pop-up through its navigation slots, real clicks on day cells
// and a leave event, then read back the page signal, the labels, the page shown and the selection.
// QtTest pairs each test with the method of the same name ending in _data and runs it once per
// row, so a column's name and type must match its QFETCH. Each run builds its own pop-up, and no
// page, mask or selection carries over. The order of setup matters: date, labels and mask go in
// before the spies are attached, which keeps setup signals out of the counts.
class tst_CalendarWidget : public QObject
{
    Q_OBJECT
private slots:
    void navigation_data();
    void navigation();
    void clickOnMarkedDaysOnly_data();
    void clickOnMarkedDaysOnly();
    void hidesWhenLeft();
};

void tst_CalendarWidget::navigation_data()
{
    QTest::addColumn<QDate>("minimum");
    QTest::addColumn<QDate>("maximum");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    // Both bounds lie inside a month, so June 2020 and April 2025 are the first and last pages
    // although only part of each can be selected.
    const QDate min(2020, 6, 15);
    const QDate max(2025, 4, 10);
    QTest::newRow("month back") << min << max << QDate(2024, 5, 3) << "NavLastMonth" << 2024 << 4;
    QTest::newRow("January back to December") << min << max << QDate(2024, 1, 9) << "NavLastMonth" << 2023 << 12;
    QTest::newRow("December on to January") << min << max << QDate(2023, 12, 9) << "NavNextMonth" << 2024 << 1;
    // At a limit the page stays put, yet the signal is still expected once, carrying the unchanged
    // 2020 and 6.
    QTest::newRow("month back at the first page") << min << max << QDate(2020, 6, 20) << "NavLastMonth" << 2020 << 6;
    QTest::newRow("month on at the last page") << min << max << QDate(2025, 4, 1) << "NavNextMonth" << 2025 << 4;
    QTest::newRow("year back") << min << max << QDate(2024, 5, 3) << "NavLastYear" << 2023 << 5;
    QTest::newRow("year back at the first year") << min << max << QDate(2020, 9, 1) << "NavLastYear" << 2020 << 9;
    // March 2020 lies before the range, so the step lands on June, the first page, instead of
    // being refused.
    QTest::newRow("year back onto the first page") << min << max << QDate(2021, 3, 1) << "NavLastYear" << 2020 << 6;
    QTest::newRow("year on") << min << max << QDate(2023, 7, 1) << "NavNextYear" << 2024 << 7;
    QTest::newRow("year on at the last year") << min << max << QDate(2025, 2, 1) << "NavNextYear" << 2025 << 2;
    // September 2025 is past the maximum, so the page is pulled back to April.
    QTest::newRow("year on onto the last page") << min << max << QDate(2024, 9, 1) << "NavNextYear" << 2025 << 4;
}

void tst_CalendarWidget::navigation()
{
    QFETCH(QDate, minimum);
    QFETCH(QDate, maximum);
    QFETCH(QDate, shown);
    QFETCH(QString, slot);
    QFETCH(int, year);
    QFETCH(int, month);
    CalendarWidget popup;
    // The range goes in before the date because QCalendarWidget fits a selected date into the
    // range it has at that moment.
    popup.GetCalendar()->setDateRange(minimum, maximum);
    popup.GetCalendar()->setSelectedDate(shown);
    popup.UpdateLabelInfo();
    QSignalSpy flipped(&popup, &CalendarWidget::SignalFlipingCalendar);
    // The slot is found by its name at run time. invokeMethod returns false when there is no such
    // slot, so a mistyped row fails here.
    QVERIFY(QMetaObject::invokeMethod(&popup, slot.toLatin1().constData()));
    QCOMPARE(flipped.count(), 1);
    QCOMPARE(flipped.at(0).at(0).toInt(), year);
    QCOMPARE(flipped.at(0).at(1).toInt(), month);
    // The labels are looked up by object name, and the month is shown without a leading zero:
    // April is "4".
    QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("yearLabel"))->text(), QString::number(year));
    QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("monthLabel"))->text(), QString::number(month));
    QCOMPARE(popup.GetCalendar()->yearShown(), year);
    QCOMPARE(popup.GetCalendar()->monthShown(), month);
}

// The page shown is March 2024 with March 10 selected; the client answers
// each page signal with that month's mask: March 1 and 3, April 2, February 29.
void tst_CalendarWidget::clickOnMarkedDaysOnly_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QDate>("clicked");
    QTest::addColumn<bool>("taken");
    QTest::newRow("marked day") << 1 << QDate(2024, 3, 3) << true;
    QTest::newRow("unmarked day") << 1 << QDate(2024, 3, 2) << false;
    // March 2 is bit 1 of 0b101, which is clear, so the click is taken only because mode 0 does
    // not ask the mask.
    QTest::newRow("any day in mode 0") << 0 << QDate(2024, 3, 2) << true;
    // April 2 can be clicked on the March page as a trailing day. The page turns first, then
    // April's mask 0b10 has bit 1 set for day 2.
    QTest::newRow("next month by its own mask") << 1 << QDate(2024, 4, 2) << true;
    QTest::newRow("next month refused by its own mask") << 1 << QDate(2024, 4, 1) << false;
    QTest::newRow("previous month by its own mask") << 1 << QDate(2024, 2, 29) << true;
    QTest::newRow("previous month refused by its own mask") << 1 << QDate(2024, 2, 27) << false;
}

void tst_CalendarWidget::clickOnMarkedDaysOnly()
{
    QFETCH(int, mode);
    QFETCH(QDate, clicked);
    QFETCH(bool, taken);
    CalendarWidget popup;
    // Bit n-1 stands for day n: 0b101 marks days 1 and 3, and 1u << 28 marks day 29.
    auto masks = [](int year, int month) -> unsigned {
        if (year == 2024 && month == 3)
            return 0b101u;
        if (year == 2024 && month == 4)
            return 0b10u;
        if (year == 2024 && month == 2)
            return 1u << 28;
        return 0;
    };
    // Sender and receiver live in one thread, so the lambda runs inside the emit and the new
    // month's mask is in place before the emit returns.
    connect(&popup, &CalendarWidget::SignalFlipingCalendar, &popup,
            [&popup, masks](int year, int month) { popup.ValidateMask(year, month, masks(year, month)); });
    popup.EnableDateMask(true);
    popup.SetSelectionMode(mode);
    popup.GetCalendar()->setSelectedDate(QDate(2024, 3, 10));
    popup.UpdateLabelInfo();
    popup.ValidateMask(2024, 3, masks(2024, 3));
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QSignalSpy selected(&popup, &CalendarWidget::SignalSelectDateChanged);

    QVERIFY(CalendarTest::click(popup.GetCalendar(), clicked));
    QCOMPARE(selected.count(), taken ? 1 : 0);
    // A refused click leaves the spy empty, and at(0) may only be read when there is an entry.
    if (taken)
        QCOMPARE(selected.at(0).at(0).toDate(), clicked);
    QCOMPARE(popup.GetCalendar()->selectedDate(), taken ? clicked : QDate(2024, 3, 10));
    // The page and its mask are the clicked month's either way.
    QCOMPARE(popup.GetCalendar()->monthShown(), clicked.month());
    QCOMPARE(popup.GetCalendar()->GetMaskMonth(), unsigned(clicked.month()));
}

void tst_CalendarWidget::hidesWhenLeft()
{
    CalendarWidget popup;
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    BrennixTest::grabToPng(&popup, QStringLiteral("calendarwidget"));
    QCOMPARE(popup.size(), QSize(348, 300));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the result can be checked on the next line.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&popup, &leave);
    QVERIFY(!popup.isVisible());
}

BRENNIX_TEST_MAIN(tst_CalendarWidget)
#include "tst_calendarwidget.moc"
