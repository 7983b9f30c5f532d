// The utility object: settings in the working folder, skins and style sheets,
// languages from the application folder, icon cuts and tab-text wrapping.
#include "support/BrennixTest.h"

#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QResource>
#include <QTranslator>

namespace {

// Path in the application folder. Tests use it to tell that folder from the working folder, which
// relative names refer to.
QString appFile(const QString& name)
{
    return BrennixTest::applicationFolder() + QLatin1Char('/') + name;
}

QRgb centre(const QIcon& icon, QSize size)
{
    // An icon may return a pixmap smaller than asked for, so the middle is worked out from the
    // real image size.
    const QImage image = icon.pixmap(size).toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

QString translated(const char* key)
{
    // Qt returns the key itself when no installed translator knows it; the language tests rely on
    // this to notice a missing text.
    return QCoreApplication::translate("QObject", key);
}

} // namespace

// The tests share one utility object, one application and the files of two folders. init() removes
// only the two Config.ini files, so a test that changes more, such as the style sheet or the
// registered resources, puts it back itself.
class tst_VADEvuzore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void instanceIsShared();
    void uninitMakesANewObject();
    void appInitializedOnlySets();

    void settingsInWorkingFolder();
    void styleFolder_data();
    void styleFolder();
    void qssFromSkinOfApplicationFolder();
    void setAppStyleJoinsSheets();
    void setAppFontFromCustomIni();

    void language_data();
    void language();
    void switchReplacesPreviousLanguage();

    void iconCuts();
    void imageInEditFront();

    void tabTextWrap_data();
    void tabTextWrap();
};

// Qt Test calls this before every test function and every data row, so a row without a
// configuration really starts without Config.ini in either folder.
void tst_VADEvuzore::init()
{
    QFile::remove(QStringLiteral("Config.ini"));
    QFile::remove(appFile(QStringLiteral("Config.ini")));
}

void tst_VADEvuzore::instanceIsShared()
{
    VADEvuzore* first = VADEvuzore::instance();
    QVERIFY(first);
    QCOMPARE(VADEvuzore::instance(), first);
    // The addresses are compared: there has to be one settings object, not two with equal content.
    QCOMPARE(&first->GetAppSettings(), &VADEvuzore::instance()->GetAppSettings());
    QCOMPARE(QString::fromLatin1(first->GetAppSettings().iniCodec()->name()), QStringLiteral("UTF-8"));
}

void tst_VADEvuzore::uninitMakesANewObject()
{
    // A name is set first, so that the empty name of the new object below shows that the old state
    // is gone.
    VADEvuzore::instance()->SetSkinName(QStringLiteral("default"));
    VADEvuzore::uninit();
    // Reads the atomic pointer itself, because instance() would make a new object at once.
    QCOMPARE(VADEvuzore::s_instance.loadAcquire(), nullptr);
    // The state is compared and not the address, since a new object may be placed at the old one's
    // address.
    QCOMPARE(VADEvuzore::instance()->GetSkinName(), QString());
    VADEvuzore::instance()->SetSkinName(QStringLiteral("default"));
}

void tst_VADEvuzore::appInitializedOnlySets()
{
    // Holds only while nothing in this process has passed true yet. After the second line the flag
    // stays set, and a later false merely reads it.
    QCOMPARE(VADEvuzore::appInitialized(false), false);
    QCOMPARE(VADEvuzore::appInitialized(true), true);
    QCOMPARE(VADEvuzore::appInitialized(false), true);
}

void tst_VADEvuzore::settingsInWorkingFolder()
{
    QVERIFY(!VADEvuzore::GetAppSetting(QStringLiteral("login/user")).isValid());
    VADEvuzore::SetAppSetting(QStringLiteral("login/user"), QStringLiteral("admin"));
    QVERIFY(QFile::exists(QDir::current().filePath(QStringLiteral("Config.ini"))));
    // The value must land in the working folder only; a second copy in the application folder
    // would be an error.
    QVERIFY(!QFile::exists(appFile(QStringLiteral("Config.ini"))));
    // Written as "login/user" and read as "Login/User": the lookup ignores case.
    QCOMPARE(VADEvuzore::GetAppSetting(QStringLiteral("Login/User")).toString(), QStringLiteral("admin"));
}

void tst_VADEvuzore::styleFolder_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("expected");
    // An absent file, an absent key and an empty value all lead to the default skin.
    QTest::newRow("no file") << QByteArray() << ":res/default/";
    QTest::newRow("no key") << QByteArray("[skin]\nlanguage=English\n") << ":res/default/";
    QTest::newRow("empty") << QByteArray("[skin]\nres=\n") << ":res/default/";
    QTest::newRow("other skin") << QByteArray("[skin]\nres=blue\n") << ":res/blue/";
    QTest::newRow("hand-written case") << QByteArray("[skin]\nRes=blue\n") << ":res/blue/";
    // The name becomes part of a path, so one with separators is refused and the default skin
    // taken instead of a folder outside res.
    QTest::newRow("path in name") << QByteArray("[skin]\nres=../../etc\n") << ":res/default/";
}

void tst_VADEvuzore::styleFolder()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, expected);
    // An empty config means that no file is written, not that an empty file is.
    if (!config.isEmpty())
        QVERIFY(BrennixTest::writeFile(QStringLiteral("Config.ini"), config));
    QCOMPARE(VADEvuzore::GetStyleFolder(), expected);
}

void tst_VADEvuzore::qssFromSkinOfApplicationFolder()
{
    // The skin comes from the application folder, the sheet from the working folder.
    QVERIFY(BrennixTest::writeFile(appFile(QStringLiteral("Config.ini")), "[skin]\nres=night\n"));
    // The sheet's path is put together from the skin and the sheet name: res, "night", qss,
    // "dialog.qss". A sheet that doesn't exist gives an empty string.
    QVERIFY(BrennixTest::writeFile(QStringLiteral("res/night/qss/dialog.qss"), "QDialog { color: red; }"));
    QCOMPARE(VADEvuzore::GetAppStylebyQssFile(QStringLiteral("dialog")), QStringLiteral("QDialog { color: red; }"));
    QCOMPARE(VADEvuzore::GetAppStylebyQssFile(QStringLiteral("absent")), QString());
}

void tst_VADEvuzore::setAppStyleJoinsSheets()
{
    QVERIFY(BrennixTest::writeFile(QStringLiteral("res/dusk/qss/dusk.qss"), "QWidget { color: white; }\n"));
    QVERIFY(BrennixTest::writeFile(QStringLiteral("res/dusk/qss/picture.qss"), "QLabel { border: none; }\n"));
    VADEvuzore::setAppStyle(QStringLiteral("dusk"), QColor());
    QCOMPARE(VADEvuzore::instance()->GetSkinName(), QStringLiteral("dusk"));
    // The skin's own sheet comes first and picture.qss second, joined without a separator; the
    // line ends seen here are those of the two files.
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QWidget { color: white; }\nQLabel { border: none; }\n"));

    QLabel label;
    // Sets the one sheet on this widget only, without touching the application's style sheet.
    VADEvuzore::reLoadAppStyle(QStringLiteral("picture"), &label);
    QCOMPARE(label.styleSheet(), VADEvuzore::GetAppStylebyQssFile(QStringLiteral("picture")));
    QVERIFY(!label.styleSheet().isEmpty());

    // The shipped skin has both sheets.
    QCOMPARE(VADEvuzore::initSkin(), 0);
    QCOMPARE(VADEvuzore::instance()->GetSkinName(), QStringLiteral("default"));
    QVERIFY(!qApp->styleSheet().isEmpty());
    // The style sheet belongs to the whole application and would also restyle the widgets of later
    // tests.
    qApp->setStyleSheet(QString());
}

void tst_VADEvuzore::setAppFontFromCustomIni()
{
    QVERIFY(BrennixTest::writeFile(QStringLiteral("custom.ini"), "[font]\napp=DejaVu Sans\n"));
    VADEvuzore::setAppFont();
    QCOMPARE(QApplication::font().family(), QStringLiteral("DejaVu Sans"));
    QFile::remove(QStringLiteral("custom.ini"));
    VADEvuzore::setAppFont();
    // family() returns the name that was asked for, so this passes even where the font is not
    // installed.
    QCOMPARE(QApplication::font().family(), QStringLiteral("Microsoft Yahei"));
}

void tst_VADEvuzore::language_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedText");
    QTest::newRow("default English") << QByteArray() << "english" << "User name";
    QTest::newRow("stored English") << QByteArray("[skin]\nlanguage=English\n") << "english" << "User name";
    // The text column holds the key itself, and language() recognises this row by its leading "K".
    // The row also covers a comment line and a capital letter in the key.
    QTest::newRow("missing catalogue") << QByteArray("; by hand\n[skin]\nLanguage=Persian\n") << "persian" << "K0001_Username";
    // A name with a path in it is not followed, and English is used.
    QTest::newRow("unsafe name") << QByteArray("[skin]\nlanguage=../English\n") << "english" << "User name";
}

void tst_VADEvuzore::language()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedText);
    // Start from no language at all.
    QVERIFY(VADEvuzore::initLanguage(QStringLiteral("English")));
    if (!config.isEmpty())
        QVERIFY(BrennixTest::writeFile(appFile(QStringLiteral("Config.ini")), config));
    if (expectedText.startsWith(QLatin1Char('K'))) {
        // A missing catalogue changes nothing: English stays.
        QCOMPARE(VADEvuzore::initLanguage(), expectedName);
        QCOMPARE(translated("K0001_Username"), QStringLiteral("User name"));
        QVERIFY(!VADEvuzore::initLanguage(QStringLiteral("Persian")));
        return;
    }
    QCOMPARE(VADEvuzore::initLanguage(), expectedName);
    QCOMPARE(translated("K0001_Username"), expectedText);
}

void tst_VADEvuzore::switchReplacesPreviousLanguage()
{
    const QString pseudo = appFile(QStringLiteral("Languages/Pseudo.qm"));
    // QFile::copy doesn't overwrite, so a file left from an earlier run would make the copy fail.
    QFile::remove(pseudo);
    QVERIFY(QFile::copy(BrennixTest::fixtureFolder() + QStringLiteral("/Languages/Pseudo.qm"), pseudo));

    QVERIFY(VADEvuzore::initLanguage(QStringLiteral("Pseudo")));
    QCOMPARE(translated("K0001_Username"), QStringLiteral("Benutzername"));
    QCOMPARE(translated("K9999_OnlyInPseudo"), QStringLiteral("Nur hier"));

    QVERIFY(VADEvuzore::initLanguage(QStringLiteral("English")));
    QCOMPARE(translated("K0001_Username"), QStringLiteral("User name"));
    // A key English lacks shows the key, never the previous language.
    QCOMPARE(translated("K9999_OnlyInPseudo"), QStringLiteral("K9999_OnlyInPseudo"));
    // Only one translator may be left below the application: the previous one is removed, not
    // covered by the new one.
    QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
}

void tst_VADEvuzore::iconCuts()
{
    const QString real = VADEvuzore::GetModuleFileInformations() + QStringLiteral("/vudoroz.xdll");
    const QString test = BrennixTest::fixtureFolder() + QStringLiteral("/testbundle.rcc");
    // The shipped bundle is swapped for one with known colours. Both steps are reversed at the
    // end, as the next test loads an image by a ":res/" path.
    QVERIFY(QResource::unregisterResource(real, QString()));
    QVERIFY(QResource::registerResource(test, QString()));

    QCOMPARE(centre(VADEvuzore::getCommonIcon(QStringLiteral("probe")), {20, 20}), QColor(Qt::green).rgb());
    // The icon must hold a single cut of 20x20, not the whole picture.
    QCOMPARE(VADEvuzore::getCommonIcon(QStringLiteral("probe")).availableSizes(), QList<QSize>{QSize(20, 20)});
    QCOMPARE(centre(VADEvuzore::getUserIcon(), {20, 20}), QColor(Qt::red).rgb());
    QVERIFY(VADEvuzore::getCommonIcon(QStringLiteral("absent")).isNull());

    // A width or height of 0 stands for the default of 20, each by itself: 32 and 0 below give
    // 32x20.
    const QIcon small = VADEvuzore::getIcon("preview", "view_normal.png", 0, 0);
    QCOMPARE(small.availableSizes(), QList<QSize>{QSize(20, 20)});
    QCOMPARE(centre(small, {20, 20}), QColor(Qt::yellow).rgb());
    const QIcon wide = VADEvuzore::getIcon("preview", "view_normal.png", 32, 0);
    QCOMPARE(wide.availableSizes(), QList<QSize>{QSize(32, 20)});
    // Column 28 lies outside the default 20 columns, so its red shows that the wider cut really
    // takes in more of the picture.
    QCOMPARE(wide.pixmap(QSize(32, 20)).toImage().pixel(28, 10), QColor(Qt::red).rgb());
    QVERIFY(VADEvuzore::getIcon(nullptr, nullptr, 0, 0).isNull());

    QCOMPARE(centre(VADEvuzore::getLockIcon(EmButtonLocked), {16, 16}), QColor(Qt::yellow).rgb());
    QCOMPARE(centre(VADEvuzore::getLockIcon(EmButtonNormal), {16, 16}), QColor(Qt::green).rgb());
    // The value 3 is shown like EmButtonNormal, in green.
    QCOMPARE(centre(VADEvuzore::getLockIcon(EmButtonStatus(3)), {16, 16}), QColor(Qt::green).rgb());

    const QPixmap lock = VADEvuzore::getLockDialogPixmap();
    QCOMPARE(lock.size(), QSize(20, 20));
    const QImage lockImage = lock.toImage();
    QCOMPARE(lockImage.pixel(0, 0), QColor(Qt::magenta).rgb());
    // Two opposite corners are read, so that a cut shifted either way can show.
    QCOMPARE(lockImage.pixel(19, 19), QColor(Qt::magenta).rgb());

    // Nothing to cut from, be it an empty pixmap or an absent file, gives a null pixmap.
    QVERIFY(VADEvuzore::clip(0, 0, 5, 5, QPixmap()).isNull());
    QVERIFY(VADEvuzore::clip(0, 0, 5, 5, QStringLiteral(":res/absent.png")).isNull());

    QVERIFY(QResource::unregisterResource(test, QString()));
    QVERIFY(QResource::registerResource(real, QString()));
}

void tst_VADEvuzore::imageInEditFront()
{
    QLineEdit edit;
    VADEvuzore::SetImageInEditFront(QStringLiteral(":res/default/image/common/user.png"), &edit);
    QCOMPARE(edit.minimumHeight(), 24);
    // The left text margin makes room for the label, which the layout puts in front of the text.
    QCOMPARE(edit.textMargins(), QMargins(34, 0, 0, 0));
    QVERIFY(edit.layout());
    QCOMPARE(edit.layout()->contentsMargins(), QMargins(15, 0, 1, 0));
    auto* label = edit.findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->maximumSize(), QSize(24, 24));
    QVERIFY(label->pixmap() && !label->pixmap()->isNull());
}

void tst_VADEvuzore::tabTextWrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // In the rows that wrap, the break goes in front of the second space, or of the only one, and
    // the space itself is kept. "Alarm Input List" has 16 characters and spaces at 5 and 11, so it
    // breaks at 11. The row of 11 characters stays whole, as does the one whose first space is at
    // 22.
    QTest::newRow("spaces at 4 and 9") << "Live View Channels1" << "Live View\n Channels1";
    QTest::newRow("only space at 13") << "Recordingplan Schedules" + QString(QLatin1Char('x'))
                                      << "Recordingplan\n Schedulesx";
    QTest::newRow("first space at 22") << "ABCDEFGHIJKLMNOPQRSTUV WXYZ" << "ABCDEFGHIJKLMNOPQRSTUV WXYZ";
    QTest::newRow("no space") << "ABCDEFGHIJKLMNOPQRST" << "ABCDEFGHIJKLMNOPQRST";
    QTest::newRow("short with spaces") << "a b c d e f" << "a b c d e f";
    QTest::newRow("second space late") << "Device Configuration" << "Device\n Configuration";
    QTest::newRow("exactly 16") << "Alarm Input List" << "Alarm Input\n List";
}

void tst_VADEvuzore::tabTextWrap()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The text is changed in place, through a reference.
    VADEvuzore::tabTextWrap(text);
    QCOMPARE(text, expected);
}

BRENNIX_TEST_MAIN(tst_VADEvuzore)
#include "tst_vadevuzore.moc"
