// One corner notice: its window, fading, wrapping and cutting of its text.
#include "support/BrennixTest.h"

#include "framework/notices/Notifier.h"

#include <QLabel>
#include <QSignalSpy>

// Checks a single notice on its own, without the queue: each case builds a notice, sets it up
// through its public calls and reads back its window state or the label that body() hands out. Qt
// Test runs the private slots in the order they are declared, and no notice is shared between
// them. The cases that keep their notice on the stack clear WA_DeleteOnClose, since a close would
// otherwise make Qt delete an object that did not come from new.
class tst_Notifier : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void lifeOfANotice();
    void longMessageIsWrapped();
    void overlongMessageIsCut();
    void grab();

private:
    // The cases dereference the result directly, so the message canvas has to stay a QLabel; for
    // another widget class the cast gives null.
    static QLabel* body(DURID::Notifier& notice)
    {
        return qobject_cast<QLabel*>(notice.GetMessageCanvas());
    }
};

// The compiler joins the pieces without a line break, so each '\n' found in the label comes from
// the notice's own wrapping.
static const QString kLong = QStringLiteral(
    "The recording schedule of channel 4 on the network video recorder in the north warehouse could not be "
    "saved because the recorder refused the request; check the recorder's disk, its user rights and its "
    "network connection, then try again, or ask the administrator of the installation to look at it.");

void tst_Notifier::construction()
{
    DURID::Notifier notice(1500);
    QVERIFY(notice.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(notice.testAttribute(Qt::WA_QuitOnClose));
    // Qt::Tool is 0xB, as it contains the Qt::Window bit; with 0x400, 0x800 and 0x40000 for the
    // three hints the sum is 0x40C0B, so a single missing flag fails the check.
    QCOMPARE(int(notice.windowFlags() & (Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint
                                          | Qt::WindowStaysOnTopHint)),
             0x40C0B);
    QCOMPARE(notice.GetFont().pixelSize(), 12);
    QCOMPARE(body(notice)->width(), 280);
    notice.SetLinkUrl(QStringLiteral("#"));
    QCOMPARE(notice.GetLinkUrl(), QStringLiteral("#"));
    notice.setAttribute(Qt::WA_DeleteOnClose, false);
}

void tst_Notifier::lifeOfANotice()
{
    auto* notice = new DURID::Notifier(300);
    // Turns null when the notice is deleted after its close, which the raw pointer cannot tell.
    QPointer<DURID::Notifier> guard(notice);
    notice->setFixedSize(300, 110);
    notice->SetMessage(QStringLiteral("Operation succeeded"));
    QSignalSpy gone(notice, &DURID::Notifier::disappeared);
    QElapsedTimer clock;
    clock.start();
    notice->ShowGriant();
    QVERIFY(notice->isVisible());
    // In over 200 ms, fully there for its 300 ms, out over 200 ms: each step
    // no earlier than its time.
    QVERIFY(QTest::qWaitFor([&]() { return notice->windowOpacity() == 1.0; }, 30000));
    // Each lower bound is 50 ms under the nominal time: 200 gives 150, 200 + 300 gives 450, and
    // 200 + 300 + 200 gives 650.
    QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));
    // The guard is asked first, so the opacity is not read from a deleted notice.
    QVERIFY(QTest::qWaitFor([&]() { return !guard || notice->windowOpacity() < 1.0 || gone.count() > 0; }, 30000));
    QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 30000);
    QVERIFY2(clock.elapsed() >= 650, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!notice->isVisible());
    // Null if the notice has already been deleted, and deleting null does nothing.
    delete guard.data();
}

void tst_Notifier::longMessageIsWrapped()
{
    DURID::Notifier notice(300);
    notice.setFixedSize(300, 110);
    const QString message = QStringLiteral("Channel 12 of the recorder in the car park is offline since 10:42");
    notice.SetMessage(message);
    QCOMPARE(notice.GetMessage(), message);
    QCOMPARE(body(notice)->text(), notice.GetWrapText(message));
    QVERIFY(body(notice)->text().contains(QLatin1Char('\n')));
    // Holds only if wrapping inserts line breaks and drops nothing, not even the space at a break.
    QCOMPARE(body(notice)->text().remove(QLatin1Char('\n')), message);
    notice.setAttribute(Qt::WA_DeleteOnClose, false);
}

void tst_Notifier::overlongMessageIsCut()
{
    DURID::Notifier notice(5000);
    notice.setAttribute(Qt::WA_DeleteOnClose, false);
    notice.setFixedSize(300, 110);
    notice.SetMessage(kLong);
    notice.ShowGriant();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    QLabel* label = body(notice);
    const QFontMetrics metrics(label->font());
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    // Every shown line fits the body's height and width; the last one ends cut.
    QVERIFY(lines.size() * metrics.lineSpacing() <= label->contentsRect().height());
    // The ellipsis is part of the last line, so the width check below measures it too.
    QVERIFY(lines.last().endsWith(QChar(0x2026)));
    for (const QString& line : lines)
        QVERIFY(metrics.horizontalAdvance(line) <= label->width());
    QCOMPARE(label->toolTip(), kLong);
    QCOMPARE(notice.GetMessage(), kLong);
    BrennixTest::grabToPng(&notice, QStringLiteral("notice-cut"));
    notice.hide();
}

void tst_Notifier::grab()
{
    QFile sheet(BrennixTest::workingFolder() + QStringLiteral("/res/default/qss/default.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // Holds for the whole application, so it is set before the notice is built and emptied at the
    // end of the case.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    DURID::Notifier notice(5000);
    notice.setAttribute(Qt::WA_DeleteOnClose, false);
    notice.SetIcon(QMessageBox::Warning);
    notice.SetTitle(QStringLiteral("Permission"));
    notice.setFixedSize(300, 110);
    notice.SetMessage(QStringLiteral("You have no permission to open the playback page."));
    notice.ShowGriant();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    QTRY_COMPARE(notice.windowOpacity(), 1.0);
    BrennixTest::grabToPng(&notice, QStringLiteral("notice"));
    // Dark, with its warning icon and its message drawn.
    const QImage picture = notice.grab().toImage();
    QVERIFY(BrennixTest::isDark(BrennixTest::groundColour(picture, picture.rect())));
    QVERIFY(BrennixTest::drawsIn(picture, BrennixTest::areaOf(&notice, notice.findChild<QLabel*>(QStringLiteral("lblicon")))));
    QVERIFY(BrennixTest::drawsIn(picture, BrennixTest::areaOf(&notice, body(notice))));
    notice.hide();
    qApp->setStyleSheet(QString());
}

BRENNIX_TEST_MAIN(tst_Notifier)
#include "tst_notifier.moc"
