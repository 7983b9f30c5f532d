// autoFitToolButton: the threshold of its setText, measured with the installed font, and
// whether a resize refits the text.
#include "support/BrennixTest.h"

#include "foundation/widgets/autoFitToolButton.h"

// Checks when autoFitToolButton shortens its text, that a resize fits it again, and what the
// constructor sets up. threshold() works on a hidden button, so its result comes from setText
// alone; resize() shows the button, lets the resize event arrive and expects the full text back
// and the tip gone.
class tst_autoFitToolButton : public QObject
{
    Q_OBJECT
private slots:
    void threshold_data();
    void threshold();
    void resize();
    void padding();
};

static const QString kText = QStringLiteral("Synchronise time with the server");

void tst_autoFitToolButton::threshold_data()
{
    // Widget width minus text width.
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("cut");
    QTest::newRow("narrow") << 0 << true;
    // Equality counts as too narrow: the room is the width less 10, and the text must be smaller
    // than that.
    QTest::newRow("at the margin") << 10 << true;
    QTest::newRow("one past the margin") << 11 << false;
}

void tst_autoFitToolButton::threshold()
{
    QFETCH(int, slack);
    QFETCH(bool, cut);
    autoFitToolButton widget;
    widget.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QFontMetrics metrics(widget.font());
    const int width = metrics.horizontalAdvance(kText) + slack;
    widget.resize(width, 30);
    // setText has to clear this when the text fits and overwrite it when cut.
    widget.setToolTip(QStringLiteral("stale"));
    widget.setText(kText);
    QCOMPARE(widget.QToolButton::text(), cut ? metrics.elidedText(kText, Qt::ElideRight, width - 10) : kText);
    QCOMPARE(widget.toolTip(), cut ? kText : QString());
}

void tst_autoFitToolButton::resize()
{
    autoFitToolButton widget;
    widget.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int textWidth = QFontMetrics(widget.font()).horizontalAdvance(kText);
    widget.resize(textWidth / 2, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setText(kText);
    const QString shortened = widget.QToolButton::text();
    QVERIFY(shortened != kText);
    widget.resize(textWidth + 100, 30);
    // The refit comes from the resize event, which may be handled after resize() returns.
    QTest::qWait(50);
    QCOMPARE(widget.QToolButton::text(), true ? kText : shortened);
    QCOMPARE(widget.toolTip(), true ? QString() : kText);
}

void tst_autoFitToolButton::padding()
{
    autoFitToolButton button;
    QCOMPARE(button.styleSheet(), QStringLiteral("padding:2 3 2 3;"));
    // -1 is Qt's default, which derives the time from the length of the tip; setText changes it to
    // 10000 ms.
    QCOMPARE(button.toolTipDuration(), -1);
    button.setText(QStringLiteral("x"));
    QCOMPARE(button.toolTipDuration(), 10000);
}

BRENNIX_TEST_MAIN_QAPP(tst_autoFitToolButton)
#include "tst_autofittoolbutton.moc"
