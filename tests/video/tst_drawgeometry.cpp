#include "support/BrennixTest.h"

#include "sdk/durodo/DuRodo.h"
#include "video/DrawContext.h"
#include "video/DrawGrid.h"
#include "video/DrawLine.h"
#include "video/DrawRectangle.h"

#include <QImage>
#include <QPainter>

#include <cstring>
#include <memory>

namespace {

const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

// Opens the protected logical mapping.
struct Mapping : DrawLine
{
    static QPoint logical(QPoint point, QSize size) { return getLogicalPoint(point, size); }
};

DrawLine line(QPoint a, QPoint b, QSize surface)
{
    DrawLine shape;
    QPoint points[2] = {a, b};
    shape.setInitPos(points, 2, surface);
    return shape;
}

QVector<int> logicalOf(DrawGeometry& shape, int count)
{
    QVector<int> values(count, -1);
    shape.getPos(values.data());
    return values;
}

QImage paint(DrawGeometry& shape, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    DrawContext context(&painter, image.rect());
    if (shape.onDraw(context) != 0)
        qWarning("the shape did not paint");
    return image;
}

int countColour(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// An 18 x 22 grid on a surface that divides evenly: cells of 30 x 30 pixels.
DrawGrid grid18x22(const unsigned char* mask = nullptr)
{
    DrawGrid grid;
    grid.setInitPos(18, 22, mask, QSize(660, 540));
    return grid;
}

QPoint cellCentre(const DrawGrid& grid, int row, int column)
{
    return grid.cellRect(row, column).center();
}

} // namespace

class tst_DrawGeometry : public QObject
{
    Q_OBJECT
private slots:
    void lineReportsLogical();
    void resizeKeepsPlace_data();
    void resizeKeepsPlace();
    void logicalClamped_data();
    void logicalClamped();
    void dragClampsToSurface();
    void pointCounts_data();
    void pointCounts();
    void handles_data();
    void handles();
    void rectangleReportsEveryCorner();
    void equalPointsStillPaint();
    void paintsIntoFrameOfAnotherSize();
    void playerCallbackAdapter();
    void createDrawObject();
    void gridDragPaints_data();
    void gridDragPaints();
    void gridLimits_data();
    void gridLimits();
    void gridHitAreasFollowResize();
    void gridMaskAndPaint();
};

void tst_DrawGeometry::lineReportsLogical()
{
    DrawLine shape = line({0, 0}, {640, 480}, {640, 480});
    QCOMPARE(logicalOf(shape, 4), (QVector<int>{0, 0, 8192, 8192}));
    shape.resize(QSize(320, 240));
    QCOMPARE(shape.point(0), QPoint(0, 0));
    QCOMPARE(shape.point(1), QPoint(320, 240));
    QCOMPARE(logicalOf(shape, 4), (QVector<int>{0, 0, 8192, 8192}));
    // A copy is a shape of its own.
    DrawLine copy(shape);
    copy.resize(QSize(100, 100));
    QCOMPARE(shape.point(1), QPoint(320, 240));
    QCOMPARE(copy.point(1), QPoint(100, 100));
}

void tst_DrawGeometry::resizeKeepsPlace_data()
{
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QSize>("other");
    QTest::newRow("one pixel narrower") << QSize(640, 480) << QPoint(333, 251) << QSize(639, 479);
    QTest::newRow("odd sizes") << QSize(640, 480) << QPoint(1, 479) << QSize(123, 77);
    QTest::newRow("much larger") << QSize(640, 480) << QPoint(637, 3) << QSize(1920, 1080);
    // Sizes whose pixel to logical and back lands just below the pixel in
    // floating point.
    QTest::newRow("rounding-prone") << QSize(639, 479) << QPoint(55, 16) << QSize(640, 480);
}

// The surface is resized back and forth many times, as a panel relays out:
// the point must come back exactly and report the same logical values.
void tst_DrawGeometry::resizeKeepsPlace()
{
    QFETCH(QSize, surface);
    QFETCH(QPoint, start);
    QFETCH(QSize, other);
    DrawLine shape = line({10, 10}, start, surface);
    QCOMPARE(shape.point(1), start);
    const QVector<int> reported = logicalOf(shape, 4);
    for (int i = 0; i < 50; ++i) {
        shape.resize(other);
        shape.resize(surface);
    }
    QCOMPARE(shape.point(1), start);
    QCOMPARE(logicalOf(shape, 4), reported);
}

void tst_DrawGeometry::logicalClamped_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("logical");
    QTest::newRow("inside") << QPoint(320, 120) << QSize(640, 480) << QPoint(4096, 2048);
    QTest::newRow("left of and above") << QPoint(-20, -1) << QSize(640, 480) << QPoint(0, 0);
    QTest::newRow("right of and below") << QPoint(700, 999) << QSize(640, 480) << QPoint(8192, 8192);
    QTest::newRow("no size yet") << QPoint(10, 10) << QSize(0, 0) << QPoint(0, 0);
    QTest::newRow("large values") << QPoint(INT_MAX, INT_MIN) << QSize(3, 3) << QPoint(8192, 0);
}

void tst_DrawGeometry::logicalClamped()
{
    QFETCH(QPoint, point);
    QFETCH(QSize, size);
    QFETCH(QPoint, logical);
    QCOMPARE(Mapping::logical(point, size), logical);
}

void tst_DrawGeometry::dragClampsToSurface()
{
    DrawLine shape = line({100, 100}, {200, 200}, {640, 480});
    QPoint press(101, 99);
    shape.leftBtnDown(press);
    QCOMPARE(shape.selectedPoint(), 0);
    QPoint outside(-50, 900);
    shape.setMousePos(outside);
    QCOMPARE(shape.point(0), QPoint(0, 480));
    QCOMPARE(logicalOf(shape, 4).mid(0, 2), (QVector<int>{0, 8192}));
    shape.leftBtnUp();
    QCOMPARE(shape.selectedPoint(), -1);
    QPoint elsewhere(300, 300);
    shape.setMousePos(elsewhere);
    QCOMPARE(shape.point(0), QPoint(0, 480));
}

void tst_DrawGeometry::pointCounts_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("kept");
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("twelve are cut to ten") << 12 << 10;
    QTest::newRow("one changes nothing") << 1 << 2;
    QTest::newRow("negative changes nothing") << -4 << 2;
}

void tst_DrawGeometry::pointCounts()
{
    QFETCH(int, given);
    QFETCH(int, kept);
    QPoint points[12];
    for (int i = 0; i < 12; ++i)
        points[i] = QPoint(10 * i, 5 * i);
    DrawLine shape;
    shape.setInitPos(points, given, QSize(640, 480));
    QCOMPARE(shape.pointCount(), kept);
    if (given >= 2)
        QCOMPARE(shape.point(kept - 1), points[kept - 1]);
    shape.setInitPos(nullptr, 4, QSize(640, 480));
    QCOMPARE(shape.pointCount(), kept);
}

void tst_DrawGeometry::handles_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("selected");
    // Corner 2 of the rectangle sits at (300, 200); its handle holds 16 x 16
    // pixels centred on it.
    QTest::newRow("on the corner") << QPoint(300, 200) << 2;
    QTest::newRow("7 right, 7 down") << QPoint(307, 207) << 2;
    QTest::newRow("8 left, 8 up") << QPoint(292, 192) << 2;
    QTest::newRow("8 right") << QPoint(308, 200) << -1;
    QTest::newRow("9 up") << QPoint(300, 191) << -1;
    QTest::newRow("middle of the area") << QPoint(200, 150) << -1;
}

void tst_DrawGeometry::handles()
{
    QFETCH(QPoint, press);
    QFETCH(int, selected);
    DrawRectangle shape;
    QPoint corners[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    shape.setInitPos(corners, 4, QSize(640, 480));
    shape.leftBtnDown(press);
    QCOMPARE(shape.selectedPoint(), selected);
    QPoint to(400, 250);
    shape.setMousePos(to);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(shape.point(i), i == selected ? to : corners[i]);
}

void tst_DrawGeometry::rectangleReportsEveryCorner()
{
    DrawRectangle shape;
    QVERIFY(shape.isClosed());
    QCOMPARE(shape.type(), int(DrawGeometry::TypeRectangle));
    QPoint corners[4] = {{0, 0}, {640, 0}, {640, 480}, {0, 480}};
    shape.setInitPos(corners, 4, QSize(640, 480));
    QVector<int> values(9, -1);
    shape.getPos(values.data());
    QCOMPARE(values, (QVector<int>{0, 0, 8192, 0, 8192, 8192, 0, 8192, -1}));
    shape.getPos(nullptr);
}

void tst_DrawGeometry::equalPointsStillPaint()
{
    DrawLine shape = line({100, 100}, {100, 100}, {200, 200});
    const QImage image = paint(shape, QSize(200, 200));
    // The second point is painted 2 pixels further on, so the segment has a
    // length (its handle shows there); the stored points do not move.
    QVERIFY(countColour(image, QRect(95, 95, 12, 12), kRed) > 0);
    QVERIFY(countColour(image, QRect(104, 104, 3, 3), kRed) > 0);
    QCOMPARE(shape.point(1), QPoint(100, 100));
    QCOMPARE(logicalOf(shape, 4), (QVector<int>{4096, 4096, 4096, 4096}));
}

void tst_DrawGeometry::paintsIntoFrameOfAnotherSize()
{
    // Edited on a 640 x 480 surface, painted into the 1280 x 960 picture.
    DrawLine shape = line({160, 120}, {480, 360}, {640, 480});
    const QImage frame = paint(shape, QSize(1280, 960));
    QCOMPARE(frame.pixelColor(320, 240), kRed);
    QCOMPARE(frame.pixelColor(960, 720), kRed);
    QCOMPARE(frame.pixelColor(640, 480), kYellow);
    QCOMPARE(frame.pixelColor(160, 120), QColor(Qt::black));
    // An area offset inside the painter.
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        DrawContext context(&painter, QRect(100, 100, 64, 48));
        QCOMPARE(shape.onDraw(context), 0);
    }
    QCOMPARE(image.pixelColor(116, 112), kRed);
    QCOMPARE(image.pixelColor(148, 136), kRed);
}

void tst_DrawGeometry::playerCallbackAdapter()
{
    DrawLine shape = line({0, 0}, {64, 48}, {64, 48});
    QCOMPARE(shape.onDraw(nullptr, ZY_DRAW_FRAME, nullptr, nullptr), -1);

    QImage frame(128, 96, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    ZyDrawContext player;
    player.window = 42;
    player.painter = &painter;
    QCOMPARE(shape.onDraw(nullptr, ZY_DRAW_FRAME, &frame, &player), 0);
    painter.end();
    QCOMPARE(frame.pixelColor(64, 48), kYellow);
    QCOMPARE(frame.pixelColor(126, 94), kRed);

    // No painter to paint with.
    ZyDrawContext empty;
    QCOMPARE(shape.onDraw(nullptr, ZY_DRAW_FRAME, &frame, &empty), -1);
    DrawLine disabled(-1);
    QCOMPARE(disabled.onDraw(nullptr, ZY_DRAW_FRAME, &frame, nullptr), 0);
}

void tst_DrawGeometry::createDrawObject()
{
    std::unique_ptr<DrawGeometry> shape(DrawGeometry::createDrawObject(DrawGeometry::TypeLine));
    QVERIFY(dynamic_cast<DrawLine*>(shape.get()));
    QCOMPARE(shape->type(), int(DrawGeometry::TypeLine));
    QCOMPARE(shape->update(), 0);
    QVERIFY(!DrawGeometry::createDrawObject(DrawGeometry::TypeRectangle));
    QVERIFY(!DrawGeometry::createDrawObject(7));
}

void tst_DrawGeometry::gridDragPaints_data()
{
    QTest::addColumn<bool>("startOn");
    QTest::newRow("press an off cell: cells on") << false;
    QTest::newRow("press an on cell: cells off") << true;
}

void tst_DrawGeometry::gridDragPaints()
{
    QFETCH(bool, startOn);
    unsigned char mask[DrawGrid::MaskBytes];
    std::memset(mask, startOn ? 1 : 0, sizeof(mask));
    DrawGrid grid = grid18x22(mask);
    QPoint press = cellCentre(grid, 4, 3);
    grid.leftBtnDown(press);
    QCOMPARE(grid.cell(4, 3), startOn ? 0 : 1);
    // Across five cells to the right, then back: the rectangle is always
    // spanned from the press point, so nothing painted comes undone.
    QPoint to = cellCentre(grid, 4, 8);
    grid.setMousePos(to);
    QPoint back = cellCentre(grid, 4, 5);
    grid.setMousePos(back);
    grid.leftBtnUp();
    QPoint after = cellCentre(grid, 10, 10);
    grid.setMousePos(after);
    int changed = 0;
    for (int row = 0; row < grid.rows(); ++row) {
        for (int column = 0; column < grid.columns(); ++column) {
            const bool inRun = row == 4 && column >= 3 && column <= 8;
            QCOMPARE(bool(grid.cell(row, column)), inRun != startOn);
            changed += inRun;
        }
    }
    QCOMPARE(changed, 6);
}

void tst_DrawGeometry::gridLimits_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("keptRows");
    QTest::addColumn<int>("keptColumns");
    QTest::newRow("40 rows") << 40 << 22 << 32 << 22;
    QTest::newRow("33 columns") << 18 << 33 << 18 << 32;
    QTest::newRow("no rows") << 0 << 22 << 1 << 22;
    QTest::newRow("negative") << -3 << -7 << 1 << 1;
}

void tst_DrawGeometry::gridLimits()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, keptRows);
    QFETCH(int, keptColumns);
    unsigned char mask[DrawGrid::MaskBytes];
    std::memset(mask, 1, sizeof(mask));
    DrawGrid grid;
    grid.setInitPos(rows, columns, mask, QSize(640, 480));
    QCOMPARE(grid.rows(), keptRows);
    QCOMPARE(grid.columns(), keptColumns);
    const QImage image = paint(grid, QSize(640, 480));
    QVERIFY(countColour(image, image.rect(), kRed) > 0);
    // A null mask switches every cell off.
    grid.setInitPos(rows, columns, nullptr, QSize(640, 480));
    QCOMPARE(grid.cell(0, 0), 0);
}

void tst_DrawGeometry::gridHitAreasFollowResize()
{
    DrawGrid grid = grid18x22();
    // Hit areas exist before anything was painted.
    QPoint press(2 * 30 + 15, 1 * 30 + 15);
    grid.leftBtnDown(press);
    grid.leftBtnUp();
    QCOMPARE(grid.cell(1, 2), 1);
    grid.resize(QSize(330, 270));
    QCOMPARE(grid.cellRect(1, 2), QRect(QPoint(31, 16), QPoint(44, 29)));
    QPoint pressAgain(2 * 15 + 7, 1 * 15 + 7);
    grid.leftBtnDown(pressAgain);
    grid.leftBtnUp();
    QCOMPARE(grid.cell(1, 2), 0);
    // The grid lines belong to no cell.
    QPoint onLine(30, 15);
    grid.leftBtnDown(onLine);
    grid.leftBtnUp();
    QCOMPARE(grid.cell(1, 1), 0);
    QCOMPARE(grid.cell(1, 2), 0);
}

void tst_DrawGeometry::gridMaskAndPaint()
{
    unsigned char mask[DrawGrid::MaskBytes] = {};
    mask[1 * DrawGrid::MaxColumns + 2] = 1; // row 1, column 2: 32 bytes per row
    mask[17 * DrawGrid::MaxColumns + 21] = 1;
    mask[0 * DrawGrid::MaxColumns + 25] = 1; // beyond the 22 columns: kept, never shown
    DrawGrid grid = grid18x22(mask);
    unsigned char out[DrawGrid::MaskBytes + 1];
    out[DrawGrid::MaskBytes] = 0xAB;
    grid.getPos(out);
    QCOMPARE(std::memcmp(out, mask, DrawGrid::MaskBytes), 0);
    QCOMPARE(out[DrawGrid::MaskBytes], 0xAB);

    const QImage image = paint(grid, QSize(660, 540));
    // The outline of cell (1, 2) runs along its own pixels 61..89, 31..59.
    QCOMPARE(image.pixelColor(61, 31), kRed);
    QCOMPARE(image.pixelColor(89, 59), kRed);
    QCOMPARE(image.pixelColor(75, 45), QColor(Qt::black));
    QCOMPARE(image.pixelColor(90, 31), QColor(Qt::black));
    QCOMPARE(image.pixelColor(659, 539), kRed);
    QCOMPARE(countColour(image, image.rect(), kRed), 2 * 4 * 28);
}

BRENNIX_TEST_MAIN_QAPP(tst_DrawGeometry)
#include "tst_drawgeometry.moc"
