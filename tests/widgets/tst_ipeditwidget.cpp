// DURID::IPEditWidget: addresses typed, pasted and set from code, their
// 32-bit values, and the focus property style sheets select on.
#include "support/BrennixTest.h"

#include "widgets/IPEditWidget.h"

#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>

using DURID::IPEditWidget;

namespace {

// The second line edit gives the focus somewhere to go outside the address. Both edits are
// children of window and are deleted with it.
struct Form
{
    QWidget window;
    IPEditWidget* ip = new IPEditWidget(&window);
    QLineEdit* other = new QLineEdit(&window);

    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(ip);
        layout->addWidget(other);
        window.resize(240, 80);
        window.show();
    }
    // The tests take index i as part i of the address, so they depend on findChildren returning
    // the fields in that order.
    QList<QLineEdit*> fields() const
    {
        QList<QLineEdit*> all = ip->findChildren<QLineEdit*>();
        return all;
    }
    // A window that is not active cannot give its fields the focus, so activation is awaited
    // first. Returns false on a timeout; i must be 0 to 3, as at() does not accept an index
    // outside the list.
    bool focusField(int i)
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        QLineEdit* field = fields().at(i);
        field->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([field]() { return field->hasFocus(); });
    }
    // Index of the field with the focus, -1 for none.
    int focusedField() const { return fields().indexOf(qobject_cast<QLineEdit*>(QApplication::focusWidget())); }
};

} // namespace

// Conversions and setText are checked on a bare widget or the static functions. Tests with keys,
// clipboard or focus use Form, since they need a shown and active window.
class tst_IPEditWidget : public QObject
{
    Q_OBJECT
private slots:
    void setText_data();
    void setText();
    void stringToInteger_data();
    void stringToInteger();
    void integerToString();
    void valueRoundTrip();
    void typing_data();
    void typing();
    void paste_data();
    void paste();
    void textFromCodeKeepsFocus();
    void focusProperty();
};

void tst_IPEditWidget::setText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("firstField");
    QTest::newRow("address") << "192.168.1.10" << "192.168.1.10" << "192";
    QTest::newRow("leading zeros as written") << "010.1.1.1" << "010.1.1.1" << "010";
    QTest::newRow("part above 255 ignored") << "256.1.1.1" << "1.2.3.4" << "1";
    QTest::newRow("three parts ignored") << "10.1.1" << "1.2.3.4" << "1";
    QTest::newRow("five parts ignored") << "10.1.1.1.1" << "1.2.3.4" << "1";
    QTest::newRow("empty part ignored") << "10..1.1" << "1.2.3.4" << "1";
    QTest::newRow("letters ignored") << "a.b.c.d" << "1.2.3.4" << "1";
    QTest::newRow("trailing space ignored") << "10.1.1.1 " << "1.2.3.4" << "1";
}

void tst_IPEditWidget::setText()
{
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(QString, firstField);
    IPEditWidget ip;
    ip.setText(QStringLiteral("1.2.3.4"));
    ip.setText(input);
    QCOMPARE(ip.text(), text);
    QCOMPARE(ip.findChildren<QLineEdit*>().first()->text(), firstField);
}

void tst_IPEditWidget::stringToInteger_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<uint>("value");
    QTest::newRow("10.0.0.1") << "10.0.0.1" << 0x0A000001u;
    QTest::newRow("192.168.1.10") << "192.168.1.10" << 0xC0A8010Au;
    QTest::newRow("broadcast") << "255.255.255.255" << 0xFFFFFFFFu;
    // More lenient than setText, which ignores an address with an empty part. Here the part counts
    // 0 and the others keep their places: 01 00 02 03.
    QTest::newRow("empty part counts 0") << "1..2.3" << 0x01000203u;
    QTest::newRow("three parts") << "1.2.3" << 0u;
    QTest::newRow("part above 255 refused") << "300.1.1.1" << 0u;
    QTest::newRow("last part above 255 refused") << "1.1.1.256" << 0u;
    QTest::newRow("negative part refused") << "-1.0.0.0" << 0u;
    // The part is larger than 18446744073709551615, the highest unsigned 64-bit number; a failed
    // conversion has to refuse the address, not wrap to some valid part.
    QTest::newRow("part past 64 bits refused") << "99999999999999999999.0.0.1" << 0u;
}

void tst_IPEditWidget::stringToInteger()
{
    QFETCH(QString, input);
    QFETCH(uint, value);
    QCOMPARE(IPEditWidget::IPV4StringToInteger(input), value);
}

// Two of the values have the top bit set. Treated as signed they would be negative, and the first
// part could come out wrong.
void tst_IPEditWidget::integerToString()
{
    QCOMPARE(IPEditWidget::IPV4IntegerToString(0xC0A8010Au), QStringLiteral("192.168.1.10"));
    QCOMPARE(IPEditWidget::IPV4IntegerToString(0u), QStringLiteral("0.0.0.0"));
    QCOMPARE(IPEditWidget::IPV4IntegerToString(0xFFFFFFFFu), QStringLiteral("255.255.255.255"));
}

void tst_IPEditWidget::valueRoundTrip()
{
    IPEditWidget ip;
    QCOMPARE(ip.text(), QStringLiteral("0.0.0.0"));
    ip.setValue(0xAC100A05u);
    QCOMPARE(ip.text(), QStringLiteral("172.16.10.5"));
    QCOMPARE(ip.value(), 0xAC100A05u);
    ip.setText(QStringLiteral("010.1.1.1"));
    // The text keeps its leading zero, but the value reads the part as decimal: 010 is 10 (0A),
    // not octal 8.
    QCOMPARE(ip.value(), 0x0A010101u);
}

void tst_IPEditWidget::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("focused");
    QTest::newRow("dotted address") << "192.168.1.10" << "192.168.1.10" << 3;
    // The third digit moves the focus on without a dot. After 192 and 168 it stands in field 2,
    // where nothing was typed, and empty fields read as 0.
    QTest::newRow("three digits move on") << "192168" << "192.168.0.0" << 2;
    QTest::newRow("short parts and dots") << "10.1.2.3" << "10.1.2.3" << 3;
    QTest::newRow("dots skip empty parts") << "1...2" << "1.0.0.2" << 3;
    // 2 and 5 are taken, 6 would make 256 and is refused, then 1 completes 251. That is the third
    // digit, so the focus moves to field 1.
    QTest::newRow("part above 255 refused") << "2561" << "251.0.0.0" << 1;
    QTest::newRow("300 refused") << "300" << "30.0.0.0" << 0;
    // The last dot has no field to move to and is dropped, so the 5 joins the 4 to make 45.
    QTest::newRow("no field after the last") << "1.2.3.4.5" << "1.2.3.45" << 3;
    QTest::newRow("letters refused") << "1a2" << "12.0.0.0" << 0;
}

void tst_IPEditWidget::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, focused);
    Form form;
    QVERIFY(form.focusField(0));
    // The focus widget is looked up again for each key, because typing moves the focus from field
    // to field. Sending all keys to the first field would bypass that.
    for (const QChar c : keys)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QCOMPARE(form.ip->text(), text);
    QCOMPARE(form.focusedField(), focused);
}

void tst_IPEditWidget::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::newRow("four parts") << "10.20.30.40" << "10.20.30.40";
    QTest::newRow("three parts") << "10.20.30" << "1.2.3.4";
    QTest::newRow("four parts, one too big") << "10.20.30.400" << "1.2.3.4";
}

void tst_IPEditWidget::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    Form form;
    form.ip->setText(QStringLiteral("1.2.3.4"));
    // Pasting starts in the second field on purpose: a complete address must fill all four parts
    // from the first, and one that is refused must not change even this field.
    QVERIFY(form.focusField(1));
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.ip->text(), text);
}

void tst_IPEditWidget::textFromCodeKeepsFocus()
{
    Form form;
    QVERIFY(form.focusField(0));
    // Parts of three digits would move the focus if typed. Set from code they must not, or an
    // update would pull the user out of the field being edited.
    form.ip->setText(QStringLiteral("192.168.100.200"));
    form.ip->setValue(0xC0A86464u);
    QCOMPARE(form.focusedField(), 0);
}

void tst_IPEditWidget::focusProperty()
{
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // Puts the focus outside the address first, so that the property is seen to change from false
    // to true and not merely to be true.
    form.other->setFocus();
    QTRY_VERIFY(form.other->hasFocus());
    QCOMPARE(form.ip->property("vmsfocused").toBool(), false);
    QVERIFY(form.focusField(2));
    QCOMPARE(form.ip->property("vmsfocused").toBool(), true);
    // From field to field the state holds.
    QVERIFY(form.focusField(3));
    QCOMPARE(form.ip->property("vmsfocused").toBool(), true);
    form.other->setFocus();
    QTRY_VERIFY(form.other->hasFocus());
    QCOMPARE(form.ip->property("vmsfocused").toBool(), false);
    // Writing the property cannot claim a focus that no field has.
    form.ip->setProperty("vmsfocused", true);
    // The value read must follow the real focus, which is still in the other edit, and not the
    // true that was just written.
    QCOMPARE(form.ip->property("vmsfocused").toBool(), false);
}

BRENNIX_TEST_MAIN_QAPP(tst_IPEditWidget)
#include "tst_ipeditwidget.moc"
