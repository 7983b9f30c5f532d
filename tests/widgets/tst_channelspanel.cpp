// channelsPanel: its size for a number of shown buttons, the maximum of
// checked buttons as a user meets it (clicks on enabled buttons only), and
// the client's own enable state kept apart from the maximum's.
#include "support/BrennixTest.h"

#include "widgets/channelsPanel.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

// The panel's buttons in order, as the user sees them.
QList<QPushButton*> buttonsOf(channelsPanel& panel)
{
    // findChildren returns the buttons in the order of the object tree, so the list is sorted to
    // make position i the button that the panel calls i.
    QList<QPushButton*> buttons = panel.findChildren<QPushButton*>();
    // The texts are compared as numbers; compared as strings, "10" would come before "2".
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->text().toInt() < b->text().toInt(); });
    return buttons;
}

// Runs a script of space-separated steps on the panel:
//   m<k> setMaxBtnCheckNum(k)    c<i> the user clicks button i
//   s<i> setBtnCheck(i, true)    u<i> setBtnCheck(i, false)
//   d<i> setBtnEnable(i, false)  e<i> setBtnEnable(i, true)
//   h<i> setBtnVisible(i, false) a / n setAllBtnsCheck(true / false)
void run(channelsPanel& panel, const QString& script)
{
    const QList<QPushButton*> buttons = buttonsOf(panel);
    // Skipping empty parts guarantees that a step has at least one character, which step.at(0)
    // needs.
    const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        const QChar op = step.at(0);
        // For "m10" this gives 10. For the bare "a" and "n" the rest is empty and gives 0, which
        // those steps do not use.
        const int n = step.mid(1).toInt();
        if (op == QLatin1Char('m'))
            panel.setMaxBtnCheckNum(n);
        else if (op == QLatin1Char('c'))
            QTest::mouseClick(buttons.at(n), Qt::LeftButton);
        else if (op == QLatin1Char('s'))
            panel.setBtnCheck(n, true);
        else if (op == QLatin1Char('u'))
            panel.setBtnCheck(n, false);
        else if (op == QLatin1Char('d'))
            panel.setBtnEnable(n, false);
        else if (op == QLatin1Char('e'))
            panel.setBtnEnable(n, true);
        else if (op == QLatin1Char('h'))
            panel.setBtnVisible(n, false);
        else if (op == QLatin1Char('a'))
            panel.setAllBtnsCheck(true);
        else if (op == QLatin1Char('n'))
            panel.setAllBtnsCheck(false);
    }
}

// Builds one digit per button, button 0 first, so a whole panel compares as one string such as
// "11000". The member pointer lets isChecked and isEnabled share the loop. It reads the buttons
// themselves, not the panel's getters, which are compared separately.
QString mask(const QList<QPushButton*>& buttons, bool (QPushButton::*state)() const)
{
    QString text;
    for (const QPushButton* button : buttons)
        text += (button->*state)() ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

} // namespace

// Size tests read a panel that is never shown, while tests that click show it first. The limit
// test runs a short script on a fresh five-button panel and then compares four views of it: what
// is checked, what can be clicked, what the client enabled, and the panel's own count.
class tst_ChannelsPanel : public QObject
{
    Q_OBJECT
private slots:
    void minimumSize_data();
    void minimumSize();
    void limitAndEnableState_data();
    void limitAndEnableState();
    void badIndicesAreIgnored();
    void userClicksAreReported();
};

void tst_ChannelsPanel::minimumSize_data()
{
    QTest::addColumn<int>("count");
    // -1 leaves setShowChannels uncalled, which tests the state after construction: the whole set
    // is shown.
    QTest::addColumn<int>("shown");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("visible");
    // Sixteen columns give 16 * 24 + 2 = 386 and two rows give 2 * 24 + 2 = 50.
    QTest::newRow("20 buttons, two rows") << 20 << -1 << QSize(386, 50) << "11111111111111111111";
    // Only shown buttons count towards the size: 4 * 24 + 2 = 98 wide, and one row is 26 high.
    QTest::newRow("4 of 20 shown") << 20 << 4 << QSize(98, 26) << "11110000000000000000";
    QTest::newRow("one full row") << 16 << -1 << QSize(386, 26) << "1111111111111111";
    // The size stops at the three buttons that exist, 3 * 24 + 2 = 74, while getShowChannels still
    // returns the 10 asked for.
    QTest::newRow("more shown than there are") << 3 << 10 << QSize(74, 26) << "111";
    // With no button left, only the 2-pixel margin remains in both directions.
    QTest::newRow("none shown") << 3 << 0 << QSize(2, 2) << "000";
}

void tst_ChannelsPanel::minimumSize()
{
    QFETCH(int, count);
    QFETCH(int, shown);
    QFETCH(QSize, size);
    QFETCH(QString, visible);
    channelsPanel panel(nullptr, unsigned(count));
    if (shown >= 0) {
        panel.setShowChannels(unsigned(shown));
        QCOMPARE(panel.getShowChannels(), unsigned(shown));
    }
    QCOMPARE(panel.minimumSize(), size);
    QString seen;
    // The panel is not on screen here, so QWidget::isVisible would be false for its buttons.
    // isBtnVisible has to report the panel's own setting instead.
    for (int i = 0; i < count; ++i)
        seen += panel.isBtnVisible(i) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(seen, visible);
    // 16 to a row on a 24-pixel pitch.
    const QList<QPushButton*> buttons = buttonsOf(panel);
    // The last of 20 buttons has index 19, so column 3 and row 1: x is 3 * 24 + 2 = 74 and y is
    // 26. Hidden buttons keep their place, so the same position is expected when only 4 are shown.
    QCOMPARE(buttons.last()->geometry(),
             QRect(((count - 1) % 16) * 24 + 2, ((count - 1) / 16) * 24 + 2, 22, 22));
}

void tst_ChannelsPanel::limitAndEnableState_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("checked");
    // What isEnabled says, with both the limit and the client's choice applied. The next column
    // holds the client's choice alone, as getBtnEnable returns it.
    QTest::addColumn<QString>("clickable");
    QTest::addColumn<QString>("ownEnable");
    QTest::addColumn<int>("count");
    // Five buttons.
    QTest::newRow("no limit") << "c0 c1 c2" << "11100" << "11111" << "11111" << 3;
    QTest::newRow("limit reached holds the rest") << "m2 c0 c1" << "11000" << "11000" << "11111" << 2;
    QTest::newRow("a held button cannot be clicked") << "m2 c0 c1 c2" << "11000" << "11000" << "11111" << 2;
    // Going from two checks to one reopens the whole panel, including the button just unchecked.
    QTest::newRow("unchecking frees them") << "m2 c0 c1 c0" << "01000" << "11111" << "11111" << 1;
    QTest::newRow("limit set when already reached") << "c0 c1 m2" << "11000" << "11000" << "11111" << 2;
    QTest::newRow("0 lifts the limit and frees them") << "m2 c0 c1 m0" << "11000" << "11111" << "11111" << 2;
    // A limit of 6 on five buttons can never be reached, so it acts like 0.
    QTest::newRow("above the count lifts it") << "m2 c0 c1 m6" << "11000" << "11111" << "11111" << 2;
    // Button 3 was disabled before the limit held the others. Freeing them must not enable it,
    // hence the 0 at position 3 in both columns.
    QTest::newRow("a client-disabled button stays disabled")
        << "d3 m2 c0 c1 c0" << "01000" << "11101" << "11101" << 1;
    QTest::newRow("client-disabled while held, after lifting")
        << "m2 c0 c1 d3 m0" << "11000" << "11101" << "11101" << 2;
    // The client's choice is recorded while the limit holds the button: its own state returns to
    // 1, but it cannot be clicked until the limit frees it.
    QTest::newRow("client-enabled while held stays held")
        << "m2 c0 c1 d3 e3" << "11000" << "11000" << "11111" << 2;
    // Disabling does not uncheck. Button 0 keeps its check and still counts as one of the two.
    QTest::newRow("client-disabled checked button") << "m2 c0 d0" << "10000" << "01111" << "01111" << 1;
    QTest::newRow("select all up to the limit") << "m3 a" << "11100" << "11100" << "11111" << 3;
    // Button 4 already uses one of three places, so the sweep from button 0 upwards fills the
    // other two with 0 and 1.
    QTest::newRow("select all keeps earlier checks") << "m3 c4 a" << "11001" << "11001" << "11111" << 3;
    QTest::newRow("select all without a limit") << "a" << "11111" << "11111" << "11111" << 5;
    QTest::newRow("deselect all frees them") << "m2 a n" << "00000" << "11111" << "11111" << 0;
    QTest::newRow("checking from code respects the limit") << "m1 s0 s1" << "10000" << "10000" << "11111" << 1;
    QTest::newRow("unchecking from code frees them") << "m1 s0 u0" << "00000" << "11111" << "11111" << 0;
    // Hiding button 1 leaves it checked but takes it out of the count. That drops from 2 to 1,
    // below the limit, and the rest are freed.
    QTest::newRow("a hidden check does not count") << "m2 c0 c1 h1" << "11000" << "11111" << "11111" << 1;
}

void tst_ChannelsPanel::limitAndEnableState()
{
    QFETCH(QString, script);
    QFETCH(QString, checked);
    QFETCH(QString, clickable);
    QFETCH(QString, ownEnable);
    QFETCH(int, count);
    channelsPanel panel(nullptr, 5);
    panel.show();
    // The script sends real mouse clicks, so the window has to be up before it runs.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    run(panel, script);
    const QList<QPushButton*> buttons = buttonsOf(panel);
    QCOMPARE(mask(buttons, &QPushButton::isChecked), checked);
    QCOMPARE(mask(buttons, &QPushButton::isEnabled), clickable);
    QString own;
    QString reported;
    for (int i = 0; i < 5; ++i) {
        own += panel.getBtnEnable(i) ? QLatin1Char('1') : QLatin1Char('0');
        reported += panel.getBtnCheck(i) ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(own, ownEnable);
    // getBtnCheck has to agree with the buttons' own isChecked, which was compared above.
    QCOMPARE(reported, checked);
    QCOMPARE(panel.getBtnCheckNum(), count);
}

void tst_ChannelsPanel::badIndicesAreIgnored()
{
    channelsPanel panel(nullptr, 3);
    // One below the first index, one past the last, and one far outside.
    for (int index : {-1, 3, 1000}) {
        panel.setBtnCheck(index, true);
        panel.setBtnEnable(index, false);
        panel.setBtnVisible(index, false);
        // For an index outside the panel the getters answer false, so a caller cannot tell a bad
        // index from a disabled or hidden button.
        QVERIFY(!panel.getBtnCheck(index));
        QVERIFY(!panel.getBtnEnable(index));
        QVERIFY(!panel.isBtnVisible(index));
    }
    const QList<QPushButton*> buttons = buttonsOf(panel);
    // The valid buttons must be untouched: nothing checked, nothing disabled.
    QCOMPARE(mask(buttons, &QPushButton::isChecked), QStringLiteral("000"));
    QCOMPARE(mask(buttons, &QPushButton::isEnabled), QStringLiteral("111"));
    QCOMPARE(panel.getBtnCheckNum(), 0);
}

void tst_ChannelsPanel::userClicksAreReported()
{
    channelsPanel panel(nullptr, 3);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy clicked(&panel, &channelsPanel::btnClicked);
    panel.setBtnCheck(0, true);
    panel.setAllBtnsCheck(true);
    // Checking from code changes the buttons without btnClicked, so a client that sets states does
    // not hear its own changes back.
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(buttonsOf(panel).at(2), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // setAllBtnsCheck had checked button 2, so the user's click turns it off.
    QVERIFY(!panel.getBtnCheck(2));
}

BRENNIX_TEST_MAIN_QAPP(tst_ChannelsPanel)
#include "tst_channelspanel.moc"
