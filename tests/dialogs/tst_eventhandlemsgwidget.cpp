// The event-handling note: submit accepts a plain note and only signals in
// confirm mode, and the note's text comes back raw.

#include "support/BrennixTest.h"

#include "dialogs/EventHandleMsgWidget.h"
#include "foundation/widgets/AutoPushButton.h"

#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>

// Two of these tests inspect a note directly; the two submit tests run exec, which blocks until
// the note closes, so they queue their clicks beforehand with a zero-delay timer that fires inside
// that loop. Each test builds its own note, so nothing carries over between them. The boolean
// constructor argument chooses the mode: true for confirm, false for a plain note.
class tst_EventHandleMsgWidget : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void submitInConfirmModeSignalsAndStays();
    void submitOfAPlainNoteAccepts();
    void notesAndClear();
};

void tst_EventHandleMsgWidget::form()
{
    EventHandleMsgWidget note(nullptr, false);
    QCOMPARE(note.size(), QSize(400, 300));
    QVERIFY(note.IsResizable());
    QCOMPARE(note.GetTitle(), QStringLiteral("K5024_Note"));
    auto* submit = note.findChild<AutoPushButton*>(QStringLiteral("m_BtnSubmit"));
    QVERIFY(submit);
    // The caption may sit on the button as text or as its tooltip; either one passes.
    QVERIFY(submit->text() == QStringLiteral("K5026_Submit") || submit->toolTip() == QStringLiteral("K5026_Submit"));
    note.show();
    QVERIFY(QTest::qWaitForWindowExposed(&note));
    QVERIFY(!BrennixTest::grabToPng(&note, QStringLiteral("eventhandlemsgwidget")).isEmpty());
}

void tst_EventHandleMsgWidget::submitInConfirmModeSignalsAndStays()
{
    EventHandleMsgWidget note(nullptr, true);
    QSignalSpy confirmed(&note, &EventHandleMsgWidget::SigEventHandleOnConfirmed);
    QSignalSpy accepted(&note, &DURID::FrameLessDialog::accepted);
    // Starts at neither 0 nor 1, so a value left unassigned can't pass for an exec result.
    int result = -2;
    QTimer::singleShot(0, &note, [&note]() {
        auto* submit = note.findChild<AutoPushButton*>(QStringLiteral("m_BtnSubmit"));
        // Three clicks must give three signals, which holds only if the first click neither closes
        // the note nor disables the button.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(submit, Qt::LeftButton);
        // Still open: the client closes it.
        QTimer::singleShot(0, &note, [&note]() { note.reject(); });
    });
    result = note.exec(DURID::ShowApplicationModal);
    QCOMPARE(confirmed.count(), 3);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(result, 0);
}

void tst_EventHandleMsgWidget::submitOfAPlainNoteAccepts()
{
    EventHandleMsgWidget note(nullptr, false);
    QSignalSpy confirmed(&note, &EventHandleMsgWidget::SigEventHandleOnConfirmed);
    QTimer::singleShot(0, &note, [&note]() {
        QTest::mouseClick(note.findChild<AutoPushButton*>(QStringLiteral("m_BtnSubmit")), Qt::LeftButton);
    });
    QCOMPARE(note.exec(DURID::ShowApplicationModal), 1);
    QCOMPARE(confirmed.count(), 0);
}

void tst_EventHandleMsgWidget::notesAndClear()
{
    EventHandleMsgWidget note(nullptr, false);
    auto* edit = note.findChild<QTextEdit*>(QStringLiteral("m_notes"));
    QVERIFY(edit);
    edit->setPlainText(QStringLiteral("Gate 3 opened\nguard sent"));
    // Between paragraphs GetNotes returns U+2029, QTextDocument's own separator, where toPlainText
    // would give a newline.
    QCOMPARE(note.GetNotes(), QStringLiteral("Gate 3 opened") + QChar(QChar::ParagraphSeparator)
                                  + QStringLiteral("guard sent"));
    note.ClearContent();
    // QString compares null and empty as equal, so either result passes.
    QCOMPARE(note.GetNotes(), QString());
    QVERIFY(edit->document()->isEmpty());
}

BRENNIX_TEST_MAIN(tst_EventHandleMsgWidget)
#include "tst_eventhandlemsgwidget.moc"
