// The loading window: hidden until asked, sized by its first showGif, playing
// the skin's animation, and made anew after a tear-down.
#include "support/BrennixTest.h"

#include "LastWindowCheck.h"
#include "framework/notices/Loadgif.h"

#include <QLabel>
#include <QMovie>
#include <QPointer>

using DURID::Loadgif;

// The window is a single shared instance that keeps the size of its first showGif(), so each test
// has to start with a new one; cleanup() sees to that.
class tst_Loadgif : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void hiddenUntilShown();
    void firstShowSizesTheWindow_data();
    void firstShowSizesTheWindow();
    void tearDownGivesANewWindow();
    void closingNeverQuits();
};

void tst_Loadgif::cleanup()
{
    // The deletion may be left to the event loop, so it is awaited here; the next test must not
    // meet the old window.
    QPointer<Loadgif> old = Loadgif::instance();
    Loadgif::tearDown();
    QTRY_VERIFY(old.isNull());
}

void tst_Loadgif::hiddenUntilShown()
{
    Loadgif* window = Loadgif::instance();
    QCOMPARE(Loadgif::instance(), window);
    // An empty always-on-top window would take the clicks over its part of the screen.
    QVERIFY(!window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);

    // Mode 1 ignores the width and height, so the zeros do not matter.
    window->showGif(1, 0, 0);
    QVERIFY(window->isVisible());
    QMovie* movie = window->findChild<QLabel*>()->movie();
    QVERIFY(movie);
    QCOMPARE(movie->fileName(), QStringLiteral(":res/default/image/loading.gif"));
    QVERIFY(movie->isValid());
    QVERIFY(movie->frameCount() > 1);
    QCOMPARE(movie->state(), QMovie::Running);
    window->hideGif();
    QVERIFY(!window->isVisible());
}

void tst_Loadgif::firstShowSizesTheWindow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("size");
    QTest::newRow("mode 0 takes the size") << 0 << 64 << 64 << QSize(64, 64);
    QTest::newRow("mode 1 is the default") << 1 << 200 << 200 << QSize(31, 31);
    // One negative side discards both: -1 by 50 gives the default 31 by 31, not 31 by 50.
    QTest::newRow("negative width") << 0 << -1 << 50 << QSize(31, 31);
    QTest::newRow("negative height") << 0 << 50 << -1 << QSize(31, 31);
    QTest::newRow("other modes show nothing") << 2 << 10 << 10 << QSize(0, 0);
}

void tst_Loadgif::firstShowSizesTheWindow()
{
    QFETCH(int, mode);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, size);
    Loadgif* window = Loadgif::instance();
    window->showGif(mode, width, height);
    QCOMPARE(window->size(), size);
    QLabel* label = window->findChild<QLabel*>();
    QCOMPARE(label->geometry(), QRect(QPoint(0, 0), size));
    // With mode 2 the size is empty and the label may have no movie to ask.
    if (!size.isEmpty())
        QCOMPARE(label->movie()->scaledSize(), size);
    // Later calls keep the first size.
    window->hideGif();
    // On a new window this call would give 100 by 100, as tearDownGivesANewWindow() shows; here
    // the first size has to win, even the empty one of mode 2.
    window->showGif(0, 100, 100);
    QCOMPARE(window->size(), size);
}

void tst_Loadgif::tearDownGivesANewWindow()
{
    QPointer<Loadgif> first = Loadgif::instance();
    first->showGif(0, 64, 64);
    Loadgif::tearDown();
    // Awaited before instance() is asked again, so that the second window cannot be the first one
    // on its way out.
    QTRY_VERIFY(first.isNull());
    Loadgif* second = Loadgif::instance();
    QVERIFY(!second->isVisible());
    second->showGif(0, 100, 100);
    QCOMPARE(second->size(), QSize(100, 100));
}

void tst_Loadgif::closingNeverQuits()
{
    Loadgif* window = Loadgif::instance();
    window->showGif(1, 0, 0);
    // The loading window is visible when it closes, yet its close must not count as that of the
    // application's last window.
    QCOMPARE(LastWindowCheck::lastWindowClosedDuring([window]() { window->close(); }), 0);
}

BRENNIX_TEST_MAIN(tst_Loadgif)
#include "tst_loadgif.moc"
