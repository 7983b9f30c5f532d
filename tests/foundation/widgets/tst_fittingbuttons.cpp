// AutoCheckBox, AutoPushButton, autoFitToolButton and DURID::StatePushButton:
// the threshold of each one's setText, measured with the installed font, and
// whether a resize refits the text. Also the state properties of
// StatePushButton and autoFitPushButton, and the tool button's padding.
#include "support/BrennixTest.h"

#include "foundation/widgets/AutoCheckBox.h"
#include "foundation/widgets/AutoPushButton.h"
#include "foundation/widgets/StatePushButton.h"
#include "foundation/widgets/autoFitPushButton.h"
#include "foundation/widgets/autoFitToolButton.h"

#include <functional>
#include <memory>

namespace {

// setText hides the base's, so each member is driven through its own type.
struct Member
{
    // Makes a new button without a parent; the caller owns it.
    std::function<QAbstractButton*()> make;
    std::function<void(QAbstractButton*, const QString&)> setText;
    int margin;    // cut while widget width - text width <= margin
    int shortenBy; // the cut text is elided to width - shortenBy
    bool refits;   // a resize fits the text again
};

// Builds the entry for one button class. The static_cast in setText is unchecked, so an entry's
// setText may only be given a button that came from the same entry's make.
template <class Button>
Member member(int margin, int shortenBy, bool refits)
{
    return Member{[] { return new Button; },
                  [](QAbstractButton* button, const QString& text) { static_cast<Button*>(button)->setText(text); },
                  margin, shortenBy, refits};
}

// The table that both the threshold and the resize tests draw their rows from. A widget added here
// is covered by both without further code.
const QMap<QString, Member>& members()
{
    static const QMap<QString, Member> all{
        {QStringLiteral("AutoCheckBox"), member<AutoCheckBox>(25, 25, false)},
        {QStringLiteral("AutoPushButton"), member<AutoPushButton>(10, 15, false)},
        {QStringLiteral("autoFitToolButton"), member<autoFitToolButton>(10, 10, true)},
        {QStringLiteral("StatePushButton"), member<DURID::StatePushButton>(35, 35, false)},
    };
    return all;
}

const QString kText = QStringLiteral("Synchronise time with the server");

} // namespace

// The threshold and resize tests run over the table of members, looking each one up by name and
// handling it as a QAbstractButton. The state property test compares two push button classes by
// the same steps, and the padding test looks at the tool button alone.
class tst_FittingButtons : public QObject
{
    Q_OBJECT
private slots:
    void threshold_data();
    void threshold();
    void resize_data();
    void resize();
    void stateProperties_data();
    void stateProperties();
    void toolButtonPadding();
};

void tst_FittingButtons::threshold_data()
{
    QTest::addColumn<QString>("name");
    // Widget width minus text width.
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("cut");
    for (auto it = members().cbegin(); it != members().cend(); ++it) {
        const QByteArray name = it.key().toLatin1();
        QTest::newRow(name + " narrow") << it.key() << 0 << true;
        // The margin itself still counts as cut. For AutoPushButton, slack 10 elides to 5 pixels
        // less than the text (10 - 15), while slack 11 leaves the text whole.
        QTest::newRow(name + " at the margin") << it.key() << it->margin << true;
        QTest::newRow(name + " past the margin") << it.key() << it->margin + 1 << false;
    }
}

void tst_FittingButtons::threshold()
{
    QFETCH(QString, name);
    QFETCH(int, slack);
    QFETCH(bool, cut);
    // The const operator[] of QMap returns a copy, which this reference keeps alive to the end of
    // the function. An unknown name would give an entry with empty functions.
    const Member& m = members()[name];
    std::unique_ptr<QAbstractButton> button(m.make());
    button->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QFontMetrics metrics(button->font());
    const int width = metrics.horizontalAdvance(kText) + slack;
    button->resize(width, 30);
    // Without an old tip the uncut rows would pass even if setText left the tool tip alone; it has
    // to clear it.
    button->setToolTip(QStringLiteral("stale"));
    m.setText(button.get(), kText);
    // Where margin and shortenBy are equal, the row at the margin elides to the text's full
    // measured width (25 - 25 = 0 for AutoCheckBox). There the tool tip below is what marks the
    // text as cut.
    QCOMPARE(button->text(), cut ? metrics.elidedText(kText, Qt::ElideRight, width - m.shortenBy) : kText);
    QCOMPARE(button->toolTip(), cut ? kText : QString());
}

void tst_FittingButtons::resize_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : members().keys())
        QTest::newRow(name.toLatin1()) << name;
}

void tst_FittingButtons::resize()
{
    QFETCH(QString, name);
    const Member& m = members()[name];
    std::unique_ptr<QAbstractButton> button(m.make());
    button->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int textWidth = QFontMetrics(button->font()).horizontalAdvance(kText);
    button->resize(textWidth / 2, 30);
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(button.get()));
    m.setText(button.get(), kText);
    const QString shortened = button->text();
    // Makes sure that the text was cut at half its width; otherwise the comparison after the
    // resize would prove nothing.
    QVERIFY(shortened != kText);
    // 100 pixels of slack are beyond the largest margin in the table, 35, so a member that refits
    // must show the whole text and drop its tip.
    button->resize(textWidth + 100, 30);
    QTRY_COMPARE(button->size(), QSize(textWidth + 100, 30)); // resized, and told so
    QCOMPARE(button->text(), m.refits ? kText : shortened);
    QCOMPARE(button->toolTip(), m.refits ? QString() : kText);
}

void tst_FittingButtons::stateProperties_data()
{
    QTest::addColumn<bool>("state");
    QTest::newRow("StatePushButton") << true;
    QTest::newRow("autoFitPushButton") << false;
}

void tst_FittingButtons::stateProperties()
{
    QFETCH(bool, state);
    // The cast gives both branches of the conditional the common type QPushButton*.
    std::unique_ptr<QPushButton> button(state ? static_cast<QPushButton*>(new DURID::StatePushButton)
                                              : new autoFitPushButton);
    // An invalid variant means that the dynamic property was never set: both appear with the first
    // change of the enabled state, not at construction.
    QVERIFY(!button->property("State").isValid());
    QVERIFY(!button->property("ViState").isValid());
    button->setEnabled(false);
    QCOMPARE(button->property("State").toString(), QStringLiteral("Disabled"));
    QCOMPARE(button->property("ViState").toString(), QStringLiteral("vmsdisvisible"));
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(button.get()));
    button->setEnabled(true);
    QCOMPARE(button->property("State").toString(), QStringLiteral("Enabled"));
    QCOMPARE(button->property("ViState").toString(), QStringLiteral("vmsvisible"));
    // Other changes leave the properties alone.
    button->setProperty("State", QStringLiteral("mine"));
    // A font change also reaches the button as a change event. Were State rewritten on every such
    // event, the marker value would be lost.
    button->setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    QCOMPARE(button->property("State").toString(), QStringLiteral("mine"));
    // Style sheets select on the property.
    button->setStyleSheet(QStringLiteral("QPushButton[State=\"Disabled\"] { color: #ff0000; }"));
    // Qt does not reapply a style sheet just because a dynamic property changed. The red text
    // therefore needs the button to be polished again after State becomes Disabled.
    button->setEnabled(false);
    QCOMPARE(button->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(0xff, 0, 0));
}

void tst_FittingButtons::toolButtonPadding()
{
    autoFitToolButton button;
    QCOMPARE(button.styleSheet(), QStringLiteral("padding:2 3 2 3;"));
    // -1 is QWidget's default, which leaves the duration to Qt. It becomes ten seconds with
    // setText, even for a one-letter text.
    QCOMPARE(button.toolTipDuration(), -1);
    button.setText(QStringLiteral("x"));
    QCOMPARE(button.toolTipDuration(), 10000);
}

BRENNIX_TEST_MAIN_QAPP(tst_FittingButtons)
#include "tst_fittingbuttons.moc"
