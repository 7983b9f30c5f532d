// The HTTP getter against a small HTTP server on 127.0.0.1 inside the test.
#include "support/BrennixTest.h"

#include "foundation/NetWorker.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

// Answers every request with "200 OK" and the request's path as body.
class TinyHttpServer : public QTcpServer
{
public:
    TinyHttpServer()
    {
        // Taking connections until nextPendingConnection() returns null leaves none waiting for a
        // later signal.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                // The socket is also the context object, so the connection ends with it and the
                // lambda cannot run on a deleted socket.
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    const QByteArray request = socket->readAll();
                    // "GET /status HTTP/1.1" splits at the spaces, and part 1 is "/status".
                    // value() gives an empty array where there is no second part, while at() would
                    // assert.
                    const QByteArray path = request.split(' ').value(1);
                    // Content-Length counts the bytes of the path, 7 for "/status", which tells
                    // the client where the body ends.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                                  "Content-Length: " + QByteArray::number(path.size()) + "\r\n\r\n" + path);
                    // disconnectFromHost() sends what is still buffered before it closes; abort()
                    // here would lose the answer.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString& path) const
    {
        // The port is known once listen() has succeeded, so this needs initTestCase() to have run.
        // The path must bring its own leading slash.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
};

} // namespace

class tst_NetWorker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstAskedOnWorkerThreadLivesOnGuiThread();
    void oneGetOneFinished();
    void everyReplyReachesEveryReceiver();
    void refusesOtherAddresses_data();
    void refusesOtherAddresses();
    void refusesCallsOffTheGuiThread();

private:
    TinyHttpServer m_server;
};

void tst_NetWorker::initTestCase()
{
    // With no port given the system picks a free one, so the test does not depend on a fixed port.
    QVERIFY(m_server.listen(QHostAddress::LocalHost));
}

// Must run first: it makes the one object.
void tst_NetWorker::firstAskedOnWorkerThreadLivesOnGuiThread()
{
    NetWorker* worker = nullptr;
    QThread* thread = QThread::create([&worker] { worker = NetWorker::instance(); });
    thread->start();
    // The lambda writes to a local of this function, so the thread must have ended before the
    // pointer is read.
    QVERIFY(thread->wait(5000));
    delete thread;
    QVERIFY(worker);
    QCOMPARE(worker, NetWorker::instance());
    // An object left on the ended thread would get no more queued events or timers.
    QCOMPARE(worker->thread(), qApp->thread());
    // The getter still works after its first thread has gone.
    QNetworkReply* reply = worker->get(m_server.url(QStringLiteral("/after")));
    QVERIFY(reply);
    // Server and getter both live on this thread, so the wait has to run the event loop; a
    // blocking wait would stall both.
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    reply->deleteLater();
}

void tst_NetWorker::oneGetOneFinished()
{
    // The getter registers the reply type, so queued receivers (and the spy) see it.
    QSignalSpy spy(NetWorker::instance(), &NetWorker::finished);
    QNetworkReply* reply = NetWorker::instance()->get(m_server.url(QStringLiteral("/status")));
    QVERIFY(reply);
    QCOMPARE(reply->request().transferTimeout(), NetWorker::TransferTimeoutMs);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QNetworkReply*>(), reply);
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("/status"));
    QVERIFY(BrennixTest::runEventsPast(100)); // no second signal for it
    QCOMPARE(spy.count(), 1);
    reply->deleteLater();
}

void tst_NetWorker::everyReplyReachesEveryReceiver()
{
    // finished() is shared: a receiver sees the other caller's reply too and
    // has to pick its own.
    QSignalSpy spy(NetWorker::instance(), &NetWorker::finished);
    // Both requests go out before the event loop runs again, so the replies may finish in either
    // order. Collecting them in a set leaves the order out, and two signals filling a set of two
    // show that neither reply was announced twice.
    QNetworkReply* mine = NetWorker::instance()->get(m_server.url(QStringLiteral("/mine")));
    QNetworkReply* theirs = NetWorker::instance()->get(m_server.url(QStringLiteral("/theirs")));
    QVERIFY(mine && theirs && mine != theirs);
    QTRY_COMPARE(spy.count(), 2);
    QSet<QNetworkReply*> seen;
    for (const QList<QVariant>& args : qAsConst(spy))
        seen << args.at(0).value<QNetworkReply*>();
    QCOMPARE(seen, (QSet<QNetworkReply*>{mine, theirs}));
    QCOMPARE(mine->readAll(), QByteArray("/mine"));
    mine->deleteLater();
    theirs->deleteLater();
}

void tst_NetWorker::refusesOtherAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/pub");
    QTest::newRow("qrc") << QStringLiteral("qrc:/res/font/fontawesome-webfont.ttf");
    QTest::newRow("data") << QStringLiteral("data:text/plain,hello");
    QTest::newRow("no scheme") << QStringLiteral("/etc/passwd");
    // The scheme passes here, but the three slashes leave the host empty.
    QTest::newRow("no host") << QStringLiteral("http:///status");
    QTest::newRow("empty") << QString();
}

void tst_NetWorker::refusesOtherAddresses()
{
    QFETCH(QString, url);
    QSignalSpy spy(NetWorker::instance(), &NetWorker::finished);
    // An expected message that does not arrive fails the test, so this also checks that the
    // refusal is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused the address")));
    QCOMPARE(NetWorker::instance()->get(url), nullptr);
    QVERIFY(BrennixTest::runEventsPast(50));
    QCOMPARE(spy.count(), 0);
}

void tst_NetWorker::refusesCallsOffTheGuiThread()
{
    // A marker that is not null and is not dereferenced: a null at the end can then come from
    // get() alone.
    QNetworkReply* reply = reinterpret_cast<QNetworkReply*>(1);
    QTest::ignoreMessage(QtWarningMsg, "NetWorker::get called off the GUI thread; refused");
    const QString url = m_server.url(QStringLiteral("/thread"));
    QThread* thread = QThread::create([&reply, url] { reply = NetWorker::instance()->get(url); });
    thread->start();
    QVERIFY(thread->wait(5000));
    delete thread;
    QCOMPARE(reply, nullptr);
}

BRENNIX_TEST_MAIN(tst_NetWorker)
#include "tst_networker.moc"
