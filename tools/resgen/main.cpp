// Draws the images of the resource bundle from icon-font glyphs and writes
// the bundle's .qrc. Run at build time: brennix_resgen <icon font> <out dir>.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

struct Glyph {
    const char* path;   // below res/default/
    ushort glyph;       // Font Awesome code point
    int width;
    int height;
    const char* colour;
};

// Each image shows what its name says; sizes are those the library cuts.
const Glyph kGlyphs[] = {
    {"image/common/user.png", 0xf007, 20, 20, "#d7dde4"},
    {"image/common/warn.png", 0xf071, 20, 20, "#f0b429"},
    {"image/common/info.png", 0xf05a, 20, 20, "#3e9bff"},
};

QFont iconFont(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

QImage drawGlyph(const QString& family, const Glyph& g)
{
    QImage image(g.width, g.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(family, int(qMin(g.width, g.height) * 0.8)));
    painter.setPen(QColor(QString::fromLatin1(g.colour)));
    painter.drawText(image.rect(), Qt::AlignCenter, QString(QChar(g.glyph)));
    return image;
}

bool save(const QImage& image, const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    return image.save(file);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: brennix_resgen <icon font> <out dir>\n");
        return 2;
    }
    const QString fontFile = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.filePath(QStringLiteral("res/font")));
    const QString fontTarget = out.filePath(QStringLiteral("res/font/fontawesome-webfont.ttf"));
    QFile::remove(fontTarget);
    if (!QFile::copy(fontFile, fontTarget)) {
        std::fprintf(stderr, "cannot copy the icon font\n");
        return 1;
    }
    const int id = QFontDatabase::addApplicationFont(fontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        std::fprintf(stderr, "cannot load the icon font\n");
        return 1;
    }

    QStringList files{QStringLiteral("res/font/fontawesome-webfont.ttf")};
    for (const Glyph& g : kGlyphs) {
        const QString relative = QStringLiteral("res/default/") + QString::fromLatin1(g.path);
        if (!save(drawGlyph(families.first(), g), out.filePath(relative))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(relative));
            return 1;
        }
        files.append(relative);
    }

    QFile qrc(out.filePath(QStringLiteral("vudoroz.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream stream(&qrc);
    stream << "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const QString& file : files)
        stream << "    <file>" << file << "</file>\n";
    stream << "  </qresource>\n</RCC>\n";
    return 0;
}
