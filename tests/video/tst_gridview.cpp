/*
 * Checks the video surface in three areas: the pure zoom and pan arithmetic, the zoom sent to a
 * test-double player, and the shapes drawn over the picture. The arithmetic tests call static
 * functions on plain rectangles, while most others build a Surface, feed it synthetic events or
 * frames, and read back rectangles, pixels or return codes. Frames arrive either through the
 * player's FireDraw or by calling onDraw directly. The last two tests cover painting from a second
 * thread and a player that outlives its window.
 */
#include "support/BrennixTest.h"

#include "sdk/deruvi/ZyZoom.h"
#include "sdk/durodo/DuRodo.h"
#include "sdk/durodo/ZyFrameSink.h"
#include "sdk/durodo/ZyPlayerTestDouble.h"
#include "video/DrawGrid.h"
#include "video/GridView.h"
#include "video/VideoPanelGrid.h"

#include <QPainter>
#include <QRegularExpression>
#include <QWheelEvent>

#include <atomic>
#include <numeric>
#include <thread>

using namespace DURID;

namespace {

// A plain cell (no panel: nothing is painted over the video) holding a
// surface of the given size, and a test-double player made for it.
struct Surface
{
    explicit Surface(QSize size = QSize(320, 180))
        : cell(nullptr)
    {
        cell.resize(size);
        view = new GridView(&cell);
        view->setGeometry(QRect(QPoint(0, 0), size));
        // Qt holds back the resize event of a hidden widget until it is shown. Tests that resize
        // the view and read the zoom on the next line need the cell visible.
        cell.show();
    }
    ~Surface()
    {
        // The handle stays null in tests that never call play(), and then there is nothing to
        // close.
        if (handle) {
            ZyPlayerClose(handle);
            ZyPlayerDelete(handle);
        }
    }
    // Call it once per Surface: a second call would overwrite the handle, and the destructor would
    // close only the newer player. The caller gets the handle to query the test double but does
    // not own it.
    void* play()
    {
        ZyPlayerCreate(&handle, view->WindowId(), 0);
        ZyPlayerOpen(handle, "sim://surface", 0);
        view->SetPlayer(handle);
        return handle;
    }
    // A delta of 120 is one notch of a common wheel, positive for zooming in. sendEvent delivers
    // the event before it returns, so the caller can check the result at once.
    void wheel(int delta, QPoint at)
    {
        QWheelEvent event(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        // Qt reports no causing button for a move; the held button shows only in the buttons
        // argument. For a release that argument no longer holds the released button, which is why
        // callers pass NoButton there.
        QMouseEvent event(type, at, view->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }

    ZyPlayerTestDouble player;
    VideoPanelGrid cell;
    GridView* view;
    void* handle = nullptr;
};

// Four quadrants of their own colour, so that a crop shows which part it is.
QImage quadrants(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // The right and bottom parts take what is left after the halves, so an odd size leaves no
    // unpainted strip.
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::magenta);
    return image;
}

ZyZoomArea areaOf(const QRect& surface, const QRect& zoom)
{
    ZyZoomArea area;
    // QRect's right() and bottom() are inclusive: a 640 x 480 rectangle at the origin passes 0, 0,
    // 639, 479. Both rectangles are given in surface pixels.
    ZyZoomCalcuZoom(&area, surface.left(), surface.top(), surface.right(), surface.bottom(), zoom.topLeft(),
                    zoom.bottomRight());
    return area;
}

// Both corners are inclusive pixels, so a zoom equal to the whole surface still counts as inside.
bool inside(const QRect& outer, const QRect& inner)
{
    return outer.contains(inner.topLeft()) && outer.contains(inner.bottomRight());
}

} // namespace

class tst_GridView : public QObject
{
    Q_OBJECT
private slots:
    void zoomStep_data();
    void zoomStep();
    void wheelComesBackToWholePicture_data();
    void wheelComesBackToWholePicture();
    void panStaysInside_data();
    void panStaysInside();
    void surfaceZoomsItsPlayer();
    void zoomWithoutPlayer();
    void paintsTheCrop_data();
    void paintsTheCrop();
    void shapeLandsInThePicture_data();
    void shapeLandsInThePicture();
    void startDrawGeometry_data();
    void startDrawGeometry();
    void geometryBufferChecked_data();
    void geometryBufferChecked();
    void shapeEditedWhilePlayerPaints();
    void sinkGoesWithTheSurface();
};

void tst_GridView::zoomStep_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("zoom");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QRect>("expected");

    const QRect g(0, 0, 640, 480);
    // One notch takes 30 off the width, 640 to 610, and the height follows the ratio: 610 * 480 /
    // 640 = 457.5, cut to 457. The corner moves by half of each loss, 30 / 2 = 15 and 23 / 2 = 11.
    QTest::newRow("one notch in at the centre") << g << g << 120 << QPoint(320, 240) << QRect(15, 11, 610, 457);
    // Halves are integers, the quotient is not: a quarter point moves half a step.
    QTest::newRow("in at a quarter point") << g << g << 120 << QPoint(160, 120) << QRect(7, 5, 610, 457);
    QTest::newRow("in at the top left keeps the corner") << g << g << 120 << QPoint(0, 0) << QRect(0, 0, 610, 457);
    // The pointer at twice the half size doubles the halved step: 2 * 15 = 30 and 2 * 11 = 22.
    // Halving 23 first loses one, so the bottom row of the rectangle ends one pixel above the
    // surface's last row.
    QTest::newRow("in at the bottom right keeps the corner")
        << g << g << 120 << QPoint(640, 480) << QRect(30, 22, 610, 457);
    // The limit is 640 / 10 = 64. Another notch would leave 70 - 30 = 40, so the rectangle is
    // returned unchanged, position included.
    QTest::newRow("not below a tenth of the width") << g << QRect(100, 100, 70, 52) << 120 << QPoint(320, 240)
                                                    << QRect(100, 100, 70, 52);
    QTest::newRow("out at the centre back to the whole picture")
        << g << QRect(15, 11, 610, 457) << -120 << QPoint(320, 240) << g;
    // Grown past the right edge: shifted back, not cut.
    QTest::newRow("out near the right edge shifts left")
        << g << QRect(430, 100, 200, 150) << -120 << QPoint(0, 0) << QRect(410, 100, 230, 172);
    // Growing towards the bottom right pointer would pull the corner to negative coordinates, so
    // it is held at 0, 0. The height is 430 * 480 / 640 = 322.5, cut to 322.
    QTest::newRow("out at the top left edge shifts inside")
        << g << QRect(0, 0, 400, 300) << -120 << QPoint(640, 480) << QRect(0, 0, 430, 322);
    // Half of a side of 1 is 0 in integers, so this size has no usable half to divide by and must
    // come back untouched.
    QTest::newRow("a tiny surface stays as it is") << QRect(0, 0, 1, 1) << QRect(0, 0, 1, 1) << 120 << QPoint(0, 0)
                                                   << QRect(0, 0, 1, 1);
    QTest::newRow("an empty surface stays as it is") << QRect() << QRect() << 120 << QPoint(0, 0) << QRect();
    QTest::newRow("odd size in") << QRect(0, 0, 641, 479) << QRect(0, 0, 641, 479) << 120 << QPoint(320, 239)
                                 << QRect(15, 11, 611, 456);
}

void tst_GridView::zoomStep()
{
    QFETCH(QRect, geometry);
    QFETCH(QRect, zoom);
    QFETCH(int, delta);
    QFETCH(QPoint, position);
    QFETCH(QRect, expected);
    QCOMPARE(GridView::ZoomStep(geometry, zoom, delta, position), expected);
}

void tst_GridView::wheelComesBackToWholePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("in");
    QTest::addColumn<QPoint>("out");

    QTest::newRow("in and out at the centre") << QSize(640, 480) << QPoint(320, 240) << QPoint(320, 240);
    // Out at the top left used to leave the rectangle stuck off the edge.
    QTest::newRow("in at the centre, out at the top left") << QSize(640, 480) << QPoint(320, 240) << QPoint(0, 0);
    QTest::newRow("in at the top left, out at the bottom right") << QSize(640, 480) << QPoint(0, 0) << QPoint(640, 480);
    QTest::newRow("odd size") << QSize(641, 479) << QPoint(100, 400) << QPoint(641, 0);
    QTest::newRow("wide screen") << QSize(1366, 768) << QPoint(1000, 200) << QPoint(0, 768);
    QTest::newRow("small cell") << QSize(96, 54) << QPoint(48, 27) << QPoint(0, 0);
}

void tst_GridView::wheelComesBackToWholePicture()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, in);
    QFETCH(QPoint, out);
    const QRect g(QPoint(0, 0), size);
    QRect zoom = g;
    // Forty notches are enough for the widest row: 1366 - 40 * 30 = 166, below half of 1366.
    // Smaller sizes reach their limit earlier and then stay put for the remaining steps.
    for (int i = 0; i < 40; ++i) {
        zoom = GridView::ZoomStep(g, zoom, 120, in);
        QVERIFY2(inside(g, zoom), qPrintable(QStringLiteral("step %1 in").arg(i)));
    }
    QVERIFY(zoom.width() < g.width() / 2);
    // The loop ends as soon as the whole picture is back. The 1366 wide row needs all 40 steps,
    // 166 + 1200 = 1366, so a lower bound here would fail it.
    for (int i = 0; i < 40 && zoom != g; ++i) {
        zoom = GridView::ZoomStep(g, zoom, -120, out);
        QVERIFY2(inside(g, zoom), qPrintable(QStringLiteral("step %1 out").arg(i)));
    }
    QCOMPARE(zoom, g);
}

void tst_GridView::panStaysInside_data()
{
    QTest::addColumn<QRect>("zoom");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<QRect>("expected");

    const QRect z(100, 100, 320, 240); // half of 640 x 480: a pointer pixel moves it by half a pixel
    QTest::newRow("inside") << z << 20 << 10 << QRect(110, 105, 320, 240);
    QTest::newRow("past the left edge") << z << -400 << 0 << QRect(0, 100, 320, 240);
    QTest::newRow("past the top edge") << z << 0 << -400 << QRect(100, 0, 320, 240);
    // Half of 1000 would put the left edge at 600, but a 320 wide rectangle fits no further right
    // than 640 - 320 = 320. The bottom row is held at 480 - 240 = 240 in the same way.
    QTest::newRow("past the right edge") << z << 1000 << 0 << QRect(320, 100, 320, 240);
    QTest::newRow("past the bottom edge") << z << 0 << 1000 << QRect(100, 240, 320, 240);
    QTest::newRow("not zoomed: nothing") << QRect(0, 0, 640, 480) << 50 << 50 << QRect(0, 0, 640, 480);
}

void tst_GridView::panStaysInside()
{
    QFETCH(QRect, zoom);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(QRect, expected);
    QCOMPARE(GridView::PanStep(QRect(0, 0, 640, 480), zoom, dx, dy), expected);
}

void tst_GridView::surfaceZoomsItsPlayer()
{
    Surface s(QSize(640, 480));
    void* handle = s.play();
    ZyZoomArea area;

    s.wheel(120, QPoint(320, 240));
    QVERIFY2(!s.player.GetLastZoom(handle, &area), "the wheel zooms only while zoom is on");

    s.view->SetZoomState(true);
    s.wheel(120, QPoint(320, 240));
    QCOMPARE(s.view->GetZoomRect(), QRect(15, 11, 610, 457));
    QVERIFY(s.player.GetLastZoom(handle, &area));
    const ZyZoomArea expected = areaOf(s.view->rect(), QRect(15, 11, 610, 457));
    QCOMPARE(area.left, expected.left);
    QCOMPARE(area.bottom, expected.bottom);

    // A drag pans the zoomed picture and stays on it.
    s.mouse(QEvent::MouseButtonPress, QPoint(300, 200), Qt::LeftButton);
    // The pointer may leave the surface during a drag. Moving it right and down pulls the picture
    // along, so the rectangle goes left and up, the opposite of a positive dx in PanStep, and is
    // held at 0, 0.
    s.mouse(QEvent::MouseMove, QPoint(900, 900), Qt::LeftButton);
    s.mouse(QEvent::MouseButtonRelease, QPoint(900, 900), Qt::NoButton);
    QCOMPARE(s.view->GetZoomRect(), QRect(0, 0, 610, 457));

    // The first notch already restores the width, 610 + 30 = 640. The other two check that zooming
    // out further changes nothing.
    for (int i = 0; i < 3; ++i)
        s.wheel(-120, QPoint(0, 0));
    QCOMPARE(s.view->GetZoomRect(), s.view->rect());
    QVERIFY2(!s.player.GetLastZoom(handle, &area), "all the way out shows the whole picture again");

    // Zoom in again before each reset, otherwise the resize and the switch-off below would find
    // the whole picture already shown and prove nothing.
    s.wheel(240, QPoint(100, 100));
    QVERIFY(s.player.GetLastZoom(handle, &area));
    s.view->resize(400, 300);
    QCOMPARE(s.view->GetZoomRect(), s.view->rect());
    QVERIFY2(!s.player.GetLastZoom(handle, &area), "a resize resets the zoom");

    s.wheel(240, QPoint(100, 100));
    QVERIFY(s.player.GetLastZoom(handle, &area));
    s.view->SetZoomState(false);
    QCOMPARE(s.view->GetZoomRect(), s.view->rect());
    QVERIFY2(!s.player.GetLastZoom(handle, &area), "switching zoom off resets it");
}

// play() is not called here, so the view has no player. It must still keep its own zoom rectangle,
// and neither the resize nor the switch-off may send a zoom call.
void tst_GridView::zoomWithoutPlayer()
{
    Surface s;
    s.view->SetZoomState(true);
    s.wheel(120, QPoint(10, 10));
    QVERIFY(s.view->GetZoomRect() != s.view->rect());
    s.view->resize(200, 100);
    s.view->SetZoomState(false);
    QCOMPARE(s.player.CountCalls(ZyPlayerTestDouble::Zoom), 0);
}

void tst_GridView::paintsTheCrop_data()
{
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<bool>("playerCropped");
    QTest::addColumn<bool>("resetAfter");
    QTest::addColumn<QVector<QPoint>>("points");
    QTest::addColumn<QVector<QRgb>>("colours");

    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), magenta = qRgb(255, 0, 255);
    const QRgb black = qRgb(0, 0, 0);
    // One point in each quadrant of the 320 x 180 surface. After eight notches the view shows 320
    // - 8 * 30 = 80 by 45 pixels, which lies wholly within the 160 x 90 red quadrant.
    const QVector<QPoint> corners = {QPoint(40, 30), QPoint(280, 30), QPoint(40, 150), QPoint(280, 150)};
    QTest::newRow("the whole picture") << 0 << false << false << corners
                                       << QVector<QRgb>{red, green, blue, magenta};
    // Eight notches at the top left show its sixteenth: the red quadrant only.
    QTest::newRow("zoomed: the surface crops a whole frame")
        << 8 << false << false << corners << QVector<QRgb>{red, red, red, red};
    QTest::newRow("zoomed: a frame the player cropped is not cropped again")
        << 8 << true << false << corners << QVector<QRgb>{red, green, blue, magenta};
    // The zoom went back out before the player's next frame: its cropped
    // frame covers its own part of the surface, the rest is black.
    QTest::newRow("zoomed out: an older cropped frame keeps its place")
        << 8 << true << true << QVector<QPoint>{QPoint(10, 5), QPoint(70, 5), QPoint(240, 120)}
        << QVector<QRgb>{red, green, black};
}

void tst_GridView::paintsTheCrop()
{
    QFETCH(int, zoomSteps);
    QFETCH(bool, playerCropped);
    QFETCH(bool, resetAfter);
    QFETCH(QVector<QPoint>, points);
    QFETCH(QVector<QRgb>, colours);

    Surface s;
    void* handle = s.play();
    s.view->SetZoomState(true);
    for (int i = 0; i < zoomSteps; ++i)
        s.wheel(120, QPoint(0, 0));
    // Take the area before the reset below, since switching zoom off makes GetZoomRect return the
    // whole surface. In the last row this area is 80 x 45, so x = 10 falls in its red half and x =
    // 70 in its green half.
    const ZyZoomArea wanted = areaOf(s.view->rect(), s.view->GetZoomRect());
    if (resetAfter)
        s.view->SetZoomState(false);

    const QImage frame = quadrants(QSize(640, 360));
    QCOMPARE(s.player.FireDraw(handle, &frame, playerCropped ? &wanted : nullptr), 0);
    // QTRY_VERIFY keeps the event loop running until the frame has reached the view. Grabbing
    // straight after FireDraw could catch the surface before that.
    QTRY_VERIFY(s.view->HasPicture());
    const QImage shot = s.view->grab().toImage();
    // Runs of anything but lower-case letters in the row name become one dash, which makes it
    // usable as a file name.
    BrennixTest::grabToPng(s.view, QStringLiteral("gridview-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("-"))));
    for (int i = 0; i < points.size(); ++i)
        QCOMPARE(QColor(shot.pixel(points[i])).name(), QColor(colours[i]).name());
}

// Both point lists are in frame pixels, not surface pixels. At eight notches the view shows a
// quarter of each side, so a 640 x 360 frame is covered up to 160 x 90: (150, 80) is inside, (200,
// 40) is to the right and (40, 120) is below.
void tst_GridView::shapeLandsInThePicture_data()
{
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<bool>("playerCropped");
    QTest::addColumn<QVector<QPoint>>("covered");
    QTest::addColumn<QVector<QPoint>>("clear");

    // The shape is an area over the whole surface: it covers exactly the
    // part of the picture the surface shows.
    QTest::newRow("the whole picture") << QSize(640, 360) << 0 << 0 << false
                                       << QVector<QPoint>{QPoint(20, 20), QPoint(620, 340)} << QVector<QPoint>{};
    QTest::newRow("zoomed to a sixteenth") << QSize(640, 360) << 0 << 8 << false
                                           << QVector<QPoint>{QPoint(20, 20), QPoint(150, 80)}
                                           << QVector<QPoint>{QPoint(200, 40), QPoint(40, 120), QPoint(600, 300)};
    QTest::newRow("zoomed, the frame cropped by the player")
        << QSize(640, 360) << 0 << 8 << true << QVector<QPoint>{QPoint(20, 20), QPoint(620, 340)} << QVector<QPoint>{};
    // A 4:3 picture kept at its ratio in a 16:9 surface: the surface's edges
    // lie beyond the picture's, and so does the shape.
    QTest::newRow("zoomed, picture's own ratio") << QSize(480, 360) << 2 << 8 << false
                                                 << QVector<QPoint>{QPoint(5, 5), QPoint(130, 80)}
                                                 << QVector<QPoint>{QPoint(150, 45), QPoint(130, 100)};
}

void tst_GridView::shapeLandsInThePicture()
{
    QFETCH(QSize, frameSize);
    QFETCH(int, displayMode);
    QFETCH(int, zoomSteps);
    QFETCH(bool, playerCropped);
    QFETCH(QVector<QPoint>, covered);
    QFETCH(QVector<QPoint>, clear);

    Surface s;
    s.view->SetZoomState(true);
    for (int i = 0; i < zoomSteps; ++i)
        s.wheel(120, QPoint(0, 0));
    QCOMPARE(s.view->startDrawGeometry(DrawGeometry::TypeRectangle, 0), 0);

    QImage frame(frameSize, QImage::Format_RGB32);
    frame.fill(Qt::black);
    ZyFrameInfo info;
    info.displayMode = displayMode;
    // Without this the frame counts as whole, and the shape is squeezed into the zoomed part. With
    // it the frame already is that part, so the shape must reach its far corner.
    if (playerCropped)
        info.shown = areaOf(s.view->rect(), s.view->GetZoomRect());
    {
        // The inner braces end the painter before the pixels are read. onDraw is called directly,
        // so this test needs no player.
        QPainter painter(&frame);
        ZyDrawContext context;
        context.window = s.view->WindowId();
        context.painter = &painter;
        context.info = &info;
        QCOMPARE(s.view->onDraw(nullptr, ZY_DRAW_FRAME, &frame, &context), 0);
    }
    for (const QPoint& at : covered)
        QVERIFY2(frame.pixel(at) == qRgb(255, 255, 0), qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));
    for (const QPoint& at : clear)
        QVERIFY2(frame.pixel(at) == qRgb(0, 0, 0), qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));
}

void tst_GridView::startDrawGeometry_data()
{
    // The numbers 0, 1 and 2 stand for line, area and grid. Points run from 0 to 8192 on both axes
    // whatever the surface's size, so corner to corner reads the same at any resolution.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("result");
    QTest::addColumn<QVector<int>>("position"); // logical points, or for a grid the cells set

    QTest::newRow("line corner to corner") << 0 << 0 << 0 << QVector<int>{0, 0, 8192, 8192};
    QTest::newRow("area on the edges") << 1 << 0 << 0 << QVector<int>{0, 0, 8192, 0, 8192, 8192, 0, 8192};
    QTest::newRow("grid all off") << 2 << 0 << 0 << QVector<int>{0};
    QTest::newRow("grid all on") << 2 << 1 << 0 << QVector<int>{396};
    QTest::newRow("unknown type keeps the shape") << 5 << 0 << -1 << QVector<int>{0, 0, 8192, 8192};
}

void tst_GridView::startDrawGeometry()
{
    QFETCH(int, type);
    QFETCH(int, option);
    QFETCH(int, result);
    QFETCH(QVector<int>, position);

    Surface s;
    QCOMPARE(s.view->getGeometryPos(1024, QVector<char>(1024).data()), -1);
    // The failing row needs an existing shape to prove that it survives. An unknown type must
    // return -1 and leave this line readable.
    if (result != 0)
        QCOMPARE(s.view->startDrawGeometry(DrawGeometry::TypeLine, 0), 0);
    QCOMPARE(s.view->startDrawGeometry(type, option), result);

    if (type == DrawGeometry::TypeGrid) {
        unsigned char mask[DrawGrid::MaskBytes];
        QCOMPARE(s.view->getGeometryPos(sizeof mask, mask), 0);
        // Adds up all the mask bytes, so the row's single number is the expected sum and not a
        // position.
        QCOMPARE(std::accumulate(mask, mask + sizeof mask, 0), position.value(0));
        return;
    }
    // Filled with -1, which is no logical coordinate, so a value that was never written shows up
    // in the comparison.
    QVector<int> out(position.size(), -1);
    QCOMPARE(s.view->getGeometryPos(int(out.size() * sizeof(int)), out.data()), 0);
    QCOMPARE(out, position);
    QCOMPARE(s.view->stopDrawGeometry(), 0);
    // Stopping removes the shape, so the same buffer that worked above is now refused.
    QCOMPARE(s.view->getGeometryPos(int(out.size() * sizeof(int)), out.data()), -1);
}

void tst_GridView::geometryBufferChecked_data()
{
    // Sizes are in bytes: a line is two points of two ints, 4 * 4 = 16, and an area is four
    // points, 32. One byte less must be refused as a whole, not filled in part.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("result");

    QTest::newRow("line, four ints") << 0 << 16 << 0;
    QTest::newRow("line, one byte short") << 0 << 15 << -1;
    QTest::newRow("area, eight ints") << 1 << 32 << 0;
    QTest::newRow("area, room for a line only") << 1 << 16 << -1;
    QTest::newRow("grid, the whole mask") << 2 << 1024 << 0;
    QTest::newRow("grid, one byte short") << 2 << 1023 << -1;
    QTest::newRow("negative size") << 2 << -1 << -1;
}

void tst_GridView::geometryBufferChecked()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(int, result);

    Surface s;
    QCOMPARE(s.view->startDrawGeometry(type, 1), 0);
    // The buffer is exactly size bytes, with a guard after it.
    QVector<unsigned char> buffer(qMax(0, size) + 8, 0xA5);
    QCOMPARE(s.view->getGeometryPos(size, buffer.data()), result);
    // Checks the eight guard bytes after the stated size. For the negative size the usable part is
    // empty and the buffer is all guard.
    for (int i = qMax(0, size); i < buffer.size(); ++i)
        QCOMPARE(int(buffer[i]), 0xA5);
    if (result != 0) {
        for (int i = 0; i < qMax(0, size); ++i)
            QCOMPARE(int(buffer[i]), 0xA5);
    }
    // The size is larger than any of the shapes needs, so only the null pointer can be the cause
    // of the -1.
    QCOMPARE(s.view->getGeometryPos(4096, nullptr), -1);
}

// While the thread runs, nothing here may use QVERIFY or QCOMPARE: on failure they return from the
// function, and destroying a thread that was not joined ends the program.
void tst_GridView::shapeEditedWhilePlayerPaints()
{
    Surface s;
    std::atomic<bool> done{false};
    std::atomic<int> painted{0};
    std::atomic<int> round{0};
    // A client routes the player's draw callback to the surface: it paints
    // the shape on the player's thread while the user edits and replaces it.
    std::thread player([&] {
        QImage frame(320, 180, QImage::Format_RGB32);
        ZyFrameInfo info;
        while (!done.load()) {
            // About one frame per edit, as a player paints between frames:
            // a tight loop would only starve the editing thread.
            const int seen = round.load();
            // The first frame skips this wait because painted is still 0. Later frames wait for a
            // new round, and done is tested here too, or join() could wait for a thread that never
            // leaves the loop.
            while (!done.load() && round.load() == seen && painted.load() > 0)
                std::this_thread::yield();
            QPainter painter(&frame);
            ZyDrawContext context;
            context.painter = &painter;
            context.info = &info;
            s.view->onDraw(nullptr, ZY_DRAW_FRAME, &frame, &context);
            ++painted;
        }
    });
    // Editing starts only once a frame has been painted, so the player thread is known to be
    // running.
    while (painted.load() == 0)
        std::this_thread::yield();
    for (int i = 0; i < 300; ++i) {
        // Type and option cycle separately, so six rounds go through all their combinations and
        // replace the shape each time while the other thread may be painting it.
        s.view->startDrawGeometry(i % 3, i % 2);
        s.mouse(QEvent::MouseButtonPress, QPoint(319, 179), Qt::LeftButton);
        s.mouse(QEvent::MouseMove, QPoint(i % 320, i % 180), Qt::LeftButton);
        s.mouse(QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
        s.view->resize(320 - i % 7, 180 - i % 5);
        // Every tenth round also drops the shape, so the player meets a surface with nothing to
        // draw until the next round starts a new one.
        if (i % 10 == 9)
            s.view->stopDrawGeometry();
        ++round;
    }
    // The thread uses the surface and the counters by reference, so it has to be joined before
    // they go out of scope.
    done = true;
    player.join();
    QVERIFY(painted.load() > 0);
}

// Surface is not used here because it closes the player before its window goes. This test needs
// the reverse: the inner block destroys the cell and view while the player and its handle live on.
void tst_GridView::sinkGoesWithTheSurface()
{
    ZyPlayerTestDouble player;
    void* handle = nullptr;
    quintptr window = 0;
    {
        VideoPanelGrid cell(nullptr);
        auto* view = new GridView(&cell);
        window = view->WindowId();
        ZyPlayerCreate(&handle, window, 0);
        ZyPlayerOpen(handle, "sim://surface", 0);
        view->SetPlayer(handle);
        // Success here shows that the window is known while the view exists, which gives the error
        // after the block its meaning.
        QCOMPARE(ZyFrameSinkSetSize(window, 64, 36), 0);
        player.FireDraw(handle);
        QTRY_VERIFY(view->HasPicture());
    }
    // The player goes on drawing for a window whose surface has gone.
    QCOMPARE(ZyFrameSinkSetSize(window, 64, 36), int(ZY_PLAYER_E_STATE));
    player.FireDraw(handle);
    // Runs whatever the late frame may have queued, so that a delivery to the destroyed view would
    // happen within this test.
    QCoreApplication::processEvents();
    ZyPlayerClose(handle);
    ZyPlayerDelete(handle);
}

// A class with Q_OBJECT in a .cpp file needs its moc output included in that same file, after the
// class declaration. Keep that include at the end.
BRENNIX_TEST_MAIN(tst_GridView)
#include "tst_gridview.moc"
