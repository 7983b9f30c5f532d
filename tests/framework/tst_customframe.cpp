// CustomFrame: what its close button and Escape do to a running exec() for
// each close type, and moving it by its title bar.
#include "support/BrennixTest.h"

#include "framework/CustomFrame.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The search goes by object name through the whole tree below the frame and gives null if no
// button has that name, so renaming the button in the frame means changing the name here too.
QPushButton* closeButton(CustomFrame& frame)
{
    return frame.findChild<QPushButton*>(QStringLiteral("btnClose"));
}

void sendMove(QWidget* target, const QPoint& global)
{
    // A move reports NoButton as its cause and LeftButton as held, which is how a drag looks to a
    // widget. sendEvent delivers it before returning, and the real cursor stays where it is.
    QMouseEvent move(QEvent::MouseMove, target->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

} // namespace

class tst_CustomFrame : public QObject
{
    Q_OBJECT
private slots:
    void closeType_data();
    void closeType();
    void titleBar();
    void dragByTitle();
    void pressOnCloseButtonDoesNotDrag();
};

void tst_CustomFrame::closeType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("visibleAfter");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("rejected");
    QTest::addColumn<int>("finished");
    // The last two columns count the rejected and finished signals. QDialog emits rejected for the
    // result 0 but just finished for a code such as 42, hence 0 and 1 in the rows for type 5.
    for (bool escape : {false, true}) {
        const char* how = escape ? "Escape" : "button";
        QTest::addRow("%s, 0 rejects", how) << 0 << escape << false << 0 << 1 << 1;
        // Hidden, not closed: exec() ends (Qt ends it on any hide), but the
        // dialog reports neither a rejection nor an end.
        QTest::addRow("%s, 1 hides", how) << 1 << escape << false << 0 << 0 << 0;
        QTest::addRow("%s, 2 closes", how) << 2 << escape << false << 0 << 1 << 1;
        // Nothing happens; the test ends the loop with done(42) afterwards.
        QTest::addRow("%s, 5 does nothing", how) << 5 << escape << true << 42 << 0 << 1;
    }
}

void tst_CustomFrame::closeType()
{
    QFETCH(int, type);
    QFETCH(bool, escape);
    QFETCH(bool, visibleAfter);
    QFETCH(int, result);
    QFETCH(int, rejected);
    QFETCH(int, finished);
    CustomFrame frame;
    frame.resize(300, 200);
    frame.setCloseType(type);
    QSignalSpy rejectedSpy(&frame, &QDialog::rejected);
    QSignalSpy finishedSpy(&frame, &QDialog::finished);
    bool visible = false;
    // exec() blocks, so the input is queued first and arrives once its loop runs. The inner timer
    // gives the close a turn of the loop before looking. If the loop ends sooner, visible keeps
    // its false, which is what the hiding rows expect.
    QTimer::singleShot(0, &frame, [&]() {
        if (escape)
            QTest::keyClick(&frame, Qt::Key_Escape);
        else
            QTest::mouseClick(closeButton(frame), Qt::LeftButton);
        QTimer::singleShot(0, &frame, [&]() {
            visible = frame.isVisible();
            if (visible)
                frame.done(42);
        });
    });
    // Never hang the run: a loop still going after a while is rejected.
    QTimer::singleShot(10000, &frame, [&frame]() { frame.done(-1); });
    // The time limit ends the loop with -1, which no row expects, so a stuck loop fails here.
    QCOMPARE(frame.exec(), result);
    QCOMPARE(visible, visibleAfter);
    QVERIFY(!frame.isVisible());
    QCOMPARE(rejectedSpy.count(), rejected);
    QCOMPARE(finishedSpy.count(), finished);
}

void tst_CustomFrame::titleBar()
{
    CustomFrame frame;
    frame.setWindowTitle(QStringLiteral("Export"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Export"));
    QCOMPARE(frame.findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Export"));
    QVERIFY(frame.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(frame.windowType(), Qt::Dialog);
    frame.resize(320, 200);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto* bar = frame.findChild<QWidget*>(QStringLiteral("titlebar"));
    QCOMPARE(bar->geometry(), QRect(0, 0, 320, 45));
    // The set width replaces the full 320 of the frame, while the height stays 45.
    frame.setTitleWidth(200);
    QCOMPARE(bar->size(), QSize(200, 45));
    frame.setCloseBtnVisible(false);
    QVERIFY(closeButton(frame)->isHidden());

    // A frame with a parent is still a window of its own.
    QWidget owner;
    // Declared after owner and so destroyed before it. The other way round, owner would delete a
    // child that lives on the stack.
    CustomFrame child(&owner);
    QVERIFY(child.isWindow());
}

void tst_CustomFrame::dragByTitle()
{
    CustomFrame frame;
    frame.setWindowTitle(QStringLiteral("Export"));
    frame.setGeometry(100, 100, 300, 200);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Read back instead of assuming (100, 100), because the window system may place the window
    // elsewhere.
    const QPoint start = frame.pos();
    auto* title = frame.findChild<QLabel*>(QStringLiteral("title"));
    const QPoint grab = title->rect().center();
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, grab);
    sendMove(title, title->mapToGlobal(grab) + QPoint(30, 20));
    // The point is local to the label, which has moved along with the frame by now. The release
    // must not add a second shift to the (30, 20) of the move.
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, grab + QPoint(30, 20));
    QCOMPARE(frame.pos(), start + QPoint(30, 20));
}

void tst_CustomFrame::pressOnCloseButtonDoesNotDrag()
{
    CustomFrame frame;
    frame.setCloseType(5);
    frame.setGeometry(100, 100, 300, 200);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QPoint start = frame.pos();
    QPushButton* button = closeButton(frame);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    // The pointer slides off the button over the title bar.
    auto* bar = frame.findChild<QWidget*>(QStringLiteral("titlebar"));
    // Two moves to different points are needed: a bar that took the first one as its grab point
    // would shift the frame by (-40, 10) on the second.
    sendMove(bar, bar->mapToGlobal(QPoint(60, 20)));
    sendMove(bar, bar->mapToGlobal(QPoint(20, 30)));
    QCOMPARE(frame.pos(), start);
    QVERIFY(frame.isVisible());
}

BRENNIX_TEST_MAIN_QAPP(tst_CustomFrame)
#include "tst_customframe.moc"
