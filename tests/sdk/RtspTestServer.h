// The loopback RTSP server tool (tools/rtsptestserver) run as a child
// process for the player's tests and benchmark: started on a port the system
// chooses (or a given one), stopped with the object.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class RtspTestServer
{
public:
    ~RtspTestServer() { stop(); }

    // The tool's path, empty when it was not built (no gst-rtsp-server).
    static QString program()
    {
#ifdef BRENNIX_RTSP_TEST_SERVER
        return QStringLiteral(BRENNIX_RTSP_TEST_SERVER);
#else
        return QString();
#endif
    }

    // arguments: the tool's options (--codec, --size, --port ...); with a
    // user the password goes in on standard input. false with *why set when
    // it cannot run here.
    bool start(const QStringList& arguments, const QByteArray& user = QByteArray(),
               const QByteArray& password = QByteArray(), QString* why = nullptr)
    {
        stop();
        auto fail = [why](const QString& text) {
            if (why)
                *why = text;
            return false;
        };
        if (program().isEmpty())
            return fail(QStringLiteral("the RTSP test server was not built: libgstrtspserver-1.0-dev is missing"));
        QStringList all = arguments;
        if (!user.isEmpty())
            all << QStringLiteral("--user") << QString::fromUtf8(user);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(program(), all);
        if (!m_process.waitForStarted(10000))
            return fail(QStringLiteral("the RTSP test server does not start"));
        if (!user.isEmpty())
            m_process.write(password + '\n');
        QByteArray output;
        while (!output.contains('\n')) {
            if (!m_process.waitForReadyRead(20000))
                break;
            output += m_process.readAllStandardOutput();
        }
        if (output.startsWith("port ")) {
            m_port = output.mid(5).trimmed().toInt();
            if (m_port > 0)
                return true;
        }
        m_process.waitForFinished(5000);
        if (m_process.exitCode() == 2)
            return fail(QStringLiteral("a GStreamer plug-in is missing (gstreamer1.0-plugins-ugly for x264enc, "
                                       "-good for jpegenc and the RTP payloaders): ")
                        + QString::fromUtf8(m_process.readAllStandardError().trimmed()));
        return fail(QStringLiteral("the RTSP test server failed: ") + QString::fromUtf8(m_process.readAllStandardError()));
    }

    int port() const { return m_port; }
    // rtsp://[credentials@]127.0.0.1:port/live
    QByteArray url(const QByteArray& credentials = QByteArray(), const QByteArray& path = "/live") const
    {
        return "rtsp://" + (credentials.isEmpty() ? QByteArray() : credentials + '@') + "127.0.0.1:"
            + QByteArray::number(m_port) + path;
    }

    // As a crash or a pulled cable would end it: no goodbye to the clients.
    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000))
                kill();
        }
    }

private:
    QProcess m_process;
    int m_port = 0;
};
