// MyIpAddrEdit and its octet fields: typing with overflow into the next
// field, full stops, ranges, the composed text and its signals.
#include "support/BrennixTest.h"

#include "widgets/MyIpAddrEdit.h"
#include "widgets/MyIpPartLineEdit.h"

#include <QSignalSpy>

namespace {

// Drives a MyIpAddrEdit as a user would and compares the composed text, the focused field and the
// emitted signals. Form shows its editor on construction, because focus needs an active window; a
// test then calls focusField before type, which sends keys to whichever widget holds the focus.
// Fields are numbered from 0 in findChildren order. Tests that need no keyboard use a bare editor
// that is never shown.
struct Form
{
    MyIpAddrEdit edit;

    Form() { edit.show(); }
    QList<MyIpPartLineEdit*> fields() const { return edit.findChildren<MyIpPartLineEdit*>(); }
    bool focusField(int i)
    {
        if (!QTest::qWaitForWindowActive(&edit))
            return false;
        MyIpPartLineEdit* field = fields().at(i);
        field->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([field]() { return field->hasFocus(); });
    }
    void type(const QString& keys)
    {
        for (const QChar c : keys)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    int focusedField() const
    {
        // When the focus lies outside the octet fields the cast gives null and indexOf gives -1,
        // which matches no expected row.
        return fields().indexOf(qobject_cast<MyIpPartLineEdit*>(QApplication::focusWidget()));
    }
};

} // namespace

class tst_MyIpAddrEdit : public QObject
{
    Q_OBJECT
private slots:
    void newEditorShowsZeros();
    void typing_data();
    void typing();
    void partRange_data();
    void partRange();
    void settext_data();
    void settext();
    void emptyFieldKeepsItsPlace();
    void signalsCarryTheWholeText();
    void styleSheetGoesToTheFields();
};

void tst_MyIpAddrEdit::newEditorShowsZeros()
{
    MyIpAddrEdit edit;
    QCOMPARE(edit.text(), QStringLiteral("0.0.0.0"));
    QVERIFY(!edit.isEmptyIPAddr());
    const QList<MyIpPartLineEdit*> fields = edit.findChildren<MyIpPartLineEdit*>();
    QCOMPARE(fields.size(), 4);
    // Index i must be the i-th field from the left, at x = 0, 40, 80 and 120, since other tests
    // address fields by that index.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(fields.at(i)->geometry(), QRect(40 * i, 0, 40, 20));
}

void tst_MyIpAddrEdit::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("focused");
    QTest::newRow("fourth digit goes on") << "1921" << "192.1.0.0" << 1;
    QTest::newRow("dotted address") << "10.0.0.1" << "10.0.0.1" << 3;
    // The ten digits split as 192, 168, 110 and 1: three fill a field and the next one opens the
    // following field.
    QTest::newRow("full address by overflow") << "1921681101" << "192.168.110.1" << 3;
    // Three digits alone do not move the focus, so it is still in field 0 after the clamp.
    QTest::newRow("above 255 clamped") << "300" << "255.0.0.0" << 0;
    // The last full stop has nowhere to go and is dropped, so the 5 joins the 4 to make 45.
    QTest::newRow("dot in the last field stays") << "1.2.3.4.5" << "1.2.3.45" << 3;
    QTest::newRow("overflow stops at the last field") << "1.2.3.2551" << "1.2.3.255" << 3;
}

void tst_MyIpAddrEdit::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, focused);
    Form form;
    QVERIFY(form.focusField(0));
    form.type(keys);
    QCOMPARE(form.edit.text(), text);
    QCOMPARE(form.focusedField(), focused);
}

void tst_MyIpAddrEdit::partRange_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("first part capped") << 1 << "250" << "223.0.0.0";
    // No key reaches part 2; its 1 comes from the range's lower bound, which lifts the initial 0.
    QTest::newRow("other part untouched") << 2 << "250" << "250.1.0.0";
    // Parts count from 1 to 4 here, unlike the field indexes, so 5 and 0 must leave 250 unlimited.
    QTest::newRow("part 5 ignored") << 5 << "250" << "250.0.0.0";
    QTest::newRow("part 0 ignored") << 0 << "250" << "250.0.0.0";
}

void tst_MyIpAddrEdit::partRange()
{
    QFETCH(int, part);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Form form;
    form.edit.setIPPartRange(part, 1, 223);
    QVERIFY(form.focusField(0));
    form.type(keys);
    QCOMPARE(form.edit.text(), text);
}

void tst_MyIpAddrEdit::settext_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("empty");
    QTest::newRow("address") << "192.168.1.10" << "192.168.1.10" << false;
    QTest::newRow("leading zeros") << "010.001.0.1" << "010.001.0.1" << false;
    QTest::newRow("no address") << "camera 4" << "..." << true;
    QTest::newRow("part above 255") << "192.168.1.256" << "..." << true;
    QTest::newRow("three parts") << "192.168.1" << "..." << true;
}

void tst_MyIpAddrEdit::settext()
{
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(bool, empty);
    MyIpAddrEdit edit;
    // Starting from a full address shows that rejected input empties the fields instead of keeping
    // the old parts.
    edit.settext(QStringLiteral("1.2.3.4"));
    edit.settext(input);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.isEmptyIPAddr(), empty);
}

void tst_MyIpAddrEdit::emptyFieldKeepsItsPlace()
{
    MyIpAddrEdit edit;
    edit.settext(QStringLiteral("192.168.7.1"));
    edit.findChildren<MyIpPartLineEdit*>().at(2)->clear();
    QCOMPARE(edit.text(), QStringLiteral("192.168..1"));
    // One blank part is enough for the whole address to count as empty.
    QVERIFY(edit.isEmptyIPAddr());
    edit.clearAllIPLineEdit();
    QCOMPARE(edit.text(), QStringLiteral("..."));
}

void tst_MyIpAddrEdit::signalsCarryTheWholeText()
{
    Form form;
    QSignalSpy changed(&form.edit, &MyIpAddrEdit::textchanged);
    QSignalSpy edited(&form.edit, &MyIpAddrEdit::textedited);
    form.edit.settext(QStringLiteral("10.0.0.1"));
    // The number of emissions is left open; only the last one has to carry the complete address.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("10.0.0.1"));
    QCOMPARE(edited.count(), 0);
    QVERIFY(form.focusField(3));
    // The 9 must replace the 1 already there, not extend it to 19, so focusing the field has to
    // leave its content ready to be overwritten.
    form.type(QStringLiteral("9"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.last().at(0).toString(), QStringLiteral("10.0.0.9"));
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("10.0.0.9"));
}

void tst_MyIpAddrEdit::styleSheetGoesToTheFields()
{
    MyIpAddrEdit edit;
    const QString sheet = QStringLiteral("color: red;");
    edit.setStyleSheet(sheet);
    QVERIFY(edit.QWidget::styleSheet().isEmpty());
    for (MyIpPartLineEdit* field : edit.findChildren<MyIpPartLineEdit*>())
        QCOMPARE(field->styleSheet(), sheet);
}

BRENNIX_TEST_MAIN_QAPP(tst_MyIpAddrEdit)
#include "tst_myipaddredit.moc"
