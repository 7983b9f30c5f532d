// CTimeLineWidget, the schedule day editor: painting, moving and erasing
// minutes with the mouse, the time pop-up, what is painted where, and the
// export into the schedule record. The editor is 1440 px wide unless a case
// says otherwise, so one pixel is one minute.
#include "support/BrennixTest.h"

#include "sdk/HeldRecord.h"

#include "sdk/dodazid/IVMSDataSCH.h"
#include "widgets/CTimeLineWidget.h"
#include "widgets/CTimeSettingWidget.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QWindow>

namespace {

using Ranges = QVector<QPair<int, int>>;

// "a-b,c-d": minutes, both ends included; "" for none.
Ranges parseRanges(const QString& text)
{
    Ranges ranges;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The dash is the separator, so bounds cannot be negative. A single minute is written with
        // both bounds, as in "5-5".
        const QStringList bounds = part.split(QLatin1Char('-'));
        ranges.append({bounds.at(0).toInt(), bounds.at(1).toInt()});
    }
    return ranges;
}

void load(CTimeLineWidget& editor, const QString& ranges)
{
    // SetTimeColorList includes both ends, like the text. It is refused while the editor is
    // locked, so the tests load first and lock afterwards.
    for (const auto& range : parseRanges(ranges))
        editor.SetTimeColorList(unsigned(range.first), unsigned(range.second), true);
    editor.Draw();
}

// The segments of a day in the record, as minute ranges; a segment that does
// not start and end on whole minutes shows its seconds.
QString rangesOf(const IVMSDataSCH& schedule, unsigned day = 0)
{
    QStringList parts;
    for (const IVMSDataSCH::Segment& segment : schedule.GetSegments(day)) {
        // The record keeps seconds as start and duration, so this end is the first second after
        // the segment.
        const unsigned end = segment.start + segment.duration;
        // For 3600+3600 the end is 7200, and the text becomes 60-119: the division gives minute
        // 120, and one is taken off because the text includes its last minute. A stray second
        // switches to the other form and makes the comparison fail visibly.
        if (segment.start % 60 || end % 60)
            parts << QStringLiteral("%1s+%2s").arg(segment.start).arg(segment.duration);
        else
            parts << QStringLiteral("%1-%2").arg(segment.start / 60).arg(end / 60 - 1);
    }
    return parts.join(QLatin1Char(','));
}

QString exported(CTimeLineWidget& editor)
{
    // A new record for each call, so nothing from an earlier export can show up in the result. Day
    // 0 is the day rangesOf reads by default.
    Held<IVMSDataSCH> schedule(IVMSDataSCH::CreateObject());
    editor.GetSchTimeList(0, *schedule.p);
    return rangesOf(*schedule.p);
}

// An editor on screen, set up for mouse work. Its helpers take only x, since the tests use a
// single height in the middle of the bar. Call ready() before sending events, and load the day
// afterwards.
struct Editor
{
    CTimeLineWidget widget;

    explicit Editor(int width = 1440)
    {
        widget.resize(width, 20);
        // Mouse edits need this flag; with it clear, presses are ignored.
        widget.SetTimeRecord(true);
        widget.show();
    }
    bool ready() { return QTest::qWaitForWindowExposed(&widget); }
    // Through the window, as the window system delivers them: moves carry
    // the buttons held and go to the widget that took the press.
    void press(int x, Qt::MouseButton button = Qt::LeftButton)
    {
        // The editor is a top-level widget, so window coordinates are its own. The window handle
        // exists because the constructor has already shown the widget.
        QTest::mousePress(widget.windowHandle(), button, Qt::NoModifier, QPoint(x, 10));
    }
    void move(int x) { QTest::mouseMove(widget.windowHandle(), QPoint(x, 10)); }
    void release(int x, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(widget.windowHandle(), button, Qt::NoModifier, QPoint(x, 10));
    }
    // Press at the first point, move through the others, release at the last.
    void drag(const QList<int>& xs, Qt::MouseButton button = Qt::LeftButton)
    {
        press(xs.first(), button);
        // With two points there is one move, to the last point, and the release comes at the same
        // place. The points 100 and 300 give press 100, move 300, release 300.
        for (int i = 1; i < xs.size(); ++i)
            move(xs.at(i));
        release(xs.last(), button);
    }
    // The pop-up is a child of the editor even before the first press, so a test can ask whether
    // it is visible without opening it.
    CTimeSettingWidget* popup() const { return widget.findChild<CTimeSettingWidget*>(); }
};

QList<int> toList(const QString& text)
{
    QList<int> xs;
    // Points are separated by spaces, so negative ones such as -40, left of the widget, can be
    // written.
    for (const QString& x : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        xs << x.toInt();
    return xs;
}

bool isDrawnColour(QRgb pixel)
{
    // An exact match: a pixel blended with its neighbour does not count as drawn.
    return QColor(pixel) == QColor(QStringLiteral("#8ed463"));
}

} // namespace

// Most tests follow one path: load a day as minute ranges, act with the mouse or through a setter,
// then export to a schedule record and compare the ranges as text. The paint tests grab an image
// instead and look at single pixels. What a press does depends on where it lands and on the mode:
// on a drawn minute it takes hold of the segment and opens the time pop-up, on a free minute it
// starts painting, and in erase mode it clears. The record flag, the type and the lock decide
// whether the editor listens at all.
class tst_CTimeLineWidget : public QObject
{
    Q_OBJECT
private slots:
    void exportToRecord_data();
    void exportToRecord();
    void everyOtherMinuteRoundTrip();
    void paintByDragging_data();
    void paintByDragging();
    void moveSegment_data();
    void moveSegment();
    void mouseIgnored_data();
    void mouseIgnored();
    void writesRefused_data();
    void writesRefused();
    void pointerMatchesPaint_data();
    void pointerMatchesPaint();
    void paintedOverItsMinutes_data();
    void paintedOverItsMinutes();
    void scaleEveryTwoHours();
    void disabledColours();
    void popupShowsAndReplacesSegment();
    void secondConfirmReplacesTheFirst();
};

void tst_CTimeLineWidget::exportToRecord_data()
{
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<QString>("held");     // what the record held for the day before
    QTest::addColumn<QString>("segments"); // start+duration in seconds
    // 1440 minutes of 60 seconds, as one segment.
    QTest::newRow("full day") << "0-1439" << "" << "0+86400";
    QTest::newRow("empty day") << "" << "" << "";
    QTest::newRow("first hour") << "0-59" << "" << "0+3600";
    // Minute 1439 starts at 1439 * 60 = 86340 and ends exactly at the end of the day.
    QTest::newRow("last minute alone") << "1439-1439" << "" << "86340+60";
    // Segments come out in the order of the day, whatever order they were drawn in.
    QTest::newRow("two segments ascending") << "600-659,60-119" << "" << "3600+3600;36000+3600";
    // Only minute 20 is free, and that is enough to keep two segments: 10 * 60 = 600 and 21 * 60 =
    // 1260, each 600 long.
    QTest::newRow("one free minute apart") << "10-19,21-30" << "" << "600+600;1260+600";
    // The export replaces the day and does not merge into it. The row after this one needs the
    // same for a day with nothing drawn.
    QTest::newRow("earlier day replaced") << "100-199" << "0-1439" << "6000+6000";
    QTest::newRow("erased day replaced") << "" << "0-59" << "";
}

void tst_CTimeLineWidget::exportToRecord()
{
    QFETCH(QString, ranges);
    QFETCH(QString, held);
    QFETCH(QString, segments);
    CTimeLineWidget editor;
    load(editor, ranges);
    Held<IVMSDataSCH> schedule(IVMSDataSCH::CreateObject());
    for (const auto& range : parseRanges(held))
        schedule->Add(3, unsigned(range.first * 60), unsigned((range.second - range.first + 1) * 60));
    // A marker on the next day, to show that the export clears only the day it was asked for.
    schedule->Add(4, 0, 60);
    QCOMPARE(editor.GetSchTimeList(3, *schedule.p), 0);
    QStringList got;
    for (const IVMSDataSCH::Segment& segment : schedule->GetSegments(3))
        got << QStringLiteral("%1+%2").arg(segment.start).arg(segment.duration);
    QCOMPARE(got.join(QLatin1Char(';')), segments);
    // Other days stay as they were.
    QCOMPARE(schedule->GetCount(4), 1);
}

// Every minute of the day alternates: the worst case for the record, and a
// load of the record into another editor gives the same day back.
void tst_CTimeLineWidget::everyOtherMinuteRoundTrip()
{
    CTimeLineWidget editor;
    // Only even minutes are drawn. No two touch, which gives 720 segments, the highest number that
    // whole minutes allow.
    for (unsigned m = 0; m < 1440; m += 2)
        editor.SetTimeColorList(m, m, true);
    Held<IVMSDataSCH> schedule(IVMSDataSCH::CreateObject());
    editor.GetSchTimeList(0, *schedule.p);
    QCOMPARE(schedule->GetCount(0), 720);
    for (int i = 0; i < 720; ++i) {
        const IVMSDataSCH::Segment& segment = schedule->GetSegments(0).at(size_t(i));
        // Segment i is minute 2 * i, which starts at i * 120 seconds.
        QCOMPARE(segment.start, unsigned(i * 120));
        QCOMPARE(segment.duration, 60u);
    }
    // Through the record's own text too, as a client stores it.
    Held<IVMSDataSCH> stored(IVMSDataSCH::CreateObject());
    QVERIFY(stored->LoadJsonString(schedule->ToJsonString()));
    CTimeLineWidget loaded;
    // The record's end is exclusive and the editor's is inclusive, hence the minus one: 120+60
    // becomes minute 2 to minute 2.
    for (const IVMSDataSCH::Segment& segment : stored->GetSegments(0))
        loaded.SetTimeColorList(segment.start / 60, (segment.start + segment.duration) / 60 - 1, true);
    QCOMPARE(exported(loaded), exported(editor));
}

void tst_CTimeLineWidget::paintByDragging_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("erase");
    QTest::addColumn<QString>("xs"); // press, moves, release
    QTest::addColumn<QString>("after");
    QTest::newRow("left to right") << "" << false << "100 150 200" << "100-200";
    QTest::newRow("right to left") << "" << false << "200 150 100" << "100-200";
    // The span only grows during a drag. Coming back from 300 to 200 does not give up the minutes
    // already reached.
    QTest::newRow("shorter drag keeps the longer span") << "" << false << "100 300 200" << "100-300";
    QTest::newRow("click paints one minute") << "" << false << "500 500" << "500-500";
    QTest::newRow("last pixel is the last minute") << "" << false << "1439 1439" << "1439-1439";
    // Points outside the widget are held to the day: 1600 becomes minute 1439, and in the next row
    // -40 becomes 0.
    QTest::newRow("past the right end") << "" << false << "1400 1600 1600" << "1400-1439";
    QTest::newRow("past the left end") << "" << false << "30 -40 -40" << "0-30";
    // Minute 250 lies in the gap and becomes a segment of its own. The free minutes on either side
    // keep the three apart.
    QTest::newRow("joins segments") << "100-199,300-399" << false << "250 250" << "100-199,250-250,300-399";
    // Erasing includes both ends, so minutes 100 and 200 are both free afterwards.
    QTest::newRow("erase") << "0-1439" << true << "100 200" << "0-99,201-1439";
    // In erase mode a press on a drawn minute clears from there instead of taking hold of the
    // segment, so 150-199 goes and nothing moves.
    QTest::newRow("erase from a drawn minute") << "100-199" << true << "150 300" << "100-149";
    QTest::newRow("erase on empty day") << "" << true << "100 200" << "";
}

void tst_CTimeLineWidget::paintByDragging()
{
    QFETCH(QString, before);
    QFETCH(bool, erase);
    QFETCH(QString, xs);
    QFETCH(QString, after);
    Editor editor;
    QVERIFY(editor.ready());
    load(editor.widget, before);
    editor.widget.SetErase(erase);
    QList<int> points = toList(xs);
    // A press on a drawn minute moves it, so painting starts off the segments.
    editor.drag(points);
    QCOMPARE(exported(editor.widget), after);
}

void tst_CTimeLineWidget::moveSegment_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("xs");
    QTest::addColumn<QString>("after");
    // The segment moves by the distance from the press, not to the pointer: 200 - 150 = 50 is
    // added to both ends.
    QTest::newRow("right") << "100-199" << "150 200" << "150-249";
    QTest::newRow("left") << "100-199" << "150 100" << "50-149";
    QTest::newRow("step by step") << "100-199" << "150 160 170 180" << "130-229";
    // Coming back to the pressed point gives back exactly the first position.
    QTest::newRow("there and back") << "100-199" << "150 400 150" << "100-199";
    // A shift of -150 would start at -50. The segment stops at 0 and keeps its 100 minutes; it is
    // not cut off.
    QTest::newRow("past the start keeps its length") << "100-199" << "150 0" << "0-99";
    QTest::newRow("far past the start") << "100-199" << "150 -300" << "0-99";
    QTest::newRow("near the start") << "5-20" << "10 0" << "0-15";
    // A shift of 89 would end at 1488, so the end is held at 1439 and the start follows at 1340.
    QTest::newRow("past the end keeps its length") << "1300-1399" << "1350 1439" << "1340-1439";
    QTest::newRow("far past the end") << "1300-1399" << "1350 1439 2000" << "1340-1439";
    // The end stops at 298, not 299. One free minute is kept to the neighbour, because touching
    // segments would become one.
    QTest::newRow("stops at the right neighbour") << "100-199,300-399" << "150 350" << "199-298,300-399";
    QTest::newRow("stops at the left neighbour") << "100-199,300-399" << "350 100" << "100-199,201-300";
    // The position has to follow from the pressed point and the present one. If the stopped moves
    // were added up, the way back would start from the neighbour's edge and overshoot.
    QTest::newRow("over the neighbour and back")
        << "100-199,300-399" << "150 500 700 150" << "100-199,300-399";
    // The first move pushes it left against 0-9, the second right against 40-49. It ends at 38 and
    // leaves minute 39 free.
    QTest::newRow("between two neighbours") << "0-9,20-29,40-49" << "25 0 60" << "0-9,29-38,40-49";
    // A segment that fills the day has no room in either direction.
    QTest::newRow("whole day stays") << "0-1439" << "700 100 1300" << "0-1439";
}

void tst_CTimeLineWidget::moveSegment()
{
    QFETCH(QString, before);
    QFETCH(QString, xs);
    QFETCH(QString, after);
    Editor editor;
    QVERIFY(editor.ready());
    load(editor.widget, before);
    QSignalSpy select(&editor.widget, &CTimeLineWidget::TimeSelect);
    editor.drag(toList(xs));
    QCOMPARE(exported(editor.widget), after);
    // TimeSelect comes as one pair around the drag, true and then false. The moves in between add
    // none, however many there are.
    QCOMPARE(select.count(), 2);
    QCOMPARE(select.at(0).at(0).toBool(), true);
    QCOMPARE(select.at(1).at(0).toBool(), false);
}

void tst_CTimeLineWidget::mouseIgnored_data()
{
    QTest::addColumn<bool>("record");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("button");
    QTest::newRow("record flag clear") << false << 0 << false << int(Qt::LeftButton);
    QTest::newRow("type 1") << true << 1 << false << int(Qt::LeftButton);
    QTest::newRow("locked") << true << 0 << true << int(Qt::LeftButton);
    QTest::newRow("right button") << true << 0 << false << int(Qt::RightButton);
}

void tst_CTimeLineWidget::mouseIgnored()
{
    QFETCH(bool, record);
    QFETCH(int, type);
    QFETCH(bool, locked);
    QFETCH(int, button);
    Editor editor;
    QVERIFY(editor.ready());
    load(editor.widget, QStringLiteral("600-699"));
    // The day is loaded before these settings because a locked editor would refuse it.
    editor.widget.SetTimeRecord(record);
    editor.widget.SetType(type);
    editor.widget.SetLock(locked);
    // The first drag starts on a free minute and would paint; the second starts on the segment and
    // would move it or open the pop-up. Both kinds have to be ignored.
    editor.drag({100, 300}, Qt::MouseButton(button));
    editor.drag({650, 900}, Qt::MouseButton(button));
    QCOMPARE(exported(editor.widget), QStringLiteral("600-699"));
    QVERIFY(!editor.popup()->isVisible());
}

void tst_CTimeLineWidget::writesRefused_data()
{
    QTest::addColumn<bool>("record");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("afterDrawAll");
    QTest::addColumn<QString>("afterRange"); // SetTimeColorList(10, 20) and (30, 1440)
    // With the flag clear and type 0, DrawAll is refused while single ranges are accepted. This
    // row also shows that a bound of 1440 is refused, since nothing from minute 30 on appears.
    QTest::newRow("plain editor") << false << 0 << false << "600-699" << "10-20,600-699";
    // DrawAll has already filled the day, so the later ranges cannot change the result.
    QTest::newRow("record flag set") << true << 0 << false << "0-1439" << "0-1439";
    QTest::newRow("type 1") << false << 1 << false << "0-1439" << "0-1439";
    // The lock wins over the flag and the type: neither DrawAll nor a range gets through.
    QTest::newRow("locked") << true << 0 << true << "600-699" << "600-699";
    QTest::newRow("locked type 1") << false << 1 << true << "600-699" << "600-699";
}

void tst_CTimeLineWidget::writesRefused()
{
    QFETCH(bool, record);
    QFETCH(int, type);
    QFETCH(bool, locked);
    QFETCH(QString, afterDrawAll);
    QFETCH(QString, afterRange);
    CTimeLineWidget editor;
    load(editor, QStringLiteral("600-699"));
    editor.SetTimeRecord(record);
    editor.SetType(type);
    editor.SetLock(locked);
    editor.DrawAll(true);
    QCOMPARE(exported(editor), afterDrawAll);
    editor.SetTimeColorList(10, 20, true);
    editor.SetTimeColorList(30, 1440, true);
    // The bad bound is tried in both places. Minutes end at 1439, so the call is refused as a
    // whole and not shortened.
    editor.SetTimeColorList(1440, 30, true);
    QCOMPARE(exported(editor), afterRange);
}

// At any width the minute a click changes is the one painted under it.
void tst_CTimeLineWidget::pointerMatchesPaint_data()
{
    // Minutes per pixel are 1440 divided by the width: 2 at 720, 1.44 at 1000 and 0.72 at 2000.
    // Rounding differently for the pointer and for the paint would show most near the right end.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x");
    QTest::newRow("1440 left") << 1440 << 10;
    QTest::newRow("1440 right") << 1440 << 1438;
    QTest::newRow("720 middle") << 720 << 300;
    QTest::newRow("720 right") << 720 << 717;
    QTest::newRow("1000 right") << 1000 << 998;
    QTest::newRow("1000 last") << 1000 << 999;
    QTest::newRow("2000 right") << 2000 << 1990;
}

void tst_CTimeLineWidget::pointerMatchesPaint()
{
    QFETCH(int, width);
    QFETCH(int, x);
    Editor editor(width);
    QVERIFY(editor.ready());
    // The two-hour lines would cover the drawn colour. At 720 px they are 60 apart, and x 300 lies
    // on one.
    editor.widget.SetShowScale(false);
    editor.drag({x, x});
    const QImage image = editor.widget.grab().toImage();
    // On failure the message gives the minutes that the click really changed.
    QVERIFY2(isDrawnColour(image.pixel(x, 10)), qPrintable(exported(editor.widget)));
}

// green: the pixels (minutes at 1440 px) that must show the drawn colour;
// other: pixels that must not.
void tst_CTimeLineWidget::paintedOverItsMinutes_data()
{
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("other");
    QTest::newRow("segment") << "100-199" << "101 150 198" << "98 99 200 201";
    // One minute at the right edge still gets its own pixel and must not spread to the left.
    QTest::newRow("last minute alone") << "1439-1439" << "1439" << "1437 1438";
    QTest::newRow("first minute alone") << "0-0" << "0" << "1 2";
    QTest::newRow("two minutes at the end") << "1438-1439" << "1438 1439" << "1437";
    QTest::newRow("lone minute mid-day") << "700-700" << "700" << "699 701";
}

void tst_CTimeLineWidget::paintedOverItsMinutes()
{
    QFETCH(QString, ranges);
    QFETCH(QString, green);
    QFETCH(QString, other);
    Editor editor;
    QVERIFY(editor.ready());
    editor.widget.SetShowScale(false);
    load(editor.widget, ranges);
    const QImage image = editor.widget.grab().toImage();
    for (int x : toList(green))
        QVERIFY2(isDrawnColour(image.pixel(x, 10)), qPrintable(QString::number(x)));
    for (int x : toList(other))
        QVERIFY2(!isDrawnColour(image.pixel(x, 10)), qPrintable(QString::number(x)));
}

void tst_CTimeLineWidget::scaleEveryTwoHours()
{
    Editor editor;
    QVERIFY(editor.ready());
    // One-minute segments leave no slack: a paint that is off by a single pixel swaps drawn and
    // free.
    for (unsigned m = 0; m < 1440; m += 2)
        editor.widget.SetTimeColorList(m, m, true);
    editor.widget.SetScaleColor(QColor(255, 0, 0));
    editor.widget.Draw();
    BrennixTest::grabToPng(&editor.widget, QStringLiteral("timeline-alternating"));
    const QImage image = editor.widget.grab().toImage();
    for (int x = 0; x < 1440; ++x) {
        const QColor pixel(image.pixel(x, 10));
        // The line wins over the drawn minute, since multiples of 120 are even and therefore
        // drawn. There is no line at x 0, where the drawn colour shows.
        if (x % 120 == 0 && x > 0)
            QCOMPARE(pixel, QColor(255, 0, 0));
        else
            QCOMPARE(isDrawnColour(pixel.rgb()), x % 2 == 0);
    }
}

void tst_CTimeLineWidget::disabledColours()
{
    Editor editor;
    QVERIFY(editor.ready());
    editor.widget.SetShowScale(false);
    load(editor.widget, QStringLiteral("100-199"));
    editor.widget.SetEnable(false);
    // The macro grabs a new image on each try until the disabled colour appears. Pixel 150 is a
    // drawn minute and pixel 400 a free one.
    QTRY_COMPARE(QColor(editor.widget.grab().toImage().pixel(150, 10)), QColor(225, 243, 214));
    QCOMPARE(QColor(editor.widget.grab().toImage().pixel(400, 10)), QColor(94, 95, 98));
    editor.widget.SetEnable(true);
    QCOMPARE(QColor(editor.widget.grab().toImage().pixel(400, 10)), QColor(93, 100, 109));
}

void tst_CTimeLineWidget::popupShowsAndReplacesSegment()
{
    Editor editor;
    QVERIFY(editor.ready());
    load(editor.widget, QStringLiteral("100-199,600-659"));
    // Only the press so far: the pop-up has to open before the button is released.
    editor.press(150);
    CTimeSettingWidget* popup = editor.popup();
    QVERIFY(popup->isVisible());
    auto* start = popup->findChild<QTimeEdit*>(QStringLiteral("m_timeEditS"));
    auto* end = popup->findChild<QTimeEdit*>(QStringLiteral("m_timeEditE"));
    // Minute 100 is 1:40. The end shown is the last minute that belongs to the segment, 199 or
    // 3:19.
    QCOMPARE(start->time(), QTime(1, 40));
    QCOMPARE(end->time(), QTime(3, 19));
    // Under the pressed minute, centred on it.
    const QPoint expected = editor.widget.mapToGlobal(QPoint(150, 19)) - QPoint(popup->width() / 2, 0);
    QCOMPARE(popup->pos(), expected);
    editor.release(150);
    // Letting go without moving ends the drag but leaves the pop-up open for typing.
    QVERIFY(popup->isVisible());

    // Typed in the wrong order, the range is still the one meant.
    start->setTime(QTime(3, 0));
    end->setTime(QTime(2, 0));
    popup->findChild<QPushButton*>(QStringLiteral("m_pushButtonClose"))->click();
    QTRY_VERIFY(!popup->isVisible());
    // The times are put in order, and minute 180 is included. The whole old segment 100-199 is
    // gone, not just the part outside the new range, and the other segment is untouched.
    QCOMPARE(exported(editor.widget), QStringLiteral("120-180,600-659"));
}

void tst_CTimeLineWidget::secondConfirmReplacesTheFirst()
{
    Editor editor;
    QVERIFY(editor.ready());
    load(editor.widget, QStringLiteral("100-199"));
    // A click without movement selects the segment, so OnTimeSetting has something to replace.
    editor.drag({150, 150});
    editor.widget.OnTimeSetting(QTime(1, 0), QTime(2, 0));
    QCOMPARE(exported(editor.widget), QStringLiteral("60-120"));
    // The second replaces all of the first, not the part of it that lay in
    // the segment first shown.
    editor.widget.OnTimeSetting(QTime(3, 0), QTime(3, 10));
    // After the first confirm, 60-99 lies outside the segment that was clicked. If only 100-199
    // were cleared, those minutes would remain beside 180-190.
    QCOMPARE(exported(editor.widget), QStringLiteral("180-190"));
}

BRENNIX_TEST_MAIN(tst_CTimeLineWidget)
#include "tst_ctimelinewidget.moc"
