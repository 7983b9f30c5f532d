// The peer check of local sockets: a process of this user is recognised, one
// of another user is not (that half needs root to start such a process).
#include "support/BrennixTest.h"

#include "platform/LocalPeer.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// The main test listens on a local socket, forks a child that connects, under another user id if
// the row asks for it, and puts the accepted descriptor to localPeerIsSameUser. A pipe holds the
// child in place until the answer is known. The other test passes descriptors that have no peer,
// for which the answer must be no.
class tst_LocalPeer : public QObject
{
    Q_OBJECT
private slots:
    void peerUser_data();
    void peerUser();
    void notASocket();
};

void tst_LocalPeer::peerUser_data()
{
    QTest::addColumn<bool>("otherUser");
    QTest::newRow("same user") << false;
    QTest::newRow("another user") << true;
}

void tst_LocalPeer::peerUser()
{
    QFETCH(bool, otherUser);
    if (otherUser && ::geteuid() != 0)
        QSKIP("starting a process of another user needs root");

    // An abstract address: reachable without file permissions, gone with us.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = "brennix-localpeer-" + QByteArray::number(::getpid());
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    // The first byte of sun_path stays zero, which marks the address as abstract. Such a name has
    // no terminator, and its length counts exactly: with the full structure size the trailing
    // zeros would belong to the name.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(server >= 0);
    QVERIFY(::bind(server, reinterpret_cast<sockaddr*>(&address), length) == 0);
    QVERIFY(::listen(server, 1) == 0);

    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (otherUser && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const int peer = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(peer, reinterpret_cast<sockaddr*>(&address), length) != 0)
            ::_exit(3);
        char done = 0;
        // Stay connected until the parent has looked.
        ::close(ready[1]);
        // This returns at end of file, once the parent closes its write end. The child closed its
        // own copy above; otherwise the read would wait for itself forever.
        ssize_t got = ::read(ready[0], &done, 1);
        Q_UNUSED(got);
        ::_exit(0);
    }
    ::close(ready[0]);
    const int accepted = ::accept(server, nullptr, nullptr);
    const bool same = accepted >= 0 && Platform::localPeerIsSameUser(accepted);
    ::close(ready[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (accepted >= 0)
        ::close(accepted);
    ::close(server);
    // A failed check leaves the function at once, so the checks wait until the child is reaped and
    // the descriptors are closed.
    QVERIFY(accepted >= 0);
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(same, !otherUser);
}

void tst_LocalPeer::notASocket()
{
    QVERIFY(!Platform::localPeerIsSameUser(-1));
    int pipeEnds[2];
    QVERIFY(::pipe(pipeEnds) == 0);
    // A valid descriptor of the wrong kind, unlike the -1 above. Failing to learn the peer must
    // count as another user.
    QVERIFY(!Platform::localPeerIsSameUser(pipeEnds[0]));
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

BRENNIX_TEST_MAIN_CORE(tst_LocalPeer)
#include "tst_localpeer.moc"
