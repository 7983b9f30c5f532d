// autoCutLabel: eliding without tip, and breaking into pieces of equal length
// with the height they need.
#include "support/BrennixTest.h"

#include "foundation/widgets/autoCutLabel.h"

class tst_autoCutLabel : public QObject
{
    Q_OBJECT
private slots:
    void elidedTextLeavesTip_data();
    void elidedTextLeavesTip();
    void cut_data();
    void cut();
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
    label.resize(percent == 0 ? 0 : qMax(1, textWidth * percent / 100), 20);
    label.setElidedText(text);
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
    const int chunk = text.size() / pieces;
    for (int i = 0; i < pieces - 1; ++i)
        QCOMPARE(lines.at(i).size(), chunk);
    QVERIFY(!lines.last().isEmpty());
    QCOMPARE(label.text(), text);
}

void tst_autoCutLabel::heightBeforeFirstCut()
{
    autoCutLabel label;
    QCOMPARE(label.textNeedHeight(), label.fontMetrics().height());
}

BRENNIX_TEST_MAIN_QAPP(tst_autoCutLabel)
#include "tst_autocutlabel.moc"
