// Keys of hand-edited INI files match without regard to case, writes keep the
// file's spelling, and a failed write is reported.
#include "support/BrennixTest.h"

#include "foundation/IniSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "support/ObeyModeBits.h"

// Tests write a small INI file, work on it through IniSettings, and then look at the raw text or
// at a second IniSettings made on the same path. The second object matters: it shows what reached
// the file, not what the first one still holds in memory.
class tst_IniSettings : public QObject
{
    Q_OBJECT
private:
    QString m_file;
    // Decodes the file as UTF-8, so tests that compare bytes turn it back with toUtf8, which is
    // exact as long as the file holds valid UTF-8. A file that cannot be opened gives an empty
    // string.
    QString fileText() const
    {
        QFile file(m_file);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
private slots:
    // Qt Test calls this before every test function and every table row, so each starts without a
    // file. Tests that write first, such as writeNewKeyAsGiven, rely on that.
    void init()
    {
        m_file = QDir::currentPath() + QStringLiteral("/case.ini");
        QFile::remove(m_file);
    }
    void readsWithoutCase_data();
    void readsWithoutCase();
    void writeKeepsStoredSpelling();
    void writeFoldsDuplicateSpellings();
    void writeNewKeyAsGiven();
    void removeWithoutCase();
    void childKeysOfGroup();
    void failedWriteIsReported();
    void utf8Values();
    void lookupsFollowChanges_data();
    void lookupsFollowChanges();
    void lookupsInsideAGroup();

    void serializedValuesAreText_data();
    void serializedValuesAreText();
    void rewriteKeepsWhatItCannotRead_data();
    void rewriteKeepsWhatItCannotRead();
    void writeAfterAFailureReportsItsOwnResult();
    void lastSpellingWins_data();
    void lastSpellingWins();
    void unreadableFileGivesDefaultsAndStays();
};

void tst_IniSettings::readsWithoutCase_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("group case") << QByteArray("[Skin]\nres=blue\n") << "skin/res" << "blue";
    QTest::newRow("name case") << QByteArray("[skin]\nRes=blue\n") << "skin/res" << "blue";
    QTest::newRow("exact") << QByteArray("[skin]\nres=blue\n") << "skin/res" << "blue";
    QTest::newRow("camel name") << QByteArray("[video]\nrestoreLast=1\n") << "video/restorelast" << "1";
    // An empty expected text stands for a key that is not there. The test derives its contains and
    // isValid checks from it, so a key with an empty value cannot be a row here.
    QTest::newRow("absent") << QByteArray("[skin]\nres=blue\n") << "skin/language" << "";
    // The INI format reads a bare comma as a list separator, giving two entries. text() has to
    // join them again with the comma for the font names to come back as written.
    QTest::newRow("unquoted comma joined") << QByteArray("[Font]\nApp=DejaVu Sans,Arial\n") << "font/app"
                                           << "DejaVu Sans,Arial";
    QTest::newRow("general group") << QByteArray("Key=top\n") << "key" << "top";
    // Keys are paths as Qt reads them: an empty group gives "/Key".
    QTest::newRow("leading slash") << QByteArray("Key=top\n") << "/key" << "top";
    // Empty parts at the doubled and the trailing slash drop out, so "Skin//res/" comes down to
    // "Skin/res" and then matches without case.
    QTest::newRow("doubled slash") << QByteArray("[skin]\nres=blue\n") << "Skin//res/" << "blue";
}

void tst_IniSettings::readsWithoutCase()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QVERIFY(BrennixTest::writeFile(m_file, content));
    IniSettings ini(m_file);
    QCOMPARE(ini.text(key), expected);
    QCOMPARE(ini.contains(key), !expected.isEmpty());
    QCOMPARE(ini.value(key).isValid(), !expected.isEmpty());
}

void tst_IniSettings::writeKeepsStoredSpelling()
{
    QVERIFY(BrennixTest::writeFile(m_file, "[skin]\nRes=blue\n"));
    {
        // The block ends this object before the file is read, so the text below is what the write
        // left on disk.
        IniSettings ini(m_file);
        QVERIFY(ini.setValue(QStringLiteral("skin/res"), QStringLiteral("green")));
    }
    const QString text = fileText();
    QVERIFY2(text.contains(QStringLiteral("Res=green")), qPrintable(text));
    // The search is case-sensitive, so "Res=green" does not count as a hit. A hit would mean that
    // a second spelling was added beside the stored one.
    QVERIFY2(!text.contains(QStringLiteral("res=")), qPrintable(text));
    QCOMPARE(IniSettings(m_file).text(QStringLiteral("SKIN/RES")), QStringLiteral("green"));
}

void tst_IniSettings::writeFoldsDuplicateSpellings()
{
    QVERIFY(BrennixTest::writeFile(m_file, "[skin]\nRes=blue\nres=red\nRES=grey\n"));
    {
        IniSettings ini(m_file);
        QVERIFY(ini.setValue(QStringLiteral("skin/res"), QStringLiteral("green")));
    }
    IniSettings ini(m_file);
    // The write must leave one key of the three. With a leftover spelling, a later lookup could
    // find the old value.
    QCOMPARE(ini.settings().allKeys().size(), 1);
    QCOMPARE(ini.text(QStringLiteral("skin/res")), QStringLiteral("green"));
}

void tst_IniSettings::writeNewKeyAsGiven()
{
    {
        IniSettings ini(m_file);
        QVERIFY(ini.setValue(QStringLiteral("login/autologin"), 1));
    }
    // No stored spelling exists to follow, so the key keeps the letters it was given.
    QCOMPARE(IniSettings(m_file).settings().allKeys(), QStringList{QStringLiteral("login/autologin")});
}

void tst_IniSettings::removeWithoutCase()
{
    QVERIFY(BrennixTest::writeFile(m_file, "[Screen]\nA=1\nB=2\n[login]\nUser=x\npwd=y\n"));
    IniSettings ini(m_file);
    QVERIFY(ini.remove(QStringLiteral("login/user")));
    QVERIFY(!ini.contains(QStringLiteral("login/user")));
    QVERIFY(ini.contains(QStringLiteral("login/pwd")));
    // "screen" names a group, not a key, so the removal takes Screen/A and Screen/B with it.
    // login/pwd is then the one key left.
    QVERIFY(ini.remove(QStringLiteral("screen")));
    QCOMPARE(IniSettings(m_file).settings().allKeys(), QStringList{QStringLiteral("login/pwd")});
}

void tst_IniSettings::childKeysOfGroup()
{
    // [UxColorX] begins with the same letters as the group asked for. Matching by bare prefix,
    // without the slash, would let its key "no" slip in.
    QVERIFY(BrennixTest::writeFile(m_file, "[UxColor]\nUX_VideoBorder=red\nux_canvas=blue\n[UxColorX]\nno=1\n"));
    IniSettings ini(m_file);
    QStringList keys = ini.childKeys(QStringLiteral("uxcolor"));
    // Makes the comparison independent of the order in which the keys are returned. Capitals sort
    // first, so UX_VideoBorder comes before ux_canvas.
    keys.sort();
    QCOMPARE(keys, (QStringList{QStringLiteral("UX_VideoBorder"), QStringLiteral("ux_canvas")}));
}

void tst_IniSettings::failedWriteIsReported()
{
    // A folder that is a plain file cannot hold the settings file, even for root.
    const QString notAFolder = QDir::currentPath() + QStringLiteral("/plain-file");
    QVERIFY(BrennixTest::writeFile(notAFolder, "x"));
    IniSettings ini(notAFolder + QStringLiteral("/Config.ini"));
    // Has to be set before the call that warns. Qt Test also fails the test if the message never
    // comes, so this checks that the warning is given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not write")));
    QVERIFY(!ini.setValue(QStringLiteral("login/user"), QStringLiteral("x")));
}

void tst_IniSettings::utf8Values()
{
    // Spelt as UTF-8 bytes, so the value does not depend on the encoding the compiler assumes for
    // this source.
    const QString persian = QString::fromUtf8("\xd9\x81\xd8\xa7\xd8\xb1\xd8\xb3\xdb\x8c");
    {
        IniSettings ini(m_file);
        QVERIFY(ini.setValue(QStringLiteral("login/user"), persian));
    }
    // The characters must stand in the file as they are. Escaped as \x sequences they would still
    // read back, but this search would fail.
    QVERIFY(fileText().contains(persian));
    QCOMPARE(IniSettings(m_file).text(QStringLiteral("Login/User")), persian);
}

void tst_IniSettings::lookupsFollowChanges_data()
{
    // Each change, then a lookup in another letter case of the key it touched.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("expected");
    // A change is a verb, a blank and a key, with "=value" for the writing verbs. The raw verbs go
    // past IniSettings to the QSettings object it holds, and "other" writes through a second
    // instance.
    QTest::newRow("written here, a new key") << "write Login/User=bob" << "login/USER" << "bob";
    QTest::newRow("written here, a stored key") << "write Video/RestoreLast=2" << "video/restorelast" << "2";
    QTest::newRow("removed here") << "remove skin/RES" << "Skin/Res" << "";
    QTest::newRow("written straight to the QSettings") << "raw Login/User=alice" << "login/user" << "alice";
    QTest::newRow("removed straight from the QSettings") << "rawremove skin/Res" << "SKIN/res" << "";
    QTest::newRow("written by another instance") << "other Login/Save=1" << "LOGIN/SAVE" << "1";
}

void tst_IniSettings::lookupsFollowChanges()
{
    QFETCH(QString, change);
    QFETCH(QString, lookup);
    QFETCH(QString, expected);
    QVERIFY(BrennixTest::writeFile(m_file, "[skin]\nRes=blue\n[video]\nrestoreLast=1\n"));
    IniSettings ini(m_file);
    // Looked up once before, so any index of the keys is made.
    QCOMPARE(ini.text(QStringLiteral("SKIN/RES")), QStringLiteral("blue"));
    // "write Login/User=bob" splits into "write", "Login/User" and "bob". For "remove skin/RES"
    // there is no equals sign, so the value is empty and goes unused.
    const QString verb = change.section(QLatin1Char(' '), 0, 0);
    const QString key = change.section(QLatin1Char(' '), 1).section(QLatin1Char('='), 0, 0);
    const QString value = change.section(QLatin1Char('='), 1);
    if (verb == QLatin1String("write")) {
        QVERIFY(ini.setValue(key, value));
    } else if (verb == QLatin1String("remove")) {
        QVERIFY(ini.remove(key));
    } else if (verb == QLatin1String("raw")) {
        // IniSettings is not told about this change, so an index of keys kept from the first
        // lookup must not be taken as current.
        ini.settings().setValue(key, value);
    } else if (verb == QLatin1String("rawremove")) {
        ini.settings().remove(key);
    } else if (verb == QLatin1String("other")) {
        QVERIFY(IniSettings(m_file).setValue(key, value));
        // This instance reads the file again when it syncs its own write.
        QVERIFY(ini.setValue(QStringLiteral("touch/here"), 1));
    }
    QCOMPARE(ini.text(lookup), expected);
    QCOMPARE(ini.contains(lookup), !expected.isEmpty());
}

void tst_IniSettings::lookupsInsideAGroup()
{
    // Callers that keep a group open look up the keys below it.
    QVERIFY(BrennixTest::writeFile(m_file, "[screen]\nDEL-U2720-DP1=2\nAOC-24-HDMI1=1\n[other]\nx=1\n"));
    IniSettings ini(m_file);
    // A lookup by full path before the group is opened, so that anything remembered from it is put
    // to the test by the relative lookups below.
    QCOMPARE(ini.text(QStringLiteral("Screen/del-u2720-dp1")), QStringLiteral("2"));
    QSettings& settings = ini.settings();
    settings.beginGroup(QStringLiteral("screen"));
    // Inside an open group names are relative to it: the result is the stored spelling without
    // "screen/" in front.
    QCOMPARE(IniSettings::findKey(settings, QStringLiteral("aoc-24-hdmi1")), QStringLiteral("AOC-24-HDMI1"));
    QCOMPARE(IniSettings::readText(settings, QStringLiteral("del-u2720-DP1")), QStringLiteral("2"));
    // "x" exists under [other], outside the open group, so it is not found, and an empty string is
    // the answer for that.
    QCOMPARE(IniSettings::findKey(settings, QStringLiteral("x")), QString());
    settings.endGroup();
    // With the group closed full paths count again. Names remembered from inside the group would
    // make this lookup fail.
    QCOMPARE(IniSettings::findKey(settings, QStringLiteral("OTHER/X")), QStringLiteral("other/x"));
}

void tst_IniSettings::serializedValuesAreText_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    // Qt's own reader turned these into objects; the first asked for an
    // impossible allocation and the client died at start.
    QTest::newRow("impossible variant") << QByteArray("x=@Variant(\\0\\0\\0\\t(f\\0k)")
                                        << QStringLiteral("@Variant(") + QString(3, QChar(0)) + QStringLiteral("\t(f")
            + QChar(0) + QStringLiteral("k)");
    QTest::newRow("quoted variant") << QByteArray("x=\"@Variant(\\0\\0\\0\\x7f)\"")
                                    << QStringLiteral("@Variant(") + QString(3, QChar(0)) + QChar(0x7f) + QLatin1Char(')');
    QTest::newRow("date-time") << QByteArray("x=@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0)")
                               << QStringLiteral("@DateTime(") + QString(3, QChar(0)) + QChar(0x10) + QString(5, QChar(0))
            + QLatin1Char(')');
}

void tst_IniSettings::serializedValuesAreText()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    // The line stands between ordinary settings, so the lookups below also show that reading goes
    // on after it, into the next section.
    QVERIFY(BrennixTest::writeFile(m_file, "[skin]\nres=blue\n" + line + "\n[login]\nuser=admin\n"));
    IniSettings ini(m_file);
    QCOMPARE(ini.text(QStringLiteral("skin/x")), text);
    QCOMPARE(ini.value(QStringLiteral("skin/x")).type(), QVariant::String);
    QCOMPARE(ini.text(QStringLiteral("skin/res")), QStringLiteral("blue"));
    QCOMPARE(ini.text(QStringLiteral("login/user")), QStringLiteral("admin"));
    // And the line stays as it stands when the file is written.
    QVERIFY(ini.setValue(QStringLiteral("login/user"), QStringLiteral("alice")));
    // The line ends on both sides make this a match of the whole line, so extra quoting or a
    // changed escape would not pass.
    QVERIFY2(fileText().toUtf8().contains("\n" + line + "\n"), qPrintable(fileText()));
}

void tst_IniSettings::rewriteKeepsWhatItCannotRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("a line without equals") << QByteArray("[login]\nuser=admin\njust words\n") << QByteArray("just words\n");
    QTest::newRow("a comment") << QByteArray("; set up by the installer\n[login]\nuser=admin\n")
                               << QByteArray("; set up by the installer\n");
    // The section name is taken as "login" even without its bracket, so login/save is found later
    // while the broken line itself stays as it was.
    QTest::newRow("a section never closed") << QByteArray("[login\nuser=admin\n") << QByteArray("[login\n");
    QByteArray garbage;
    // Base 36 gives digits and lower-case letters, so no equals sign, quote or bracket turns up
    // and no line reads as a setting. A line ends at every ninth number, and plain ASCII passes
    // through fileText unchanged.
    for (int i = 0; garbage.size() < 200 * 1024; ++i)
        garbage += QByteArray::number(i * 7919, 36) + (i % 9 ? " " : "\n");
    QTest::newRow("200 KB of garbage") << garbage + "\n" << garbage;
}

void tst_IniSettings::rewriteKeepsWhatItCannotRead()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, kept);
    QVERIFY(BrennixTest::writeFile(m_file, content));
    {
        IniSettings ini(m_file);
        QVERIFY(ini.setValue(QStringLiteral("login/save"), 1)); // reported truly, without a warning
        // The second write starts from the output of the first, so the kept lines have to survive
        // two rewrites.
        QVERIFY(ini.setValue(QStringLiteral("skin/language"), QStringLiteral("Persian")));
    }
    const QByteArray now = fileText().toUtf8();
    QVERIFY2(now.contains(kept), now.left(300).constData());
    // Two settings were added and nothing may go, so the file must have grown.
    QVERIFY(now.size() > content.size());
    IniSettings ini(m_file);
    QCOMPARE(ini.text(QStringLiteral("login/save")), QStringLiteral("1"));
    QCOMPARE(ini.text(QStringLiteral("skin/language")), QStringLiteral("Persian"));
}

void tst_IniSettings::writeAfterAFailureReportsItsOwnResult()
{
    // The folder is a plain file at first, so the first write fails; once
    // it is a folder the next one succeeds and says so.
    const QString folder = QDir::currentPath() + QStringLiteral("/later-a-folder");
    QVERIFY(BrennixTest::writeFile(folder, "x"));
    // This one object is used for the failing and the later writes alike. A new one would start
    // with a clean status and could not show an old error sticking.
    IniSettings ini(folder + QStringLiteral("/Config.ini"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not write")));
    QVERIFY(!ini.setValue(QStringLiteral("login/user"), QStringLiteral("x")));
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(ini.setValue(QStringLiteral("login/user"), QStringLiteral("bob")));
    // Removal writes the file too, so its result must be as free of the earlier failure as that of
    // setValue.
    QVERIFY(ini.remove(QStringLiteral("login/user")));
    QVERIFY(ini.setValue(QStringLiteral("login/save"), 0));
    QCOMPARE(IniSettings(folder + QStringLiteral("/Config.ini")).text(QStringLiteral("login/save")), QStringLiteral("0"));
}

void tst_IniSettings::lastSpellingWins_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lower, then upper") << QByteArray("[Color]\nbg=red\nBG=blue\n") << "blue";
    QTest::newRow("upper, then lower") << QByteArray("[Color]\nBG=blue\nbg=red\n") << "red";
    // Section names differ in case as well. Both lines mean one key, and the later one gives the
    // value.
    QTest::newRow("across two sections") << QByteArray("[color]\nbg=red\n[COLOR]\nBg=green\n") << "green";
    QTest::newRow("three spellings") << QByteArray("[Color]\nBg=a\nbG=b\nbg=c\n") << "c";
}

void tst_IniSettings::lastSpellingWins()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QVERIFY(BrennixTest::writeFile(m_file, content));
    IniSettings ini(m_file);
    QCOMPARE(ini.text(QStringLiteral("color/bg")), expected);
    // The answer must not depend on the letters asked with, even where the file holds a losing
    // line in another spelling.
    QCOMPARE(ini.text(QStringLiteral("COLOR/BG")), expected);
    // A write keeps that spelling alone.
    QVERIFY(ini.setValue(QStringLiteral("Color/Bg"), QStringLiteral("white")));
    // Counts the keys in a fresh read, so a losing spelling that was still in the file would have
    // to be dropped by the parser to go unnoticed.
    QCOMPARE(IniSettings(m_file).settings().allKeys().size(), 1);
    QCOMPARE(IniSettings(m_file).text(QStringLiteral("color/bg")), QStringLiteral("white"));
}

void tst_IniSettings::unreadableFileGivesDefaultsAndStays()
{
    const QByteArray content = "[login]\nuser=admin\n";
    QVERIFY(BrennixTest::writeFile(m_file, content));
    // Leaves the file writable but not readable, the case where a blind write would replace
    // settings that were never seen.
    QVERIFY(QFile::setPermissions(m_file, QFileDevice::WriteOwner));
    {
        ObeyModeBits obey;
        IniSettings ini(m_file);
        // The default comes back although the file holds "admin": a file that cannot be read
        // counts as having no keys.
        QCOMPARE(ini.text(QStringLiteral("login/user"), QStringLiteral("default")), QStringLiteral("default"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not write")));
        // The write has to be refused, since a rewrite built without the old content would lose
        // login/user.
        QVERIFY(!ini.setValue(QStringLiteral("login/save"), 1));
    }
    // Read permission has to return before fileText can open the file for the comparison.
    QVERIFY(QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(fileText().toUtf8(), content);
}

BRENNIX_TEST_MAIN_CORE(tst_IniSettings)
#include "tst_inisettings.moc"
