/*
 * Checks the window border helpers as separate stages: a position gives a hit code, a code gives
 * edges and a cursor, and edges with a pointer delta give a new rectangle. Each stage has a slot
 * ending in _data that fills a table, and QTest calls the slot of the same name once for each row.
 * Codes, edges and cursors travel through the tables as plain int, so they are cast on the way in
 * and again at the comparison. The last test uses a real window instead and expects the system
 * move and resize requests to be refused.
 */
#include "support/BrennixTest.h"

#include "platform/WindowHitTest.h"

#include <QWindow>

class tst_WindowHitTest : public QObject
{
    Q_OBJECT
private slots:
    void hitTest_data();
    void hitTest();
    void edgesAndCursors_data();
    void edgesAndCursors();
    void resizedGeometry_data();
    void resizedGeometry();
    void systemRequestsRefusedOffscreen();
};

void tst_WindowHitTest::hitTest_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("code");

    // A 200x100 window with a border of 4.
    QTest::newRow("top-left corner") << QPoint(2, 2) << int(Platform::HitTopLeft);
    // A border of 4 covers the pixels 0 to 3, so (3, 3) is still a corner while 4 on either axis
    // is not.
    QTest::newRow("top-left, last border pixel") << QPoint(3, 3) << int(Platform::HitTopLeft);
    QTest::newRow("top-right corner") << QPoint(197, 2) << int(Platform::HitTopRight);
    // The right border starts at 200 - 4 = 196 and ends at 199; the bottom one runs likewise from
    // 96 to 99.
    QTest::newRow("top-right, first border pixel") << QPoint(196, 0) << int(Platform::HitTopRight);
    QTest::newRow("bottom-left corner") << QPoint(2, 97) << int(Platform::HitBottomLeft);
    QTest::newRow("bottom-right corner") << QPoint(199, 99) << int(Platform::HitBottomRight);
    QTest::newRow("left edge") << QPoint(0, 50) << int(Platform::HitLeft);
    QTest::newRow("right edge") << QPoint(196, 50) << int(Platform::HitRight);
    QTest::newRow("top edge") << QPoint(100, 3) << int(Platform::HitTop);
    QTest::newRow("bottom edge") << QPoint(100, 96) << int(Platform::HitBottom);
    // These four rows sit one pixel inside each border: 4 and 195 across, 4 and 95 down. Together
    // with the edge rows they catch an off-by-one in either direction.
    QTest::newRow("just inside left") << QPoint(4, 50) << int(Platform::HitNone);
    QTest::newRow("just inside right") << QPoint(195, 50) << int(Platform::HitNone);
    QTest::newRow("just inside top") << QPoint(100, 4) << int(Platform::HitNone);
    QTest::newRow("just inside bottom") << QPoint(100, 95) << int(Platform::HitNone);
    QTest::newRow("centre") << QPoint(100, 50) << int(Platform::HitNone);
    // The left test has to be x < 4 without a lower bound, so that a negative position does not
    // fall through to HitNone.
    QTest::newRow("left of the window counts as left") << QPoint(-3, 50) << int(Platform::HitLeft);
}

void tst_WindowHitTest::hitTest()
{
    // QFETCH looks a column up by name and checks its type, so both must match the addColumn calls
    // of the data slot.
    QFETCH(QPoint, pos);
    QFETCH(int, code);
    QCOMPARE(Platform::borderHitTest(pos, QSize(200, 100), 4), code);
}

void tst_WindowHitTest::edgesAndCursors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("edges");
    QTest::addColumn<int>("cursor");

    QTest::newRow("none") << int(Platform::HitNone) << 0 << int(Qt::ArrowCursor);
    QTest::newRow("left") << int(Platform::HitLeft) << int(Qt::LeftEdge) << int(Qt::SizeHorCursor);
    QTest::newRow("bottom") << int(Platform::HitBottom) << int(Qt::BottomEdge) << int(Qt::SizeVerCursor);
    QTest::newRow("top-left") << int(Platform::HitTopLeft) << int(Qt::TopEdge | Qt::LeftEdge)
                              << int(Qt::SizeFDiagCursor);
    // Opposite corners share a diagonal: top-left uses the "\" cursor (FDiag), top-right and
    // bottom-left the "/" one (BDiag).
    QTest::newRow("top-right") << int(Platform::HitTopRight) << int(Qt::TopEdge | Qt::RightEdge)
                               << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left") << int(Platform::HitBottomLeft) << int(Qt::BottomEdge | Qt::LeftEdge)
                                 << int(Qt::SizeBDiagCursor);
}

void tst_WindowHitTest::edgesAndCursors()
{
    QFETCH(int, code);
    QFETCH(int, edges);
    QFETCH(int, cursor);
    QCOMPARE(int(Platform::hitTestEdges(code)), edges);
    QCOMPARE(int(Platform::hitTestCursor(code)), cursor);
}

void tst_WindowHitTest::resizedGeometry_data()
{
    QTest::addColumn<int>("edges");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");

    // From (100,100) 200x100, minimum 50x40, maximum 400x300.
    QTest::newRow("right wider") << int(Qt::RightEdge) << QPoint(40, 9) << QRect(100, 100, 240, 100);
    // Dragging the left edge by 30 moves x to 130 and narrows the width to 170, so the right side
    // stays at 130 + 170 = 300.
    QTest::newRow("left keeps the right edge") << int(Qt::LeftEdge) << QPoint(30, 0) << QRect(130, 100, 170, 100);
    // Both axes move at once: the origin goes to (90, 80) and the size to 210x120, which leaves
    // the opposite corner at (300, 200).
    QTest::newRow("top-left grows") << int(Qt::TopEdge | Qt::LeftEdge) << QPoint(-10, -20)
                                    << QRect(90, 80, 210, 120);
    // 100 - 500 would be a height of -400; it is held at the minimum of 40.
    QTest::newRow("bottom stops at the minimum") << int(Qt::BottomEdge) << QPoint(0, -500) << QRect(100, 100, 200, 40);
    // The width is held at 50 first and x follows from it: 300 - 50 = 250. Adding the raw delta to
    // x would push the window along to 600.
    QTest::newRow("left stops at the minimum") << int(Qt::LeftEdge) << QPoint(500, 0) << QRect(250, 100, 50, 100);
    // 200 + 900 = 1100 is held at the maximum width of 400, with the left side unmoved.
    QTest::newRow("right stops at the maximum") << int(Qt::RightEdge) << QPoint(900, 0) << QRect(100, 100, 400, 100);
    QTest::newRow("no edges") << 0 << QPoint(50, 50) << QRect(100, 100, 200, 100);
}

void tst_WindowHitTest::resizedGeometry()
{
    QFETCH(int, edges);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    QCOMPARE(Platform::resizedGeometry(QRect(100, 100, 200, 100), Qt::Edges(edges), delta, QSize(50, 40),
                                       QSize(400, 300)),
             expected);
}

void tst_WindowHitTest::systemRequestsRefusedOffscreen()
{
    // A null window has to give false, not a crash.
    QVERIFY(!Platform::startSystemMove(nullptr));
    QVERIFY(!Platform::startSystemResize(nullptr, Qt::LeftEdge));
    QWindow window;
    window.resize(100, 100);
    window.show();
    // Waiting until the window is exposed makes sure that the refusals below do not merely come
    // from a window that is not shown yet.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The offscreen platform has no window manager: callers fall back.
    QVERIFY(!Platform::startSystemMove(&window));
    QVERIFY(!Platform::startSystemResize(&window, Qt::LeftEdge));
    QVERIFY(!Platform::startSystemResize(&window, Qt::Edges()));
}

BRENNIX_TEST_MAIN_QAPP(tst_WindowHitTest)
#include "tst_windowhittest.moc"
