// Peers for the upgrade tests, on 127.0.0.1 at ports the system chooses:
//   FolderHttpServer    python3 -m http.server over a folder (a real server:
//                       lengths, 404, the redirect of a folder address)
//   ScriptedHttpServer  a QTcpServer answering from a table, for answers
//                       http.server does not give (no length, a drop, a hold)
//   SigningKey          an Ed25519 key pair made with openssl for the run
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace UpgradePeers {

// Runs openssl to its end and blocks meanwhile. False, with why set, when it does not start within
// 10 s, runs longer than 60 s, crashes or exits with a code other than 0. Standard output is not
// handed back, so callers name a file with -out. why is written without a null check.
inline bool run(const QStringList& arguments, QString* why, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(10000)) {
        *why = QStringLiteral("openssl does not start");
        return false;
    }
    process.write(input);
    // Ends the command's standard input even when input is empty; a command that reads it would
    // otherwise wait for more until the 60 s limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *why = QStringLiteral("openssl ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
            + QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    return true;
}

// Keeps both PEM files and the last signature in a temporary folder that is removed with the
// object. make() has to succeed before publicPem() or sign() can return anything.
class SigningKey
{
public:
    // algorithm: the genpkey options of the key (an Ed25519 key by default).
    bool make(QString* why, const QStringList& algorithm = {QStringLiteral("-algorithm"), QStringLiteral("ed25519")})
    {
        // The order matters: the public key is derived from the private key file, so pkey runs
        // only after genpkey has written it.
        return m_folder.isValid()
            && run(QStringList{QStringLiteral("genpkey")} + algorithm + QStringList{QStringLiteral("-out"), privatePath()},
                   why)
            && run({QStringLiteral("pkey"), QStringLiteral("-in"), privatePath(), QStringLiteral("-pubout"),
                    QStringLiteral("-out"), publicPath()},
                   why);
    }

    QByteArray publicPem() const
    {
        QFile file(publicPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The detached signature of the file.
    QByteArray sign(const QString& path, QString* why) const
    {
        const QString out = m_folder.path() + QStringLiteral("/last.sig");
        // -rawin hands over the file itself, not a digest of it, as Ed25519 signs the message
        // directly. Each call overwrites last.sig, but the bytes are read back before returning,
        // so earlier results stay valid.
        if (!run({QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-rawin"), QStringLiteral("-inkey"),
                  privatePath(), QStringLiteral("-in"), path, QStringLiteral("-out"), out},
                 why))
            return QByteArray();
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString privatePath() const { return m_folder.path() + QStringLiteral("/private.pem"); }
    QString publicPath() const { return m_folder.path() + QStringLiteral("/public.pem"); }
    QTemporaryDir m_folder;
};

class FolderHttpServer
{
public:
    ~FolderHttpServer() { stop(); }

    bool start(const QString& folder, QString* why)
    {
        // Port 0 lets the system choose a free port, which is then known only from the server's
        // first output line. -u keeps Python from buffering that line in the pipe.
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                         QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), folder});
        QByteArray output;
        // The line may arrive in pieces, so reading goes on until a line feed. A wait of 20 s
        // without output, or the process ending, leaves the loop with what there is.
        while (!output.contains('\n') && m_process.waitForReadyRead(20000))
            output += m_process.readAllStandardOutput();
        // "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
        const int at = output.indexOf(" port ");
        // " port " is 6 characters long, so the number starts at at + 6 and ends before the next
        // space: "port 41234 (" gives 41234. Without a readable number m_port stays 0, which
        // start() reports as failure.
        if (at >= 0)
            m_port = quint16(output.mid(at + 6, output.indexOf(' ', at + 6) - at - 6).toUInt());
        if (m_port == 0)
            *why = QStringLiteral("python3 -m http.server did not start: ")
                + QString::fromUtf8(output + m_process.readAllStandardError());
        return m_port != 0;
    }

    QString url(const QString& path = QString()) const
    {
        // The path comes without a leading slash, since the base already ends in one.
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_port) + path;
    }

    void stop()
    {
        // Does nothing when python is not running, so the destructor may follow an explicit
        // stop(). kill() is the fallback after 10 s.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished(10000);
            }
        }
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// Serves each path from a table. A response may stop after holdAt bytes of
// its body until release(), or be cut there (drop); noLength leaves out
// Content-Length and ends the body by closing the connection.
class ScriptedHttpServer : public QObject
{
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        bool noLength = false;
        // -1 sends the whole body at once. drop is looked at only when holdAt is 0 or more.
        int holdAt = -1;
        bool drop = false;
    };

    bool listen()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            // One newConnection signal can stand for several waiting clients, hence the loop.
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                client->setParent(this);
                connect(client, &QTcpSocket::readyRead, this, [this, client]() { onRequest(client); });
                connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }

    QString url(const QString& path = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()) + path;
    }

    // The path is compared with the request's target and so starts with a slash: serve("/a")
    // answers url("a"). A second call for the same path replaces the response.
    void serve(const QString& path, const Response& response) { m_table.insert(path, response); }
    QStringList requests() const { return m_requests; }
    int completed() const { return m_completed; }
    bool holding() const { return !m_held.isNull(); }

    // Sends the rest of a held response.
    void release()
    {
        if (!m_held)
            return;
        QTcpSocket* client = m_held;
        // Cleared before the rest is written, so a second release() sends nothing.
        m_held.clear();
        client->write(m_heldRest);
        finish(client);
    }

private:
    void onRequest(QTcpSocket* client)
    {
        QByteArray& buffer = m_buffers[client];
        buffer += client->readAll();
        // A request can arrive over several readyRead signals; nothing is answered before the
        // blank line that ends its headers.
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> words = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.clear();
        const QString path = words.size() > 1 ? QString::fromUtf8(words.at(1)) : QString();
        m_requests << path;
        Response response;
        if (m_table.contains(path))
            response = m_table.value(path);
        else
            response = Response{404, "missing"};
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status)
            + (response.status == 200 ? " OK" : " Not Found") + "\r\nConnection: close\r\n";
        // The full body size is announced even when the body is cut at holdAt, so a client can
        // tell a dropped answer from a complete one.
        if (!response.noLength)
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        client->write(head + "\r\n");
        if (response.holdAt >= 0) {
            client->write(response.body.left(response.holdAt));
            client->flush();
            if (response.drop) {
                client->disconnectFromHost();
                ++m_completed;
                return;
            }
            m_held = client;
            m_heldRest = response.body.mid(response.holdAt);
            return;
        }
        client->write(response.body);
        finish(client);
    }

    void finish(QTcpSocket* client)
    {
        // Closing after the body is what ends an answer without Content-Length;
        // disconnectFromHost() still sends the bytes waiting to be written.
        client->flush();
        client->disconnectFromHost();
        ++m_completed;
    }

    QTcpServer m_server;
    QHash<QString, Response> m_table;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QStringList m_requests;
    QPointer<QTcpSocket> m_held;
    QByteArray m_heldRest;
    int m_completed = 0;
};

} // namespace UpgradePeers
