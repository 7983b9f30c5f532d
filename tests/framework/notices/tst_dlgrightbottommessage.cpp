// The corner pop-up: made on the GUI thread, fed from any thread, placed in
// the available geometry, hidden 3.2 s after the latest message.
#include "foundation/ChildProcessTest.h"
#include "support/BrennixTest.h"
#include "support/XServer.h"

#include "framework/notices/DlgRightBottomMessage.h"
#include "framework/notices/DlgRightBottomWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const char kChildVariable[] = "BRENNIX_POPUP_CHILD";

// The scheduler state of a thread of this process ('R' running, 'S' asleep).
char threadState(long tid)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() ? line.at(close + 2) : '?';
}

// A worker's first call and the GUI thread's first call meet: the worker
// waits for the GUI thread to make the pop-up while the GUI thread asks for it
// too. Prints "same" when both got the one pop-up.
int raceFirstCalls()
{
    std::atomic<long> workerTid{0};
    DlgRightBottomMessage* fromWorker = nullptr;
    QThread* worker = QThread::create([&] {
        workerTid = ::syscall(SYS_gettid);
        fromWorker = DlgRightBottomMessage::GetInstance();
    });
    worker->start();
    // Without turning the event loop: the worker's request stays queued
    // until the GUI thread has asked for the pop-up itself.
    QElapsedTimer patience;
    patience.start();
    while (workerTid == 0 || threadState(workerTid) != 'S') {
        if (patience.elapsed() > 20000) {
            std::printf("the worker never waited\n");
            return 2;
        }
        QThread::yieldCurrentThread();
    }
    DlgRightBottomMessage* fromGui = DlgRightBottomMessage::GetInstance();
    while (!worker->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    delete worker;
    std::printf("%s\n", fromGui && fromGui == fromWorker ? "same" : "different");
    return 0;
}

} // namespace

class tst_DlgRightBottomMessage : public QObject
{
    Q_OBJECT
private slots:
    void firstAskedOffTheGuiThread();
    void firstCallsOfTwoThreadsMeet();
    void placedInsideTheAvailableGeometry();
    void messageFromAnotherThread();
    void latestMessageKeepsItUp();
    void keepsTheFocus();
    void colour_data();
    void colour();
    void grab();

private:
    static QLabel* label();
};

QLabel* tst_DlgRightBottomMessage::label()
{
    auto* window = DlgRightBottomMessage::GetInstance()->findChild<DlgRightBottomWindow*>();
    return window ? window->findChild<QLabel*>() : nullptr;
}

// Runs first: the pop-up does not exist yet.
void tst_DlgRightBottomMessage::firstAskedOffTheGuiThread()
{
    DlgRightBottomMessage* seen = nullptr;
    QThread* thread = QThread::create([&seen] { seen = DlgRightBottomMessage::GetInstance(); });
    thread->start();
    // The GUI thread keeps its loop running while the pop-up is made on it.
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 5000);
    delete thread;
    QVERIFY(seen);
    QCOMPARE(seen, DlgRightBottomMessage::GetInstance());
    QCOMPARE(seen->thread(), qApp->thread());
    QVERIFY(!seen->isVisible());
}

void tst_DlgRightBottomMessage::firstCallsOfTwoThreadsMeet()
{
    // In a process of its own, where the pop-up does not exist yet; a
    // deadlock shows as a child that never ends.
    const ChildProcessTest::Result child =
        ChildProcessTest::run(QCoreApplication::applicationFilePath(), kChildVariable, QStringLiteral("race"));
    QCOMPARE(child.status, QProcess::NormalExit);
    QCOMPARE(child.code, 0);
    QCOMPARE(child.output.trimmed(), QByteArray("same"));
}

void tst_DlgRightBottomMessage::placedInsideTheAvailableGeometry()
{
    DlgRightBottomMessage* popup = DlgRightBottomMessage::GetInstance();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(popup->geometry(), QRect(available.right() - 259, available.bottom() - 154, 260, 155));
    QVERIFY(available.contains(popup->geometry()));
    QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(popup->testAttribute(Qt::WA_TranslucentBackground));
}

void tst_DlgRightBottomMessage::messageFromAnotherThread()
{
    DlgRightBottomMessage* popup = DlgRightBottomMessage::GetInstance();
    QThread* thread = QThread::create([popup] { popup->SendMessage(QStringLiteral("Login succeeded")); });
    thread->start();
    QVERIFY(thread->wait(5000));
    delete thread;
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(label());
    QCOMPARE(label()->text(), QStringLiteral("Login succeeded"));
    auto* window = popup->findChild<DlgRightBottomWindow*>();
    QCOMPARE(window->thread(), qApp->thread());
    // The panel slides up from below the visible area.
    QVERIFY(window->y() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), QRect(0, 0, 260, 155), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 30000);
}

void tst_DlgRightBottomMessage::latestMessageKeepsItUp()
{
    DlgRightBottomMessage* popup = DlgRightBottomMessage::GetInstance();
    popup->SendMessage(QStringLiteral("first"));
    QTRY_VERIFY(popup->isVisible());
    auto* window = popup->findChild<DlgRightBottomWindow*>();
    // The second message comes once the first has slid in (1 s).
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), QRect(0, 0, 260, 155), 30000);
    popup->SendMessage(QStringLiteral("second"));
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    // A timer due after the first message's 3.2 s (at most 2.4 s from now)
    // and before the second's still finds the pop-up up with the second text.
    bool upWithSecond = false;
    QTimer probe;
    probe.setSingleShot(true);
    probe.setTimerType(Qt::PreciseTimer);
    connect(&probe, &QTimer::timeout, popup, [&]() {
        upWithSecond = popup->isVisible() && label()->text() == QLatin1String("second");
    });
    probe.start(2600);
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 30000);
    QVERIFY(upWithSecond);
    QVERIFY2(sinceSecond.elapsed() >= 3000, qPrintable(QString::number(sinceSecond.elapsed())));
    QVERIFY(!window->isVisible());
}

void tst_DlgRightBottomMessage::keepsTheFocus()
{
    QWidget form;
    auto* edit = new QLineEdit(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    DlgRightBottomMessage::GetInstance()->SendMessage(QStringLiteral("Recording started"));
    DlgRightBottomMessage* popup = DlgRightBottomMessage::GetInstance();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(popup->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("the offscreen platform activates every window it shows");
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    BrennixTest::settleWindowSystem();
    QCOMPARE(QApplication::activeWindow(), &form);
    QCOMPARE(QApplication::focusWidget(), edit);
}

void tst_DlgRightBottomMessage::colour_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("colour");
    QTest::newRow("no file") << QByteArray() << QStringLiteral("#EDEDED");
    QTest::newRow("no key") << QByteArray("[Color]\nOther=#123456\n") << QStringLiteral("#EDEDED");
    QTest::newRow("hex") << QByteArray("[Color]\nColorLoginResult=#336699\n") << QStringLiteral("#336699");
    QTest::newRow("name") << QByteArray("[color]\ncolorloginresult=darkgreen\n") << QStringLiteral("darkgreen");
    QTest::newRow("empty") << QByteArray("[Color]\nColorLoginResult=\n") << QStringLiteral("#EDEDED");
    QTest::newRow("extra rules") << QByteArray("[Color]\nColorLoginResult=\"red; background-image: url(/etc/passwd)\"\n")
                                 << QStringLiteral("#EDEDED");
}

void tst_DlgRightBottomMessage::colour()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, colour);
    const QString path = BrennixTest::workingFolder() + QStringLiteral("/custom.ini");
    QFile::remove(path);
    if (!ini.isNull())
        QVERIFY(BrennixTest::writeFile(path, ini));
    DlgRightBottomWindow window;
    QCOMPARE(window.findChild<QLabel*>()->styleSheet(),
             QStringLiteral("background:%1; padding: 0 32 0 32;").arg(colour));
    QVERIFY(!window.isVisible());
    QFile::remove(path);
}

void tst_DlgRightBottomMessage::grab()
{
    DlgRightBottomMessage* popup = DlgRightBottomMessage::GetInstance();
    popup->SendMessage(QStringLiteral("Channel 4 of NVR-01 went offline"));
    auto* window = popup->findChild<DlgRightBottomWindow*>();
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry(), QRect(0, 0, 260, 155), 30000);
    BrennixTest::grabToPng(window, QStringLiteral("corner-popup"));
    // The installation's colour (the default here) behind the text.
    const QImage picture = window->grab().toImage();
    QCOMPARE(BrennixTest::groundColour(picture, picture.rect()), QColor(QStringLiteral("#EDEDED")));
    QVERIFY(BrennixTest::drawsIn(picture, BrennixTest::areaOf(window, label())));
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(kChildVariable)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return raceFirstCalls();
    }
    int exitCode = 0;
    if (BrennixTest::stage(argc, argv, &exitCode))
        return exitCode;
    // Focus is a matter of the window system: a real one of its own.
    BrennixTest::XServer server;
    if (!BrennixTest::useOwnXServer(server))
        return 1;
    DURID::Applicatioin app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_DlgRightBottomMessage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dlgrightbottommessage.moc"
