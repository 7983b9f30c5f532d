// autoHideLabel: the clear timer, sizing with a width limit and the colour.
#include "support/BrennixTest.h"

#include "foundation/widgets/autoHideLabel.h"

#include <QTimer>

#include <climits>

namespace {
// Filled by collectWarnings() while that is the installed message handler. It is static and
// outlives a single test, so a test has to clear it first.
QStringList s_warnings;
QtMessageHandler s_previous = nullptr;
void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        s_warnings << message;
    s_previous(type, context, message);
}
} // namespace

// Checks autoHideLabel: showText sizes the label and starts the clock that clears the text, and a
// new text replaces the clock of the one before.
class tst_autoHideLabel : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void secondShowTextRestartsTheClock();
    void alwayshowTextStopsAPendingClear();
    void hugeDelayStillStartsATimer();
    void sizing_data();
    void sizing();
    void fontColour();
};

void tst_autoHideLabel::construction()
{
    autoHideLabel label;
    QCOMPARE(label.styleSheet(), QStringLiteral("color:red;"));
    QCOMPARE(label.size(), QSize(0, 25));
    // With no width limit set, not even 10000 pixels of text call for wrapping.
    QVERIFY(!label.isNeedWrap(10000));
}

void tst_autoHideLabel::secondShowTextRestartsTheClock()
{
    autoHideLabel label;
    label.setAutoHideTime(1);
    label.showText(QStringLiteral("first"));
    // Uses up 600 ms of the first second. The probe, 500 ms after the second call, therefore lands
    // about 1100 ms after the first, and still before the second call's 1000 ms are over.
    QVERIFY(BrennixTest::runEventsPast(600));
    label.showText(QStringLiteral("second"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!label.isVisible()); // showText does not show the label
    // A timer due after the first call's second, before the second call's,
    // still finds the second text: the first clock no longer counts.
    QString afterFirstSecond = QStringLiteral("<not yet>");
    QTimer probe;
    probe.setSingleShot(true);
    probe.setTimerType(Qt::PreciseTimer);
    connect(&probe, &QTimer::timeout, &label, [&]() { afterFirstSecond = label.text(); });
    probe.start(500);
    QTRY_COMPARE_WITH_TIMEOUT(label.text(), QString(), 30000);
    QCOMPARE(afterFirstSecond, QStringLiteral("second"));
    // Short of 1000 because Qt's coarse timers may fire up to 5 percent early.
    QVERIFY(clock.elapsed() >= 900);
}

void tst_autoHideLabel::alwayshowTextStopsAPendingClear()
{
    autoHideLabel label;
    label.setAutoHideTime(0);
    label.showText(QStringLiteral("passing"));
    label.alwayshowText(QStringLiteral("Wrong password"));
    // Unlike showText, alwayshowText shows the label itself.
    QVERIFY(label.isVisible());
    QVERIFY(BrennixTest::runEventsPast(50)); // past the cleared clock of 0 s
    QCOMPARE(label.text(), QStringLiteral("Wrong password"));
}

void tst_autoHideLabel::hugeDelayStillStartsATimer()
{
    // Seconds times 1000 must not overflow into a refused negative interval.
    s_warnings.clear();
    s_previous = qInstallMessageHandler(collectWarnings);
    autoHideLabel label;
    label.setAutoHideTime(INT_MAX);
    label.showText(QStringLiteral("held"));
    // 3000000 * 1000 is 3000000000, above INT_MAX; in 32 bits it would wrap to a negative
    // interval, which QTimer refuses with a warning.
    label.setAutoHideTime(3000000);
    label.showText(QStringLiteral("held"));
    // Restored before the first check, since a failing QCOMPARE returns from the function and
    // would leave the handler in place.
    qInstallMessageHandler(s_previous);
    QCOMPARE(s_warnings, QStringList());
    QVERIFY(BrennixTest::runEventsPast(50));
    QCOMPARE(label.text(), QStringLiteral("held"));
}

void tst_autoHideLabel::sizing_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("wrap");
    QTest::newRow("no limit") << 0 << false;
    QTest::newRow("negative limit ignored") << -5 << false;
    QTest::newRow("wide limit") << 2000 << false;
    QTest::newRow("narrow limit") << 60 << true;
}

void tst_autoHideLabel::sizing()
{
    QFETCH(int, limit);
    QFETCH(bool, wrap);
    const QString text = QStringLiteral("The port must be between 1 and 65535");
    autoHideLabel label;
    label.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    label.setMaxPixelWidth(limit);
    label.showText(text);
    const int textWidth = QFontMetrics(label.font()).horizontalAdvance(text);
    // With the limit of 60 the width stops there, while the height stays 25 as it does for one
    // line.
    QCOMPARE(label.size(), QSize(wrap ? limit : textWidth, 25));
    QCOMPARE(label.wordWrap(), wrap);
    QCOMPARE(label.isNeedWrap(textWidth), wrap);
}

void tst_autoHideLabel::fontColour()
{
    autoHideLabel label;
    label.setFontColor(QColor(1, 171, 255));
    // Two hex digits per channel with the leading zero kept: 1 is 01, 171 is ab, 255 is ff.
    QCOMPARE(label.styleSheet(), QStringLiteral("color:#01abff;"));
}

BRENNIX_TEST_MAIN_QAPP(tst_autoHideLabel)
#include "tst_autohidelabel.moc"
