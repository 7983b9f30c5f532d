// autoCutLabel: eliding without tip, and breaking into pieces of equal length
// with the height they need.
#include "support/BrennixTest.h"

#include "foundation/widgets/autoCutLabel.h"

// Exercises the two steps of autoCutLabel: setElidedText stores the full text and shows it elided
// to the label's width, then setAutoCutText breaks the stored text into lines joined by newlines.
// textNeedHeight gives the height for the number of lines found. The tests read QLabel::text() for
// what is shown and text() for the stored string, and set font and width first because both steps
// work out their result from them.
class tst_autoCutLabel : public QObject
{
    Q_OBJECT
private slots:
    void elidedTextLeavesTip_data();
    void elidedTextLeavesTip();
    void cut_data();
    void cut();
    void cutKeepsCharactersWhole_data();
    void cutKeepsCharactersWhole();
    void heightBeforeFirstCut();
};

static QFont testFont()
{
    return QFont(QStringLiteral("DejaVu Sans"), 10);
}

void tst_autoCutLabel::elidedTextLeavesTip_data()
{
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("cut");
    QTest::newRow("one pixel more") << 1 << true;
    QTest::newRow("two pixels more") << 2 << false;
}

void tst_autoCutLabel::elidedTextLeavesTip()
{
    QFETCH(int, slack);
    QFETCH(bool, cut);
    const QString text = QStringLiteral("Parking level two");
    autoCutLabel label;
    label.setFont(testFont());
    const QFontMetrics metrics(label.font());
    const int width = metrics.horizontalAdvance(text) + slack;
    label.resize(width, 20);
    // setElidedText must leave this tip alone in both rows, cut or not.
    label.setToolTip(QStringLiteral("kept"));
    label.setElidedText(text);
    QCOMPARE(label.text(), text);
    QCOMPARE(label.lenght(), text.size());
    QCOMPARE(label.QLabel::text(), cut ? metrics.elidedText(text, Qt::ElideRight, width) : text);
    QCOMPARE(label.toolTip(), QStringLiteral("kept"));
}

void tst_autoCutLabel::cut_data()
{
    QTest::addColumn<QString>("text");
    // Label width as a share of the text width, in percent; 0 = no width.
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("pieces");
    QTest::newRow("fits") << QStringLiteral("Lobby") << 200 << 1;
    QTest::newRow("exactly fits") << QStringLiteral("Lobby") << 100 << 1;
    QTest::newRow("no width yet") << QStringLiteral("Lobby") << 0 << 1;
    // A label of 33 percent goes into the text three times with a little over, which makes four
    // lines; the 50 percent row below makes three, not two.
    QTest::newRow("three times as wide") << QStringLiteral("Warehouse loading dock north side camera") << 33 << 4;
    QTest::newRow("twice as wide") << QStringLiteral("Warehouse loading dock") << 50 << 3;
    // Far wider than the label but only two characters: one per line.
    QTest::newRow("two characters") << QStringLiteral("WW") << 5 << 2;
    QTest::newRow("one character") << QStringLiteral("W") << 5 << 1;
}

void tst_autoCutLabel::cut()
{
    QFETCH(QString, text);
    QFETCH(int, percent);
    QFETCH(int, pieces);
    autoCutLabel label;
    label.setFont(testFont());
    const QFontMetrics metrics(label.font());
    const int textWidth = metrics.horizontalAdvance(text);
    // qMax keeps a very narrow label at one pixel, since a width of 0 is a case of its own that
    // leaves the text in one piece.
    label.resize(percent == 0 ? 0 : qMax(1, textWidth * percent / 100), 20);
    label.setElidedText(text);
    // Taken before the cut because a one-piece text must stay as setElidedText left it, which may
    // be elided.
    const QString before = label.QLabel::text();
    label.setAutoCutText();

    QCOMPARE(label.textNeedHeight(), (metrics.height() + 4) * pieces);
    if (pieces == 1) {
        QCOMPARE(label.QLabel::text(), before);
        return;
    }
    const QStringList lines = label.QLabel::text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), pieces);
    QCOMPARE(lines.join(QString()), text);
    // Equal pieces by integer division, the last taking the remainder: 40 characters in 4 pieces
    // give 10 each, 22 in 3 give 7, 7 and 8.
    const int chunk = text.size() / pieces;
    for (int i = 0; i < pieces - 1; ++i)
        QCOMPARE(lines.at(i).size(), chunk);
    QVERIFY(!lines.last().isEmpty());
    QCOMPARE(label.text(), text);
}

void tst_autoCutLabel::cutKeepsCharactersWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("percent");
    // Characters beyond the BMP (a clef, an emoji, a CJK extension ideograph)
    // are two UTF-16 units each.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    const QString camera = QString::fromUcs4(U"\U0001F4F7");
    const QString ideograph = QString::fromUcs4(U"\U00020000");
    QTest::newRow("only pairs, narrow") << clef.repeated(7) << 10;
    QTest::newRow("only pairs, a third") << camera.repeated(9) << 33;
    QTest::newRow("mixed") << QStringLiteral("Gate ") + camera + QStringLiteral(" 2 ") + ideograph + clef + QStringLiteral("x") << 20;
    // The leading single unit puts the pairs at odd offsets, so a first piece of even length would
    // end in the middle of one.
    QTest::newRow("pairs after one unit") << QStringLiteral("a") + ideograph.repeated(5) << 25;
}

void tst_autoCutLabel::cutKeepsCharactersWhole()
{
    QFETCH(QString, text);
    QFETCH(int, percent);
    autoCutLabel label;
    label.setFont(testFont());
    const int textWidth = QFontMetrics(label.font()).horizontalAdvance(text);
    label.resize(qMax(1, textWidth * percent / 100), 20);
    label.setElidedText(text);
    label.setAutoCutText();
    const QStringList lines = label.QLabel::text().split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 1);
    QCOMPARE(lines.join(QString()), text);
    for (const QString& line : lines) {
        // Has to come first, as front() and back() need a non-empty string.
        QVERIFY(!line.isEmpty());
        QVERIFY2(!line.front().isLowSurrogate() && !line.back().isHighSurrogate(), qPrintable(line));
    }
}

// With no cut done yet the height is the plain font height, without the 4 pixels added per line
// after a cut.
void tst_autoCutLabel::heightBeforeFirstCut()
{
    autoCutLabel label;
    QCOMPARE(label.textNeedHeight(), label.fontMetrics().height());
}

BRENNIX_TEST_MAIN_QAPP(tst_autoCutLabel)
#include "tst_autocutlabel.moc"
