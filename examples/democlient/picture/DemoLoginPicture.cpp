// Draws the demo installation's login picture, the left half of the login
// dialog (520 x 500), at build time:
//   democlient_loginpicture <icon font> <out.png>
// A wall of camera tiles behind the product's name, in the default skin's
// colours.
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>

namespace {

// The horizontal layout follows this width, but the vertical positions further down are fixed
// pixel values that suit a height of 500. A change of height stretches only the background, not
// the tiles or the text.
const QSize kSize(520, 500);
const QColor kDeep(0x0f, 0x1c, 0x2e);
const QColor kNavy(0x17, 0x31, 0x4f);
const QColor kAccent(0x3e, 0x9b, 0xff);
const QColor kText(0xd7, 0xdd, 0xe4);
const QColor kDim(0x7d, 0x88, 0x93);

void drawWall(QPainter& p)
{
    // Three rows of tiles, fading out towards the bottom.
    const int columns = 4;
    const int rows = 3;
    const int gap = 10;
    const int side = 40;
    // The space left by two side margins and three gaps is 520 - 80 - 30 = 410, so a tile is 102.5
    // wide and, at 16:9, about 57.7 high. Dividing by a qreal keeps the half pixel that integer
    // division would drop.
    const qreal tileW = (kSize.width() - 2 * side - (columns - 1) * gap) / qreal(columns);
    const qreal tileH = tileW * 9 / 16;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The rows step by about 67.7 from 52, so the third ends near 245, just above the
            // camera mark's box at 262. A fourth row would run into it.
            const QRectF tile(side + column * (tileW + gap), 52 + row * (tileH + gap), tileW, tileH);
            // The sum of row and column gives diagonal bands of 125, 135 and 145 percent
            // brightness.
            QColor fill = kNavy.lighter(125 + 10 * ((row + column) % 3));
            // Opacity falls 0.55, 0.40, 0.25 over the three rows. A fifth row would make it
            // negative, which is outside the range setAlphaF accepts.
            fill.setAlphaF(0.55 - row * 0.15);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(tile, 4, 4);
            // A camera's picture is a horizon and a light.
            QColor line = kAccent;
            line.setAlphaF(0.35 - row * 0.1);
            p.setPen(QPen(line, 1.5));
            // y grows downwards, so the horizon rises 6 pixels to the right in odd columns and
            // drops 4 in even ones.
            p.drawLine(QPointF(tile.left() + 8, tile.bottom() - tileH / 3),
                       QPointF(tile.right() - 8, tile.bottom() - tileH / 3 - (column % 2 ? 6 : -4)));
            p.setPen(Qt::NoPen);
            p.setBrush(line);
            p.drawEllipse(QPointF(tile.right() - 14, tile.top() + 12), 3, 3);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Font loading and text drawing need this object first. It also removes Qt's own options, such
    // as -platform, from argc, so the count below sees only the tool's arguments.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: democlient_loginpicture <icon font> <out.png>\n");
        return 2;
    }
    // A font that fails to load gives the id -1, for which the family list is empty, so the one
    // check below covers both calls.
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        std::fprintf(stderr, "cannot load the icon font\n");
        return 1;
    }

    // A new QImage holds uninitialised pixels. The opaque gradient must therefore fill the whole
    // picture before the translucent glow and tiles are blended over it.
    QImage image(kSize, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient ground(0, 0, 0, kSize.height());
    ground.setColorAt(0, kNavy);
    ground.setColorAt(1, kDeep);
    p.fillRect(image.rect(), ground);
    QRadialGradient glow(QPointF(kSize.width() / 2.0, 300), 260);
    QColor light = kAccent;
    light.setAlphaF(0.18);
    glow.setColorAt(0, light);
    glow.setColorAt(1, Qt::transparent);
    p.fillRect(image.rect(), glow);
    drawWall(p);

    // The camera mark, then the name and what it is.
    QFont icons(families.first());
    icons.setPixelSize(64);
    p.setFont(icons);
    p.setPen(kAccent);
    // The character is in Unicode's private use area, so the picture it gives depends on the icon
    // font passed on the command line.
    p.drawText(QRect(0, 262, kSize.width(), 80), Qt::AlignCenter, QString(QChar(0xf03d)));
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(38);
    name.setBold(true);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 344, kSize.width(), 50), Qt::AlignCenter, QStringLiteral("Brennix"));
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(15);
    p.setFont(line);
    p.setPen(kText);
    p.drawText(QRect(0, 396, kSize.width(), 24), Qt::AlignCenter, QStringLiteral("Video management client"));
    p.setPen(kDim);
    line.setPixelSize(12);
    p.setFont(line);
    p.drawText(QRect(0, 462, kSize.width(), 20), Qt::AlignCenter, QStringLiteral("Demo installation"));
    // Painting must be finished before the image is saved.
    p.end();

    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(QFileInfo(out).absolutePath());
    // The file format follows from the suffix of the output name. A folder that could not be
    // created also ends here, as a failed save.
    if (!image.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
