/*
 * Sends one mail at a time over SMTP as a state machine driven by socket signals. SendMail
 * composes the text and connects; from then on m_state names the reply awaited, OnReadyRead
 * gathers it, and handleReply checks its first digit and sends the next command. A STARTTLS
 * upgrade leads back to the EHLO step through onEncrypted. One timer limits the wait for the
 * connection and for each reply. SmtpDone ends a mail, whose outcome goes out through
 * SignalStatus; the used socket stays until the next SendMail or the destructor drops it.
 */
#include "services/ZyCSmtp.h"

#include "sdk/deruvi/DeRUVI64.h"
#include "sdk/dodazid/VMSDebug.h"

#include <QDebug>
#include <QHostAddress>
#include <QSslSocket>

#include <climits>

namespace {

const int kModule = 32767;
const char kOriginRead[] = "ZyCSmtp::OnReadyRead";
const char kOriginError[] = "ZyCSmtp::OnSocketError";
const char kOriginState[] = "ZyCSmtp::OnSocketState";
const char kOriginDisconnected[] = "ZyCSmtp::OnDisconnected";
const int kConnectTimeoutMs = 10000;

// Gives an empty array when the encoder fails. The encoder's buffer is copied into the result
// before it is handed back to DeRUVI64Free.
QByteArray base64(const QByteArray& bytes)
{
    char* out = nullptr;
    int length = 0;
    if (DeRUVI64Encode(&out, &length, bytes.constData(), bytes.size()) != 0 || !out)
        return QByteArray();
    const QByteArray text(out, length);
    DeRUVI64Free(out);
    return text;
}

bool isReplyCode(const QString& line)
{
    if (line.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        // Compared with ASCII digits only, since QChar::isDigit also accepts digits of other
        // scripts. "250-SIZE" and "250" pass, "25" is too short.
        const ushort c = line.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// SMTP ends a command at a line break, so one inside an address or subject would split a command
// or add a header.
bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// An address goes between "<" and ">" of a command line and into a header.
bool isBadAddress(const QString& text)
{
    return hasLineBreak(text) || text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('>'));
}

// Joins headers, an empty line and the body, then puts the whole into wire form. A line starting
// with "." gets a second one, because a lone "." ends the mail: the body "a\n.\nb" becomes
// "a\r\n..\r\nb", and the receiving server takes the extra dot off again.
QString composeMessage(const QString& from, const QString& to, const QString& subject, const QString& body)
{
    QString text = QStringLiteral("To: ") + to + QStringLiteral("\nFrom: ") + from + QStringLiteral("\nSubject: ")
        + subject + QStringLiteral("\n\n") + body;
    // Once: a body that already ends its lines with CR LF keeps a single CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.startsWith(QLatin1Char('.')))
            line.prepend(QLatin1Char('.'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// Means "no outcome yet, keep reading". INT_MIN can equal neither a three-digit reply code nor
// 2000 plus a socket error.
const int ZyCSmtp::kNoStatus = INT_MIN;

// The port comes as a short and is cast back to quint16 when connecting: 50000 arrives as -15536
// and is dialled as 50000.
ZyCSmtp::ZyCSmtp(const QString& host, const QString& user, const QString& password, short port, char mode)
    : m_host(host)
    , m_user(user)
    , m_password(password)
    , m_port(port)
    , m_mode(mode)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ZyCSmtp::onTimeout);
}

// With an empty host, SendMail ends in SmtpFailed until ConfigSmtp supplies one.
ZyCSmtp::ZyCSmtp()
    : ZyCSmtp(QString(), QString(), QString(), 0, 0)
{
}

ZyCSmtp::~ZyCSmtp()
{
    dropSocket();
}

// Host, port and mode count from the next SendMail, but user and password are read during the
// login, so a change while a mail runs can still reach that mail.
int ZyCSmtp::ConfigSmtp(const SmtpConfig& config)
{
    m_host = config.host;
    m_user = config.user;
    m_password = config.password;
    m_port = config.port;
    m_mode = config.mode;
    return 0;
}

void ZyCSmtp::SetNotify(bool notify)
{
    m_notify = notify;
}

bool ZyCSmtp::GetNotify() const
{
    return m_notify;
}

void ZyCSmtp::SetWriteLog(bool writeLog)
{
    m_writeLog = writeLog;
}

bool ZyCSmtp::GetWriteLog() const
{
    return m_writeLog;
}

// At least 1 ms, as a zero timer would fire before any reply could come. A wait already running
// keeps its old length.
void ZyCSmtp::SetReplyTimeout(int msec)
{
    m_replyTimeout = qMax(1, msec);
}

QString ZyCSmtp::Base64Encode(QString& text)
{
    return QString::fromLatin1(base64(text.toLocal8Bit()));
}

// Returns 0 once the connection is started; the outcome follows by signal. A refusal for host,
// address or receivers emits its status before returning, while SmtpBusy is only returned, so the
// running mail still gets a single status.
int ZyCSmtp::SendMail(const QString& from, const QString& to, const QString& subject, const QString& body)
{
    if (m_socket && m_state != SmtpDone)
        return SmtpBusy;
    if (m_host.isEmpty()) {
        emit SignalStatus(SmtpFailed, m_notify, m_writeLog, this);
        return SmtpFailed;
    }
    // Receivers are kept as given, a space after ";" included.
    const QStringList receivers = to.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (isBadAddress(from) || isBadAddress(to) || hasLineBreak(subject)) {
        VMSDBG_Printf_f(kModule, 1, kOriginRead, "mail refused: a line break or angle bracket in an address or the subject");
        emit SignalStatus(SmtpBadAddress, m_notify, m_writeLog, this);
        return SmtpBadAddress;
    }
    if (receivers.isEmpty()) {
        VMSDBG_Printf_f(kModule, 1, kOriginRead, "mail refused: no receiver");
        emit SignalStatus(SmtpNoReceiver, m_notify, m_writeLog, this);
        return SmtpNoReceiver;
    }

    // Restored at the end rather than cleared, so a call nested in another handler leaves that
    // handler's mark in place. While it is set, OnSocketError postpones its status, so a
    // connection failing at once is reported after SendMail has returned.
    const bool wasHandling = m_handling;
    m_handling = true;
    dropSocket();
    m_reply.clear();
    m_receivers = receivers;
    m_sender = from;
    m_message = composeMessage(from, to, subject, body);
    m_extended = true;
    m_extensions.clear();
    m_authMethods.clear();

    // An SSL socket for every mode: a plain connection may be upgraded.
    auto* socket = new QSslSocket(this);
    socket->setProtocol(QSsl::SecureProtocols);
    m_socket = socket;
    connect(socket, &QAbstractSocket::readyRead, this, &ZyCSmtp::OnReadyRead);
    connect(socket, &QAbstractSocket::connected, this, &ZyCSmtp::OnConnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &ZyCSmtp::OnSocketError);
    connect(socket, &QAbstractSocket::stateChanged, this, &ZyCSmtp::OnSocketState);
    connect(socket, &QSslSocket::encrypted, this, &ZyCSmtp::onEncrypted);
    // Only logged: without ignoreSslErrors, Qt gives up the handshake, and the mail ends through
    // OnSocketError with 2013 (2000 + SslHandshakeFailedError).
    connect(socket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), this,
            [](const QList<QSslError>& errors) {
                for (const QSslError& error : errors)
                    VMSDBG_Printf_f(kModule, 1, kOriginError, "TLS: %s", error.errorString().toUtf8().constData());
            });

    m_state = SmtpGreeting;
    // Covers name lookup and the TCP connection; OnConnected then restarts the timer with the
    // reply timeout.
    m_timer.start(kConnectTimeoutMs);
    if (m_mode == 0)
        socket->connectToHost(m_host, quint16(m_port));
    else
        socket->connectToHostEncrypted(m_host, quint16(m_port));
    m_handling = wasHandling;
    return 0;
}

// Handles whole lines only; a partial line waits in the socket for the next signal. The loop stops
// at SmtpHandshake, since what follows belongs to TLS, and as soon as there is an outcome.
void ZyCSmtp::OnReadyRead()
{
    QAbstractSocket* socket = m_socket;
    if (!socket)
        return;
    m_handling = true;
    int status = kNoStatus;
    while (status == kNoStatus && m_state != SmtpHandshake && socket->canReadLine()) {
        QString line = QString::fromUtf8(socket->readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Late lines, such as the answer to QUIT, are read and dropped so they cannot produce a
        // second status.
        if (m_state == SmtpDone) {
            m_reply.clear();
            continue;
        }
        if (!m_reply.isEmpty())
            m_reply += QLatin1Char('\n');
        // All lines of a reply are kept, because parseExtensions needs them, while handleReply
        // gets only the last.
        m_reply += line;
        const bool numeric = isReplyCode(line);
        // Lines with "-" after the code announce more lines of the same reply.
        if (numeric && line.size() > 3 && line.at(3) == QLatin1Char('-'))
            continue;
        // Stopped only by a complete reply: continuation lines do not extend the wait, so a long
        // reply must arrive within one timeout.
        m_timer.stop();
        qDebug() << "readyRead==>" << m_state << "resp=" << line.left(3);
        if (numeric) {
            status = handleReply(line);
        } else {
            VMSDBG_Printf_f(kModule, 1, kOriginRead, "Unexpected reply from SMTP server: %s", m_reply.toUtf8().constData());
            m_state = SmtpDone;
            status = SmtpBadReply;
        }
        m_reply.clear();
    }
    // Cleared before the signal, which comes last because a slot may delete this object or start
    // another mail.
    m_handling = false;
    if (status != kNoStatus)
        emitFromSocket(status);
}

// Returns kNoStatus while the dialogue goes on, otherwise the mail's final status. The first digit
// decides: 2 is done, 3 asks for more input, and anything else goes to unexpected, save for the
// EHLO fallback below.
int ZyCSmtp::handleReply(const QString& line)
{
    const QChar first = line.at(0);
    switch (m_state) {
    case SmtpGreeting:
        if (first != QLatin1Char('2'))
            return unexpected(line);
        m_extended = true;
        send("EHLO there\r\n");
        m_state = SmtpHello;
        return kNoStatus;
    case SmtpHello:
        if (first == QLatin1Char('2')) {
            if (m_extended)
                parseExtensions();
            return afterHello();
        }
        // The state stays SmtpHello, but with m_extended now false a second 5xx, this time to
        // HELO, ends the mail.
        if (m_extended && first == QLatin1Char('5')) {
            // A server from before extended SMTP: no STARTTLS, no AUTH.
            m_extended = false;
            m_extensions.clear();
            m_authMethods.clear();
            send("HELO there\r\n");
            return kNoStatus;
        }
        return unexpected(line);
    case SmtpStartTls:
        if (first != QLatin1Char('2'))
            return unexpected(line);
        // Whatever the server sent in clear after its go-ahead is no part of
        // the encrypted session.
        m_socket->readAll();
        // Set before the handshake starts, so OnReadyRead takes no lines until onEncrypted moves
        // on.
        m_state = SmtpHandshake;
        m_timer.start(m_replyTimeout);
        static_cast<QSslSocket*>(m_socket)->startClientEncryption();
        return kNoStatus;
    case SmtpAuthLogin: {
        if (first != QLatin1Char('3'))
            return unexpected(line);
        QString user = m_user;
        const QString encoded = Base64Encode(user);
        VMSDBG_Printf_f(kModule, 1, kOriginRead, "auth user==> %s, encode===> %s\n", m_user.toUtf8().constData(),
                        encoded.toLatin1().constData());
        m_state = SmtpUser;
        send(encoded.toLatin1() + "\r\n");
        return kNoStatus;
    }
    case SmtpUser: {
        if (first != QLatin1Char('3'))
            return unexpected(line);
        QString password = m_password;
        m_state = SmtpPassword;
        send(Base64Encode(password).toLatin1() + "\r\n");
        return kNoStatus;
    }
    case SmtpPassword:
    case SmtpAuthPlain:
        if (first != QLatin1Char('2'))
            return unexpected(line);
        return startMailFrom();
    // Answers both MAIL FROM and each RCPT but the last. With receivers "a;b", the reply to MAIL
    // FROM sends a and stays here; the reply to a sends b and moves to SmtpLastRcpt. One refused
    // receiver ends the mail for all of them.
    case SmtpMailFrom: {
        if (first != QLatin1Char('2'))
            return unexpected(line);
        if (m_receivers.isEmpty()) {
            m_state = SmtpDone;
            return SmtpNoReceiver;
        }
        const QString receiver = m_receivers.takeFirst();
        VMSDBG_Printf_f(kModule, 1, kOriginRead, "zysmtp rcpt==> %s\n", receiver.toUtf8().constData());
        m_state = m_receivers.isEmpty() ? SmtpLastRcpt : SmtpMailFrom;
        send("RCPT TO:<" + receiver.toLocal8Bit() + ">\r\n");
        return kNoStatus;
    }
    case SmtpLastRcpt:
        if (first != QLatin1Char('2'))
            return unexpected(line);
        m_state = SmtpData;
        send("DATA\r\n");
        return kNoStatus;
    case SmtpData:
        if (first != QLatin1Char('3'))
            return unexpected(line);
        VMSDBG_Printf_f(kModule, 1, kOriginRead, "zycsmtp message body==> %s\n", m_message.toUtf8().constData());
        m_state = SmtpBody;
        send(m_message.toLocal8Bit() + "\r\n.\r\n");
        return kNoStatus;
    case SmtpBody:
        if (first != QLatin1Char('2'))
            return unexpected(line);
        // Set before QUIT, so send does not start the timer again and the server's closing of the
        // connection is not reported as an error.
        m_state = SmtpDone;
        send("QUIT\r\n");
        m_timer.stop();
        return SmtpSent;
    default:
        return kNoStatus;
    }
}

// Ends the mail. A refusal while awaiting the EHLO, AUTH LOGIN or user name reply gives
// SmtpFailed; elsewhere the server's code is the status, so "535 denied" after the password gives
// 535.
int ZyCSmtp::unexpected(const QString& line)
{
    VMSDBG_Printf_f(kModule, 1, kOriginRead, "Unexpected reply from SMTP server: %s", m_reply.toUtf8().constData());
    const bool greetingStep = m_state == SmtpHello || m_state == SmtpAuthLogin || m_state == SmtpUser;
    m_state = SmtpDone;
    m_timer.stop();
    return greetingStep ? int(SmtpFailed) : line.left(3).toInt();
}

void ZyCSmtp::parseExtensions()
{
    m_extensions.clear();
    m_authMethods.clear();
    const QStringList lines = m_reply.split(QLatin1Char('\n'));
    // The first line names the server; every other line is one extension.
    for (int i = 1; i < lines.size(); ++i) {
        // Skips the code and its separator: "250-auth login plain" becomes "AUTH LOGIN PLAIN",
        // giving the keyword AUTH and the methods LOGIN and PLAIN.
        const QString text = lines.at(i).mid(4).trimmed().toUpper();
        QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        QString keyword = words.takeFirst();
        if (keyword.startsWith(QLatin1String("AUTH="))) {
            // The form of servers from before the standard: AUTH=LOGIN PLAIN.
            words.prepend(keyword.mid(5));
            keyword = QStringLiteral("AUTH");
        }
        m_extensions.insert(keyword);
        if (keyword == QLatin1String("AUTH")) {
            for (const QString& method : qAsConst(words))
                m_authMethods.insert(method);
        }
    }
}

// Picks the step after a greeting reply: TLS first, then login, then the mail itself. It runs
// again after the upgrade, when encrypted() keeps it from asking for STARTTLS twice. A server that
// offers STARTTLS but refuses it ends the mail; there is no return to clear text.
int ZyCSmtp::afterHello()
{
    if (!encrypted() && m_extensions.contains(QStringLiteral("STARTTLS")) && QSslSocket::supportsSsl()) {
        m_state = SmtpStartTls;
        send("STARTTLS\r\n");
        return kNoStatus;
    }
    const bool login = m_authMethods.contains(QStringLiteral("LOGIN"));
    const bool plain = m_authMethods.contains(QStringLiteral("PLAIN"));
    // Without a user name, or with neither method offered, the mail goes out with no login and the
    // server decides whether to take it.
    if (m_user.isEmpty() || !(login || plain))
        return startMailFrom();
    // A loopback peer is exempt, as the credentials do not leave the machine.
    if (!encrypted() && !m_socket->peerAddress().isLoopback()) {
        VMSDBG_Printf_f(kModule, 1, kOriginRead,
                        "not sending the credentials of %s in clear to %s: the server offers no TLS",
                        m_user.toUtf8().constData(), m_host.toUtf8().constData());
        m_state = SmtpDone;
        m_timer.stop();
        return SmtpAuthInClear;
    }
    if (login) {
        m_state = SmtpAuthLogin;
        send("AUTH LOGIN\r\n");
    } else {
        QByteArray credentials;
        // PLAIN takes three fields parted by NUL. The first, the identity to act as, stays empty,
        // so the server derives it from the user name.
        credentials += '\0';
        credentials += m_user.toLocal8Bit();
        credentials += '\0';
        credentials += m_password.toLocal8Bit();
        m_state = SmtpAuthPlain;
        send("AUTH PLAIN " + base64(credentials) + "\r\n");
    }
    return kNoStatus;
}

int ZyCSmtp::startMailFrom()
{
    m_state = SmtpMailFrom;
    send("MAIL FROM:<" + m_sender.toLocal8Bit() + ">\r\n");
    return kNoStatus;
}

bool ZyCSmtp::encrypted() const
{
    const auto* ssl = qobject_cast<const QSslSocket*>(m_socket);
    return ssl && ssl->isEncrypted();
}

// Each command restarts the reply timer, except in SmtpDone, where no answer is awaited.
void ZyCSmtp::send(const QByteArray& command)
{
    if (!m_socket)
        return;
    m_socket->write(command);
    m_socket->flush();
    if (m_state != SmtpDone)
        m_timer.start(m_replyTimeout);
}

void ZyCSmtp::onEncrypted()
{
    if (m_state != SmtpHandshake)
        return;
    // After STARTTLS the server is asked again: what it offers may differ.
    m_handling = true;
    m_extended = true;
    m_extensions.clear();
    m_authMethods.clear();
    m_state = SmtpHello;
    send("EHLO there\r\n");
    m_handling = false;
}

void ZyCSmtp::onTimeout()
{
    if (m_state == SmtpDone)
        return;
    VMSDBG_Printf_f(kModule, 1, kOriginRead, "no reply from the server in state %d", m_state);
    // Set before abort, so that socket signals raised by it find the mail finished. The status
    // below is 2005, the same as for a timeout of the socket itself.
    m_state = SmtpDone;
    if (m_socket) {
        m_handling = true;
        m_socket->abort();
        m_handling = false;
    }
    emit SignalStatus(2000 + int(QAbstractSocket::SocketTimeoutError), m_notify, m_writeLog, this);
}

void ZyCSmtp::OnSocketError(QAbstractSocket::SocketError error)
{
    VMSDBG_Printf_f(kModule, 1, kOriginError, "socket error = %d", int(error));
    // One status per mail: after QUIT a close is the normal end, and after a
    // failure the outcome is already out.
    if (m_state == SmtpDone)
        return;
    // For example, a write inside handleReply can fail while OnReadyRead still uses the socket.
    if (m_handling) {
        // Raised inside one of this object's own calls into the socket: the
        // status goes out once that call has returned.
        QPointer<QAbstractSocket> socket(m_socket);
        // By the time this runs, the socket may be gone, replaced by the next mail's, or the mail
        // finished; in each case the old error is dropped.
        QTimer::singleShot(0, this, [this, socket, error]() {
            if (!socket || socket != m_socket || m_state == SmtpDone)
                return;
            m_state = SmtpDone;
            m_timer.stop();
            emit SignalStatus(2000 + int(error), m_notify, m_writeLog, this);
        });
        return;
    }
    // Set before the signal, so a slot may call SendMail without getting SmtpBusy. A refused
    // connection gives 2000, a host not found 2002.
    m_state = SmtpDone;
    m_timer.stop();
    emitFromSocket(2000 + int(error));
}

void ZyCSmtp::OnSocketState(QTcpSocket::SocketState socketState)
{
    VMSDBG_Printf_f(kModule, 1, kOriginState, "stateChanged  = %d", int(socketState));
}

void ZyCSmtp::OnConnected()
{
    qDebug("connected");
    // Now the greeting (after the handshake, for TLS from the first byte).
    if (m_state == SmtpGreeting)
        m_timer.start(m_replyTimeout);
}

void ZyCSmtp::OnDisconnected()
{
    const QString error = m_socket ? m_socket->errorString() : QString();
    VMSDBG_Printf_f(kModule, 1, kOriginDisconnected, "disconneted : error = %s", error.toLatin1().constData());
}

void ZyCSmtp::emitFromSocket(int status)
{
    // A slot may delete this object, or start the next mail, from inside the
    // socket's own signal: the old socket must then outlive the signal.
    QPointer<ZyCSmtp> self(this);
    // A counter, as a slot can lead to another emission inside this one. It is lowered only if the
    // object survived the slot.
    ++m_inSocketSignal;
    emit SignalStatus(status, m_notify, m_writeLog, this);
    if (self)
        --m_inSocketSignal;
}

// Detaches the socket before closing it: with m_socket null and the connections cut, closing
// cannot call back into this object.
void ZyCSmtp::dropSocket()
{
    m_timer.stop();
    if (!m_socket)
        return;
    QAbstractSocket* socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    // Without a parent, the socket is not destroyed along with this object while its own signal is
    // still running; deleteLater then removes it from the event loop.
    socket->setParent(nullptr);
    if (socket->state() == QAbstractSocket::ConnectedState) {
        // Hands a QUIT just written to the system before the socket goes.
        socket->flush();
        socket->disconnectFromHost();
    }
    if (m_inSocketSignal > 0)
        socket->deleteLater();
    else
        delete socket;
}
