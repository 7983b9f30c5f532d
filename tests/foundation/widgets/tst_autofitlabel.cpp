// autoFitLabel: elides at W - 1 with the full text as tip, and refits on resize.
#include "support/BrennixTest.h"

#include "foundation/widgets/autoFitLabel.h"

// Checks how autoFitLabel fits its text to its width. setText stores the text, shows it whole or
// elided and sets or clears the tool tip in the same pass; a resize of a shown label repeats that
// pass. text() and length() answer for the stored text, QLabel::text() for what is shown.
class tst_autoFitLabel : public QObject
{
    Q_OBJECT
private slots:
    void threshold_data();
    void threshold();
    void elideModeAppliesAtNextFit();
    void refitsOnResize();
};

static const QString kText = QStringLiteral("Front entrance camera 12");

void tst_autoFitLabel::threshold_data()
{
    // Label width minus text width.
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("cut");
    QTest::newRow("narrower") << -20 << true;
    QTest::newRow("equal") << 0 << true;
    // The text needs two spare pixels to count as fitting. At one, elidedText has room for the
    // whole string and returns it, so the tip is what tells this row from the next.
    QTest::newRow("one pixel more") << 1 << true;
    QTest::newRow("two pixels more") << 2 << false;
    QTest::newRow("wide") << 100 << false;
}

void tst_autoFitLabel::threshold()
{
    QFETCH(int, slack);
    QFETCH(bool, cut);
    autoFitLabel label;
    label.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QFontMetrics metrics(label.font());
    const int width = metrics.horizontalAdvance(kText) + slack;
    label.resize(width, 20);
    label.setToolTip(QStringLiteral("stale"));
    label.setText(kText);

    QCOMPARE(label.text(), kText);
    QCOMPARE(label.length(), kText.size());
    QCOMPARE(label.QLabel::text(), cut ? metrics.elidedText(kText, Qt::ElideRight, width) : kText);
    QCOMPARE(label.toolTip(), cut ? kText : QString());
    // Set for cut and uncut text alike.
    QCOMPARE(label.toolTipDuration(), 10000);
}

void tst_autoFitLabel::elideModeAppliesAtNextFit()
{
    autoFitLabel label;
    label.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QFontMetrics metrics(label.font());
    label.resize(metrics.horizontalAdvance(kText) / 2, 20);
    label.setText(kText);
    // Changes the mode without fitting again, so the shown text still has its end cut off until
    // the next setText.
    label.SetElidedMode(Qt::ElideLeft);
    QCOMPARE(label.QLabel::text(), metrics.elidedText(kText, Qt::ElideRight, label.width()));
    label.setText(kText);
    QCOMPARE(label.QLabel::text(), metrics.elidedText(kText, Qt::ElideLeft, label.width()));
    // Eliding on the left keeps the end of the text, here the camera number.
    QVERIFY(label.QLabel::text().endsWith(QStringLiteral("12")));
}

void tst_autoFitLabel::refitsOnResize()
{
    autoFitLabel label;
    label.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int textWidth = QFontMetrics(label.font()).horizontalAdvance(kText);
    label.resize(textWidth + 40, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.setText(kText);
    QCOMPARE(label.QLabel::text(), kText);

    label.resize(textWidth / 2, 20);
    // Polls for the tip, since the refit may come with a later event.
    QTRY_COMPARE(label.toolTip(), kText);
    QVERIFY(label.QLabel::text() != kText);

    label.resize(textWidth + 40, 20);
    QTRY_COMPARE(label.QLabel::text(), kText);
    QCOMPARE(label.toolTip(), QString());
}

BRENNIX_TEST_MAIN_QAPP(tst_autoFitLabel)
#include "tst_autofitlabel.moc"
