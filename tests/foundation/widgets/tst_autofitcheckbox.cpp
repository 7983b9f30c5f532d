// autoFitCheckBox: widening in full-text mode, eliding otherwise, never a tip.
#include "support/BrennixTest.h"

#include "foundation/widgets/autoFitCheckBox.h"

// Checks autoFitCheckBox in its two modes, chosen by the second constructor argument. setText
// compares the box width with the text width plus 45: in full-text mode too narrow a box is
// widened to that sum, otherwise the text is elided to what is left after the 45. Both modes clear
// the tool tip, and in the eliding mode a resize fits the stored text again.
class tst_autoFitCheckBox : public QObject
{
    Q_OBJECT
private slots:
    void fit_data();
    void fit();
    void refitsOnResize();
};

static const QString kText = QStringLiteral("Remember password");

void tst_autoFitCheckBox::fit_data()
{
    QTest::addColumn<bool>("fulltext");
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("widened");
    // Equality counts as too narrow, yet widening to text width plus 45 gives the width the box
    // already has.
    QTest::newRow("full, equal") << true << 45 << false << true;
    QTest::newRow("full, spare") << true << 46 << false << false;
    QTest::newRow("full, narrow") << true << 0 << false << true;
    QTest::newRow("elide, equal") << false << 45 << true << false;
    QTest::newRow("elide, spare") << false << 46 << false << false;
}

void tst_autoFitCheckBox::fit()
{
    QFETCH(bool, fulltext);
    QFETCH(int, slack);
    QFETCH(bool, cut);
    QFETCH(bool, widened);
    autoFitCheckBox box(nullptr, fulltext);
    box.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QFontMetrics metrics(box.font());
    const int textWidth = metrics.horizontalAdvance(kText);
    box.resize(textWidth + slack, 24);
    box.setToolTip(QStringLiteral("never kept"));
    box.setText(kText);
    QCOMPARE(box.text(), kText);
    // The full text stays available through text(); QCheckBox::text() is the string shown.
    QCOMPARE(box.QCheckBox::text(), cut ? metrics.elidedText(kText, Qt::ElideRight, textWidth + slack - 45) : kText);
    QCOMPARE(box.width(), widened ? textWidth + 45 : textWidth + slack);
    QCOMPARE(box.toolTip(), QString());
}

void tst_autoFitCheckBox::refitsOnResize()
{
    autoFitCheckBox box(nullptr, false);
    box.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int textWidth = QFontMetrics(box.font()).horizontalAdvance(kText);
    box.resize(textWidth + 100, 24);
    // The box is shown first because Qt holds back resize events for a hidden widget.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setText(kText);
    QCOMPARE(box.QCheckBox::text(), kText);
    box.resize(textWidth, 24);
    QTRY_VERIFY(box.QCheckBox::text() != kText);
    QCOMPARE(box.toolTip(), QString());
}

BRENNIX_TEST_MAIN_QAPP(tst_autoFitCheckBox)
#include "tst_autofitcheckbox.moc"
