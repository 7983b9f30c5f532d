// The XDG autostart entry: where it goes, how odd program paths survive the
// Exec= quoting, and which names are refused.
#include "support/BrennixTest.h"

#include "platform/AutoStart.h"

#include <QStandardPaths>

class tst_AutoStart : public QObject
{
    Q_OBJECT
private slots:
    void entryPath_data();
    void entryPath();
    void programRoundTrip_data();
    void programRoundTrip();
    void refusesUnwritablePrograms();
    void readsHandWrittenEntries_data();
    void readsHandWrittenEntries();
};

// The name becomes a file name, so a path separator, the two dot names, a line break and the empty
// name are refused.
void tst_AutoStart::entryPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << QStringLiteral("Client") << true;
    QTest::newRow("spaces") << QStringLiteral("My Client") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
    QTest::newRow("slash") << QStringLiteral("../evil") << false;
    QTest::newRow("newline") << QStringLiteral("a\nb") << false;
}

void tst_AutoStart::entryPath()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    const QString path = Platform::autostartEntryPath(name);
    // A refused name gives an empty path, and setAutostart must turn it down as well instead of
    // writing elsewhere.
    if (!accepted) {
        QCOMPARE(path, QString());
        QVERIFY(!Platform::setAutostart(name, QStringLiteral("/opt/client"), true));
        return;
    }
    QCOMPARE(path, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                 + QStringLiteral("/autostart/") + name + QStringLiteral(".desktop"));
}

void tst_AutoStart::programRoundTrip_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("plain") << QStringLiteral("/opt/client/bin/client");
    QTest::newRow("spaces") << QStringLiteral("/opt/My Client/client app");
    // These characters are special inside double quotes in an Exec= line; each needs escaping to
    // come back unchanged.
    QTest::newRow("quote, dollar, backtick") << QStringLiteral("/opt/a\"b$HOME`id`/c");
    QTest::newRow("backslash") << QStringLiteral("/opt/a\\b\\\\c");
    // A percent sign starts a field code in Exec=, so a literal one has to be doubled in the file:
    // 100% becomes 100%%.
    QTest::newRow("percent") << QStringLiteral("/opt/100%/%f");
    QTest::newRow("non-ASCII") << QStringLiteral(u"/opt/کلاینت/客户端");
}

void tst_AutoStart::programRoundTrip()
{
    QFETCH(QString, program);
    const QString name = QStringLiteral("RoundTrip");
    QVERIFY(Platform::setAutostart(name, program, true));
    QVERIFY(Platform::autostartNames(name, program));
    // One extra character must already break the match; a comparison by prefix would not notice
    // it.
    QVERIFY(!Platform::autostartNames(name, program + QLatin1Char('x')));
    QVERIFY(!Platform::autostartNames(name, QStringLiteral("/opt/other")));
    QVERIFY(Platform::setAutostart(name, program, false));
    QVERIFY(!Platform::autostartNames(name, program));
    // Switching off deletes the entry file rather than marking it as disabled.
    QVERIFY(!QFile::exists(Platform::autostartEntryPath(name)));
}

void tst_AutoStart::refusesUnwritablePrograms()
{
    QVERIFY(!Platform::setAutostart(QStringLiteral("Odd"), QString(), true));
    // A line break in the path would begin a second Exec= line in the entry, so the program is
    // refused and no file is left.
    QVERIFY(!Platform::setAutostart(QStringLiteral("Odd"), QStringLiteral("/opt/a\nExec=/bin/evil"), true));
    QVERIFY(!QFile::exists(Platform::autostartEntryPath(QStringLiteral("Odd"))));
}

void tst_AutoStart::readsHandWrittenEntries_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("names");
    QTest::newRow("quoted") << QByteArray("[Desktop Entry]\nExec=\"/opt/client\"\n") << true;
    // Only the program part is compared; the argument after the space is not.
    QTest::newRow("unquoted with argument") << QByteArray("[Desktop Entry]\nExec=/opt/client --tray\n") << true;
    QTest::newRow("spaces around =") << QByteArray("[Desktop Entry]\nExec = \"/opt/client\"\n") << true;
    // Exec= counts only under [Desktop Entry].
    QTest::newRow("other group only") << QByteArray("[Desktop Action x]\nExec=/opt/client\n") << false;
    QTest::newRow("TryExec is not Exec") << QByteArray("[Desktop Entry]\nTryExec=/opt/client\n") << false;
    // Without the closing quote the entry names no program at all, rather than the text up to the
    // line end.
    QTest::newRow("unterminated quote") << QByteArray("[Desktop Entry]\nExec=\"/opt/client\n") << false;
}

void tst_AutoStart::readsHandWrittenEntries()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, names);
    const QString name = QStringLiteral("ByHand");
    // Writes the file directly, so the reader meets text that setAutostart did not produce.
    QVERIFY(BrennixTest::writeFile(Platform::autostartEntryPath(name), content));
    QCOMPARE(Platform::autostartNames(name, QStringLiteral("/opt/client")), names);
}

BRENNIX_TEST_MAIN_CORE(tst_AutoStart)
#include "tst_autostart.moc"
