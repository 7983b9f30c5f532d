// DURID::DateEdit and ZyDateEdit: the pop-up opened and closed by the
// calendar button, where it opens, the client's day validator deciding what
// can be picked, and the shared date range.
#include "support/BrennixTest.h"

#include "CalendarTestSupport.h"

#include "widgets/CalendarCtrl.h"
#include "widgets/CalendarWidget.h"
#include "widgets/DateEdit.h"
#include "widgets/ZyDateEdit.h"

#include <QPushButton>
#include <QToolButton>

using DURID::DateEdit;

namespace {

// A page of a client with one date edit at a height.
struct Page
{
    QWidget window;
    // Owned by the window as its child. The window member is declared first, so it exists before
    // the edit is created.
    DateEdit* edit = new DateEdit(&window);

    explicit Page(int y = 20)
    {
        window.resize(400, 500);
        edit->setGeometry(20, y, 120, 21);
        // The date that stays in place when a click is refused; validatorDecides expects it for
        // unmarked days.
        edit->setDate(QDate(2024, 3, 10));
        window.show();
    }
    bool ready() { return QTest::qWaitForWindowExposed(&window); }
    // Looks the pop-up up as a child of the edit. It can be found before it has been opened, which
    // rangeReachesPopup relies on.
    DURID::CalendarWidget* popup() const { return edit->findChild<DURID::CalendarWidget*>(); }
    QPushButton* button() const { return edit->findChild<QPushButton*>(QStringLiteral("btn_indicate")); }
};

// Handed to the edit as the validator's context, so the test can see how often and for which month
// it was asked.
struct Calls
{
    int count = 0;
    int lastYear = 0;
    int lastMonth = 0;
};

// March 2024: days 1 and 3; April 2024: day 2; nothing else.
unsigned recordedDays(const void* context, int year, int month)
{
    // The callback receives a const pointer, yet has to count. Casting the const away is allowed
    // here because the tests pass Calls objects that are not const themselves.
    auto* calls = static_cast<Calls*>(const_cast<void*>(context));
    ++calls->count;
    calls->lastYear = year;
    calls->lastMonth = month;
    // Bit 0 is day 1, so day d is bit d - 1: 0b101 marks days 1 and 3, and 0b10 below marks day 2.
    if (year == 2024 && month == 3)
        return 0b101u;
    if (year == 2024 && month == 4)
        return 0b10u;
    return 0;
}

} // namespace

// The tests that use Page wait for its window to be exposed before clicking, as the pop-up's
// position and visibility depend on a window that is really on screen.
class tst_DateEdit : public QObject
{
    Q_OBJECT
private slots:
    void buttonToggles();
    void opensAboveOrBelow_data();
    void opensAboveOrBelow();
    void validatorDecides_data();
    void validatorDecides();
    void validatorAskedPerPage();
    void rangeReachesPopup();
    void showingTheEditHidesPopup();
    void zyButtonOpensToolkitPopup();
};

void tst_DateEdit::buttonToggles()
{
    Page page;
    QVERIFY(page.ready());
    QCOMPARE(page.edit->height(), 21);
    // The button sits flush with the right edge: the edit is 120 wide and the button 22, so it
    // starts at x 98.
    QCOMPARE(page.button()->geometry(), QRect(120 - 22, 2, 22, 26));
    page.button()->click();
    QVERIFY(page.popup()->isVisible());
    // The pop-up opens on the date the edit holds, not on today.
    QCOMPARE(page.popup()->GetCalendar()->selectedDate(), QDate(2024, 3, 10));
    page.button()->click();
    QVERIFY(!page.popup()->isVisible());
}

void tst_DateEdit::opensAboveOrBelow_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("popupY"); // in the edit's coordinates
    // -30 puts the top of the pop-up 30 pixels above the top of the edit, so it covers the edit's
    // height and hangs down beside it.
    QTest::newRow("high on the page opens lower") << 100 << 20 - 50;
    QTest::newRow("at 299 still lower") << 299 << 20 - 50;
    // The switch lies between 299 and 300, measured as the edit's y in its parent. From 300 on the
    // pop-up starts 200 pixels above the edit.
    QTest::newRow("at 300 opens above") << 300 << -200;
    QTest::newRow("low on the page opens above") << 420 << -200;
}

void tst_DateEdit::opensAboveOrBelow()
{
    QFETCH(int, y);
    QFETCH(int, popupY);
    Page page(y);
    QVERIFY(page.ready());
    page.button()->click();
    QVERIFY(page.popup()->isVisible());
    // The pop-up's position is in screen coordinates, so the expected point is mapped from the
    // edit. 120 + 13 is 13 pixels past the edit's right edge.
    QCOMPARE(page.popup()->pos(), page.edit->mapToGlobal(QPoint(120 + 13, popupY)));
}

void tst_DateEdit::validatorDecides_data()
{
    QTest::addColumn<bool>("setValidator");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QDate>("clicked");
    QTest::addColumn<QDate>("date");
    QTest::newRow("marked day") << true << true << 1 << QDate(2024, 3, 3) << QDate(2024, 3, 3);
    // Day 2 is bit 1, which is clear in 0b101, so the click is refused and the edit keeps 10
    // March.
    QTest::newRow("unmarked day") << true << true << 1 << QDate(2024, 3, 2) << QDate(2024, 3, 10);
    // The same unmarked day is accepted in mode 0, although the validator is set and enabled.
    QTest::newRow("mode 0 takes any day") << true << true << 0 << QDate(2024, 3, 2) << QDate(2024, 3, 2);
    // April days must be judged by April's mask, 0b10. With March's 0b101, 2 April would be
    // refused and 1 April in the next row accepted, so the two rows together catch a mix-up.
    QTest::newRow("next month marked") << true << true << 1 << QDate(2024, 4, 2) << QDate(2024, 4, 2);
    QTest::newRow("next month unmarked") << true << true << 1 << QDate(2024, 4, 1) << QDate(2024, 3, 10);
    QTest::newRow("validator not enabled") << true << false << 1 << QDate(2024, 3, 2) << QDate(2024, 3, 2);
    QTest::newRow("no validator") << false << false << 1 << QDate(2024, 3, 2) << QDate(2024, 3, 2);
}

void tst_DateEdit::validatorDecides()
{
    QFETCH(bool, setValidator);
    QFETCH(bool, enabled);
    QFETCH(int, mode);
    QFETCH(QDate, clicked);
    QFETCH(QDate, date);
    Page page;
    Calls calls;
    if (setValidator)
        page.edit->SetDateValidator(&calls, recordedDays);
    // Validator, enabled flag and mode are all set before the button opens the pop-up, so the
    // first page shown already follows them.
    page.edit->SetValidatorEnabled(enabled);
    page.edit->SetSelectionMode(mode);
    QVERIFY(page.ready());
    page.button()->click();
    QVERIFY(QTest::qWaitForWindowExposed(page.popup()));
    BrennixTest::grabToPng(page.popup(), QStringLiteral("dateedit-popup"));
    QVERIFY(CalendarTest::click(page.popup()->GetCalendar(), clicked));
    QCOMPARE(page.edit->date(), date);
    // Picking leaves the pop-up open.
    QVERIFY(page.popup()->isVisible());
    // The mask follows whether a validator was set, not whether it is enabled: the row with the
    // validator not enabled expects a mask and still lets an unmarked day be picked.
    QCOMPARE(page.popup()->GetCalendar()->IsMaskEnabled(), setValidator);
}

void tst_DateEdit::validatorAskedPerPage()
{
    Page page;
    Calls calls;
    page.edit->SetDateValidator(&calls, recordedDays);
    page.edit->SetValidatorEnabled(true);
    QVERIFY(page.ready());
    page.button()->click();
    // Opening the pop-up asks once for the month shown, not once for each day cell.
    QCOMPARE(calls.count, 1);
    QCOMPARE(calls.lastMonth, 3);
    DURID::CalendarCtrl* calendar = page.popup()->GetCalendar();
    QVERIFY(calendar->IsMarked(QDate(2024, 3, 1)));
    QVERIFY(!calendar->IsMarked(QDate(2024, 3, 2)));
    // Turning the page asks once more, for April.
    page.popup()->findChild<QPushButton*>(QStringLiteral("monthRight"))->click();
    QCOMPARE(calls.count, 2);
    QCOMPARE(calls.lastMonth, 4);
    QVERIFY(calendar->IsMarked(QDate(2024, 4, 2)));
    // The new month's mask replaces the old one, so 1 March is no longer marked although it was
    // before the page turned.
    QVERIFY(!calendar->IsMarked(QDate(2024, 3, 1)));
    // Going back a year keeps the month, so the validator is asked about April 2023.
    page.popup()->findChild<QPushButton*>(QStringLiteral("yearLeft"))->click();
    QCOMPARE(calls.lastYear, 2023);
    QCOMPARE(calls.lastMonth, 4);
}

void tst_DateEdit::rangeReachesPopup()
{
    DateEdit edit;
    edit.setDateRange(QDate(2022, 1, 1), QDate(2024, 6, 30));
    // This edit is not shown or clicked, so the range has to reach the pop-up's calendar when it
    // is set, not when the pop-up opens.
    DURID::CalendarCtrl* calendar = edit.findChild<DURID::CalendarWidget*>()->GetCalendar();
    QCOMPARE(calendar->minimumDate(), QDate(2022, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2024, 6, 30));
    // The single setters must be passed on as well. Both new bounds lie inside the first range, so
    // neither one pushes the other.
    edit.setMinimumDate(QDate(2023, 2, 1));
    edit.setMaximumDate(QDate(2023, 12, 31));
    QCOMPARE(calendar->minimumDate(), QDate(2023, 2, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2023, 12, 31));
    QCOMPARE(edit.minimumDate(), QDate(2023, 2, 1));
    QCOMPARE(edit.maximumDate(), QDate(2023, 12, 31));
}

void tst_DateEdit::showingTheEditHidesPopup()
{
    Page page;
    QVERIFY(page.ready());
    page.button()->click();
    QVERIFY(page.popup()->isVisible());
    // The pop-up is open at this point; after the edit is hidden and shown again it must not be
    // left standing or come back by itself.
    page.edit->hide();
    page.edit->show();
    QVERIFY(!page.popup()->isVisible());
}

void tst_DateEdit::zyButtonOpensToolkitPopup()
{
    QWidget window;
    auto* edit = new ZyDateEdit(&window);
    edit->setGeometry(10, 10, 140, 21);
    window.resize(300, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCalendarWidget* calendar = edit->calendarWidget();
    QVERIFY(calendar);
    // This is the name Qt itself gives to the month button inside QCalendarWidget.
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    // Without a menu, the button has no list of months to drop down.
    QVERIFY(!month->menu());
    // The calendar is embedded in the pop-up, so the visibility to check is that of its top-level
    // window.
    QVERIFY(!calendar->window()->isVisible());
    edit->findChild<QPushButton*>(QStringLiteral("btn_indicate"))->click();
    QTRY_VERIFY(calendar->window()->isVisible());
}

BRENNIX_TEST_MAIN(tst_DateEdit)
#include "tst_dateedit.moc"
