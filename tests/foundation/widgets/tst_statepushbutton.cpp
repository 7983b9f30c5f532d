// StatePushButton: the threshold of its setText, measured with the installed font, and
// whether a resize refits the text.
#include "support/BrennixTest.h"

#include "foundation/widgets/StatePushButton.h"

// Gives the button a width relative to the measured text, calls setText, and compares the text and
// tool tip that result. The resize test then widens the button and expects both to stay as they
// were. The last test follows the dynamic properties State and ViState through changes of the
// enabled state.
class tst_StatePushButton : public QObject
{
    Q_OBJECT
private slots:
    void threshold_data();
    void threshold();
    void resize();
    void stateProperties();
};

static const QString kText = QStringLiteral("Synchronise time with the server");

void tst_StatePushButton::threshold_data()
{
    // Widget width minus text width.
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("cut");
    QTest::newRow("narrow") << 0 << true;
    // At 35 pixels of slack the text still counts as cut; 36 is the first value that leaves it
    // whole.
    QTest::newRow("at the margin") << 35 << true;
    QTest::newRow("one past the margin") << 36 << false;
}

void tst_StatePushButton::threshold()
{
    QFETCH(int, slack);
    QFETCH(bool, cut);
    DURID::StatePushButton widget;
    widget.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QFontMetrics metrics(widget.font());
    const int width = metrics.horizontalAdvance(kText) + slack;
    widget.resize(width, 30);
    // setText has to replace this tip with the full text when it cuts, and clear it when it does
    // not.
    widget.setToolTip(QStringLiteral("stale"));
    widget.setText(kText);
    // The text is read through QPushButton, so it is what the base class holds for display.
    QCOMPARE(widget.QPushButton::text(), cut ? metrics.elidedText(kText, Qt::ElideRight, width - 35) : kText);
    QCOMPARE(widget.toolTip(), cut ? kText : QString());
}

void tst_StatePushButton::resize()
{
    DURID::StatePushButton widget;
    widget.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int textWidth = QFontMetrics(widget.font()).horizontalAdvance(kText);
    widget.resize(textWidth / 2, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setText(kText);
    const QString shortened = widget.QPushButton::text();
    QVERIFY(shortened != kText);
    widget.resize(textWidth + 100, 30);
    // The expected outcome is that nothing changes, so there is no condition to wait for; the
    // pause gives a refit time to show itself.
    QTest::qWait(50);
    // The constant false selects the second value in both comparisons: the shortened text and the
    // tip with the full one remain.
    QCOMPARE(widget.QPushButton::text(), false ? kText : shortened);
    QCOMPARE(widget.toolTip(), false ? QString() : kText);
}

void tst_StatePushButton::stateProperties()
{
    DURID::StatePushButton button;
    // Neither a default nor an empty string is expected here: State does not exist until the
    // enabled state first changes.
    QVERIFY(!button.property("State").isValid());
    button.setEnabled(false);
    QCOMPARE(button.property("State").toString(), QStringLiteral("Disabled"));
    QCOMPARE(button.property("ViState").toString(), QStringLiteral("vmsdisvisible"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.setEnabled(true);
    QCOMPARE(button.property("State").toString(), QStringLiteral("Enabled"));
    QCOMPARE(button.property("ViState").toString(), QStringLiteral("vmsvisible"));
    // Other changes leave the properties alone.
    button.setWindowTitle(QStringLiteral("x"));
    button.setProperty("State", QStringLiteral("mine"));
    // Changes the button without touching its enabled state; the marker survives only if State is
    // not written again.
    button.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    QCOMPARE(button.property("State").toString(), QStringLiteral("mine"));
}

BRENNIX_TEST_MAIN_QAPP(tst_StatePushButton)
#include "tst_statepushbutton.moc"
