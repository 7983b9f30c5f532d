// AutoPushButton: the threshold of its setText, measured with the installed font, and
// whether a resize refits the text.
#include "support/BrennixTest.h"

#include "foundation/widgets/AutoPushButton.h"

// Checks when AutoPushButton shortens its text, which involves two margins: the text is cut once
// the width is no more than text width plus 10, but it is then elided to the width less 15. A
// later resize changes neither text nor tip, so the width has to be set before the text.
class tst_AutoPushButton : public QObject
{
    Q_OBJECT
private slots:
    void threshold_data();
    void threshold();
    void resize();
};

static const QString kText = QStringLiteral("Synchronise time with the server");

void tst_AutoPushButton::threshold_data()
{
    // Widget width minus text width.
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("cut");
    QTest::newRow("narrow") << 0 << true;
    // Cut at equality, and visibly so: the elide width is then 5 pixels less than the text needs.
    QTest::newRow("at the margin") << 10 << true;
    QTest::newRow("one past the margin") << 11 << false;
}

void tst_AutoPushButton::threshold()
{
    QFETCH(int, slack);
    QFETCH(bool, cut);
    AutoPushButton widget;
    widget.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QFontMetrics metrics(widget.font());
    const int width = metrics.horizontalAdvance(kText) + slack;
    widget.resize(width, 30);
    widget.setToolTip(QStringLiteral("stale"));
    widget.setText(kText);
    QCOMPARE(widget.QPushButton::text(), cut ? metrics.elidedText(kText, Qt::ElideRight, width - 15) : kText);
    QCOMPARE(widget.toolTip(), cut ? kText : QString());
}

void tst_AutoPushButton::resize()
{
    AutoPushButton widget;
    widget.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int textWidth = QFontMetrics(widget.font()).horizontalAdvance(kText);
    widget.resize(textWidth / 2, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setText(kText);
    // Kept to compare with after the resize, when the button would have room for the full text.
    const QString shortened = widget.QPushButton::text();
    QVERIFY(shortened != kText);
    widget.resize(textWidth + 100, 30);
    // Gives a refit the chance to happen before its absence is checked.
    QTest::qWait(50);
    QCOMPARE(widget.QPushButton::text(), false ? kText : shortened);
    QCOMPARE(widget.toolTip(), false ? QString() : kText);
}

BRENNIX_TEST_MAIN_QAPP(tst_AutoPushButton)
#include "tst_autopushbutton.moc"
