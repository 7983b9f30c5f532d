// Draws the images of the tests' own resource bundle: every section the
// library cuts has a colour of its own, so a test sees which part it got.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

struct Section {
    QRect rect;
    QColor colour;
};

bool draw(const QString& root, const QString& path, QSize size, QColor background,
          const QList<Section>& sections)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    for (const Section& s : sections)
        painter.fillRect(s.rect, s.colour);
    painter.end();
    const QString file = root + QLatin1Char('/') + path;
    QDir().mkpath(QFileInfo(file).absolutePath());
    return image.save(file);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QStringList files{
        QStringLiteral("res/default/image/common/user.png"),
        QStringLiteral("res/default/image/common/probe.png"),
        QStringLiteral("res/default/image/preview/view_normal.png"),
        QStringLiteral("res/default/image/playback/playback-lock.png"),
        QStringLiteral("res/default/image/vev-lock.png"),
    };
    bool ok = draw(root, files[0], {40, 40}, Qt::blue, {{{0, 0, 20, 20}, Qt::red}})
        && draw(root, files[1], {40, 40}, Qt::blue, {{{0, 0, 20, 20}, Qt::green}})
        && draw(root, files[2], {40, 40}, Qt::blue, {{{0, 0, 32, 20}, Qt::red}, {{0, 0, 20, 20}, Qt::yellow}})
        && draw(root, files[3], {32, 16}, Qt::green, {{{16, 0, 16, 16}, Qt::yellow}})
        && draw(root, files[4], {300, 100}, Qt::cyan, {{{170, 20, 85, 50}, Qt::magenta}});
    QFile qrc(root + QStringLiteral("/testbundle.qrc"));
    ok = ok && qrc.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!ok)
        return 1;
    QTextStream out(&qrc);
    out << "<RCC><qresource prefix=\"/\">\n";
    for (const QString& f : files)
        out << "<file>" << f << "</file>\n";
    out << "</qresource></RCC>\n";
    return 0;
}
