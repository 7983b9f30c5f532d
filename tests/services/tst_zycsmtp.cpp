// The SMTP client against a scripted server (byte-exact transcripts, replies
// in pieces, failures at every step, closes and silence) and against a real
// one, aiosmtpd (UTF-8 mail read back from its mailbox, AUTH LOGIN and PLAIN,
// STARTTLS and TLS from the first byte with a CA made for the run, refusals).

#include "support/BrennixTest.h"

#include "LogCapture.h"
#include "SmtpPeers.h"

#include "services/ZyCSmtp.h"

#include <QNetworkInterface>
#include <QSignalSpy>
#include <QSslSocket>

#include <memory>

using SmtpPeers::ScriptedSmtpServer;
using SmtpPeers::SmtpTestServer;
using Reply = ScriptedSmtpServer::Reply;

// QVariant can hold these types only once they are declared, and the data tables pass them through
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Reply)
Q_DECLARE_METATYPE(QList<Reply>)

namespace {

const char kFrom[] = "s@x";
const char kTo[] = "r@y";

// Returns null while the client has no socket as a direct child. refusedAtOnce takes that as proof
// that no connection was begun; the other callers use the result unchecked, so they call this
// after SendMail.
QAbstractSocket* socketOf(ZyCSmtp* smtp)
{
    return smtp->findChild<QAbstractSocket*>(QString(), Qt::FindDirectChildrenOnly);
}

// The data after DATA as the scripted server keeps it (the message and the
// CR LF before the final period).
QByteArray dataOf(const QByteArray& to, const QByteArray& body)
{
    // The To header repeats the receiver string as it was given, separators included.
    // dataOf("r@y", "body") gives "To: r@y", "From: s@x", "Subject: Hi", an empty line and "body",
    // each ended by CR LF.
    return "To: " + to + "\r\nFrom: " + kFrom + "\r\nSubject: Hi\r\n\r\n" + body + "\r\n";
}

// The whole message counts as one entry, so a mail to n receivers gives n + 5 entries: six for one
// receiver. Tests that stop early or log in first cut this list with mid().
QList<QByteArray> plainTranscript(const QList<QByteArray>& receivers, const QByteArray& data)
{
    // The QByteArray around the first literal is needed, since two plain character arrays can't be
    // joined with +.
    QList<QByteArray> commands{"EHLO there", QByteArray("MAIL FROM:<") + kFrom + ">"};
    for (const QByteArray& receiver : receivers)
        commands << "RCPT TO:<" + receiver + ">";
    commands << "DATA" << data << "QUIT";
    return commands;
}

// Replies that walk a mail through to its end: EHLO (with AUTH LOGIN
// offered), MAIL, RCPT, DATA, the message, QUIT.
QList<Reply> plainReplies()
{
    // Tests replace replies by position: 0 EHLO, 1 MAIL, 2 RCPT, 3 DATA, 4 the message, 5 QUIT.
    // Changing the order here shifts the step that their closeAt, silentAt and refuseAt numbers
    // hit.
    return {{"250-scripted\r\n250 SIZE 1000\r\n"}, {"250 ok\r\n"}, {"250 ok\r\n"}, {"354 go on\r\n"},
            {"250 queued\r\n"}, {"221 bye\r\n"}};
}

// The gate for replies in pieces: each later piece goes out once the
// client's socket has taken in the one before (a readyRead since it was
// written), so the client sees every piece on its own.
void gateOnClient(ScriptedSmtpServer& server, ZyCSmtp& smtp)
{
    // The counters are shared pointers because the two lambdas go on using them after this
    // function has returned.
    auto reads = std::make_shared<int>(0);
    // The socket must exist by now, so this is called after SendMail, and before the event loop
    // runs, so that no readyRead is missed.
    QObject::connect(socketOf(&smtp), &QIODevice::readyRead, &server, [reads]() { ++*reads; });
    auto piece = std::make_shared<QPair<int, int>>(-1, -1);
    auto baseline = std::make_shared<int>(0);
    // The pair of commands received and pieces sent tells one waiting piece from the next. If a
    // new pair turns up while reads is 3, baseline becomes 3 and the gate stays shut until a
    // readyRead lifts reads to 4.
    server.setGate([&server, reads, piece, baseline](int piecesSent) {
        const QPair<int, int> now(int(server.commands().size()), piecesSent);
        if (*piece != now) {
            // The first poll comes right after the write, before the event
            // loop could have delivered it.
            *piece = now;
            *baseline = *reads;
            return false;
        }
        return *reads > *baseline;
    });
}

// Looks at the spy before waiting, because wait() needs a further signal and would time out on a
// status that had already come. INT_MIN stands for no status within 30 seconds, and no test
// expects that value.
int waitForStatus(QSignalSpy& spy)
{
    if (spy.isEmpty() && !spy.wait(30000))
        return INT_MIN;
    return spy.first().first().toInt();
}

// Ends the client and waits until the server has read everything it sent.
void closeClient(ScriptedSmtpServer& server, ZyCSmtp*& smtp)
{
    // Tests call this before they compare commands: the status can arrive ahead of the server
    // reading QUIT, and once the client is gone nothing more can come. The spy keeps its records
    // after the client is deleted. A timeout below returns from this helper only, not from the
    // calling test.
    delete smtp;
    smtp = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(server.clientGone(), 10000);
}

} // namespace

// Each test with a _data partner runs once per row of that table. Tests build their own server and
// client; what they share is the certificate authority made in initTestCase.
class tst_ZyCSmtp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void refusedAtOnce_data();
    void refusedAtOnce();
    void transcript_data();
    void transcript();
    void failureAtEachStep_data();
    void failureAtEachStep();
    void replyFraming_data();
    void replyFraming();
    void greetingAndAuth_data();
    void greetingAndAuth();
    void noCredentialsInClearToAnotherHost();
    void connectionEnds_data();
    void connectionEnds();
    void closeAfterQuitGivesNoSecondStatus();
    void secondMailWhileOneRuns();
    void replyTextStartsAfreshPerMail();
    void slotMayDeleteTheClient_data();
    void slotMayDeleteTheClient();

    // From here on the tests talk to the real server, which decodes the mail itself, so they
    // compare what arrived rather than the commands sent.
    void utf8MailArrivesByteExact();
    void authenticates_data();
    void authenticates();
    void serverRefuses_data();
    void serverRefuses();

private:
    SmtpPeers::TestCa m_ca;
    bool m_caReady = false;
    QString m_caWhy;
};

void tst_ZyCSmtp::initTestCase()
{
    // Makes the socket error type known by name at run time, which queued connections and signal
    // spies need to copy such an argument.
    qRegisterMetaType<QAbstractSocket::SocketError>();
    // A failure here stops the whole run, as Qt Test executes no test function after a failed
    // initTestCase.
    QVERIFY(QSslSocket::supportsSsl());
    // A missing authority is only noted here. The TLS rows fail later with m_caWhy as the reason,
    // and the rows in clear still run.
    m_caReady = m_ca.make(&m_caWhy) && m_ca.trust();
}

void tst_ZyCSmtp::refusedAtOnce_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("status");

    const QString host = QStringLiteral("127.0.0.1");
    // The addresses are valid in this row, so the empty host alone causes the status.
    QTest::newRow("no host") << QString() << "s@x" << "r@y" << "Hi" << int(ZyCSmtp::SmtpFailed);
    // Put into RCPT TO:<...> unchecked, this receiver would become two commands, RCPT TO:<r@y> and
    // RCPT TO:<e@z>.
    QTest::newRow("CR LF and a command in a receiver")
        << host << "s@x" << "r@y>\r\nRCPT TO:<e@z" << "Hi" << int(ZyCSmtp::SmtpBadAddress);
    QTest::newRow("LF in a receiver") << host << "s@x" << "r@y\nBcc: e@z" << "Hi" << int(ZyCSmtp::SmtpBadAddress);
    QTest::newRow("CR in the sender") << host << "s@x\r" << "r@y" << "Hi" << int(ZyCSmtp::SmtpBadAddress);
    QTest::newRow("LF in the sender") << host << "s@x\nBcc: e@z" << "r@y" << "Hi" << int(ZyCSmtp::SmtpBadAddress);
    // Here the bracket would close the address early and turn the rest into a parameter of MAIL
    // FROM.
    QTest::newRow("> in the sender") << host << "s@x> SIZE=1" << "r@y" << "Hi" << int(ZyCSmtp::SmtpBadAddress);
    // The bad character is in the second receiver, so checking the first one alone would let it
    // through.
    QTest::newRow("< in a receiver") << host << "s@x" << "a@b;<r@y" << "Hi" << int(ZyCSmtp::SmtpBadAddress);
    // A line end in the subject would start a header of its own, here a Bcc. The status is the one
    // for addresses although the address fields are fine.
    QTest::newRow("LF in the subject") << host << "s@x" << "r@y" << "Hi\nBcc: e@z" << int(ZyCSmtp::SmtpBadAddress);
    QTest::newRow("CR in the subject") << host << "s@x" << "r@y" << "Hi\rBcc: e@z" << int(ZyCSmtp::SmtpBadAddress);
    // Empty entries between separators are dropped, so this text leaves no receiver and counts the
    // same as an empty string.
    QTest::newRow("only separators") << host << "s@x" << ";;" << "Hi" << int(ZyCSmtp::SmtpNoReceiver);
    QTest::newRow("no receiver") << host << "s@x" << "" << "Hi" << int(ZyCSmtp::SmtpNoReceiver);
}

void tst_ZyCSmtp::refusedAtOnce()
{
    QFETCH(QString, host);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, subject);
    QFETCH(int, status);

    ZyCSmtp smtp(host, QString(), QString(), 25, 0);
    QSignalSpy spy(&smtp, &ZyCSmtp::SignalStatus);
    // The status comes back twice, as the return value and as one signal. The event loop doesn't
    // run in between, so the signal must be emitted inside SendMail itself.
    QCOMPARE(smtp.SendMail(from, to, subject, QStringLiteral("body")), status);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toInt(), status);
    // The fourth argument is the client that sent the signal, so a slot serving several clients
    // can tell them apart.
    QCOMPARE(spy.first().at(3).value<void*>(), static_cast<void*>(&smtp));
    QVERIFY2(!socketOf(&smtp), "no connection is made for a refused mail");
}

void tst_ZyCSmtp::transcript_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QList<QByteArray>>("receivers");
    QTest::addColumn<QByteArray>("sentBody");

    // Splitting "a@x;;b@y;" gives a@x, an empty entry, b@y and another empty entry; the two empty
    // ones get no RCPT TO.
    QTest::newRow("doubled and trailing separators")
        << "a@x;;b@y;" << "hello" << QList<QByteArray>{"a@x", "b@y"} << QByteArray("hello");
    // Receivers aren't trimmed: the second command is RCPT TO:< b@y>, space included.
    QTest::newRow("a space after the separator stays")
        << "a@x; b@y" << "hello" << QList<QByteArray>{"a@x", " b@y"} << QByteArray("hello");
    // A line holding a lone period ends the data in SMTP, so sent as it is this body would stop
    // before its first line. The receiving server takes the added period off again.
    QTest::newRow("lone periods are doubled") << "r@y" << ".\n.\nx" << QList<QByteArray>{"r@y"}
                                              << QByteArray("..\r\n..\r\nx");
    QTest::newRow("a line starting with a period")
        << "r@y" << "abc\n.abc" << QList<QByteArray>{"r@y"} << QByteArray("abc\r\n..abc");
    // Only a period at the very start of a line is doubled; the second line starts with a space.
    QTest::newRow("periods elsewhere stay") << "r@y" << "a.b\n x." << QList<QByteArray>{"r@y"}
                                            << QByteArray("a.b\r\n x.");
    // The body's own last line end is kept and the one before the final period is added to it, so
    // the data ends with two CR LF pairs.
    QTest::newRow("LF line ends become CR LF")
        << "r@y" << "one\ntwo\n" << QList<QByteArray>{"r@y"} << QByteArray("one\r\ntwo\r\n");
    // A CR LF already in the body must not grow into CR CR LF, and the line after it still gets
    // its period doubled.
    QTest::newRow("CR LF line ends stay single")
        << "r@y" << "one\r\ntwo\r\n.end" << QList<QByteArray>{"r@y"} << QByteArray("one\r\ntwo\r\n..end");
}

void tst_ZyCSmtp::transcript()
{
    QFETCH(QString, to);
    QFETCH(QString, body);
    QFETCH(QList<QByteArray>, receivers);
    QFETCH(QByteArray, sentBody);

    ScriptedSmtpServer server;
    QVERIFY(server.listen());
    QList<Reply> replies = plainReplies();
    // Each receiver needs its own 250. Two receivers make seven replies, so one is inserted at
    // position 2, among the RCPT answers, and DATA, the message and QUIT move back by one.
    while (replies.size() < receivers.size() + 5)
        replies.insert(2, {"250 ok\r\n"});
    server.setReplies(replies);
    // The port goes in as a short: 50000 becomes -15536, and the connection succeeds only if the
    // client reads the same 16 bits as unsigned again. The client is on the heap so that
    // closeClient can end it before the test does.
    auto* smtp = new ZyCSmtp(QStringLiteral("127.0.0.1"), QString(), QString(), short(server.port()), 0);
    QSignalSpy spy(smtp, &ZyCSmtp::SignalStatus);
    // Zero means that the mail was started. Whether it was accepted comes later through the
    // signal.
    QCOMPARE(smtp->SendMail(QLatin1String(kFrom), to, QStringLiteral("Hi"), body), 0);
    QCOMPARE(waitForStatus(spy), 0);
    closeClient(server, smtp);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(server.commands(), plainTranscript(receivers, dataOf(to.toUtf8(), sentBody)));
}

void tst_ZyCSmtp::failureAtEachStep_data()
{
    QTest::addColumn<int>("step");   // the command whose reply fails; -1 the greeting
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");

    // With a user: EHLO, AUTH LOGIN, user, password, MAIL, RCPT, DATA, message.
    QTest::newRow("greeting") << -1 << QByteArray("554 go away\r\n") << 554;
    // A 421 ends the mail with -1, whereas the 502 in greetingAndAuth_data makes the client try
    // HELO instead.
    QTest::newRow("EHLO") << 0 << QByteArray("421 closing\r\n") << -1;
    // A refusal of AUTH LOGIN or of the user name gives -1, not the server's code. From the
    // password on, the server's code is the status.
    QTest::newRow("AUTH LOGIN") << 1 << QByteArray("502 not here\r\n") << -1;
    QTest::newRow("user name") << 2 << QByteArray("535 no\r\n") << -1;
    QTest::newRow("password") << 3 << QByteArray("535 5.7.8 bad credentials\r\n") << 535;
    QTest::newRow("MAIL FROM") << 4 << QByteArray("550 sender refused\r\n") << 550;
    QTest::newRow("RCPT TO") << 5 << QByteArray("550 no such user\r\n") << 550;
    QTest::newRow("DATA") << 6 << QByteArray("554 no data\r\n") << 554;
    QTest::newRow("end of the message") << 7 << QByteArray("552 too big\r\n") << 552;
}

void tst_ZyCSmtp::failureAtEachStep()
{
    QFETCH(int, step);
    QFETCH(QByteArray, reply);
    QFETCH(int, status);

    ScriptedSmtpServer server;
    QVERIFY(server.listen());
    // Eight replies for the eight steps, indexed by step. QUIT has none, because every row fails
    // before it.
    QList<Reply> replies{{"250-scripted\r\n250 AUTH LOGIN\r\n"}, {"334 VXNlcm5hbWU6\r\n"}, {"334 UGFzc3dvcmQ6\r\n"},
                         {"235 ok\r\n"}, {"250 ok\r\n"}, {"250 ok\r\n"}, {"354 go on\r\n"}, {"250 queued\r\n"}};
    // The greeting answers no command and so has no place in the list; the server takes it
    // separately.
    if (step < 0)
        server.setGreeting({reply});
    else
        replies[step] = {reply};
    server.setReplies(replies);

    auto* smtp = new ZyCSmtp(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"),
                             short(server.port()), 0);
    QSignalSpy spy(smtp, &ZyCSmtp::SignalStatus);
    smtp->SendMail(QLatin1String(kFrom), QLatin1String(kTo), QStringLiteral("Hi"), QStringLiteral("body"));
    QCOMPARE(waitForStatus(spy), status);
    closeClient(server, smtp);
    QCOMPARE(spy.count(), 1);
    // Nothing after the refused step, no QUIT.
    QCOMPARE(server.commands().size(), step + 1);
}

void tst_ZyCSmtp::replyFraming_data()
{
    // Each string in a Reply is sent as a separate piece. The last column counts the commands
    // expected: 6 is a whole mail, 1 is EHLO alone, 0 means the client never spoke.
    QTest::addColumn<Reply>("greeting");
    QTest::addColumn<Reply>("ehlo");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("commands");

    const Reply greeting{"220 ready\r\n"};
    QTest::newRow("multi-line reply in one piece") << greeting << Reply{"250-a\r\n250-b\r\n250 c\r\n"} << 0 << 6;
    // The hyphen in "250-a" says that more lines follow, so the client must not send MAIL FROM
    // after the first piece.
    QTest::newRow("multi-line reply split after a line")
        << greeting << Reply{"250-a\r\n", "250-b\r\n250 c\r\n"} << 0 << 6;
    // The break falls right after the code, before the character that tells a last line from a
    // continued one. The client can decide nothing until the next piece arrives.
    QTest::newRow("last line in two pieces") << greeting << Reply{"250-a\r\n250-b\r\n250", " c\r\n"} << 0 << 6;
    // "22" is too short for a code but must not count as a bad reply; joined with the next piece
    // it reads "220 ready".
    QTest::newRow("greeting split inside its code") << Reply{"22", "0 ready\r\n"} << Reply{"250 ok\r\n"} << 0 << 6;
    QTest::newRow("multi-line greeting in three pieces")
        << Reply{"220-welcome\r\n", "220-to the", " server\r\n220 ready\r\n"} << Reply{"250 ok\r\n"} << 0 << 6;
    QTest::newRow("greeting that is no reply")
        << Reply{"SSH-2.0-OpenSSH_9.2\r\n"} << Reply{"250 ok\r\n"} << int(ZyCSmtp::SmtpBadReply) << 0;
    QTest::newRow("EHLO answered with text") << greeting << Reply{"hello there\r\n"} << int(ZyCSmtp::SmtpBadReply)
                                             << 1;
    // A good first line isn't enough: each further line of the reply is checked as well.
    QTest::newRow("second line of a reply is no reply")
        << greeting << Reply{"250-a\r\nxyz\r\n"} << int(ZyCSmtp::SmtpBadReply) << 1;
}

void tst_ZyCSmtp::replyFraming()
{
    QFETCH(Reply, greeting);
    QFETCH(Reply, ehlo);
    QFETCH(int, status);
    QFETCH(int, commands);

    ScriptedSmtpServer server;
    QVERIFY(server.listen());
    QList<Reply> replies = plainReplies();
    replies[0] = ehlo;
    server.setGreeting(greeting);
    server.setReplies(replies);
    auto* smtp = new ZyCSmtp(QStringLiteral("127.0.0.1"), QString(), QString(), short(server.port()), 0);
    QSignalSpy spy(smtp, &ZyCSmtp::SignalStatus);
    smtp->SendMail(QLatin1String(kFrom), QLatin1String(kTo), QStringLiteral("Hi"), QStringLiteral("body"));
    // Without the gate the pieces could reach the client joined together, and the split rows would
    // test nothing beyond the unsplit one.
    gateOnClient(server, *smtp);
    QCOMPARE(waitForStatus(spy), status);
    closeClient(server, smtp);
    QCOMPARE(spy.count(), 1);
    // The commands sent must be the start of the ordinary transcript, cut at the expected count,
    // so a right number of wrong commands fails too.
    QCOMPARE(server.commands(), plainTranscript({kTo}, dataOf(kTo, "body")).mid(0, commands));
}

void tst_ZyCSmtp::greetingAndAuth_data()
{
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<QList<QByteArray>>("start");   // the commands before MAIL FROM

    const Reply ok{"250 ok\r\n"};
    // HELO brings no list of extensions, so no mechanism is on offer and the mail goes out without
    // a login although a user is set.
    QTest::newRow("EHLO unknown: HELO and no AUTH")
        << QList<Reply>{{"502 5.5.1 unknown\r\n"}, ok} << QList<QByteArray>{"EHLO there", "HELO there"};
    QTest::newRow("AUTH not offered") << QList<Reply>{{"250-x\r\n250 SIZE 100\r\n"}}
                                      << QList<QByteArray>{"EHLO there"};
    // An offer with no usable mechanism is treated like no offer: the mail is sent unauthenticated
    // instead of failing.
    QTest::newRow("no mechanism of ours offered")
        << QList<Reply>{{"250-x\r\n250 AUTH CRAM-MD5\r\n"}} << QList<QByteArray>{"EHLO there"};
    // LOGIN is chosen although the server names PLAIN first, so the order in the offer doesn't
    // matter. User name and password go as two commands, each waiting for its own reply.
    QTest::newRow("LOGIN preferred") << QList<Reply>{{"250-x\r\n250 AUTH PLAIN LOGIN\r\n"}, {"334 VXNlcm5hbWU6\r\n"},
                                                     {"334 UGFzc3dvcmQ6\r\n"}, {"235 ok\r\n"}}
                                     << QList<QByteArray>{"EHLO there", "AUTH LOGIN", "dQ==", "cA=="};
    QTest::newRow("older AUTH= form") << QList<Reply>{{"250-x\r\n250 AUTH=LOGIN\r\n"}, {"334 VXNlcm5hbWU6\r\n"},
                                                      {"334 UGFzc3dvcmQ6\r\n"}, {"235 ok\r\n"}}
                                      << QList<QByteArray>{"EHLO there", "AUTH LOGIN", "dQ==", "cA=="};
    // PLAIN carries user name and password in one command, so a single 235 answers the whole
    // login.
    QTest::newRow("PLAIN only") << QList<Reply>{{"250-x\r\n250 AUTH PLAIN\r\n"}, {"235 ok\r\n"}}
                                << QList<QByteArray>{"EHLO there", "AUTH PLAIN AHUAcA=="};
}

void tst_ZyCSmtp::greetingAndAuth()
{
    QFETCH(QList<Reply>, replies);
    QFETCH(QList<QByteArray>, start);

    ScriptedSmtpServer server;
    QVERIFY(server.listen());
    QList<Reply> all = replies;
    // The replies for MAIL, RCPT, DATA and the message follow the login part. QUIT gets no answer,
    // which shows that status 0 doesn't wait for one.
    all << Reply{"250 ok\r\n"} << Reply{"250 ok\r\n"} << Reply{"354 go\r\n"} << Reply{"250 queued\r\n"};
    server.setReplies(all);
    auto* smtp = new ZyCSmtp(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"),
                             short(server.port()), 0);
    QSignalSpy spy(smtp, &ZyCSmtp::SignalStatus);
    smtp->SendMail(QLatin1String(kFrom), QLatin1String(kTo), QStringLiteral("Hi"), QStringLiteral("body"));
    QCOMPARE(waitForStatus(spy), 0);
    closeClient(server, smtp);
    QList<QByteArray> expected = start;
    // mid(1) drops the EHLO of the plain transcript, as start already begins with its own.
    expected << plainTranscript({kTo}, dataOf(kTo, "body")).mid(1);
    QCOMPARE(server.commands(), expected);
}

void tst_ZyCSmtp::noCredentialsInClearToAnotherHost()
{
    QHostAddress remote;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        // The first IPv4 address outside loopback and link-local serves as the other host. The
        // connection stays on this machine, but the client sees an address that isn't loopback.
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() && !address.isLinkLocal()) {
            remote = address;
            break;
        }
    }
    if (remote.isNull())
        QSKIP("this machine has no address outside loopback");

    ScriptedSmtpServer server;
    // A listener on loopback alone couldn't be reached through the chosen address.
    QVERIFY(server.listen(QHostAddress::AnyIPv4));
    // One reply is enough: the server offers both mechanisms, and the client must give up right
    // after reading the offer. The check on commands below shows that not even AUTH was sent.
    server.setReplies({{"250-x\r\n250 AUTH LOGIN PLAIN\r\n"}});
    auto* smtp = new ZyCSmtp(remote.toString(), QStringLiteral("u"), QStringLiteral("secret"), short(server.port()), 0);
    QSignalSpy spy(smtp, &ZyCSmtp::SignalStatus);
    smtp->SendMail(QLatin1String(kFrom), QLatin1String(kTo), QStringLiteral("Hi"), QStringLiteral("body"));
    QCOMPARE(waitForStatus(spy), int(ZyCSmtp::SmtpAuthInClear));
    closeClient(server, smtp);
    QCOMPARE(server.commands(), QList<QByteArray>{"EHLO there"});
}

void tst_ZyCSmtp::connectionEnds_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<Reply>("greeting");
    // closeAt and silentAt are positions in plainReplies(): 0 is the answer to EHLO, 4 the answer
    // to the message.
    QTest::addColumn<int>("closeAt");   // the command answered by a close (-1 none)
    QTest::addColumn<int>("silentAt");  // the command never answered (-1 none)
    QTest::addColumn<int>("status");

    const QString local = QStringLiteral("127.0.0.1");
    const Reply greeting{"220 ready\r\n"};
    // The expected statuses equal 2000 plus Qt's socket error number: 0 connection refused, 1
    // closed by the remote host, 2 host not found, 5 timed out.
    QTest::newRow("closed after the greeting") << local << true << greeting << 0 << -1 << 2001;
    QTest::newRow("closed before the message is accepted") << local << true << greeting << 4 << -1 << 2001;
    // An empty Reply sends nothing, so the client connects and then waits for a greeting that
    // never comes.
    QTest::newRow("silent server") << local << true << Reply{} << -1 << -1 << 2005;
    QTest::newRow("no reply to the message") << local << true << greeting << -1 << 4 << 2005;
    QTest::newRow("nothing listens") << local << false << greeting << -1 << -1 << 2000;
    // Names under .invalid are reserved and belong to no host, so the lookup fails and the port
    // plays no part.
    QTest::newRow("unknown host") << QStringLiteral("nonexistent.invalid") << false << greeting << -1 << -1 << 2002;
}

void tst_ZyCSmtp::connectionEnds()
{
    QFETCH(QString, host);
    QFETCH(bool, listening);
    QFETCH(Reply, greeting);
    QFETCH(int, closeAt);
    QFETCH(int, silentAt);
    QFETCH(int, status);

    ScriptedSmtpServer server;
    QVERIFY(server.listen());
    quint16 port = server.port();
    QScopedPointer<QTcpServer> closed;
    // The scripted server listens in all rows; what changes is the port handed to the client.
    if (!listening) {
        // A port that was free a moment ago and has nobody listening now.
        closed.reset(new QTcpServer);
        QVERIFY(closed->listen(QHostAddress::LocalHost));
        port = closed->serverPort();
        closed->close();
    }
    QList<Reply> replies = plainReplies();
    if (closeAt >= 0)
        replies[closeAt] = {"<close>"};
    if (silentAt >= 0)
        replies[silentAt] = {};
    server.setGreeting(greeting);
    server.setReplies(replies);

    ZyCSmtp smtp(host, QString(), QString(), short(port), 0);
    // Lets the silent rows end long before waitForStatus gives up. It has to be set before
    // SendMail starts the mail.
    smtp.SetReplyTimeout(300);
    QSignalSpy spy(&smtp, &ZyCSmtp::SignalStatus);
    // Even with nobody listening the call returns 0, since the connection is made later and its
    // failure comes by signal.
    QCOMPARE(smtp.SendMail(QLatin1String(kFrom), QLatin1String(kTo), QStringLiteral("Hi"), QStringLiteral("body")), 0);
    QCOMPARE(waitForStatus(spy), status);
    QCOMPARE(spy.count(), 1);
}

void tst_ZyCSmtp::closeAfterQuitGivesNoSecondStatus()
{
    ScriptedSmtpServer server;
    QVERIFY(server.listen());
    QList<Reply> replies = plainReplies();
    // The goodbye and the close are separate pieces, so the connection is ended by the server
    // after the client has already reported success.
    replies[5] = {"221 bye\r\n", "<close>"};
    server.setReplies(replies);
    ZyCSmtp smtp(QStringLiteral("127.0.0.1"), QString(), QString(), short(server.port()), 0);
    QSignalSpy spy(&smtp, &ZyCSmtp::SignalStatus);
    smtp.SendMail(QLatin1String(kFrom), QLatin1String(kTo), QStringLiteral("Hi"), QStringLiteral("body"));
    QCOMPARE(waitForStatus(spy), 0);
    // The count means something only once the client has seen the close, so the test waits for the
    // socket first. The client has to stay alive for that, which is why closeClient isn't used.
    QTRY_COMPARE_WITH_TIMEOUT(socketOf(&smtp)->state(), QAbstractSocket::UnconnectedState, 10000);
    QCOMPARE(spy.count(), 1);
}

void tst_ZyCSmtp::secondMailWhileOneRuns()
{
    ScriptedSmtpServer server;
    QVERIFY(server.listen());
    server.setReplies(plainReplies());
    auto* smtp = new ZyCSmtp(QStringLiteral("127.0.0.1"), QString(), QString(), short(server.port()), 0);
    QSignalSpy spy(smtp, &ZyCSmtp::SignalStatus);
    QCOMPARE(smtp->SendMail(QLatin1String(kFrom), QLatin1String(kTo), QStringLiteral("Hi"), QStringLiteral("first")), 0);
    // The refusal is told by the return value alone. Unlike the refusals in refusedAtOnce it emits
    // no signal, since a listener would take it for the end of the first mail.
    QCOMPARE(smtp->SendMail(QLatin1String(kFrom), QStringLiteral("other@y"), QStringLiteral("Hi"),
                            QStringLiteral("second")),
             int(ZyCSmtp::SmtpBusy));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(waitForStatus(spy), 0);
    closeClient(server, smtp);
    QCOMPARE(spy.count(), 1);
    // One connection and a transcript holding just "first" show that the second call disturbed
    // nothing and wasn't queued for later.
    QCOMPARE(server.connections(), 1);
    QCOMPARE(server.commands(), plainTranscript({kTo}, dataOf(kTo, "first")));
}

void tst_ZyCSmtp::replyTextStartsAfreshPerMail()
{
    // The first mail ends with a goodbye the client reads after its status;
    // the second server refuses at once, and its code is what counts.
    ScriptedSmtpServer first;
    QVERIFY(first.listen());
    QList<Reply> replies = plainReplies();
    replies[5] = {"221 bye\r\n", "<close>"};
    first.setReplies(replies);
    ZyCSmtp smtp(QStringLiteral("127.0.0.1"), QString(), QString(), short(first.port()), 0);
    QSignalSpy spy(&smtp, &ZyCSmtp::SignalStatus);
    smtp.SendMail(QLatin1String(kFrom), QLatin1String(kTo), QStringLiteral("Hi"), QStringLiteral("body"));
    QCOMPARE(waitForStatus(spy), 0);
    // The same client is used again, so its old connection must be down before the settings
    // change.
    QTRY_COMPARE_WITH_TIMEOUT(socketOf(&smtp)->state(), QAbstractSocket::UnconnectedState, 10000);

    ScriptedSmtpServer second;
    QVERIFY(second.listen());
    second.setGreeting({"554 no service\r\n"});
    SmtpConfig config{QStringLiteral("127.0.0.1"), QString(), QString(), short(second.port()), 0};
    QCOMPARE(smtp.ConfigSmtp(config), 0);
    // waitForStatus returns the oldest entry, so without this it would hand back the 0 of the
    // first mail.
    spy.clear();
    QCOMPARE(smtp.SendMail(QLatin1String(kFrom), QLatin1String(kTo), QStringLiteral("Hi"), QStringLiteral("body")), 0);
    // Had the earlier "221 bye" stayed in the reply buffer, its code would be read ahead of the
    // 554.
    QCOMPARE(waitForStatus(spy), 554);
}

void tst_ZyCSmtp::slotMayDeleteTheClient_data()
{
    QTest::addColumn<int>("closeAt");
    QTest::addColumn<int>("refuseAt");
    QTest::addColumn<int>("silentAt");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("status");

    // The rows end a mail in different ways: by a reply, by a close, by the timeout and by a
    // failed connection. Each must stand the deletion of the client while its signal is being
    // delivered.
    QTest::newRow("accepted") << -1 << -1 << -1 << true << 0;
    QTest::newRow("refused receiver") << -1 << 2 << -1 << true << 550;
    QTest::newRow("closed mid-mail") << 3 << -1 << -1 << true << 2001;
    QTest::newRow("no reply") << -1 << -1 << 1 << true << 2005;
    QTest::newRow("nothing listens") << -1 << -1 << -1 << false << 2000;
}

void tst_ZyCSmtp::slotMayDeleteTheClient()
{
    QFETCH(int, closeAt);
    QFETCH(int, refuseAt);
    QFETCH(int, silentAt);
    QFETCH(bool, listening);
    QFETCH(int, status);

    ScriptedSmtpServer server;
    QVERIFY(server.listen());
    QList<Reply> replies = plainReplies();
    if (closeAt >= 0)
        replies[closeAt] = {"<close>"};
    if (refuseAt >= 0)
        replies[refuseAt] = {"550 no\r\n"};
    if (silentAt >= 0)
        replies[silentAt] = {};
    server.setReplies(replies);
    quint16 port = server.port();
    QTcpServer closed;
    if (!listening) {
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
        closed.close();
    }

    auto* smtp = new ZyCSmtp(QStringLiteral("127.0.0.1"), QString(), QString(), short(port), 0);
    smtp->SetReplyTimeout(300);
    // Turns null by itself when the client is destroyed, so the check below never touches freed
    // memory.
    QPointer<ZyCSmtp> watch(smtp);
    QList<int> statuses;
    // The client is deleted inside its own signal, so the code that emits the status must not use
    // the object afterwards. Deletion also drops this connection, so at most one status is
    // recorded.
    connect(smtp, &ZyCSmtp::SignalStatus, this, [&statuses, smtp](int code, bool, bool, void*) {
        statuses << code;
        delete smtp;
    });
    smtp->SendMail(QLatin1String(kFrom), QLatin1String(kTo), QStringLiteral("Hi"), QStringLiteral("body"));
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty(), 30000);
    QCOMPARE(statuses, QList<int>{status});
    QVERIFY(watch.isNull());
    // In the row where nothing listens the client never reached this server, so there is no
    // departure to wait for.
    if (listening)
        QTRY_VERIFY_WITH_TIMEOUT(server.clientGone(), 10000);
}

void tst_ZyCSmtp::utf8MailArrivesByteExact()
{
    SmtpTestServer server;
    QString why;
    QVERIFY2(server.start({}, &why), qPrintable(why));

    const QString subject = QStringLiteral("Alarm: Überwachung – 监控 ✓");
    // The body mixes several scripts with a line starting with a period and an empty line. The
    // period must arrive single, and the empty line must not be lost or taken for the end of the
    // headers.
    const QString body = QStringLiteral("Kamera 3 hat Bewegung erkannt.\nДвижение обнаружено\n.hidden\n\nΤέλος");
    ZyCSmtp smtp(QStringLiteral("127.0.0.1"), QString(), QString(), short(server.port()), 0);
    QSignalSpy spy(&smtp, &ZyCSmtp::SignalStatus);
    smtp.SendMail(QStringLiteral("camera@example.test"), QStringLiteral("guard@example.test;chief@example.test"),
                  subject, body);
    QCOMPARE(waitForStatus(spy), 0);

    const QList<SmtpPeers::ReceivedMail> mails = server.mails();
    // Two receivers still make one mail: the envelope lists both, while the To header keeps the
    // joined text.
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails.first().from, QStringLiteral("camera@example.test"));
    QCOMPARE(mails.first().to, (QStringList{QStringLiteral("guard@example.test"), QStringLiteral("chief@example.test")}));
    QString expected = QStringLiteral("To: guard@example.test;chief@example.test\nFrom: camera@example.test\nSubject: ")
        + subject + QStringLiteral("\n\n") + body + QStringLiteral("\n");
    // The text holds no CR up to here, so the replacement can't double one. The "\n" added after
    // the body is the line end before the final period.
    expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QCOMPARE(mails.first().content, expected.toUtf8());
}

void tst_ZyCSmtp::authenticates_data()
{
    QTest::addColumn<QString>("mechanisms");
    QTest::addColumn<QString>("tls");
    QTest::addColumn<int>("mode");

    // mode 0 covers both the clear and the STARTTLS rows; what differs is the server. Modes 1 and
    // 2 both start with TLS.
    QTest::newRow("AUTH LOGIN in clear on this machine") << "LOGIN,PLAIN" << "" << 0;
    QTest::newRow("AUTH PLAIN in clear on this machine") << "PLAIN" << "" << 0;
    QTest::newRow("STARTTLS, then AUTH LOGIN") << "LOGIN,PLAIN" << "starttls" << 0;
    QTest::newRow("STARTTLS, then AUTH PLAIN") << "PLAIN" << "starttls" << 0;
    QTest::newRow("TLS from the first byte") << "LOGIN,PLAIN" << "implicit" << 1;
    QTest::newRow("TLS from the first byte, mode 2") << "PLAIN" << "implicit" << 2;
}

void tst_ZyCSmtp::authenticates()
{
    QFETCH(QString, mechanisms);
    QFETCH(QString, tls);
    QFETCH(int, mode);
    // Rows in clear don't need the authority and run without it.
    if (!tls.isEmpty() && !m_caReady)
        QFAIL(qPrintable(QStringLiteral("no test CA: ") + m_caWhy));

    // Letters outside ASCII in both credentials show that they are turned into UTF-8 before
    // encoding; in another encoding they wouldn't match what the server holds.
    const QString user = QStringLiteral("zoë.müller");
    QString password = QStringLiteral("pässwörd-%1").arg(QDateTime::currentMSecsSinceEpoch());
    SmtpTestServer server;
    SmtpTestServer::Options options;
    options.tls = tls;
    options.cert = m_ca.certPath();
    options.key = m_ca.keyPath();
    options.user = user;
    options.password = password.toUtf8();
    options.mechanisms = mechanisms;
    QString why;
    QVERIFY2(server.start(options, &why), qPrintable(why));

    LogCapture log;
    ZyCSmtp smtp(QStringLiteral("127.0.0.1"), user, password, short(server.port()), char(mode));
    QSignalSpy spy(&smtp, &ZyCSmtp::SignalStatus);
    smtp.SendMail(QStringLiteral("camera@example.test"), QStringLiteral("guard@example.test"), QStringLiteral("Alarm"),
                  QStringLiteral("motion"));
    QCOMPARE(waitForStatus(spy), 0);
    const QList<SmtpPeers::ReceivedMail> mails = server.mails();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails.first().user, user);
    QCOMPARE(mails.first().tls, !tls.isEmpty());

    // The form AUTH PLAIN encodes: an empty first field, the user and the password, separated by
    // zero characters.
    QString plainCredentials = QChar(0) + user + QChar(0) + password;
    // An empty log would pass the three checks below without proving anything. They look for the
    // password as it is, as LOGIN sends it and as part of the PLAIN text.
    QVERIFY(!log.lines.isEmpty());
    QVERIFY2(!log.contains(password), "the password reached the log");
    QVERIFY2(!log.contains(smtp.Base64Encode(password)), "the password reached the log");
    QVERIFY2(!log.contains(smtp.Base64Encode(plainCredentials)), "the password reached the log");
}

void tst_ZyCSmtp::serverRefuses_data()
{
    QTest::addColumn<QString>("tls");
    QTest::addColumn<bool>("trustedCertificate");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("status");

    // The server's password is "right" in all rows, so "wrong" fails the login. 535 and 550 are
    // the server's own codes, handed on unchanged.
    QTest::newRow("wrong password") << "" << true << 0 << "wrong" << "guard@example.test" << 535;
    QTest::newRow("refused receiver") << "" << true << 0 << "right" << "gone@example.test" << 550;
    QTest::newRow("wrong password after STARTTLS") << "starttls" << true << 0 << "wrong" << "guard@example.test" << 535;
    // 2013 is 2000 plus Qt's number for a failed TLS handshake. The credentials are right in these
    // rows, so the certificate alone stops the mail.
    QTest::newRow("untrusted certificate, TLS from the first byte")
        << "implicit" << false << 1 << "right" << "guard@example.test" << 2013;
    QTest::newRow("untrusted certificate after STARTTLS")
        << "starttls" << false << 0 << "right" << "guard@example.test" << 2013;
}

void tst_ZyCSmtp::serverRefuses()
{
    QFETCH(QString, tls);
    QFETCH(bool, trustedCertificate);
    QFETCH(int, mode);
    QFETCH(QString, password);
    QFETCH(QString, to);
    QFETCH(int, status);
    if (!tls.isEmpty() && !m_caReady)
        QFAIL(qPrintable(QStringLiteral("no test CA: ") + m_caWhy));

    SmtpTestServer server;
    SmtpTestServer::Options options;
    options.tls = tls;
    // Certificate and key must change together, as a key from the other pair wouldn't fit the
    // certificate.
    options.cert = trustedCertificate ? m_ca.certPath() : m_ca.untrustedCertPath();
    options.key = trustedCertificate ? m_ca.keyPath() : m_ca.untrustedKeyPath();
    options.user = QStringLiteral("guard");
    options.password = "right";
    // Set for all rows, but only the row that writes to this address meets the refusal.
    options.refused << QStringLiteral("gone@example.test");
    QString why;
    QVERIFY2(server.start(options, &why), qPrintable(why));

    LogCapture log;
    ZyCSmtp smtp(QStringLiteral("127.0.0.1"), QStringLiteral("guard"), password, short(server.port()), char(mode));
    QSignalSpy spy(&smtp, &ZyCSmtp::SignalStatus);
    smtp.SendMail(QStringLiteral("camera@example.test"), to, QStringLiteral("Alarm"), QStringLiteral("motion"));
    QCOMPARE(waitForStatus(spy), status);
    QCOMPARE(spy.count(), 1);
    QVERIFY(server.mails().isEmpty());
    // The log line about the user marks the start of a login. It must be missing here, above all
    // after STARTTLS, where the talk begins in clear and continues only if the handshake succeeds.
    if (status == 2013)
        QVERIFY2(!log.contains(QStringLiteral("auth user")), "credentials went out before the server was trusted");
}

BRENNIX_TEST_MAIN_CORE(tst_ZyCSmtp)
#include "tst_zycsmtp.moc"
