// Peers for the mail tests, all on 127.0.0.1 at ports the system chooses:
//   TestCa            a certificate authority and server certificates made
//                     with openssl at test time
//   SmtpTestServer    the aiosmtpd server of tools/smtptestserver.py, with a
//                     mailbox folder the test reads back
//   ScriptedSmtpServer  a QTcpServer answering from a script, for transcripts
//                     a real server does not produce
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <functional>

namespace SmtpPeers {

inline bool run(const QString& program, const QStringList& arguments, QString* why)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (why)
            *why = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                + QString::fromUtf8(process.readAll());
        return false;
    }
    return true;
}

// A CA and certificates for localhost / 127.0.0.1 it signed, in a folder of
// their own. untrusted() is a second, self-signed pair nobody trusts.
class TestCa
{
public:
    bool make(QString* why)
    {
        if (!m_folder.isValid())
            return false;
        const QString ext = path(QStringLiteral("server.ext"));
        QFile file(ext);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                   "extendedKeyUsage=serverAuth\n");
        file.close();
        const QString openssl = QStringLiteral("openssl");
        const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        return run(openssl, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                       + QStringList{QStringLiteral("-keyout"), path(QStringLiteral("ca.key")), QStringLiteral("-out"),
                                     caPath(), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                     QStringLiteral("/CN=Brennix test CA"), QStringLiteral("-addext"),
                                     QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                                     QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                   why)
            && run(openssl, QStringList{QStringLiteral("req")} + ec
                       + QStringList{QStringLiteral("-keyout"), keyPath(), QStringLiteral("-out"),
                                     path(QStringLiteral("server.csr")), QStringLiteral("-subj"),
                                     QStringLiteral("/CN=localhost")},
                   why)
            && run(openssl,
                   {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), path(QStringLiteral("server.csr")),
                    QStringLiteral("-CA"), caPath(), QStringLiteral("-CAkey"), path(QStringLiteral("ca.key")),
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), certPath(), QStringLiteral("-days"),
                    QStringLiteral("2"), QStringLiteral("-extfile"), ext},
                   why)
            && run(openssl, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                       + QStringList{QStringLiteral("-keyout"), untrustedKeyPath(), QStringLiteral("-out"),
                                     untrustedCertPath(), QStringLiteral("-days"), QStringLiteral("2"),
                                     QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                                     QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")},
                   why);
    }

    // Adds the CA to the certificates every new TLS socket trusts.
    bool trust() const
    {
        const QList<QSslCertificate> ca = QSslCertificate::fromPath(caPath());
        if (ca.isEmpty())
            return false;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setCaCertificates(config.caCertificates() + ca);
        QSslConfiguration::setDefaultConfiguration(config);
        return true;
    }

    QString caPath() const { return path(QStringLiteral("ca.pem")); }
    QString certPath() const { return path(QStringLiteral("server.pem")); }
    QString keyPath() const { return path(QStringLiteral("server.key")); }
    QString untrustedCertPath() const { return path(QStringLiteral("rogue.pem")); }
    QString untrustedKeyPath() const { return path(QStringLiteral("rogue.key")); }

private:
    QString path(const QString& name) const { return m_folder.path() + QLatin1Char('/') + name; }
    QTemporaryDir m_folder;
};

struct ReceivedMail
{
    QByteArray content;   // the message as received, dot-stuffing undone
    QString from;
    QStringList to;
    QString user;         // the authenticated user, empty without AUTH
    bool tls = false;
};

class SmtpTestServer
{
public:
    struct Options
    {
        QString tls;           // "", "starttls" or "implicit"
        QString cert, key;
        QString user;          // with a password: AUTH offered and required
        QByteArray password;
        QString mechanisms;    // "LOGIN,PLAIN" when empty
        QStringList refused;   // receivers answered with 550
    };

    ~SmtpTestServer() { stop(); }

    bool start(const Options& options, QString* why)
    {
        stop();
        if (!m_mailbox.isValid())
            return false;
        QStringList arguments{QStringLiteral(BRENNIX_SMTP_TEST_SERVER), QStringLiteral("--mailbox"), m_mailbox.path()};
        if (!options.tls.isEmpty())
            arguments << QStringLiteral("--tls") << options.tls << QStringLiteral("--cert") << options.cert
                      << QStringLiteral("--key") << options.key;
        if (!options.user.isEmpty())
            arguments << QStringLiteral("--user") << options.user;
        if (!options.mechanisms.isEmpty())
            arguments << QStringLiteral("--mechanisms") << options.mechanisms;
        for (const QString& address : options.refused)
            arguments << QStringLiteral("--refuse") << address;
        // Debian's interpreter: it is the one that sees python3-aiosmtpd.
        m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
        if (!m_process.waitForStarted(10000)) {
            *why = QStringLiteral("/usr/bin/python3 does not start");
            return false;
        }
        if (!options.user.isEmpty())
            m_process.write(options.password + '\n');
        QByteArray output;
        while (!output.contains('\n') && m_process.waitForReadyRead(20000))
            output += m_process.readAllStandardOutput();
        if (output.startsWith("port ")) {
            m_port = quint16(output.mid(5).trimmed().toUInt());
            return m_port != 0;
        }
        m_process.waitForFinished(5000);
        *why = QStringLiteral("the SMTP test server failed (is python3-aiosmtpd installed?): ")
            + QString::fromUtf8(m_process.readAllStandardError());
        return false;
    }

    quint16 port() const { return m_port; }

    // The mails received so far, oldest first.
    QList<ReceivedMail> mails() const
    {
        QList<ReceivedMail> list;
        const QStringList names = QDir(m_mailbox.path()).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            QFile eml(m_mailbox.path() + QLatin1Char('/') + name);
            QFile meta(m_mailbox.path() + QLatin1Char('/') + name.chopped(4) + QStringLiteral(".json"));
            if (!eml.open(QIODevice::ReadOnly) || !meta.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject object = QJsonDocument::fromJson(meta.readAll()).object();
            ReceivedMail mail;
            mail.content = eml.readAll();
            mail.from = object.value(QStringLiteral("from")).toString();
            for (const QJsonValue& to : object.value(QStringLiteral("to")).toArray())
                mail.to << to.toString();
            mail.user = object.value(QStringLiteral("user")).toString();
            mail.tls = object.value(QStringLiteral("tls")).toBool();
            list << mail;
        }
        return list;
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished(10000);
            }
        }
        m_port = 0;
    }

private:
    QProcess m_process;
    QTemporaryDir m_mailbox;
    quint16 m_port = 0;
};

// Answers one client from a script: the greeting when it connects, then one
// reply per command line (the message after DATA counts as one command).
// A reply is a list of pieces; each piece after the first is sent only once
// the test's gate says the client has the pieces before it. A piece
// "<close>" closes the connection; an empty reply answers nothing.
class ScriptedSmtpServer : public QObject
{
public:
    using Reply = QList<QByteArray>;

    bool listen(const QHostAddress& address = QHostAddress::LocalHost)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            QTcpSocket* client = m_server.nextPendingConnection();
            if (m_client) {
                client->abort();
                client->deleteLater();
                return;
            }
            m_client = client;
            ++m_connections;
            QObject::connect(client, &QTcpSocket::readyRead, this, [this]() { onRead(); });
            QObject::connect(client, &QTcpSocket::disconnected, this, [this]() { m_clientGone = true; });
            sendReply(m_greeting);
            onRead();
        });
        return m_server.listen(address);
    }

    quint16 port() const { return m_server.serverPort(); }

    void setGreeting(const Reply& greeting) { m_greeting = greeting; }
    // The replies to the commands in order; commands past the script get
    // "250 ok".
    void setReplies(const QList<Reply>& replies) { m_replies = replies; }
    // Called before each later piece of a reply; the piece waits until it
    // returns true (polled from the event loop).
    void setGate(std::function<bool(int piecesSent)> gate) { m_gate = std::move(gate); }

    QList<QByteArray> commands() const { return m_commands; }
    int connections() const { return m_connections; }
    bool clientGone() const { return m_clientGone; }

private:
    void onRead()
    {
        // A gate polls the event loop while a reply is going out: what the
        // client sends meanwhile is read once that reply is complete.
        if (m_sending || !m_client)
            return;
        for (;;) {
            m_buffer += m_client->readAll();
            if (m_inData) {
                const int end = m_buffer.indexOf("\r\n.\r\n");
                if (end < 0)
                    return;
                m_commands << m_buffer.left(end + 2);
                m_buffer.remove(0, end + 5);
                m_inData = false;
            } else {
                const int end = m_buffer.indexOf("\r\n");
                if (end < 0)
                    return;
                m_commands << m_buffer.left(end);
                m_buffer.remove(0, end + 2);
            }
            const int index = m_commands.size() - 1;
            const Reply reply = index < m_replies.size() ? m_replies.at(index) : Reply{QByteArray("250 ok\r\n")};
            if (m_commands.last() == "DATA" && !reply.isEmpty() && reply.first().startsWith('3'))
                m_inData = true;
            sendReply(reply);
            if (!m_client)
                return;
        }
    }

    void sendReply(const Reply& reply)
    {
        m_sending = true;
        QPointer<QTcpSocket> client(m_client);
        for (int i = 0; i < reply.size() && client; ++i) {
            if (i > 0) {
                // Bounded so that a client that never takes the pieces before
                // fails its test instead of hanging it.
                const QDeadlineTimer deadline(10000);
                while (m_gate && client && !m_gate(i) && !deadline.hasExpired())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                if (!client)
                    break;
            }
            if (reply.at(i) == "<close>") {
                client->disconnectFromHost();
                break;
            }
            client->write(reply.at(i));
            client->flush();
        }
        m_sending = false;
    }

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    Reply m_greeting{QByteArray("220 scripted ready\r\n")};
    QList<Reply> m_replies;
    std::function<bool(int)> m_gate;
    QList<QByteArray> m_commands;
    QByteArray m_buffer;
    bool m_inData = false;
    bool m_sending = false;
    bool m_clientGone = false;
    int m_connections = 0;
};

} // namespace SmtpPeers
