// LineEditByLimit: ranges and byte limits as a user types, pastes and leaves
// the edit; LineEditIgnoreDrop refuses drops.
#include "support/BrennixTest.h"

#include "widgets/LineEditByLimit.h"
#include "widgets/LineEditIgnoreDrop.h"

#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// An edit beside a second field that takes the focus when the edit is left.
struct Form
{
    // The members are created in this order because both edits take window as their parent, which
    // also deletes them.
    QWidget window;
    LineEditByLimit* edit = new LineEditByLimit(&window);
    QLineEdit* other = new QLineEdit(&window);

    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
    }
    // Keys reach the edit only when its window is active and it has the focus, so tests that type
    // call this first and stop if it returns false.
    bool ready()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        edit->setFocus();
        return QTest::qWaitFor([this]() { return edit->hasFocus(); });
    }
    // Moving the focus away is what ends the editing, and with it come the final clamping and
    // editingFinishedEx.
    void leave()
    {
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
    }
};

// Types text the way a keyboard does, one character (a code point) a key.
void typeText(QWidget* widget, const QString& text)
{
    // toUcs4 joins a surrogate pair into one code point, so a character outside the basic plane
    // arrives as one key event with two UTF-16 units. Going through the string by QChar would send
    // two halves.
    const QVector<uint> codePoints = text.toUcs4();
    for (uint codePoint : codePoints)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&codePoint, 1),
                            Qt::NoModifier);
}

} // namespace

// Range, byte limit and hex filter are switched on by separate calls, and each test sets only the
// one it examines. noRangeNoSignal sets none of them.
class tst_LineEditByLimit : public QObject
{
    Q_OBJECT
private slots:
    void setRangeRewritesText_data();
    void setRangeRewritesText();
    void typingUnderRange_data();
    void typingUnderRange();
    void caretStaysWhereTyped_data();
    void caretStaysWhereTyped();
    void noRangeNoSignal();
    void byteLimit_data();
    void byteLimit();
    void hexDigits();
    void ignoreDropRefusesDrag();
};

void tst_LineEditByLimit::setRangeRewritesText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty shows min") << "" << 10 << 43200 << "10";
    QTest::newRow("inside kept") << "300" << 10 << 43200 << "300";
    QTest::newRow("above clamped") << "99999" << 10 << 43200 << "43200";
    QTest::newRow("below raised") << "3" << 10 << 43200 << "10";
    // Text that is no number becomes the minimum, -5, and not 0, although 0 would lie within the
    // range.
    QTest::newRow("not a number") << "abc" << -5 << 5 << "-5";
    QTest::newRow("negative kept") << "-3" << -5 << 5 << "-3";
}

void tst_LineEditByLimit::setRangeRewritesText()
{
    QFETCH(QString, before);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, after);
    LineEditByLimit edit;
    // The text is set while no range exists yet, so any change to it comes from setRange.
    edit.setText(before);
    edit.setRange(min, max);
    QCOMPARE(edit.text(), after);
}

// keys: typed after selecting all; "\b" is a backspace.
void tst_LineEditByLimit::typingUnderRange_data()
{
    // The two texts differ because the minimum waits until the edit is left: the 2 on the way to
    // 25 is below 10 and must be allowed to stand. A positive maximum is enforced at each key.
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("whileTyping");
    QTest::addColumn<QString>("afterEditing");
    QTest::newRow("above max at once") << 10 << 43200 << "99999" << "43200" << "43200";
    QTest::newRow("below min at the end") << 10 << 43200 << "5" << "5" << "10";
    // An emptied edit shows "0" while typing goes on, and leaving raises it to 10. In the next row
    // the typed digits replace that zero, giving 25 and not 025.
    QTest::newRow("cleared") << 10 << 43200 << "\b" << "0" << "10";
    QTest::newRow("cleared then typed") << 10 << 43200 << "\b25" << "25" << "25";
    QTest::newRow("digits past 64 bits") << 0 << 100 << "123456789012345678901234" << "100" << "100";
    QTest::newRow("negative typed") << -20 << 20 << "-15" << "-15" << "-15";
    // A minus sign alone is no number yet but must stay, or a negative value could never be typed.
    // If nothing follows, leaving sets the minimum.
    QTest::newRow("lone minus") << -20 << 20 << "-" << "-" << "-20";
    QTest::newRow("minus zero goes on") << -20 << 20 << "-07" << "-7" << "-7";
    QTest::newRow("negative below min") << -20 << 20 << "-50" << "-50" << "-20";
    // A negative maximum waits for the end as well. Typing -45 passes through -4, which is above
    // -10; clamping at once would make the value of the next row impossible to type.
    QTest::newRow("negative above max") << -50 << -10 << "-5" << "-5" << "-10";
    QTest::newRow("negative max reached by typing") << -50 << -10 << "-45" << "-45" << "-45";
    // With a minimum of 0 the minus sign itself is refused, so the 7 lands as a positive number.
    QTest::newRow("minus refused without negatives") << 0 << 100 << "-7" << "7" << "7";
}

void tst_LineEditByLimit::typingUnderRange()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, keys);
    QFETCH(QString, whileTyping);
    QFETCH(QString, afterEditing);
    Form form;
    form.edit->setRange(min, max);
    QVERIFY(form.ready());
    QSignalSpy finished(form.edit, &LineEditByLimit::editingFinishedEx);
    // setRange has already put the minimum into the empty edit. Selecting all lets the first key
    // replace it, and lets "\b" clear the whole text.
    form.edit->selectAll();
    QTest::keyClicks(form.edit, keys);
    QCOMPARE(form.edit->text(), whileTyping);
    // editingFinishedEx must not come for single keys, even when a key caused the text to be
    // clamped; leaving the edit then brings exactly one.
    QCOMPARE(finished.count(), 0);
    form.leave();
    QCOMPARE(form.edit->text(), afterEditing);
    QCOMPARE(finished.count(), 1);
}

void tst_LineEditByLimit::caretStaysWhereTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    QTest::newRow("digit in the middle") << "1234" << 2 << "9" << "12934" << 3;
    QTest::newRow("digit at the front") << "1234" << 0 << "5" << "51234" << 1;
    // The zero makes "05", which is rewritten to "5". The caret has to go back to 0 with it, not
    // stay behind the digit that was already there.
    QTest::newRow("leading zero dropped") << "5" << 0 << "0" << "5" << 0;
    QTest::newRow("deleted in the middle") << "1234" << 2 << "\b" << "134" << 1;
}

void tst_LineEditByLimit::caretStaysWhereTyped()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    Form form;
    form.edit->setText(text);
    // The range is set before the caret is placed, since setRange may rewrite the text. Its
    // maximum of 99999 leaves room for the fifth digit, as in 51234.
    form.edit->setRange(0, 99999);
    QVERIFY(form.ready());
    form.edit->setCursorPosition(caret);
    QTest::keyClicks(form.edit, keys);
    QCOMPARE(form.edit->text(), expected);
    QCOMPARE(form.edit->cursorPosition(), expectedCaret);
}

void tst_LineEditByLimit::noRangeNoSignal()
{
    Form form;
    QVERIFY(form.ready());
    QSignalSpy finished(form.edit, &LineEditByLimit::editingFinishedEx);
    // Letters go in unchanged because no range is set, and leaving the edit then brings no
    // editingFinishedEx either.
    QTest::keyClicks(form.edit, QStringLiteral("abc"));
    form.leave();
    QCOMPARE(form.edit->text(), QStringLiteral("abc"));
    QCOMPARE(finished.count(), 0);
}

// how: "type" sends one key per code point, "paste" pastes it all at once.
void tst_LineEditByLimit::byteLimit_data()
{
    const QString euro(QChar(0x20AC));                     // 3 bytes
    const QString eAcute(QChar(0x00E9));                   // 2 bytes
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes, a surrogate pair
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << 4 << "paste" << "abcd" << "abcd";
    // "ab" takes 2 bytes and the euro sign would make 5, above the limit of 4. A paste is cut at
    // the first character that does not fit, so the c is lost although it alone would fit.
    QTest::newRow("three-byte character does not fit") << 4 << "paste" << "ab" + euro + "c" << "ab";
    // Typed key by key, only the euro sign is refused; the c arrives later as the third byte and
    // is kept.
    QTest::newRow("typed on after the cut") << 4 << "type" << "ab" + euro + "c" << "abc";
    QTest::newRow("two-byte characters") << 3 << "type" << eAcute + eAcute << eAcute;
    QTest::newRow("pair that fits") << 6 << "paste" << "ab" + smile + "c" << "ab" + smile;
    // After "ab" 3 of the 5 bytes are free, but the pair needs 4, so it is dropped whole.
    QTest::newRow("pair never halved") << 5 << "paste" << "ab" + smile << "ab";
    // The input is three UTF-16 units long, and a cut after two would leave half of the pair
    // behind the a. That half has to go as well.
    QTest::newRow("pair halved by the length limit") << 2 << "paste" << "a" + smile << "a";
    QTest::newRow("typed pair that does not fit") << 3 << "type" << "a" + smile << "a";
}

void tst_LineEditByLimit::byteLimit()
{
    QFETCH(int, limit);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    Form form;
    form.edit->setCharLength(limit);
    QVERIFY(form.ready());
    if (how == QLatin1String("paste")) {
        QApplication::clipboard()->setText(input);
        QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeText(form.edit, input);
    }
    QCOMPARE(form.edit->text(), expected);
    QVERIFY(form.edit->text().toUtf8().size() <= limit);
    // Half of a surrogate pair has no UTF-8 form and would come back as a replacement character,
    // so equality after the round trip shows that no pair was split.
    QCOMPARE(QString::fromUtf8(form.edit->text().toUtf8()), form.edit->text());
}

void tst_LineEditByLimit::hexDigits()
{
    Form form;
    form.edit->setOnlyNumChar();
    QVERIFY(form.ready());
    // Z and the minus sign are dropped, while f and A pass with their case kept: the filter takes
    // hexadecimal digits, not only 0 to 9.
    QTest::keyClicks(form.edit, QStringLiteral("0fZ9-A"));
    QCOMPARE(form.edit->text(), QStringLiteral("0f9A"));
}

void tst_LineEditByLimit::ignoreDropRefusesDrag()
{
    LineEditIgnoreDrop edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QMimeData data;
    data.setText(QStringLiteral("camera 4"));
    // The event is built by hand and sent straight to the edit, so no real drag is needed. It
    // carries plain text, which an ordinary line edit accepts, and data must outlive both events.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QVERIFY(!enter.isAccepted());
    // A plain line edit takes the same drag, so the refusal is the class's own.
    QLineEdit plain;
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&plain, &again);
    QVERIFY(again.isAccepted());
}

BRENNIX_TEST_MAIN_QAPP(tst_LineEditByLimit)
#include "tst_lineeditbylimit.moc"
