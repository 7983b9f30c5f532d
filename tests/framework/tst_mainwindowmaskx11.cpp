// The main window's mask on an X server without a compositing manager, where
// a translucent window shows solid: the mask is laid inside the window, so
// what the window shows stays visible, dimmed, and keeps changing beneath.
#include "support/BrennixTest.h"
#include "support/XServer.h"

#include "framework/MainWindowMask.h"

#include <QScreen>
#include <QX11Info>

using DURID::MainWindowMask;

namespace {

// What the screen shows at a point of a widget.
QColor onScreen(QWidget* widget, QPoint at)
{
    const QPoint global = widget->mapToGlobal(at);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    return shot.pixelColor(0, 0);
}

// A window that shows one colour, like a picture on a page.
class Picture : public QWidget
{
public:
    explicit Picture(QColor colour)
    {
        setAutoFillBackground(true);
        paint(colour);
    }
    void paint(QColor colour)
    {
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
        update();
    }
};

bool near(int value, int expected)
{
    return qAbs(value - expected) <= 3;
}

} // namespace

class tst_MainWindowMaskX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dimsWhatTheWindowShows();
    void followsTheWindowAndKeepsTheFormAbove();
};

void tst_MainWindowMaskX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (Xvfb)");
    if (QX11Info::isCompositingManagerRunning())
        QSKIP("a compositing manager blends the mask window itself");
}

void tst_MainWindowMaskX11::dimsWhatTheWindowShows()
{
    Picture main(QColor(0, 250, 0));
    main.setGeometry(40, 50, 320, 240);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    MainWindowMask mask(&main);
    QWidget form;

    mask.GetMasked(&form);
    QVERIFY(mask.IsMasked());
    // No translucent window over it: that would show solid.
    QVERIFY(!mask.maskWidget()->isVisible());
    // 80 % of the mask's colour (black here) over the picture.
    QTRY_VERIFY(near(onScreen(&main, QPoint(100, 100)).green(), 50));
    QCOMPARE(onScreen(&main, QPoint(100, 100)).red(), 0);

    // The picture beneath goes on changing.
    main.paint(QColor(250, 0, 0));
    QTRY_VERIFY(near(onScreen(&main, QPoint(100, 100)).red(), 50));
    QCOMPARE(onScreen(&main, QPoint(100, 100)).green(), 0);

    mask.ClearMask(&form);
    QVERIFY(!mask.IsMasked());
    QTRY_VERIFY(near(onScreen(&main, QPoint(100, 100)).red(), 250));
}

void tst_MainWindowMaskX11::followsTheWindowAndKeepsTheFormAbove()
{
    Picture main(QColor(0, 250, 0));
    main.setGeometry(40, 50, 320, 240);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    MainWindowMask mask(&main);
    // A form shown inside the window (as a non-modal dialog is) masks it.
    auto* form = new Picture(QColor(0, 0, 250));
    form->setParent(&main);
    form->setGeometry(10, 10, 60, 40);
    form->show();
    mask.GetMasked(form);
    // A widget added to the window later stays under the mask.
    auto* later = new Picture(QColor(250, 250, 0));
    later->setParent(&main);
    later->setGeometry(200, 150, 60, 40);
    later->show();
    main.resize(400, 300);

    QTRY_VERIFY(near(onScreen(&main, QPoint(380, 280)).green(), 50));
    QTRY_VERIFY(near(onScreen(&main, QPoint(30, 30)).blue(), 250));
    QTRY_VERIFY(near(onScreen(&main, QPoint(230, 170)).red(), 50));
    // The mask takes the clicks meant for what lies beneath.
    QWidget* cover = main.findChild<QWidget*>(QStringLiteral("MainWindowMaskOverlay"));
    QVERIFY(cover);
    QCOMPARE(main.childAt(230, 170), cover);
    QCOMPARE(main.childAt(30, 30), form);
}

BRENNIX_TEST_MAIN_X11(tst_MainWindowMaskX11)
#include "tst_mainwindowmaskx11.moc"
