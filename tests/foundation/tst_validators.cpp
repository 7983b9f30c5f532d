// The octet and port validators of the address and port fields.
#include "support/BrennixTest.h"

#include "foundation/IPAddressValidator.h"
#include "foundation/PortValidator.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

// Feeds typed text to the two validators and compares the state they answer with. The tables cover
// the three QValidator states, which decide what a line edit does: Invalid text is refused at the
// key press, Intermediate text may stand while typing, and Acceptable text is finished. The last
// slot goes through a real QLineEdit and also checks what fixup() leaves behind. The port slots
// change the application's default locale for a moment and must put it back, since it is shared by
// all that runs after them.
class tst_Validators : public QObject
{
    Q_OBJECT
private slots:
    void octet_data();
    void octet();
    void port_data();
    void port();
    void portFixupWritesNoSeparator();
};

// An octet is 0 to 255 in plain digits. Out-of-range text is Invalid and not Intermediate, so
// after "25" a "6" is refused while a "5" is taken. A leading zero passes in two digits ("05") but
// not in three ("005").
void tst_Validators::octet_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    const int ok = QValidator::Acceptable, partial = QValidator::Intermediate, bad = QValidator::Invalid;
    QTest::newRow("255") << "255" << ok;
    QTest::newRow("250") << "250" << ok;
    QTest::newRow("249") << "249" << ok;
    QTest::newRow("199") << "199" << ok;
    QTest::newRow("7") << "7" << ok;
    QTest::newRow("0") << "0" << ok;
    QTest::newRow("05") << "05" << ok;
    QTest::newRow("25") << "25" << ok;
    // Empty text must not be Invalid, or the field could not be cleared before typing a new
    // number.
    QTest::newRow("empty") << "" << partial;
    QTest::newRow("256") << "256" << bad;
    QTest::newRow("300") << "300" << bad;
    QTest::newRow("1000") << "1000" << bad;
    QTest::newRow("005") << "005" << bad;
    QTest::newRow("Persian digits") << QStringLiteral("۱۲") << bad;
    QTest::newRow("letters") << "ab" << bad;
    QTest::newRow("negative") << "-1" << bad;
}

void tst_Validators::octet()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    IPAddressValidator validator;
    // validate() takes the cursor position by reference, so it needs a variable; the end of the
    // text is where the cursor stands after typing.
    int pos = input.size();
    QCOMPARE(int(validator.validate(input, pos)), state);
}

// The two flags encode three states: a row with both false expects Intermediate. That holds for
// "", "0" and "65536", which are no ports yet but can be edited into one. An empty locale column
// means the default locale is left as it is.
void tst_Validators::port_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("locale");
    QTest::newRow("1") << "1" << true << false << QString();
    QTest::newRow("554") << "554" << true << false << QString();
    QTest::newRow("65535") << "65535" << true << false << QString();
    QTest::newRow("0") << "0" << false << false << QString();
    QTest::newRow("65536") << "65536" << false << false << QString();
    QTest::newRow("empty") << "" << false << false << QString();
    // With grouping this would read as 6553, a valid port, so the separator has to be refused as a
    // character and not by value.
    QTest::newRow("group separator") << "6,553" << false << true << QString();
    QTest::newRow("grouped maximum") << "65,535" << false << true << QString();
    QTest::newRow("space") << "80 80" << false << true << QString();
    QTest::newRow("sign") << "+80" << false << true << QString();
    QTest::newRow("negative") << "-80" << false << true << QString();
    QTest::newRow("letters") << "http" << false << true << QString();
    // The client's locale may have digits of its own; the port is read as
    // plain digits, where "۸۰" would be 0.
    QTest::newRow("Persian digits, Persian locale") << QStringLiteral("۸۰") << false << true << "fa_IR";
    QTest::newRow("Arabic-Indic digits, Arabic locale") << QStringLiteral("٨٠") << false << true << "ar_EG";
    QTest::newRow("Persian digits") << QStringLiteral("۸۰") << false << true << QString();
    QTest::newRow("plain digits, Persian locale") << "554" << true << false << "fa_IR";
}

void tst_Validators::port()
{
    QFETCH(QString, input);
    QFETCH(bool, acceptable);
    QFETCH(bool, invalid);
    QFETCH(QString, locale);
    // A default-constructed QLocale is a copy of the current default, kept here to be restored.
    const QLocale before;
    if (!locale.isEmpty())
        QLocale::setDefault(QLocale(locale));
    // A QValidator takes the default locale at construction, so the foreign default is needed only
    // around this line. It is restored before the comparisons, because a failed QCOMPARE returns
    // at once and would leave it in place for later tests.
    PortValidator validator;
    QLocale::setDefault(before);
    int pos = input.size();
    const QValidator::State state = validator.validate(input, pos);
    QCOMPARE(state == QValidator::Acceptable, acceptable);
    QCOMPARE(state == QValidator::Invalid, invalid);
}

void tst_Validators::portFixupWritesNoSeparator()
{
    // A line edit with a port validator never ends up holding "6,553".
    QLineEdit edit;
    // setValidator() takes no ownership; the edit as parent deletes the validator.
    edit.setValidator(new PortValidator(&edit));
    // Each key goes through validate(). The comma would give "6," and is refused, so the digits
    // after it join up to "6553".
    QTest::keyClicks(&edit, QStringLiteral("6,553"));
    QCOMPARE(edit.text(), QStringLiteral("6553"));
    QVERIFY(edit.hasAcceptableInput());
    // Read as a number and written back with grouping, this would become "8,080".
    QString text = QStringLiteral("08080");
    edit.validator()->fixup(text);
    QVERIFY(!text.contains(QLatin1Char(',')));

    // Under a locale of other digits it writes plain digits too.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("fa_IR")));
    PortValidator persian;
    QLocale::setDefault(before);
    QString big = QStringLiteral("99999");
    persian.fixup(big);
    // The pattern excludes separators as well as digits of other scripts. It does not fix the
    // value and also accepts an emptied text, as 99999 is no port.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]*$")).match(big).hasMatch(), qPrintable(big));
}

// The fixup test creates a QLineEdit, and a widget needs a QApplication.
BRENNIX_TEST_MAIN_QAPP(tst_Validators)
#include "tst_validators.moc"
