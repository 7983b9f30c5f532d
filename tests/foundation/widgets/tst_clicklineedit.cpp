// ClickLineEdit: a left double click is reported once and acts like a press.
#include "support/BrennixTest.h"

#include "foundation/widgets/ClickLineEdit.h"

#include <QSignalSpy>

// Sends a double click of one mouse button per data row to a shown line edit, then counts the
// SignalClicked emissions and checks the selection. Only the left button's row expects an
// emission.
class tst_ClickLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void doubleClick_data();
    void doubleClick();
};

void tst_ClickLineEdit::doubleClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("emitted");
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("right") << int(Qt::RightButton) << 0;
    QTest::newRow("middle") << int(Qt::MiddleButton) << 0;
}

void tst_ClickLineEdit::doubleClick()
{
    QFETCH(int, button);
    QFETCH(int, emitted);
    ClickLineEdit edit;
    edit.setText(QStringLiteral("192.168.1.20 recorder"));
    edit.resize(300, 24);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy spy(&edit, &ClickLineEdit::SignalClicked);
    // The point lies over the text, where a plain QLineEdit would select the word under a left
    // double click, so the selection check below has something to catch.
    QTest::mouseDClick(&edit, Qt::MouseButton(button), Qt::NoModifier, QPoint(20, 12));
    QCOMPARE(spy.count(), emitted);
    // A double click selects no word.
    QVERIFY(!edit.hasSelectedText());
}

BRENNIX_TEST_MAIN_QAPP(tst_ClickLineEdit)
#include "tst_clicklineedit.moc"
