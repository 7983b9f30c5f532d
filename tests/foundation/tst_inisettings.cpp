// Keys of hand-edited INI files match without regard to case, writes keep the
// file's spelling, and a failed write is reported.
#include "support/BrennixTest.h"

#include "foundation/IniSettings.h"

#include <QDir>
#include <QFile>

class tst_IniSettings : public QObject
{
    Q_OBJECT
private:
    QString m_file;
    QString fileText() const
    {
        QFile file(m_file);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
private slots:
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
    QTest::newRow("absent") << QByteArray("[skin]\nres=blue\n") << "skin/language" << "";
    QTest::newRow("unquoted comma joined") << QByteArray("[Font]\nApp=DejaVu Sans,Arial\n") << "font/app"
                                           << "DejaVu Sans,Arial";
    QTest::newRow("general group") << QByteArray("Key=top\n") << "key" << "top";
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
        IniSettings ini(m_file);
        QVERIFY(ini.setValue(QStringLiteral("skin/res"), QStringLiteral("green")));
    }
    const QString text = fileText();
    QVERIFY2(text.contains(QStringLiteral("Res=green")), qPrintable(text));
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
    QCOMPARE(ini.settings().allKeys().size(), 1);
    QCOMPARE(ini.text(QStringLiteral("skin/res")), QStringLiteral("green"));
}

void tst_IniSettings::writeNewKeyAsGiven()
{
    {
        IniSettings ini(m_file);
        QVERIFY(ini.setValue(QStringLiteral("login/autologin"), 1));
    }
    QCOMPARE(IniSettings(m_file).settings().allKeys(), QStringList{QStringLiteral("login/autologin")});
}

void tst_IniSettings::removeWithoutCase()
{
    QVERIFY(BrennixTest::writeFile(m_file, "[Screen]\nA=1\nB=2\n[login]\nUser=x\npwd=y\n"));
    IniSettings ini(m_file);
    QVERIFY(ini.remove(QStringLiteral("login/user")));
    QVERIFY(!ini.contains(QStringLiteral("login/user")));
    QVERIFY(ini.contains(QStringLiteral("login/pwd")));
    QVERIFY(ini.remove(QStringLiteral("screen")));
    QCOMPARE(IniSettings(m_file).settings().allKeys(), QStringList{QStringLiteral("login/pwd")});
}

void tst_IniSettings::childKeysOfGroup()
{
    QVERIFY(BrennixTest::writeFile(m_file, "[UxColor]\nUX_VideoBorder=red\nux_canvas=blue\n[UxColorX]\nno=1\n"));
    IniSettings ini(m_file);
    QStringList keys = ini.childKeys(QStringLiteral("uxcolor"));
    keys.sort();
    QCOMPARE(keys, (QStringList{QStringLiteral("UX_VideoBorder"), QStringLiteral("ux_canvas")}));
}

void tst_IniSettings::failedWriteIsReported()
{
    // A folder that is a plain file cannot hold the settings file, even for root.
    const QString notAFolder = QDir::currentPath() + QStringLiteral("/plain-file");
    QVERIFY(BrennixTest::writeFile(notAFolder, "x"));
    IniSettings ini(notAFolder + QStringLiteral("/Config.ini"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not write")));
    QVERIFY(!ini.setValue(QStringLiteral("login/user"), QStringLiteral("x")));
}

void tst_IniSettings::utf8Values()
{
    const QString persian = QString::fromUtf8("\xd9\x81\xd8\xa7\xd8\xb1\xd8\xb3\xdb\x8c");
    {
        IniSettings ini(m_file);
        QVERIFY(ini.setValue(QStringLiteral("login/user"), persian));
    }
    QVERIFY(fileText().contains(persian));
    QCOMPARE(IniSettings(m_file).text(QStringLiteral("Login/User")), persian);
}

void tst_IniSettings::lookupsFollowChanges_data()
{
    // Each change, then a lookup in another letter case of the key it touched.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("expected");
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
    const QString verb = change.section(QLatin1Char(' '), 0, 0);
    const QString key = change.section(QLatin1Char(' '), 1).section(QLatin1Char('='), 0, 0);
    const QString value = change.section(QLatin1Char('='), 1);
    if (verb == QLatin1String("write")) {
        QVERIFY(ini.setValue(key, value));
    } else if (verb == QLatin1String("remove")) {
        QVERIFY(ini.remove(key));
    } else if (verb == QLatin1String("raw")) {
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
    QCOMPARE(ini.text(QStringLiteral("Screen/del-u2720-dp1")), QStringLiteral("2"));
    QSettings& settings = ini.settings();
    settings.beginGroup(QStringLiteral("screen"));
    QCOMPARE(IniSettings::findKey(settings, QStringLiteral("aoc-24-hdmi1")), QStringLiteral("AOC-24-HDMI1"));
    QCOMPARE(IniSettings::readText(settings, QStringLiteral("del-u2720-DP1")), QStringLiteral("2"));
    QCOMPARE(IniSettings::findKey(settings, QStringLiteral("x")), QString());
    settings.endGroup();
    QCOMPARE(IniSettings::findKey(settings, QStringLiteral("OTHER/X")), QStringLiteral("other/x"));
}

BRENNIX_TEST_MAIN_CORE(tst_IniSettings)
#include "tst_inisettings.moc"
