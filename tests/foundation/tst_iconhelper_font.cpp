// The icon font holder with the bundle in place: the held font is the icon
// font's family, and the glyphs are drawn from it.
#include "support/BrennixTest.h"

#include "foundation/IconHelper.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>

class tst_IconHelperFont : public QObject
{
    Q_OBJECT
private slots:
    void holdsTheBundledFont();
};

void tst_IconHelperFont::holdsTheBundledFont()
{
    const QFont& font = IconHelper::Instance()->GetIconFont();
    QCOMPARE(font.family(), QStringLiteral("FontAwesome"));
    QLabel label;
    IconHelper::Instance()->SetIcon(&label, QChar(0xf015), 14);
    QCOMPARE(label.font().family(), QStringLiteral("FontAwesome"));
    QVERIFY(QFontMetrics(label.font()).inFont(QChar(0xf015)));
    BrennixTest::grabToPng(&label, QStringLiteral("iconhelper-home"));
}

BRENNIX_TEST_MAIN(tst_IconHelperFont)
#include "tst_iconhelper_font.moc"
