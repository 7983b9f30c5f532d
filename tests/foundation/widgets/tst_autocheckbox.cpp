// AutoCheckBox: the threshold of its setText, measured with the installed font, and
// whether a resize refits the text.
#include "support/BrennixTest.h"

#include "foundation/widgets/AutoCheckBox.h"

// Checks when AutoCheckBox shortens its text and what happens to the tool tip. threshold() sets
// font and width before setText, since the expected string is worked out from those two; resize()
// then shows that a later change of width leaves text and tip as setText left them.
class tst_AutoCheckBox : public QObject
{
    Q_OBJECT
private slots:
    void threshold_data();
    void threshold();
    void resize();
};

static const QString kText = QStringLiteral("Synchronise time with the server");

void tst_AutoCheckBox::threshold_data()
{
    // Widget width minus text width.
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("cut");
    QTest::newRow("narrow") << 0 << true;
    // With 25 pixels over the text width the text still counts as cut: the room for it is the
    // width less 25, and equality does not pass.
    QTest::newRow("at the margin") << 25 << true;
    QTest::newRow("one past the margin") << 26 << false;
}

void tst_AutoCheckBox::threshold()
{
    QFETCH(int, slack);
    QFETCH(bool, cut);
    AutoCheckBox widget;
    widget.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QFontMetrics metrics(widget.font());
    const int width = metrics.horizontalAdvance(kText) + slack;
    widget.resize(width, 30);
    // Stands for the tip of an earlier text: a fitting setText has to clear it, a cut one to
    // replace it.
    widget.setToolTip(QStringLiteral("stale"));
    widget.setText(kText);
    QCOMPARE(widget.QCheckBox::text(), cut ? metrics.elidedText(kText, Qt::ElideRight, width - 25) : kText);
    QCOMPARE(widget.toolTip(), cut ? kText : QString());
}

void tst_AutoCheckBox::resize()
{
    AutoCheckBox widget;
    widget.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int textWidth = QFontMetrics(widget.font()).horizontalAdvance(kText);
    widget.resize(textWidth / 2, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setText(kText);
    const QString shortened = widget.QCheckBox::text();
    QVERIFY(shortened != kText);
    widget.resize(textWidth + 100, 30);
    // Gives a resize event time to be handled before checking that nothing changed.
    QTest::qWait(50);
    QCOMPARE(widget.QCheckBox::text(), false ? kText : shortened);
    QCOMPARE(widget.toolTip(), false ? QString() : kText);
}

BRENNIX_TEST_MAIN_QAPP(tst_AutoCheckBox)
#include "tst_autocheckbox.moc"
