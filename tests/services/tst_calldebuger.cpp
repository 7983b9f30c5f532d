// The test mail: the configured account (server, security mode, port, user,
// password, sender) reaches a real SMTP server, the outcome is logged without
// the password, and the sending object goes away once the outcome is known.

#include "support/BrennixTest.h"

#include "LogCapture.h"
#include "SmtpPeers.h"

#include "foundation/ZyCConfiguration.h"
#include "services/CallDebuger.h"
#include "services/ZyCSmtp.h"

using SmtpPeers::ScriptedSmtpServer;
using SmtpPeers::SmtpTestServer;

namespace {

// CallDebuger() takes no arguments, so the account reaches it through the process-wide
// configuration written here. The values stay set after a test ends, which is why each test calls
// this before CallDebuger().
void configure(const QString& host, int mode, quint16 port, const QString& user, const QString& password,
               const QString& sender)
{
    ZyC::EmailOption& account = ZyCConfiguration::GetZyCConfig()->GetEmailOption();
    account.smtpAddr = host.toStdString();
    account.encrypt = mode;
    // Ports are keyed by security mode. Clearing first leaves a single entry, so a port from an
    // earlier test can't be picked up under another mode.
    account.ports.clear();
    account.ports.insert(mode, port);
    account.user = user.toStdString();
    account.password = password.toStdString();
    account.sender = sender.toStdString();
}

} // namespace

class tst_CallDebuger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sendsTheTestMail_data();
    void sendsTheTestMail();
    void refusedMailIsLoggedAndEnds();
    void noServerConfigured();

private:
    SmtpPeers::TestCa m_ca;
    bool m_caReady = false;
    QString m_caWhy;
};

void tst_CallDebuger::initTestCase()
{
    // A failure is kept rather than raised: trust() is skipped when make() fails, and the tests
    // that need no certificate still run.
    m_caReady = m_ca.make(&m_caWhy) && m_ca.trust();
}

void tst_CallDebuger::sendsTheTestMail_data()
{
    // tls says how the server behaves, mode what the account asks for. STARTTLS shares mode 0 with
    // the plain row, so the upgrade has to come from what the server offers.
    QTest::addColumn<QString>("tls");
    QTest::addColumn<int>("mode");

    QTest::newRow("plain on this machine") << "" << 0;
    QTest::newRow("upgraded by STARTTLS") << "starttls" << 0;
    QTest::newRow("TLS from the first byte") << "implicit" << 1;
}

void tst_CallDebuger::sendsTheTestMail()
{
    QFETCH(QString, tls);
    QFETCH(int, mode);
    QVERIFY2(m_caReady, qPrintable(m_caWhy));

    // The time in milliseconds makes the password distinct, so finding it in the log can't be a
    // chance match.
    const QString password = QStringLiteral("Test#%1").arg(QDateTime::currentMSecsSinceEpoch());
    SmtpTestServer server;
    SmtpTestServer::Options options;
    options.tls = tls;
    options.cert = m_ca.certPath();
    options.key = m_ca.keyPath();
    options.user = QStringLiteral("nvr");
    options.password = password.toUtf8();
    QString why;
    QVERIFY2(server.start(options, &why), qPrintable(why));
    configure(QStringLiteral("127.0.0.1"), mode, server.port(), QStringLiteral("nvr"), password,
              QStringLiteral("nvr@example.test"));

    LogCapture log;
    QCOMPARE(CallDebuger(), 0);
    // Waiting for a status of whatever value lets a failed mail stop here quickly; the next check
    // then shows the log.
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("test mail status")), 30000);
    QVERIFY2(log.contains(QStringLiteral("CallDebuger: test mail status = 0")), qPrintable(log.lines.join('\n')));

    const QList<SmtpPeers::ReceivedMail> mails = server.mails();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails.first().from, QStringLiteral("nvr@example.test"));
    // The test mail goes to its own sender, as the account holds no separate receiver.
    QCOMPARE(mails.first().to, QStringList{QStringLiteral("nvr@example.test")});
    QCOMPARE(mails.first().user, QStringLiteral("nvr"));
    QCOMPARE(mails.first().tls, !tls.isEmpty());
    QVERIFY(mails.first().content.contains("\r\nSubject: test mail\r\n\r\nwe found a new event"));
    QVERIFY2(!log.contains(password), "the password reached the log");
}

void tst_CallDebuger::refusedMailIsLoggedAndEnds()
{
    // A refusal leaves the connection open; only the object's end closes it.
    ScriptedSmtpServer server;
    QVERIFY(server.listen());
    // The script ends at the refusal: EHLO is answered without AUTH, then MAIL FROM gets the 550
    // that must turn up in the log.
    server.setReplies({{"250-x\r\n250 SIZE 100\r\n"}, {"550 5.7.1 relaying denied\r\n"}});
    configure(QStringLiteral("127.0.0.1"), 0, server.port(), QString(), QString(), QStringLiteral("nvr@example.test"));

    LogCapture log;
    QCOMPARE(CallDebuger(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(server.clientGone(), 30000);
    QVERIFY2(log.contains(QStringLiteral("CallDebuger: test mail status = 550")), qPrintable(log.lines.join('\n')));
    // The parentheses keep the preprocessor from splitting the braced list at its comma. The list
    // also shows that no QUIT follows a refusal.
    QCOMPARE(server.commands(), (QList<QByteArray>{"EHLO there", "MAIL FROM:<nvr@example.test>"}));
}

void tst_CallDebuger::noServerConfigured()
{
    configure(QString(), 0, 0, QString(), QString(), QStringLiteral("nvr@example.test"));
    LogCapture log;
    // With an empty host the failure is known before the call returns, so the log is checked
    // without waiting.
    QCOMPARE(CallDebuger(), int(ZyCSmtp::SmtpFailed));
    QVERIFY(log.contains(QStringLiteral("CallDebuger: test mail status = -1")));
}

BRENNIX_TEST_MAIN(tst_CallDebuger)
#include "tst_calldebuger.moc"
