// CTimeSettingWidget: seconds of the day shown as hours and minutes, and the
// confirmed times handed on.
#include "support/BrennixTest.h"

#include "widgets/CTimeSettingWidget.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>

// Drives a real CTimeSettingWidget and reads its two editors through their object names, so a
// renamed child makes findChild return null and the test crash instead of fail. The data rows push
// seconds in through setTime and compare the clock times shown. The confirm test changes the end
// editor after setTime, clicks the button and checks that one signal carries the untouched start
// and the edited end.
class tst_CTimeSettingWidget : public QObject
{
    Q_OBJECT
private slots:
    void showsSeconds_data();
    void showsSeconds();
    void confirmHandsOnTheTimes();
};

void tst_CTimeSettingWidget::showsSeconds_data()
{
    QTest::addColumn<uint>("start");
    QTest::addColumn<uint>("end");
    QTest::addColumn<QTime>("shownStart");
    QTest::addColumn<QTime>("shownEnd");
    // 90000 seconds is 25 hours, so the start is held at the last minute of the day instead of
    // wrapping to 1:00.
    QTest::newRow("past the day") << 90000u << 3600u << QTime(23, 59) << QTime(1, 0);
    QTest::newRow("exactly 24 hours") << 0u << 86400u << QTime(0, 0) << QTime(23, 59);
    // 6059 is 1 * 3600 + 40 * 60 + 59, and the 59 seconds are cut, not rounded up to 1:41.
    QTest::newRow("seconds dropped") << 6059u << 86399u << QTime(1, 40) << QTime(23, 59);
    QTest::newRow("last minute") << 86340u << 86340u << QTime(23, 59) << QTime(23, 59);
}

void tst_CTimeSettingWidget::showsSeconds()
{
    QFETCH(uint, start);
    QFETCH(uint, end);
    QFETCH(QTime, shownStart);
    QFETCH(QTime, shownEnd);
    CTimeSettingWidget popup;
    popup.setTime(start, end);
    QCOMPARE(popup.findChild<QTimeEdit*>(QStringLiteral("m_timeEditS"))->time(), shownStart);
    QCOMPARE(popup.findChild<QTimeEdit*>(QStringLiteral("m_timeEditE"))->time(), shownEnd);
    QCOMPARE(popup.findChild<QTimeEdit*>(QStringLiteral("m_timeEditS"))->displayFormat(), QStringLiteral("HH:mm"));
}

void tst_CTimeSettingWidget::confirmHandsOnTheTimes()
{
    CTimeSettingWidget popup;
    popup.setTime(3600u, 7200u);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    BrennixTest::grabToPng(&popup, QStringLiteral("timesetting"));
    // setTime names both the setter taking seconds and a signal taking two QTime values, so the
    // overload has to be spelled out. The spy records only what is emitted after it is created.
    QSignalSpy confirmed(&popup, QOverload<QTime, QTime>::of(&CTimeSettingWidget::setTime));
    popup.findChild<QTimeEdit*>(QStringLiteral("m_timeEditE"))->setTime(QTime(2, 45));
    popup.findChild<QPushButton*>(QStringLiteral("m_pushButtonClose"))->click();
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(confirmed.at(0).at(0).toTime(), QTime(1, 0));
    QCOMPARE(confirmed.at(0).at(1).toTime(), QTime(2, 45));
    QTRY_VERIFY(!popup.isVisible());
}

BRENNIX_TEST_MAIN(tst_CTimeSettingWidget)
#include "tst_ctimesettingwidget.moc"
