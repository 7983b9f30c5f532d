// DURID::QRWidget: where the painted code lies, that what it paints scans
// (decoded by zbarimg from a grab) for plain, UTF-8 and size-limit texts, a
// repaint when the text changes, and the pixmap it makes.
#include "support/BrennixTest.h"

#include "widgets/QRDialog.h"
#include "widgets/QRWidget.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The modules are pure black; the background round the code may be dark too.
bool isDark(QRgb pixel)
{
    return (pixel & 0xffffff) == 0;
}

QRect darkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isDark(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Every pixel of the area is pure black or pure white: no blurred edges.
bool onlyBlackAndWhite(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xffffff;
            if (pixel != 0 && pixel != 0xffffff)
                return false;
        }
    }
    return true;
}

// The number of modules across a code whose top-left corner is at origin:
// its first row starts with the 7-module finder pattern.
int modulesAcross(const QImage& image, const QPoint& origin, int width)
{
    int run = 0;
    while (origin.x() + run < image.width() && isDark(image.pixel(origin.x() + run, origin.y())))
        ++run;
    return run ? qRound(7.0 * width / run) : 0;
}

// What zbarimg reads from the picture, empty when it reads nothing.
QString decode(const QImage& image)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("code.png"));
    if (!image.save(file))
        return QString();
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!zbar.waitForFinished(30000) || zbar.exitCode() != 0)
        return QString();
    QByteArray out = zbar.readAllStandardOutput();
    if (out.endsWith('\n'))
        out.chop(1);
    return QString::fromUtf8(out);
}

QImage grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString lowercase(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QChar(QLatin1Char('a' + i % 26));
    return text;
}

} // namespace

class tst_QRWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void placement_data();
    void placement();
    void scans_data();
    void scans();
    void tooLongPaintsNothing();
    void repaintsOnNewText();
    void pixmap_data();
    void pixmap();
    void dialogShowsCode();
};

void tst_QRWidget::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(),
             "zbarimg (zbar-tools) is needed: run tools/install-deps.sh");
}

void tst_QRWidget::placement_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("code");
    QTest::newRow("square") << QSize(200, 200) << "cam-01" << QRect(8, 5, 184, 184);
    QTest::newRow("wide: centred across") << QSize(300, 200) << "cam-01" << QRect(55, 8, 184, 184);
    QTest::newRow("tall: centred down") << QSize(200, 300) << "cam-01" << QRect(8, 55, 184, 184);
    QTest::newRow("no text") << QSize(200, 200) << "" << QRect();
}

void tst_QRWidget::placement()
{
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QFETCH(QRect, code);
    DURID::QRWidget widget;
    widget.resize(size);
    if (!text.isEmpty())
        widget.SetQRString(text);
    const QImage image = grab(widget);
    QCOMPARE(darkBounds(image), code);
    if (code.isNull()) {
        // Not even the white background.
        QCOMPARE(image.pixel(size.width() / 2, size.height() / 2), image.pixel(0, 0));
        return;
    }
    QVERIFY(onlyBlackAndWhite(image, code));
    QCOMPARE(modulesAcross(image, code.topLeft(), code.width()), 21);
}

void tst_QRWidget::scans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modules");
    QTest::newRow("address") << "rtsp://10.0.0.5:554/ch1" << 25;
    QTest::newRow("UTF-8") << QString::fromUtf8("Kamera Süd – 東門") << 25;
    // 17 bytes are all version 1 at level L holds in 8-bit mode; one more
    // takes version 2.
    QTest::newRow("longest of version 1") << lowercase(17) << 21;
    QTest::newRow("one beyond") << lowercase(18) << 25;
}

void tst_QRWidget::scans()
{
    QFETCH(QString, text);
    QFETCH(int, modules);
    DURID::QRWidget widget;
    widget.resize(240, 240);
    // On the dark skin's background the white border is all the margin.
    QPalette dark = widget.palette();
    dark.setColor(QPalette::Window, QColor(0x1e, 0x23, 0x29));
    widget.setPalette(dark);
    widget.SetQRString(text);
    const QImage image = grab(widget);
    const QRect code = darkBounds(image);
    QCOMPARE(modulesAcross(image, code.topLeft(), code.width()), modules);
    QVERIFY(onlyBlackAndWhite(image, code));
    QCOMPARE(decode(image), text);
}

void tst_QRWidget::tooLongPaintsNothing()
{
    // Version 40 at level L holds 2953 bytes.
    DURID::QRWidget widget;
    widget.resize(200, 200);
    QVERIFY(!widget.GenerateQRImage(lowercase(2953), 177).isNull());
    QVERIFY(widget.GenerateQRImage(lowercase(2954), 177).isNull());
    widget.SetQRString(QStringLiteral("cam-01"));
    widget.SetQRString(lowercase(2954));
    QCOMPARE(darkBounds(grab(widget)), QRect());
}

void tst_QRWidget::repaintsOnNewText()
{
    DURID::QRWidget widget;
    widget.resize(200, 200);
    widget.SetQRString(QStringLiteral("first"));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    int paints = 0;
    struct Counter : QObject
    {
        int* count;
        explicit Counter(int* count)
            : count(count)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    widget.installEventFilter(&counter);
    widget.SetQRString(QStringLiteral("second"));
    QTRY_VERIFY(paints > 0);
    QCOMPARE(decode(grab(widget)), QStringLiteral("second"));
    widget.removeEventFilter(&counter);
}

void tst_QRWidget::pixmap_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("finder");
    QTest::newRow("10-pixel modules") << 210 << 70;
    QTest::newRow("fractional modules") << 200 << 67;
}

void tst_QRWidget::pixmap()
{
    QFETCH(int, size);
    QFETCH(int, finder);
    DURID::QRWidget widget;
    const QImage image = widget.GenerateQRImage(lowercase(17), size).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(darkBounds(image), QRect(0, 0, size, size));
    QVERIFY(onlyBlackAndWhite(image, image.rect()));
    int run = 0;
    while (isDark(image.pixel(run, 0)))
        ++run;
    QCOMPARE(run, finder);
    // Scanners want a light margin round the code; the caller gives it one.
    QImage framed(size + 80, size + 80, QImage::Format_RGB32);
    framed.fill(Qt::white);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            framed.setPixel(x + 40, y + 40, image.pixel(x, y));
    }
    QCOMPARE(decode(framed), lowercase(17));
    QVERIFY(widget.GenerateQRImage(lowercase(17), 0).isNull());
    QVERIFY(widget.GenerateQRImage(QString(), 100).isNull());
}

void tst_QRWidget::dialogShowsCode()
{
    QRDialog dialog;
    dialog.SetQRString(QStringLiteral("http://127.0.0.1:9000/longpolling"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* widget = dialog.findChild<DURID::QRWidget*>();
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    BrennixTest::grabToPng(&dialog, QStringLiteral("qrdialog"));
    QCOMPARE(decode(grab(*widget)), QStringLiteral("http://127.0.0.1:9000/longpolling"));
}

BRENNIX_TEST_MAIN_QAPP(tst_QRWidget)
#include "tst_qrwidget.moc"
