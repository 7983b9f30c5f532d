// DURID::CalendarCtrl: the green marker on the days of its mask, only in
// the mask's own month.
#include "support/BrennixTest.h"

#include "CalendarTestSupport.h"

#include "widgets/CalendarCtrl.h"

using DURID::CalendarCtrl;

// Checks a new calendar's settings, then judges the day markers by pictures: a day's cell is
// grabbed before and after the mask is set, and the two must differ exactly when the day should be
// marked. IsMarked() has to give the same answer as the picture.
class tst_CalendarCtrl : public QObject
{
    Q_OBJECT
private slots:
    void setUp();
    void markers_data();
    void markers();
};

void tst_CalendarCtrl::setUp()
{
    CalendarCtrl calendar;
    QCOMPARE(calendar.objectName(), QStringLiteral("customcalendar"));
    QCOMPARE(calendar.firstDayOfWeek(), Qt::Sunday);
    QVERIFY(!calendar.isNavigationBarVisible());
    QCOMPARE(calendar.verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    QVERIFY(!calendar.IsMaskEnabled());
}

// The page is March 2024; the mask marks days 1 and 3 of maskMonth.
void tst_CalendarCtrl::markers_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("maskMonth");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("marked");
    QTest::newRow("marked day") << true << 3 << QDate(2024, 3, 1) << true;
    QTest::newRow("other marked day") << true << 3 << QDate(2024, 3, 3) << true;
    QTest::newRow("unmarked day") << true << 3 << QDate(2024, 3, 2) << false;
    QTest::newRow("mask off") << false << 3 << QDate(2024, 3, 1) << false;
    // March 1 falls in column 5 and April 1 is 31 days later, so cell 36 of the 42 shows it.
    QTest::newRow("next month's day 1 on the page") << true << 3 << QDate(2024, 4, 1) << false;
    QTest::newRow("mask of another month") << true << 4 << QDate(2024, 3, 1) << false;
}

void tst_CalendarCtrl::markers()
{
    QFETCH(bool, enabled);
    QFETCH(int, maskMonth);
    QFETCH(QDate, day);
    QFETCH(bool, marked);
    CalendarCtrl calendar;
    calendar.resize(330, 240);
    // Turns the page to March 2024 and keeps the selection off the days under test.
    calendar.setSelectedDate(QDate(2024, 3, 20));
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    const QRect cell = CalendarTest::cellOf(&calendar, day);
    QVERIFY(cell.isValid());
    auto* view = calendar.findChild<QAbstractItemView*>();
    // Taken before the mask calls, as it is the picture without a marker.
    const QImage plain = view->viewport()->grab(cell).toImage();
    calendar.EnableMask(enabled);
    calendar.SetMaskYear(2024);
    calendar.SetMaskMonth(unsigned(maskMonth));
    // Bit 0 stands for day 1, so bits 0 and 2 mark days 1 and 3.
    calendar.SetMask(0b101u);
    BrennixTest::grabToPng(&calendar, QStringLiteral("calendarctrl"));
    const QImage now = view->viewport()->grab(cell).toImage();
    QCOMPARE(now != plain, marked);
    QCOMPARE(calendar.IsMarked(day), marked);
}

BRENNIX_TEST_MAIN(tst_CalendarCtrl)
#include "tst_calendarctrl.moc"
