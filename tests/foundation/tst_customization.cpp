// The installation's customization: DURID::Customization over the
// application folder's "custom.ini", and the utility's cached readers of the
// working folder's "custom.ini" and "copyrights.txt".
#include "support/BrennixTest.h"

#include "foundation/Customization.h"
#include "foundation/VADEvuzore.h"

#include <QDir>
#include <QDirIterator>

namespace {


// init() deletes this file ahead of the tests, so a test that wants settings writes it first and
// builds its Customization afterwards.
QString appCustom()
{
    return BrennixTest::applicationFolder() + QStringLiteral("/custom.ini");
}

// The path follows the process's current folder at the time of the call. init() leaves this file
// alone, so the reader tests that need it absent remove it themselves.
QString workCustom()
{
    return QDir::currentPath() + QStringLiteral("/custom.ini");
}

// Hidden files and subfolders are included, so a stray write anywhere below the folder shows up.
// Sorting makes the result independent of the order in which the file system returns entries; a
// folder without files gives an empty list.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

// Qt Test runs the slots in the order declared here, and that order matters. Some VADEvuzore
// readers keep a value for the rest of the process, so such a reader is exercised in one slot,
// from its first call on; a second slot would start with the value already kept.
// saveWritesNothingAndFails has to stay ahead of the slots that write the working folder's
// custom.ini.
class tst_Customization : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void defaultsWithoutFile();
    void valuesFromFile();
    void uxColor_data();
    void uxColor();
    void defaultPort_data();
    void defaultPort();
    void cloudAutoLogin_data();
    void cloudAutoLogin();
    void readOnceWhenBuilt();
    void saveWritesNothingAndFails();
    void langLoadingBg();

    void desktopNameKeptOnceRead();
    void defaultPasswordReadUntilFound();
    void mediaPortDefault();
    void trayNameReadEveryTime();
    void rightName_data();
    void rightName();
    void titleReadOnce();
};

// Qt Test calls this before every test function and again before every data row, so no row sees
// the settings written for the previous one.
void tst_Customization::init()
{
    QFile::remove(appCustom());
}

void tst_Customization::defaultsWithoutFile()
{
    DURID::Customization custom;
    QCOMPARE(custom.GetUxColor(QStringLiteral("UX_VideoBorder"), Qt::black), QColor(Qt::black));
    QCOMPARE(custom.GetDefaultPort(), ushort(34567));
    QCOMPARE(custom.GetProtocol(), QStringLiteral("orvo"));
    QCOMPARE(custom.GetCloudAutoLogin(), false);
    // QFont::family() returns the family that was asked for, not the one the system substitutes,
    // so this holds on a machine without the font.
    QCOMPARE(custom.GetFont().family(), QStringLiteral("Microsoft Yahei"));
    QCOMPARE(custom.GetGalvanor(), QStringLiteral("Galvanor"));
    QCOMPARE(custom.GetPlayerName(), QStringLiteral("Pictavo"));
    QCOMPARE(custom.GetPlayerTitle(), QStringLiteral("Mirelle"));
    // No device password is built in.
    QCOMPARE(custom.GetDefaultPassword(), QString());
}

void tst_Customization::valuesFromFile()
{
    // The bytes c3 a9 are é in UTF-8. Decoded that way the password has six characters, s3crét;
    // decoded as Latin-1 it would have seven and the comparison below would fail.
    QVERIFY(BrennixTest::writeFile(appCustom(),
                                   "[Font]\nFamily=DejaVu Sans\n"
                                   "[Basic]\nProtocol=onvif\nDevDP=s3cr\xc3\xa9t\nDevPort=8000\n"
                                   "server=Srv\nplayer=Ply\nplayertitle=Player Title\ncloudAutoLogin=1\n"));
    DURID::Customization custom;
    QCOMPARE(custom.GetFont().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(custom.GetProtocol(), QStringLiteral("onvif"));
    QCOMPARE(custom.GetDefaultPassword(), QStringLiteral(u"s3crét"));
    QCOMPARE(custom.GetDefaultPort(), ushort(8000));
    QCOMPARE(custom.GetGalvanor(), QStringLiteral("Srv"));
    QCOMPARE(custom.GetPlayerName(), QStringLiteral("Ply"));
    QCOMPARE(custom.GetPlayerTitle(), QStringLiteral("Player Title"));
    QCOMPARE(custom.GetCloudAutoLogin(), true);
}

// The first column is the whole line of the file rather than a value, so the key stored can differ
// from the key asked for, in name or just in case.
void tst_Customization::uxColor_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("hex") << QByteArray("UX_VideoBorder=#102030") << "UX_VideoBorder" << QColor(0x10, 0x20, 0x30);
    QTest::newRow("named") << QByteArray("UX_Font=red") << "UX_Font" << QColor(Qt::red);
    // A key that is present wins even when its value names no colour: the caller gets an invalid
    // QColor instead of the black it passed in.
    QTest::newRow("invalid name is kept, not the fallback")
        << QByteArray("UX_VideoBorder=notacolour") << "UX_VideoBorder" << QColor();
    QTest::newRow("absent key gives fallback") << QByteArray("UX_Font=red") << "UX_VideoBorder" << QColor(Qt::black);
    QTest::newRow("key case") << QByteArray("ux_videoborder=#0000ff") << "UX_VideoBorder" << QColor(Qt::blue);
}

void tst_Customization::uxColor()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    QFETCH(QColor, expected);
    QVERIFY(BrennixTest::writeFile(appCustom(), "[UxColor]\n" + line + "\n"));
    // The temporary has to be built after the file is written, because the constructor does the
    // reading.
    const QColor colour = DURID::Customization().GetUxColor(key, Qt::black);
    QCOMPARE(colour.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(colour, expected);
}

// The built-in 34567 stands in for a value that is not a usable port. The rows sit on both edges:
// 65535 is kept, while 65536 and 0 are refused.
void tst_Customization::defaultPort_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("port");
    QTest::newRow("port") << QByteArray("37777") << 37777;
    QTest::newRow("highest") << QByteArray("65535") << 65535;
    QTest::newRow("port + 65536 is not cut to 16 bits") << QByteArray("100103") << 34567;
    QTest::newRow("65536") << QByteArray("65536") << 34567;
    QTest::newRow("zero") << QByteArray("0") << 34567;
    QTest::newRow("negative") << QByteArray("-80") << 34567;
    QTest::newRow("not a number") << QByteArray("http") << 34567;
    QTest::newRow("empty") << QByteArray("") << 34567;
}

void tst_Customization::defaultPort()
{
    QFETCH(QByteArray, value);
    QFETCH(int, port);
    QVERIFY(BrennixTest::writeFile(appCustom(), "[Basic]\nDevPort=" + value + "\n"));
    QCOMPARE(int(DURID::Customization().GetDefaultPort()), port);
}

// The switch is off for an empty value, 0 and false in either case. Other text turns it on, as yes
// shows, so it is not limited to 1 and true.
void tst_Customization::cloudAutoLogin_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("on");
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("false") << QByteArray("false") << false;
    QTest::newRow("FALSE") << QByteArray("FALSE") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("yes") << QByteArray("yes") << true;
}

void tst_Customization::cloudAutoLogin()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, on);
    QVERIFY(BrennixTest::writeFile(appCustom(), "[Basic]\ncloudAutoLogin=" + value + "\n"));
    QCOMPARE(DURID::Customization().GetCloudAutoLogin(), on);
}

// An object is a snapshot of the file at construction. The second write drops the UxColor section,
// so the copy can return 1, 2, 3 only if it took the colour from early and did not read the file
// again. Assignment likewise replaces what late had read.
void tst_Customization::readOnceWhenBuilt()
{
    QVERIFY(BrennixTest::writeFile(appCustom(), "[Basic]\nProtocol=first\n[UxColor]\nUX_Font=#010203\n"));
    DURID::Customization early;
    QVERIFY(BrennixTest::writeFile(appCustom(), "[Basic]\nProtocol=second\n"));
    QCOMPARE(early.GetProtocol(), QStringLiteral("first"));
    DURID::Customization copy(early);
    QCOMPARE(copy.GetUxColor(QStringLiteral("UX_Font"), Qt::black), QColor(1, 2, 3));
    DURID::Customization late;
    QCOMPARE(late.GetProtocol(), QStringLiteral("second"));
    late = early;
    QCOMPARE(late.GetProtocol(), QStringLiteral("first"));
}

// Save reports failure with a non-zero result, for an existing folder as well as for an empty
// path. The last check looks in the working folder, where a relative file name would have ended
// up.
void tst_Customization::saveWritesNothingAndFails()
{
    QTemporaryDir folder;
    DURID::Customization custom;
    QVERIFY(custom.Save(folder.path()) != 0);
    QVERIFY(custom.Save(QString()) != 0);
    QCOMPARE(filesBelow(folder.path()), QStringList());
    QVERIFY(!QFile::exists(QStringLiteral("custom.ini")));
}

// The name is matched exactly, including case, and an unknown name gives a null pixmap. The
// function hands out a reference, so the address taken first must still be the one returned after
// two other names have been looked up.
void tst_Customization::langLoadingBg()
{
    QPixmap& chinese = DURID::Customization::GetLangLoadingBg(QStringLiteral("chinese"));
    QVERIFY(!chinese.isNull());
    QCOMPARE(&DURID::Customization::GetLangLoadingBg(QStringLiteral("chinese")), &chinese);
    QVERIFY(DURID::Customization::GetLangLoadingBg(QStringLiteral("Chinese")).isNull());
    QVERIFY(DURID::Customization::GetLangLoadingBg(QStringLiteral("english")).isNull());
    QCOMPARE(&DURID::Customization::GetLangLoadingBg(QStringLiteral("chinese")), &chinese);
}

// The fallback VMS is kept as well: once it has been returned for a missing file, a file written
// later no longer changes the name.
void tst_Customization::desktopNameKeptOnceRead()
{
    QFile::remove(workCustom());
    QString name;
    VADEvuzore::readDesktopName(name);
    QCOMPARE(name, QStringLiteral("VMS"));
    QVERIFY(BrennixTest::writeFile(workCustom(), "[Name]\nApp=Later\n"));
    VADEvuzore::readDesktopName(name);
    QCOMPARE(name, QStringLiteral("VMS"));
}

// Unlike the desktop name, an empty result is not kept. The reader goes on looking until it finds
// a password, and from then on stays with it, so second is never seen.
void tst_Customization::defaultPasswordReadUntilFound()
{
    QFile::remove(workCustom());
    // Starting from a non-empty string shows that the reader clears its argument when it finds
    // nothing.
    QString password = QStringLiteral("x");
    VADEvuzore::readDefaultPassword(password);
    QCOMPARE(password, QString());
    QVERIFY(BrennixTest::writeFile(workCustom(), "[Device]\nPassword=first\n"));
    VADEvuzore::readDefaultPassword(password);
    QCOMPARE(password, QStringLiteral("first"));
    QVERIFY(BrennixTest::writeFile(workCustom(), "[Device]\nPassword=second\n"));
    VADEvuzore::readDefaultPassword(password);
    QCOMPARE(password, QStringLiteral("first"));
}

void tst_Customization::mediaPortDefault()
{
    QFile::remove(workCustom());
    QString port;
    VADEvuzore::readDefaultMediaPort(port);
    QCOMPARE(port, QStringLiteral("0"));
}

// The argument is both the key looked up in the Basic section and the text returned when that key
// is absent. Nothing is cached, so each rewrite shows at once.
void tst_Customization::trayNameReadEveryTime()
{
    QFile::remove(workCustom());
    QCOMPARE(VADEvuzore::GetTrayName(QStringLiteral("Ostrelle")), QStringLiteral("Ostrelle"));
    QVERIFY(BrennixTest::writeFile(workCustom(), "[Basic]\nOstrelle=My Client\n"));
    QCOMPARE(VADEvuzore::GetTrayName(QStringLiteral("Ostrelle")), QStringLiteral("My Client"));
    // Section and key are in lower case here although the lookup uses Ostrelle, so both are
    // matched without regard to case.
    QVERIFY(BrennixTest::writeFile(workCustom(), "[basic]\nostrelle=Renamed\n"));
    QCOMPARE(VADEvuzore::GetTrayName(QStringLiteral("Ostrelle")), QStringLiteral("Renamed"));
}

// A name is limited to 255 bytes of UTF-8. The two-byte letter repeated 150 times takes 300 bytes;
// 255 / 2 leaves 127 whole letters, 254 bytes, and the odd byte is dropped instead of becoming
// half a character.
void tst_Customization::rightName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    const QString ascii255(255, QLatin1Char('r'));
    const QString twoByte(150, QChar(0x0631)); // 300 bytes of UTF-8
    QTest::newRow("absent") << QString() << 7 << QString();
    QTest::newRow("name") << QStringLiteral(u"مدیر") << 7 << QStringLiteral(u"مدیر");
    QTest::newRow("other number") << QStringLiteral("Admin") << 8 << QString();
    QTest::newRow("255 bytes whole") << ascii255 << 7 << ascii255;
    QTest::newRow("longer: cut between characters") << twoByte << 7 << twoByte.left(127);
}

// The name is stored under rn_7 whatever n is, so asking for 8 tests a missing key in a file that
// has another one. An empty stored value writes the section without the key.
void tst_Customization::rightName()
{
    QFETCH(QString, stored);
    QFETCH(int, n);
    QFETCH(QString, expected);
    const QString file = QDir::currentPath() + QStringLiteral("/rights.ini");
    QByteArray content = "[RightInfo]\n";
    if (!stored.isEmpty())
        content += "rn_7=" + stored.toUtf8() + "\n";
    QVERIFY(BrennixTest::writeFile(file, content));
    QCOMPARE(VADEvuzore::GetRightName(file, n), expected);
}

// The file is written only after the first read, so the unchanged title shows that the second call
// did not go back to it.
void tst_Customization::titleReadOnce()
{
    QString title;
    VADEvuzore::readTitle(title);
    QCOMPARE(title, QStringLiteral("Strandel ????"));
    QVERIFY(BrennixTest::writeFile(QDir::currentPath() + QStringLiteral("/copyrights.txt"),
                                   "[version]\napp=Other\nver=2.0\n"));
    VADEvuzore::readTitle(title);
    QCOMPARE(title, QStringLiteral("Strandel ????"));
}

// langLoadingBg uses QPixmap, which needs a GUI application object to exist before the slots run.
BRENNIX_TEST_MAIN(tst_Customization)
#include "tst_customization.moc"
