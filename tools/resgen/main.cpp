// Draws the images of the resource bundle from icon-font glyphs and with
// QPainter, and writes the bundle's .qrc. Run at build time:
//   brennix_resgen <icon font> <out dir>
// Every image the library reads is one entry of kEntries; its size is the
// section the library cuts from it or the size it is shown at.
#include "GifWriter.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

// The dark theme's colours (resources/qss/default.qss uses the same).
namespace Colour {
const char Canvas[] = "#1e2329";
const char Panel[] = "#2a3038";
const char Frame[] = "#4a535e";
const char Text[] = "#d7dde4";
const char Dim[] = "#7d8893";
const char Accent[] = "#3e9bff";
const char Green[] = "#3cc46b";
const char Amber[] = "#f0b429";
const char Red[] = "#e5484d";
} // namespace Colour

struct Entry;
using Painter = void (*)(QPainter&, const Entry&, int frame);

struct Entry {
    const char* path;         // below res/; the suffix picks the format
    int width;
    int height;
    Painter paint;
    const char16_t* glyphs;   // icon-font glyphs (Font Awesome 4.7), one per section
    QStringList colours;      // one per section or per part, the last one repeats
    const char16_t* badge;    // small glyph at the bottom right, or null
    int frames;               // more than one: an animated GIF
};

QString g_family;   // the icon font's family, once loaded

QColor colourAt(const Entry& e, int i)
{
    if (e.colours.isEmpty())
        return QColor(Colour::Text);
    return QColor(e.colours.value(qMin(i, e.colours.size() - 1)));
}

QString glyphAt(const Entry& e, int i)
{
    return QString(QChar(ushort(e.glyphs[i])));
}

int glyphCount(const Entry& e)
{
    int n = 0;
    while (e.glyphs && e.glyphs[n])
        ++n;
    return n;
}

QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

QFont iconFont(qreal pixelSize)
{
    QFont font(g_family);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    return font;
}

void drawGlyph(QPainter& p, const QRectF& box, const QString& glyph, const QColor& colour, qreal fill = 0.85)
{
    p.setFont(iconFont(qMin(box.width(), box.height()) * fill));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, glyph);
}

// A small glyph on a dark disc in the bottom-right corner: the state of the
// thing the main glyph shows (playing, cycling).
void drawBadge(QPainter& p, const QRectF& box, const QString& glyph, const QColor& colour)
{
    const qreal side = qMin(box.width(), box.height()) * 0.55;
    const QRectF disc(box.right() - side, box.bottom() - side, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Colour::Canvas));
    p.drawEllipse(disc);
    drawGlyph(p, disc.adjusted(1, 1, -1, -1), glyph, colour, 0.9);
}

// Glyphs side by side, one section each (a strip of states when more than one).
void paintGlyphs(QPainter& p, const Entry& e, int)
{
    const int n = glyphCount(e);
    const qreal w = qreal(e.width) / n;
    for (int i = 0; i < n; ++i) {
        const QRectF section(i * w, 0, w, e.height);
        drawGlyph(p, section, glyphAt(e, i), colourAt(e, i));
        if (e.badge)
            drawBadge(p, section, QString(QChar(ushort(*e.badge))), colourAt(e, i + 1));
    }
}

// The lock picture: three 85x50 sections at y 20 (normal, hover, locked)
// below a band, as the lock dialog cuts the third one.
void paintLockStrip(QPainter& p, const Entry& e, int)
{
    p.fillRect(QRect(0, 0, e.width, 20), QColor(Colour::Panel));
    for (int i = 0; i < 3; ++i) {
        const QRectF section(i * 85, 20, 85, 50);
        p.setPen(QPen(colourAt(e, i), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(section.adjusted(3, 3, -3, -3), 6, 6);
        drawGlyph(p, section.adjusted(8, 8, -8, -8), glyphAt(e, qMin(i, glyphCount(e) - 1)), colourAt(e, i), 1.0);
    }
}

// Check-box images, 13x13 as the views draw them: glyph 0 empty, a check
// mark (f00c) or a bar (f068) inside a frame of colour 0 filled with colour 1.
void paintCheckBox(QPainter& p, const Entry& e, int)
{
    const QRectF box(0.5, 0.5, e.width - 1, e.height - 1);
    p.setPen(QPen(colourAt(e, 0), 1));
    p.setBrush(colourAt(e, 1));
    p.drawRoundedRect(box, 2, 2);
    if (e.glyphs && *e.glyphs)
        drawGlyph(p, box.adjusted(1, 1, -1, -1), glyphAt(e, 0), colourAt(e, 2), 0.95);
}

// The product's mark: a rounded accent square holding the glyph.
void drawMark(QPainter& p, const QRectF& box, const Entry& e)
{
    const qreal r = box.width() * 0.2;
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, colourAt(e, 0).lighter(120));
    gradient.setColorAt(1, colourAt(e, 0).darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(box, r, r);
    drawGlyph(p, box, glyphAt(e, 0), colourAt(e, 1), 0.62);
}

void paintMark(QPainter& p, const Entry& e, int)
{
    drawMark(p, QRectF(0, 0, e.width, e.height).adjusted(1, 1, -1, -1), e);
}

// A wide picture: mark and product name on the canvas colour (the idle
// video cell's logo and the splash screen).
void paintBanner(QPainter& p, const Entry& e, int)
{
    QLinearGradient gradient(0, 0, 0, e.height);
    gradient.setColorAt(0, QColor(Colour::Panel));
    gradient.setColorAt(1, QColor(Colour::Canvas));
    p.fillRect(QRect(0, 0, e.width, e.height), gradient);
    const qreal side = e.height * 0.36;
    drawMark(p, QRectF((e.width - side) / 2, e.height * 0.18, side, side), e);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(e.height * 0.11));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(Colour::Text));
    p.drawText(QRectF(0, e.height * 0.6, e.width, e.height * 0.16), Qt::AlignCenter, QStringLiteral("Brennix"));
    if (e.colours.size() > 2) {
        font.setBold(false);
        font.setPixelSize(qRound(e.height * 0.05));
        p.setFont(font);
        p.setPen(colourAt(e, 2));
        p.drawText(QRectF(0, e.height * 0.78, e.width, e.height * 0.1), Qt::AlignCenter,
                   QStringLiteral("Video Management Client"));
    }
}

// The close button's border image: a red disc with a white cross.
void paintCloseDisc(QPainter& p, const Entry& e, int)
{
    const QRectF box(0.5, 0.5, e.width - 1, e.height - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(colourAt(e, 0));
    p.drawEllipse(box);
    const qreal inset = e.width * 0.3;
    p.setPen(QPen(colourAt(e, 1), qMax(1.5, e.width / 8.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(inset, inset), QPointF(e.width - inset, e.height - inset));
    p.drawLine(QPointF(e.width - inset, inset), QPointF(inset, e.height - inset));
}

// The calendar's day marker: a corner flag with a tick, drawn at a day cell's
// top-right corner.
void paintCornerFlag(QPainter& p, const Entry& e, int)
{
    QPainterPath flag;
    flag.moveTo(0, 0);
    flag.lineTo(e.width, 0);
    flag.lineTo(e.width, e.height);
    flag.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colourAt(e, 0));
    p.drawPath(flag);
    p.setPen(QPen(colourAt(e, 1), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(e.width * 0.52, e.height * 0.28), QPointF(e.width * 0.66, e.height * 0.42));
    p.drawLine(QPointF(e.width * 0.66, e.height * 0.42), QPointF(e.width * 0.9, e.height * 0.14));
}

// One frame of a spinner: twelve spokes on the canvas colour, the one at the
// frame's position brightest, the ones behind it fading; a glyph (if any)
// in the middle. Colour 0 is the spokes', colour 1 the glyph's.
void paintSpinner(QPainter& p, const Entry& e, int frame)
{
    p.fillRect(QRect(0, 0, e.width, e.height), QColor(Colour::Canvas));
    const int spokes = 12;
    const qreal side = qMin(e.width, e.height) * (e.glyphs ? 0.8 : 1.0);
    const QPointF centre(e.width / 2.0, e.height / 2.0);
    const int head = frame * spokes / qMax(1, e.frames);
    p.save();
    p.translate(centre);
    for (int i = 0; i < spokes; ++i) {
        const int age = (head - i + spokes) % spokes;
        const QColor colour = mix(colourAt(e, 0), QColor(Colour::Canvas), age / 14.0);
        p.save();
        p.rotate(i * 360.0 / spokes);
        p.setPen(QPen(colour, qMax(2.0, side / 11), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -side * 0.24), QPointF(0, -side * 0.42));
        p.restore();
    }
    p.restore();
    if (e.glyphs) {
        const qreal inner = side * 0.36;
        drawGlyph(p, QRectF(centre.x() - inner / 2, centre.y() - inner / 2, inner, inner), glyphAt(e, 0),
                  colourAt(e, 1), 1.0);
    }
}

// A spinner image that the library turns itself (transparent, arc of a ring).
void paintRing(QPainter& p, const Entry& e, int)
{
    const qreal pen = e.width / 9.0;
    const QRectF box = QRectF(0, 0, e.width, e.height).adjusted(pen, pen, -pen, -pen);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colourAt(e, 1), pen));
    p.drawEllipse(box);
    p.setPen(QPen(colourAt(e, 0), pen, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(box, 90 * 16, -120 * 16);
}

const QStringList kDisabled{Colour::Frame, "#30363e", Colour::Dim};

const Entry kEntries[] = {
    // Icons cut 20x20 from the top left (VADEvuzore::getCommonIcon and kin).
    {"default/image/common/user.png", 20, 20, paintGlyphs, u"\uf007", {Colour::Text}, nullptr, 1},
    {"default/image/common/group.png", 20, 20, paintGlyphs, u"\uf07b", {Colour::Amber}, nullptr, 1},
    {"default/image/common/device.png", 20, 20, paintGlyphs, u"\uf233", {Colour::Text}, nullptr, 1},
    {"default/image/common/chn_video.png", 20, 20, paintGlyphs, u"\uf03d", {Colour::Text}, nullptr, 1},
    {"default/image/common/chn_video_play.png", 20, 20, paintGlyphs, u"\uf03d", {Colour::Text, Colour::Green}, u"\uf04b", 1},
    {"default/image/common/chn_video_loop.png", 20, 20, paintGlyphs, u"\uf03d", {Colour::Text, Colour::Accent}, u"\uf021", 1},
    {"default/image/common/chn_alarm_in.png", 20, 20, paintGlyphs, u"\uf0f3", {Colour::Amber}, nullptr, 1},
    {"default/image/common/info.png", 20, 20, paintGlyphs, u"\uf05a", {Colour::Accent}, nullptr, 1},
    {"default/image/common/warn.png", 20, 20, paintGlyphs, u"\uf071", {Colour::Amber}, nullptr, 1},
    {"default/image/preview/view_normal.png", 20, 20, paintGlyphs, u"\uf009", {Colour::Text}, nullptr, 1},
    {"default/image/preview/view_play.png", 20, 20, paintGlyphs, u"\uf009", {Colour::Text, Colour::Green}, u"\uf04b", 1},
    // Playback lock: unlocked at x 0, locked at x 16.
    {"default/image/playback/playback-lock.png", 32, 16, paintGlyphs, u"\uf09c\uf023", {Colour::Text, Colour::Accent}, nullptr, 1},
    {"default/image/vev-lock.png", 255, 70, paintLockStrip, u"\uf09c\uf09c\uf023", {Colour::Dim, Colour::Text, Colour::Accent}, nullptr, 1},

    // Message boxes (36 pixels wide icon label) and notices.
    {"default/image/common/infobig.png", 36, 36, paintGlyphs, u"\uf05a", {Colour::Accent}, nullptr, 1},
    {"default/image/common/question.png", 36, 36, paintGlyphs, u"\uf059", {Colour::Accent}, nullptr, 1},
    {"default/image/common/error.png", 36, 36, paintGlyphs, u"\uf06a", {Colour::Red}, nullptr, 1},

    // Tree and table items, menus.
    {"default/image/group/group.png", 20, 20, paintGlyphs, u"\uf07b", {Colour::Amber}, nullptr, 1},
    {"default/image/group/group_loop.png", 20, 20, paintGlyphs, u"\uf07b", {Colour::Amber, Colour::Accent}, u"\uf021", 1},
    {"default/image/group/alarmin.png", 20, 20, paintGlyphs, u"\uf0f3", {Colour::Amber}, nullptr, 1},
    {"default/image/group/encodechannel.png", 20, 20, paintGlyphs, u"\uf008", {Colour::Text}, nullptr, 1},
    {"default/image/e-map/icon_treemap.png", 20, 20, paintGlyphs, u"\uf279", {Colour::Green}, nullptr, 1},
    {"default/image/icons/dev/table/preview_normal.png", 20, 20, paintGlyphs, u"\uf06e", {Colour::Text}, nullptr, 1},
    {"default/image/controlpanel/icon_preset.png", 20, 20, paintGlyphs, u"\uf108", {Colour::Text}, nullptr, 1},
    {"default/image/controlpanel/icon_recall.png", 20, 20, paintGlyphs, u"\uf0e2", {Colour::Accent}, nullptr, 1},
    {"default/image/controlpanel/icon_delete.png", 20, 20, paintGlyphs, u"\uf1f8", {Colour::Red}, nullptr, 1},

    // Check boxes of the views and their header (13x13 drawn box).
    {"default/image/icons/tri_normal.png", 13, 13, paintCheckBox, nullptr, {Colour::Dim, Colour::Canvas}, nullptr, 1},
    {"default/image/icons/tri_select.png", 13, 13, paintCheckBox, u"\uf00c", {Colour::Accent, Colour::Accent, "#ffffff"}, nullptr, 1},
    {"default/image/icons/tri_partial.png", 13, 13, paintCheckBox, u"\uf068", {Colour::Accent, Colour::Canvas, Colour::Accent}, nullptr, 1},
    {"default/image/icons/tri_normal_disable.png", 13, 13, paintCheckBox, nullptr, kDisabled, nullptr, 1},
    {"default/image/icons/tri_select_disable.png", 13, 13, paintCheckBox, u"\uf00c", kDisabled, nullptr, 1},

    // Title-bar tiles, tool boxes, login edits, the picture tile's close button.
    {"default/image/icons/sys/loadstat.png", 20, 20, paintGlyphs, u"\uf080", {Colour::Text}, nullptr, 1},
    {"default/image/icons/sys/loadstat_light.png", 20, 20, paintGlyphs, u"\uf080", {Colour::Accent}, nullptr, 1},
    {"default/image/icons/commsettings/expand_normal.png", 30, 30, paintGlyphs, u"\uf107", {Colour::Text}, nullptr, 1},
    {"default/image/icons/commsettings/collapse_normal.png", 30, 30, paintGlyphs, u"\uf105", {Colour::Text}, nullptr, 1},
    // The combined side bar's toggle: fold the tool box, unfold the tiles.
    {"default/image/icons/commsettings/sider_fold.png", 20, 20, paintGlyphs, u"\uf100", {Colour::Text}, nullptr, 1},
    {"default/image/icons/commsettings/sider_unfold.png", 20, 20, paintGlyphs, u"\uf101", {Colour::Text}, nullptr, 1},
    {"default/image/ico_user.png", 16, 16, paintGlyphs, u"\uf007", {Colour::Dim}, nullptr, 1},
    {"default/image/ico_password.png", 16, 16, paintGlyphs, u"\uf023", {Colour::Dim}, nullptr, 1},
    {"default/image/btn_close_over.png", 13, 13, paintCloseDisc, nullptr, {Colour::Red, "#ffffff"}, nullptr, 1},
    {"default/image/common/dayhighlightergreen.png", 10, 10, paintCornerFlag, nullptr, {Colour::Green, "#ffffff"}, nullptr, 1},

    // Cursors (hot spot in the middle).
    {"default/image/preview/zoom.png", 24, 24, paintGlyphs, u"\uf00e", {Colour::Text}, nullptr, 1},
    {"vmsrecord/image/schedule/edit.png", 24, 24, paintGlyphs, u"\uf040", {Colour::Accent}, nullptr, 1},
    {"vmsrecord/image/schedule/erase.png", 24, 24, paintGlyphs, u"\uf12d", {Colour::Amber}, nullptr, 1},

    // The product's mark and pictures.
    {"default/image/tray.ico", 32, 32, paintMark, u"\uf03d", {Colour::Accent, "#ffffff"}, nullptr, 1},
    {"default/image/vev.ico", 64, 64, paintMark, u"\uf03d", {Colour::Accent, "#ffffff"}, nullptr, 1},
    {"default/image/logo.jpg", 480, 270, paintBanner, u"\uf03d", {Colour::Accent, "#ffffff"}, nullptr, 1},
    {"default/image/splash.png", 480, 300, paintBanner, u"\uf03d", {Colour::Accent, "#ffffff", Colour::Dim}, nullptr, 1},

    // Window buttons and the combo box arrow, given by picture.qss.
    {"default/image/titlebar/minimize.png", 16, 16, paintGlyphs, u"\uf2d1", {Colour::Text}, nullptr, 1},
    {"default/image/titlebar/maximize.png", 16, 16, paintGlyphs, u"\uf2d0", {Colour::Text}, nullptr, 1},
    {"default/image/titlebar/restore.png", 16, 16, paintGlyphs, u"\uf2d2", {Colour::Text}, nullptr, 1},
    {"default/image/titlebar/close.png", 16, 16, paintGlyphs, u"\uf00d", {Colour::Text}, nullptr, 1},
    {"default/image/titlebar/lock.png", 16, 16, paintGlyphs, u"\uf023", {Colour::Text}, nullptr, 1},
    {"default/image/titlebar/recall.png", 16, 16, paintGlyphs, u"\uf112", {Colour::Text}, nullptr, 1},
    {"default/image/titlebar/download.png", 16, 16, paintGlyphs, u"\uf019", {Colour::Text}, nullptr, 1},
    {"default/image/titlebar/account.png", 16, 16, paintGlyphs, u"\uf0d7", {Colour::Text}, nullptr, 1},
    {"default/image/titlebar/setting.png", 16, 16, paintGlyphs, u"\uf013", {Colour::Text}, nullptr, 1},
    {"default/image/titlebar/cloud.png", 16, 16, paintGlyphs, u"\uf0c2", {Colour::Accent}, nullptr, 1},
    {"default/image/qss/arrow_down.png", 10, 10, paintGlyphs, u"\uf0d7", {Colour::Text}, nullptr, 1},

    // Busy indicators: a ring the library turns, and two animations.
    {"default/image/common/loading.png", 48, 48, paintRing, nullptr, {Colour::Accent, Colour::Frame}, nullptr, 1},
    {"default/image/loading.gif", 31, 31, paintSpinner, nullptr, {Colour::Accent}, nullptr, 12},
    {"default/image/UpgradeView.gif", 540, 280, paintSpinner, u"\uf0ed", {Colour::Accent, Colour::Text}, nullptr, 12},
};

QImage drawFrame(const Entry& e, int frame)
{
    QImage image(e.width, e.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    e.paint(painter, e, frame);
    return image;
}

bool writeEntry(const Entry& e, const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (e.frames <= 1) {
        QImage image = drawFrame(e, 0);
        if (file.endsWith(QLatin1String(".jpg")))
            image = image.convertToFormat(QImage::Format_RGB32);
        return image.save(file, nullptr, 95);
    }
    QVector<QImage> frames;
    for (int i = 0; i < e.frames; ++i)
        frames.append(drawFrame(e, i));
    QVector<QRgb> inks;
    for (int i = 0; i < qMax(1, int(e.colours.size())); ++i)
        inks.append(colourAt(e, i).rgb());
    if (!GifWriter::write(file, frames, inks, 80))
        return false;
    // Qt reads what it cannot write: make sure the animation comes back whole.
    QImageReader reader(file);
    return reader.imageCount() == e.frames && reader.size() == QSize(e.width, e.height);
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
    g_family = families.first();

    QStringList files{QStringLiteral("res/font/fontawesome-webfont.ttf")};
    for (const Entry& e : kEntries) {
        const QString relative = QStringLiteral("res/") + QString::fromLatin1(e.path);
        if (!writeEntry(e, out.filePath(relative))) {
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
