// The site-user tool adds and updates users of a site file, takes the
// password from standard input only and stores nothing but a salted hash.
#include "support/BrennixTest.h"

#include "sdk/varevover/ZyCSiteFile.h"

#include <QJsonArray>
#include <QProcess>

namespace {

struct Run {
    int exitCode;
    QByteArray output;
};

Run siteuser(const QStringList& arguments, const QByteArray& input)
{
    QProcess tool;
    tool.start(QStringLiteral(BRENNIX_SITEUSER), arguments);
    tool.write(input);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(60000))
        tool.kill();
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            tool.readAllStandardOutput() + tool.readAllStandardError()};
}

QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_SiteUser : public QObject
{
    Q_OBJECT
private:
    QString m_site;
private slots:
    void init();
    void addsAUserWithAHashOnly();
    void updatesThePassword();
    void keepsThePasswordWhenAsked();
    void refuses_data();
    void refuses();
    void noIdAfterTheLast();
    void keepsTheFileMode();
    void leavesAReadOnlyFile();
};

void tst_SiteUser::init()
{
    m_site = QDir::currentPath() + QStringLiteral("/site.json");
    QVERIFY(BrennixTest::writeFile(
        m_site, R"({"server": {"host": "127.0.0.1", "port": 9000}, "users": []})"));
}

void tst_SiteUser::addsAUserWithAHashOnly()
{
    const Run run = siteuser({m_site, "alice", "--type", "2", "--authority", "0,1,4", "--iterations", "1000"},
                             "Secret#Pass1\n");
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!run.output.contains("Secret#Pass1"));
    QVERIFY(!fileText(m_site).contains("Secret#Pass1"));

    ZyCSiteFile site;
    QVERIFY(site.Load(m_site));
    const QJsonObject alice = site.FindUser(QStringLiteral("alice"));
    QCOMPARE(alice.value(QStringLiteral("accountType")).toInt(), 2);
    QCOMPARE(alice.value(QStringLiteral("authority")).toArray(), (QJsonArray{0, 1, 4}));
    const QString hash = alice.value(QStringLiteral("passwordHash")).toString();
    QVERIFY(ZyCSiteFile::VerifyPassword(hash, "Secret#Pass1"));
    QVERIFY(!ZyCSiteFile::VerifyPassword(hash, "secret#pass1"));
}

void tst_SiteUser::updatesThePassword()
{
    QCOMPARE(siteuser({m_site, "bob", "--iterations", "1000"}, "First#Pass1\n").exitCode, 0);
    QCOMPARE(siteuser({m_site, "bob", "--iterations", "1000"}, "Second#Pass2\n").exitCode, 0);
    ZyCSiteFile site;
    QVERIFY(site.Load(m_site));
    QCOMPARE(site.Users().size(), 1);
    const QString hash = site.FindUser(QStringLiteral("bob")).value(QStringLiteral("passwordHash")).toString();
    QVERIFY(ZyCSiteFile::VerifyPassword(hash, "Second#Pass2"));
    QVERIFY(!ZyCSiteFile::VerifyPassword(hash, "First#Pass1"));
    QCOMPARE(site.FindUser(QStringLiteral("bob")).value(QStringLiteral("accountType")).toInt(), 3);
}

void tst_SiteUser::keepsThePasswordWhenAsked()
{
    QCOMPARE(siteuser({m_site, "carol", "--iterations", "1000"}, "Kept#Pass1\n").exitCode, 0);
    QCOMPARE(siteuser({m_site, "carol", "--disable", "--keep-password"}, QByteArray()).exitCode, 0);
    ZyCSiteFile site;
    QVERIFY(site.Load(m_site));
    const QJsonObject carol = site.FindUser(QStringLiteral("carol"));
    QVERIFY(carol.value(QStringLiteral("disabled")).toBool());
    QVERIFY(ZyCSiteFile::VerifyPassword(carol.value(QStringLiteral("passwordHash")).toString(), "Kept#Pass1"));
}

void tst_SiteUser::refuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("says");
    QTest::newRow("no password") << QStringList{"dave"} << QByteArray("\n") << QByteArray("no password");
    QTest::newRow("bad type") << QStringList{"dave", "--type", "7"} << QByteArray("Pass#1\n") << QByteArray("type");
    QTest::newRow("bad authority") << QStringList{"dave", "--authority", "1,x"} << QByteArray("Pass#1\n")
                                   << QByteArray("authority");
    QTest::newRow("too many rounds") << QStringList{"dave", "--iterations", "9000000"} << QByteArray("Pass#1\n")
                                     << QByteArray("iterations");
    QTest::newRow("no user name") << QStringList{} << QByteArray("Pass#1\n") << QByteArray("user name");
    QTest::newRow("empty user name") << QStringList{""} << QByteArray("Pass#1\n") << QByteArray("empty");
    QTest::newRow("line feed in the name") << QStringList{"da\nve"} << QByteArray("Pass#1\n")
                                           << QByteArray("control character");
    QTest::newRow("escape in the name") << QStringList{"da\x1b[2Jve"} << QByteArray("Pass#1\n")
                                        << QByteArray("control character");
    QTest::newRow("right-to-left override in the name") << QStringList{QStringLiteral(u"eve\u202Egnp")}
                                                        << QByteArray("Pass#1\n") << QByteArray("control character");
    QTest::newRow("name of 100,000 characters") << QStringList{QString(100000, QLatin1Char('d'))}
                                                << QByteArray("Pass#1\n") << QByteArray("longer than 32");
    QTest::newRow("name of 33 characters") << QStringList{QString(33, QLatin1Char('d'))} << QByteArray("Pass#1\n")
                                           << QByteArray("longer than 32");
    QTest::newRow("NUL in the password") << QStringList{"dave"} << QByteArray("Pa\0ss#1\n", 8) << QByteArray("NUL");
}

void tst_SiteUser::refuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, says);
    const QByteArray before = fileText(m_site);
    const Run run = siteuser(QStringList{m_site} + arguments, input);
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.output.contains(says), run.output.constData());
    QVERIFY(!run.output.contains("added"));
    QCOMPARE(fileText(m_site), before);
}

void tst_SiteUser::noIdAfterTheLast()
{
    QVERIFY(BrennixTest::writeFile(m_site, R"({"users": [{"id": 4294967295, "name": "last"}]})"));
    const QByteArray before = fileText(m_site);
    const Run run = siteuser({m_site, "next", "--iterations", "1000"}, "Pass#1\n");
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.output.contains("no free user id"), run.output.constData());
    QCOMPARE(fileText(m_site), before);
}

void tst_SiteUser::keepsTheFileMode()
{
    QVERIFY(QFile::setPermissions(m_site, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    // A name of the longest length, in another script, is a name like any other.
    QCOMPARE(siteuser({m_site, QString(32, QChar(0x06a9)), "--iterations", "1000"}, "Pass#1\n").exitCode, 0);
    QCOMPARE(QFile::permissions(m_site) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

void tst_SiteUser::leavesAReadOnlyFile()
{
    // Root may write any file; the tool still leaves one that is marked read-only.
    QVERIFY(QFile::setPermissions(m_site, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = fileText(m_site);
    const Run run = siteuser({m_site, "frank", "--iterations", "1000"}, "Pass#1\n");
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.output.contains("read-only"), run.output.constData());
    QCOMPARE(fileText(m_site), before);
    QCOMPARE(QFile::permissions(m_site) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QVERIFY(QFile::setPermissions(m_site, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

BRENNIX_TEST_MAIN_CORE(tst_SiteUser)
#include "tst_siteuser.moc"
