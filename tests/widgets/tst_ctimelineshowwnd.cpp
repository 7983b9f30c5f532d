// CTimeLineShowWnd, the display-only day bar: ranges of cells, counts, the
// middle text in its three forms, and what is painted where.
#include "support/BrennixTest.h"

#include "widgets/CTimeLineShowWnd.h"

namespace {

// The bar is a day of 720 cells, two minutes each, and the tests write ranges of cells and read
// them back as text, as counts or as pixels. redCells turns the cells into a string such as
// "0-99,200-699" that a data row can state directly. Pixel tests make the bar 720 wide, so that x
// is the cell number, and render it with grab(), which needs no shown window. Only the repaint
// test shows the bar, because it counts real paint events.
const QColor red(200, 30, 30);
// White is also what an empty cell and an index past the day report.
const QColor white(255, 255, 255);

// "a-b,c-d" of the red cells, both ends included.
QString redCells(const CTimeLineShowWnd& bar)
{
    QStringList parts;
    int start = -1;
    // The loop goes one step past the last cell so that a range running to the end of the day is
    // closed too. The test i < 720 makes that extra step count as not red.
    for (int i = 0; i <= 720; ++i) {
        const bool isRed = i < 720 && bar.GetSpaceColor(unsigned(i)) == red;
        if (isRed && start < 0)
            start = i;
        if (!isRed && start >= 0) {
            parts << QStringLiteral("%1-%2").arg(start).arg(i - 1);
            start = -1;
        }
    }
    return parts.join(QLatin1Char(','));
}

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event go on to the bar, which still paints.
        return false;
    }
};

} // namespace

class tst_CTimeLineShowWnd : public QObject
{
    Q_OBJECT
private slots:
    void insertRange_data();
    void insertRange();
    void deleteRange();
    void counts();
    void colourPastTheEnd();
    void middleTextForms();
    void paintedOverItsCells_data();
    void paintedOverItsCells();
    void marksEveryTwoHours();
    void repaintsOnDraw();
};

void tst_CTimeLineShowWnd::insertRange_data()
{
    QTest::addColumn<uint>("a");
    QTest::addColumn<uint>("b");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("cells");
    QTest::newRow("whole day") << 0u << 720u << red << "0-719";
    // A backwards range includes both ends, and the end at 720 falls away because the last cell is
    // 719.
    QTest::newRow("whole day backwards") << 720u << 0u << red << "0-719";
    // Read as end exclusive, 5 to 5 would be empty; the bar fills that one cell instead.
    QTest::newRow("equal bounds") << 5u << 5u << red << "5-5";
    QTest::newRow("end exclusive") << 5u << 6u << red << "5-5";
    QTest::newRow("backwards inclusive") << 9u << 5u << red << "5-9";
    QTest::newRow("last cell") << 719u << 720u << red << "719-719";
    // A bound above 720 refuses the whole call; the range is not cut down to the day.
    QTest::newRow("past the end") << 0u << 721u << red << "";
    QTest::newRow("start past the end") << 721u << 10u << red << "";
    QTest::newRow("white ignored") << 0u << 10u << white << "";
}

void tst_CTimeLineShowWnd::insertRange()
{
    QFETCH(uint, a);
    QFETCH(uint, b);
    QFETCH(QColor, colour);
    QFETCH(QString, cells);
    CTimeLineShowWnd bar;
    bar.InsertDrawSpace(a, b, colour);
    QCOMPARE(redCells(bar), cells);
    // GetColorPercent counts cells, not hundredths, so the two colours together give 720 whether
    // the range was taken or refused.
    QCOMPARE(bar.GetColorPercent(red) + bar.GetColorPercent(white), 720);
}

void tst_CTimeLineShowWnd::deleteRange()
{
    CTimeLineShowWnd bar;
    bar.DrawAllSpace(red);
    bar.DeleteDrawSpace(100, 200);
    // Backwards, so both ends count and cells 700 to 719 are cleared. The next call goes past 720
    // and is refused, which leaves 200-699 red.
    bar.DeleteDrawSpace(720, 700);
    bar.DeleteDrawSpace(0, 721);
    QCOMPARE(redCells(bar), QStringLiteral("0-99,200-699"));
    bar.CleanAllSpace();
    QCOMPARE(redCells(bar), QString());
}

void tst_CTimeLineShowWnd::counts()
{
    CTimeLineShowWnd bar;
    QCOMPARE(bar.GetColorPercent(white), 720);
    QCOMPARE(bar.GetColorPercent(red), 0);
    bar.InsertDrawSpace(0, 360, red);
    QCOMPARE(bar.GetColorPercent(red), 360);
    bar.DrawAllSpace(red);
    QCOMPARE(bar.GetColorPercent(red), 720);
}

void tst_CTimeLineShowWnd::colourPastTheEnd()
{
    CTimeLineShowWnd bar;
    bar.DrawAllSpace(red);
    QCOMPARE(bar.GetSpaceColor(719), red);
    QCOMPARE(bar.GetSpaceColor(720), white);
    // The largest index must not wrap round to a cell inside the day.
    QCOMPARE(bar.GetSpaceColor(ULONG_MAX), white);
}

// The same words given as a string, as UTF-8 and as wide characters draw
// the same bar; null pointers give no text.
void tst_CTimeLineShowWnd::middleTextForms()
{
    const QString words = QStringLiteral("Tor N\u00F6rd");
    // The UTF-8 and wide copies are named variables because the pointers passed below stay valid
    // only as long as they live.
    const QByteArray utf8 = words.toUtf8();
    const std::wstring wide = words.toStdWString();
    CTimeLineShowWnd fromString, fromUtf8, fromWide, empty, fromNulls;
    fromString.SetMiddleText(words, red);
    fromUtf8.SetMiddleText(utf8.constData(), red);
    fromWide.SetMiddleText(wide.c_str(), red);
    empty.SetMiddleText(QString(), red);
    // The casts pick the overload; a plain nullptr would fit both pointer forms.
    fromNulls.SetMiddleText(static_cast<const char*>(nullptr), red);
    fromNulls.SetMiddleText(static_cast<const wchar_t*>(nullptr), red);
    QList<QImage> images;
    for (CTimeLineShowWnd* bar : {&fromString, &fromUtf8, &fromWide, &empty, &fromNulls}) {
        bar->resize(360, 30);
        images << bar->grab().toImage();
    }
    QCOMPARE(images.at(1), images.at(0));
    QCOMPARE(images.at(2), images.at(0));
    // Shows that the words drew something; otherwise the equal images above could all be blank.
    QVERIFY(images.at(3) != images.at(0));
    QCOMPARE(images.at(4), images.at(3));
}

// At 720 px each cell is one pixel.
void tst_CTimeLineShowWnd::paintedOverItsCells_data()
{
    QTest::addColumn<uint>("a");
    QTest::addColumn<uint>("b");
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("notRed");
    QTest::newRow("last cell alone") << 719u << 720u << "719" << "718";
    QTest::newRow("first cell alone") << 0u << 1u << "0" << "1";
    QTest::newRow("lone cell mid-day") << 300u << 301u << "300" << "299 301";
    // The range covers pixels 100 to 199. The checks stay one pixel inside its ends and leave both
    // edge pixels open.
    QTest::newRow("range") << 100u << 200u << "101 150 198" << "99 200 201";
}

void tst_CTimeLineShowWnd::paintedOverItsCells()
{
    QFETCH(uint, a);
    QFETCH(uint, b);
    QFETCH(QString, red);
    QFETCH(QString, notRed);
    CTimeLineShowWnd bar;
    bar.SetShowScale(false);
    bar.resize(720, 30);
    // The local strings red and notRed come from the data row and hide the colour, so the colour
    // is reached with ::red.
    bar.InsertDrawSpace(a, b, ::red);
    const QImage image = bar.grab().toImage();
    for (const QString& x : red.split(QLatin1Char(' ')))
        QVERIFY2(QColor(image.pixel(x.toInt(), 15)) == ::red, qPrintable(x));
    for (const QString& x : notRed.split(QLatin1Char(' ')))
        QVERIFY2(QColor(image.pixel(x.toInt(), 15)) != ::red, qPrintable(x));
}

void tst_CTimeLineShowWnd::marksEveryTwoHours()
{
    CTimeLineShowWnd bar;
    bar.resize(720, 30);
    // The text is empty, but its colour is also the colour of the marks, which makes them easy to
    // tell from the background.
    bar.SetMiddleText(QString(), QColor(0, 0, 255));
    const QImage image = bar.grab().toImage();
    BrennixTest::grabToPng(&bar, QStringLiteral("timelineshowwnd"));
    // Sixty cells of two minutes make two hours, so marks fall at 60, 120 and so on up to 660.
    // Starting at 1 leaves out x 0, which is also a multiple of 60.
    for (int x = 1; x < 720; ++x) {
        const bool mark = x % 60 == 0;
        QCOMPARE(QColor(image.pixel(x, 1)) == QColor(0, 0, 255), mark);
    }
    // Two pixels high.
    QCOMPARE(QColor(image.pixel(60, 2)) == QColor(0, 0, 255), false);
}

void tst_CTimeLineShowWnd::repaintsOnDraw()
{
    CTimeLineShowWnd bar;
    bar.resize(720, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    PaintCounter counter;
    // Installed once the window is exposed, so paints from showing it are not counted.
    bar.installEventFilter(&counter);
    bar.InsertDrawSpace(0, 100, red);
    bar.DeleteDrawSpace(10, 20);
    bar.SetMiddleText(QStringLiteral("Gate"), red);
    // Runs events already queued: had one of the three calls asked for a repaint, it would be
    // counted here.
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    bar.Draw();
    // The paint may arrive later through the event loop, so this waits instead of checking once.
    QTRY_VERIFY(counter.paints > 0);
}

BRENNIX_TEST_MAIN_QAPP(tst_CTimeLineShowWnd)
#include "tst_ctimelineshowwnd.moc"
