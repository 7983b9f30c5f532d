// ZyComboBox: each change signal carries the value before the change, also
// when a change of index changes the text too.
#include "support/BrennixTest.h"

#include "widgets/ZyComboBox.h"

#include <QLineEdit>
#include <QSignalSpy>

class tst_ZyComboBox : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the steps and the expected arguments, old then new, of the last signal of
    // each kind. An empty index list means that no index signal may come at all.
    void previousValues_data();
    void previousValues();
};

void tst_ZyComboBox::previousValues_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QVariantList>("index");
    QTest::addColumn<QStringList>("text");
    QTest::newRow("select another") << false << "select 2" << QVariantList{0, 2} << QStringList{"Main", "Third"};
    // The old index must be 1 and not the initial 0, so the remembered value has to move on with
    // each change.
    QTest::newRow("select twice") << false << "select 1 select 2" << QVariantList{1, 2} << QStringList{"Sub", "Third"};
    QTest::newRow("clear") << false << "clear" << QVariantList{0, -1} << QStringList{"Main", ""};
    QTest::newRow("edit the text") << true << "type X" << QVariantList{} << QStringList{"Main", "MainX"};
    // Typing leaves the index at 0 but makes the text "MainX". The next selection must report that
    // typed text as the old one, not the item's "Main".
    QTest::newRow("select after editing") << true << "type X select 1" << QVariantList{0, 1} << QStringList{"MainX", "Sub"};
}

void tst_ZyComboBox::previousValues()
{
    QFETCH(bool, editable);
    QFETCH(QString, step);
    QFETCH(QVariantList, index);
    QFETCH(QStringList, text);
    ZyComboBox box;
    box.setEditable(editable);
    box.addItems({QStringLiteral("Main"), QStringLiteral("Sub"), QStringLiteral("Third")});
    QCOMPARE(box.currentIndex(), 0);
    // The spies start after addItems(), which selects index 0 in an empty box and would otherwise
    // be recorded too.
    QSignalSpy indexSpy(&box, &ZyComboBox::currentIndexChangedIncludeOldIndex);
    QSignalSpy textSpy(&box, &ZyComboBox::currentTextChangedIncludeOldString);
    // Steps: "select <index>", "type <text>", "clear".
    const QStringList words = step.split(QLatin1Char(' '));
    // Steps with an argument take the next word through ++i. "type" needs an editable box, since
    // lineEdit() is null otherwise.
    for (int i = 0; i < words.size(); ++i) {
        if (words.at(i) == QLatin1String("select"))
            box.setCurrentIndex(words.at(++i).toInt());
        else if (words.at(i) == QLatin1String("type"))
            QTest::keyClicks(box.lineEdit(), words.at(++i));
        else if (words.at(i) == QLatin1String("clear"))
            box.clear();
    }
    if (index.isEmpty()) {
        QCOMPARE(indexSpy.count(), 0);
    } else {
        QVERIFY(indexSpy.count() > 0);
        QCOMPARE(indexSpy.last(), index);
    }
    QVERIFY(textSpy.count() > 0);
    QCOMPARE(textSpy.last().at(0).toString(), text.at(0));
    QCOMPARE(textSpy.last().at(1).toString(), text.at(1));
}

BRENNIX_TEST_MAIN_QAPP(tst_ZyComboBox)
#include "tst_zycombobox.moc"
