// autoFitPushButton: eliding, the two full-text modes and refit on resize (its
// state properties are tested with StatePushButton's, in tst_fittingbuttons).
#include "support/BrennixTest.h"

#include "foundation/widgets/autoFitPushButton.h"

// Checks autoFitPushButton under its two constructor flags. With neither, the text is elided once
// the width is no more than text width plus 10, and the full text becomes the tip. The full-text
// flag fixes a narrow button at text width plus 10 instead, and the icon flag alone fixes the
// width at text width plus 30 whatever it was. The fit runs in setText and again on a resize, so a
// changed mode shows at the next of these.
class tst_autoFitPushButton : public QObject
{
    Q_OBJECT
private slots:
    void elides_data();
    void elides();
    void fullText_data();
    void fullText();
    void withIconFixesTheWidth();
    void fixedWidthNeverShrinks();
    void refitsOnResize();
};

static const QString kText = QStringLiteral("Export recordings");

static QFont testFont()
{
    return QFont(QStringLiteral("DejaVu Sans"), 10);
}

void tst_autoFitPushButton::elides_data()
{
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("cut");
    QTest::newRow("9 more") << 9 << true;
    QTest::newRow("10 more") << 10 << true;
    QTest::newRow("11 more") << 11 << false;
}

void tst_autoFitPushButton::elides()
{
    QFETCH(int, slack);
    QFETCH(bool, cut);
    autoFitPushButton button;
    button.setFont(testFont());
    const QFontMetrics metrics(button.font());
    const int width = metrics.horizontalAdvance(kText) + slack;
    button.resize(width, 30);
    button.setText(kText);
    QCOMPARE(button.text(), kText);
    // The 10 pixels of margin are taken off the width before eliding: at 9 more, the text gets one
    // pixel less than it needs.
    QCOMPARE(button.QPushButton::text(), cut ? metrics.elidedText(kText, Qt::ElideRight, width - 10) : kText);
    QCOMPARE(button.toolTip(), cut ? kText : QString());
    QCOMPARE(button.toolTipDuration(), 10000);
}

void tst_autoFitPushButton::fullText_data()
{
    QTest::addColumn<bool>("withIcon");
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("widened");
    // Widening leaves the width as it is here; the row is told apart by the fixed minimum and
    // maximum and the cleared tip.
    QTest::newRow("equal counts as narrow") << false << 10 << true;
    QTest::newRow("narrow") << false << -30 << true;
    QTest::newRow("one pixel spare") << false << 11 << false;
    // With both flags set the full-text rule wins: the width becomes text plus 10, not plus 30.
    QTest::newRow("both flags, narrow") << true << 10 << true;
    QTest::newRow("both flags, spare") << true << 11 << false;
}

void tst_autoFitPushButton::fullText()
{
    QFETCH(bool, withIcon);
    QFETCH(int, slack);
    QFETCH(bool, widened);
    autoFitPushButton button(nullptr, true, withIcon);
    button.setFont(testFont());
    const int textWidth = QFontMetrics(button.font()).horizontalAdvance(kText);
    button.resize(textWidth + slack, 30);
    button.setToolTip(QStringLiteral("kept"));
    button.setToolTipDuration(123);
    button.setText(kText);
    QCOMPARE(button.QPushButton::text(), kText);
    if (widened) {
        QCOMPARE(button.minimumWidth(), textWidth + 10);
        QCOMPARE(button.maximumWidth(), textWidth + 10);
        QCOMPARE(button.toolTip(), QString());
        QCOMPARE(button.toolTipDuration(), 10000);
    } else {
        QCOMPARE(button.width(), textWidth + slack);
        // An untouched maximum shows that the width was not fixed when the text had room.
        QCOMPARE(button.maximumWidth(), QWIDGETSIZE_MAX);
        QCOMPARE(button.toolTip(), QStringLiteral("kept"));
        QCOMPARE(button.toolTipDuration(), 123);
    }
}

void tst_autoFitPushButton::withIconFixesTheWidth()
{
    // -40 has to grow and 200 has to shrink: the button ends at text width plus 30 in each case.
    for (int slack : {-40, 0, 200}) {
        autoFitPushButton button(nullptr, false, true);
        button.setFont(testFont());
        const int textWidth = QFontMetrics(button.font()).horizontalAdvance(kText);
        button.resize(textWidth + slack, 30);
        button.setText(kText);
        QCOMPARE(button.width(), textWidth + 30);
        QCOMPARE(button.QPushButton::text(), kText);
        QCOMPARE(button.toolTip(), QString());
    }
}

// A shorter text finds room to spare in the width fixed before, and that branch leaves the width
// alone.
void tst_autoFitPushButton::fixedWidthNeverShrinks()
{
    autoFitPushButton button(nullptr, true);
    button.setFont(testFont());
    button.resize(20, 30);
    button.setText(kText);
    const int wide = button.width();
    button.setText(QStringLiteral("OK"));
    QCOMPARE(button.width(), wide);
    QCOMPARE(button.QPushButton::text(), QStringLiteral("OK"));
}

void tst_autoFitPushButton::refitsOnResize()
{
    autoFitPushButton button;
    button.setFont(testFont());
    const int textWidth = QFontMetrics(button.font()).horizontalAdvance(kText);
    button.resize(textWidth + 50, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.setText(kText);
    QCOMPARE(button.toolTip(), QString());
    button.resize(textWidth / 2, 30);
    QTRY_COMPARE(button.toolTip(), kText);
    QVERIFY(button.QPushButton::text() != kText);
    // Switching the mode takes effect at the next fit.
    button.SetFulltext(true);
    QVERIFY(button.QPushButton::text() != kText);
    // One pixel off the present width, because a resize to the same size sends no event and so no
    // fit would run.
    button.resize(textWidth / 2 + 1, 30);
    QTRY_COMPARE(button.QPushButton::text(), kText);
    QCOMPARE(button.width(), textWidth + 10);
}

BRENNIX_TEST_MAIN_QAPP(tst_autoFitPushButton)
#include "tst_autofitpushbutton.moc"
