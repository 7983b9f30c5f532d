// CTimeLineScale: hour ticks under the day editor and their numbers, lined
// up with the editor's two-hour lines.
#include "support/BrennixTest.h"

#include "widgets/CTimeLineScale.h"

namespace {

QImage paint(CTimeLineScale& scale)
{
    scale.resize(720, 30);
    scale.setAutoFillBackground(true);
    QPalette palette = scale.palette();
    palette.setColor(QPalette::Window, Qt::black);
    scale.setPalette(palette);
    return scale.grab().toImage();
}

bool white(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)) == QColor(255, 255, 255);
}

bool anyWhite(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (white(image, x, y))
                return true;
    return false;
}

} // namespace

class tst_CTimeLineScale : public QObject
{
    Q_OBJECT
private slots:
    void ticks_data();
    void ticks();
};

void tst_CTimeLineScale::ticks_data()
{
    QTest::addColumn<bool>("showScale");
    QTest::addColumn<bool>("showText");
    QTest::addColumn<bool>("ticks");
    QTest::addColumn<bool>("numbers");
    QTest::newRow("scale and numbers") << true << true << true << true;
    QTest::newRow("scale only") << true << false << true << false;
    QTest::newRow("nothing without the scale") << false << true << false << false;
}

void tst_CTimeLineScale::ticks()
{
    QFETCH(bool, showScale);
    QFETCH(bool, showText);
    QFETCH(bool, ticks);
    QFETCH(bool, numbers);
    CTimeLineScale scale;
    scale.SetShowScale(showScale);
    scale.SetShowText(showText);
    const QImage image = paint(scale);
    BrennixTest::grabToPng(&scale, QStringLiteral("timelinescale"));
    const int b = 29;
    // Two hours at x 60: a long tick; one hour at x 30: a short one.
    QCOMPARE(white(image, 60, b - 8), ticks);
    QCOMPARE(white(image, 30, b - 4), ticks);
    QVERIFY(!white(image, 30, b - 6));
    QVERIFY(!white(image, 45, b));
    // The end of the day inside the widget.
    QCOMPARE(white(image, 719, b - 8), ticks);
    // The number "2" left of its tick, above it.
    QCOMPARE(anyWhite(image, QRect(56, 0, 8, b - 10)), numbers);
}

BRENNIX_TEST_MAIN_QAPP(tst_CTimeLineScale)
#include "tst_ctimelinescale.moc"
