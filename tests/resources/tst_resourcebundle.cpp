// The resource bundle "vudoroz.xdll": every image the library reads is there,
// big enough for the section the library cuts or the size it shows, and shows
// something; the icon font and the two animations load.
#include "support/BrennixTest.h"

#include "foundation/VADEvuzore.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QMovie>
#include <QPixmap>
#include <QRawFont>

class tst_ResourceBundle : public QObject {
    Q_OBJECT

private slots:
    void image_data();
    void image();
    void stripSections_data();
    void stripSections();
    void iconFont();
    void animation_data();
    void animation();
};

namespace {

bool singleColour(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = argb.pixel(0, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    return true;
}

QString inBundle(const QString& path)
{
    return path.startsWith(QLatin1Char(':')) ? path : VADEvuzore::GetStyleFolder() + path;
}

} // namespace

void tst_ResourceBundle::image_data()
{
    // Paths without ":" are relative to the style folder, as their users read them.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("least");

    const QSize icon(20, 20);
    const struct {
        const char* path;
        QSize least;
    } rows[] = {
        // Cut 20x20 from the top left by the utility's icon getters.
        {":res/default/image/common/user.png", icon},
        {":res/default/image/common/group.png", icon},
        {":res/default/image/common/device.png", icon},
        {":res/default/image/common/chn_video.png", icon},
        {":res/default/image/common/chn_video_play.png", icon},
        {":res/default/image/common/chn_video_loop.png", icon},
        {":res/default/image/common/chn_alarm_in.png", icon},
        {":res/default/image/common/info.png", icon},
        {":res/default/image/common/warn.png", icon},
        {":res/default/image/preview/view_normal.png", icon},
        {":res/default/image/preview/view_play.png", icon},
        {":res/default/image/playback/playback-lock.png", QSize(32, 16)},
        {":res/default/image/vev-lock.png", QSize(255, 70)},
        // Message boxes: a 36 pixels wide icon label.
        {"image/common/infobig.png", QSize(36, 36)},
        {"image/common/question.png", QSize(36, 36)},
        {"image/common/error.png", QSize(36, 36)},
        // Tree, table and menu icons.
        {":res/default/image/group/group.png", icon},
        {":res/default/image/group/group_loop.png", icon},
        {":res/default/image/group/alarmin.png", icon},
        {":res/default/image/group/encodechannel.png", icon},
        {":res/default/image/e-map/icon_treemap.png", icon},
        {":res/default/image/icons/dev/table/preview_normal.png", icon},
        {":res/default/image/controlpanel/icon_preset.png", icon},
        {":res/default/image/controlpanel/icon_recall.png", icon},
        {":res/default/image/controlpanel/icon_delete.png", icon},
        // Check boxes drawn into a 13x13 box.
        {":res/default/image/icons/tri_normal.png", QSize(13, 13)},
        {":res/default/image/icons/tri_select.png", QSize(13, 13)},
        {":res/default/image/icons/tri_partial.png", QSize(13, 13)},
        {":res/default/image/icons/tri_normal_disable.png", QSize(13, 13)},
        {":res/default/image/icons/tri_select_disable.png", QSize(13, 13)},
        // Tiles, tool boxes, login edits, the picture tile's close button, the calendar.
        {"image/icons/sys/loadstat.png", icon},
        {"image/icons/sys/loadstat_light.png", icon},
        {"image/icons/commsettings/expand_normal.png", icon},
        {"image/icons/commsettings/collapse_normal.png", icon},
        {":res/default/image/ico_user.png", QSize(16, 16)},
        {":res/default/image/ico_password.png", QSize(16, 16)},
        {"image/btn_close_over.png", QSize(13, 13)},
        {":res/default/image/common/dayhighlightergreen.png", QSize(6, 6)},
        // Cursors.
        {":res/default/image/preview/zoom.png", QSize(16, 16)},
        {":res/vmsrecord/image/schedule/edit.png", QSize(16, 16)},
        {":res/vmsrecord/image/schedule/erase.png", QSize(16, 16)},
        // The product's mark and pictures; the about dialog's logo is 64x64.
        {":res/default/image/tray.ico", QSize(16, 16)},
        {":/res/default/image/vev.ico", QSize(64, 64)},
        {":res/default/image/logo.jpg", QSize(160, 90)},
        {":res/default/image/splash.png", QSize(320, 200)},
        // Busy indicators; the loading window is 31x31 by default.
        {":res/default/image/common/loading.png", QSize(24, 24)},
        {"image/loading.gif", QSize(31, 31)},
        {"image/UpgradeView.gif", QSize(540, 280)},
    };
    for (const auto& row : rows)
        QTest::newRow(row.path) << inBundle(QString::fromLatin1(row.path)) << row.least;
}

void tst_ResourceBundle::image()
{
    QFETCH(QString, path);
    QFETCH(QSize, least);

    const QPixmap pixmap(path);
    QVERIFY2(!pixmap.isNull(), qPrintable(path));
    QVERIFY2(pixmap.width() >= least.width() && pixmap.height() >= least.height(),
             qPrintable(QStringLiteral("%1x%2").arg(pixmap.width()).arg(pixmap.height())));
    QVERIFY(!singleColour(pixmap.toImage()));
    // The part the library cuts shows something too.
    QVERIFY(!singleColour(pixmap.toImage().copy(QRect(QPoint(0, 0), least))));
}

// Strips of states: each section the library cuts shows its own state.
void tst_ResourceBundle::stripSections_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("second");

    QTest::newRow("playback lock: unlocked, locked")
        << ":res/default/image/playback/playback-lock.png" << QRect(0, 0, 16, 16) << QRect(16, 0, 16, 16);
    QTest::newRow("lock picture: the lock dialog's section")
        << ":res/default/image/vev-lock.png" << QRect(85, 20, 85, 50) << QRect(170, 20, 85, 50);
}

void tst_ResourceBundle::stripSections()
{
    QFETCH(QString, path);
    QFETCH(QRect, first);
    QFETCH(QRect, second);

    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());
    const QImage a = image.copy(first);
    const QImage b = image.copy(second);
    QVERIFY(!singleColour(a));
    QVERIFY(!singleColour(b));
    QVERIFY(a != b);
}

void tst_ResourceBundle::iconFont()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":res/font/fontawesome-webfont.ttf"));
    QVERIFY(id >= 0);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    QVERIFY(!families.isEmpty());

    // The glyphs the library puts on buttons (menu arrow, calendar arrows) are there.
    QFont font(families.first());
    font.setPixelSize(16);
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    for (ushort glyph : {0xf063, 0xf060, 0xf061})
        QVERIFY2(raw.supportsCharacter(QChar(glyph)), qPrintable(QString::number(glyph, 16)));
}

void tst_ResourceBundle::animation_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("loading window") << inBundle(QStringLiteral("image/loading.gif"));
    QTest::newRow("upgrade dialog") << inBundle(QStringLiteral("image/UpgradeView.gif"));
}

void tst_ResourceBundle::animation()
{
    QFETCH(QString, path);

    QMovie movie(path);
    QVERIFY(movie.isValid());
    QVERIFY(movie.frameCount() > 1);
    QVERIFY(movie.jumpToNextFrame());
    const QImage first = movie.currentImage();
    QVERIFY(!first.isNull());
    for (int i = 1; i < movie.frameCount() / 2; ++i)
        QVERIFY(movie.jumpToNextFrame());
    QVERIFY(movie.currentImage() != first);
}

BRENNIX_TEST_MAIN_QAPP(tst_ResourceBundle)

#include "tst_resourcebundle.moc"
