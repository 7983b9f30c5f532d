// Sends one plain-text mail through an SMTP server, driven by the server's
// replies on the Qt event loop, and reports the outcome as one status code
// through SignalStatus. The client's alarm mail and the test mail use it.
//
//   auto* smtp = new ZyCSmtp(host, user, password, 465, 1);
//   connect(smtp, &ZyCSmtp::SignalStatus, ...);   // before SendMail
//   smtp->SendMail(from, "a@example.com;b@example.com", subject, body);
#pragma once

#include "foundation/BrennixExport.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

struct BRENNIX_EXPORT SmtpConfig
{
    QString host;
    QString user;
    QString password;
    short port = 0;
    char mode = 0;
};

// Where an exchange stands: which reply the client waits for.
enum SmtpState : int {
    SmtpMailFrom = 0,     // MAIL FROM or a RCPT TO with another receiver to name
    SmtpPassword = 1,     // the password of AUTH LOGIN
    SmtpLastRcpt = 2,     // the last RCPT TO
    SmtpGreeting = 3,     // the server's greeting
    SmtpData = 4,         // DATA
    SmtpBody = 5,         // the end of the message
    SmtpDone = 6,         // the outcome is known; later replies are ignored
    SmtpHello = 7,        // EHLO, or HELO when the server does not know EHLO
    SmtpAuthLogin = 8,    // AUTH LOGIN
    SmtpUser = 9,         // the user name of AUTH LOGIN
    SmtpStartTls = 10,    // STARTTLS
    SmtpHandshake = 11,   // the TLS handshake after STARTTLS
    SmtpAuthPlain = 12,   // AUTH PLAIN with its credentials
};

// Connection modes: 0 plain TCP, upgraded by STARTTLS whenever the server
// offers it; any other value TLS from the first byte. TLS always uses Qt's
// secure protocols and checks the server's certificate against the host name
// (add a private CA through QSslConfiguration::setDefaultConfiguration).
//
// Credentials go out only when the server offers AUTH (LOGIN preferred, else
// PLAIN), and never over an unencrypted connection to a host that is not on
// this machine: such a mail ends with SmtpAuthInClear before the password is
// sent. With no user set no AUTH is tried.
//
// Threads: the object lives on one thread with an event loop; nothing blocks.
class BRENNIX_EXPORT ZyCSmtp : public QObject
{
    Q_OBJECT
public:
    // Codes of SignalStatus (and of SendMail's return) besides 0 (the server
    // accepted the mail), a reply's number (the server refused; 535 a wrong
    // password, 550 a refused receiver) and 2000 + QAbstractSocket::SocketError
    // (2000 refused, 2001 closed by the server before the end, 2002 host not
    // found, 2005 no reply in time, 2013 TLS handshake failed).
    enum Status : int {
        SmtpSent = 0,
        SmtpFailed = -1,        // no host; the greeting, HELO or AUTH LOGIN step refused
        SmtpBusy = -2,          // SendMail only: a mail is still running (no signal)
        SmtpBadReply = -3,      // a reply that does not start with a number
        SmtpNoReceiver = -4,    // the to text names no receiver
        SmtpBadAddress = -5,    // CR, LF, "<" or ">" in an address, CR or LF in the subject
        SmtpAuthInClear = -6,   // AUTH refused over an unencrypted remote connection
    };

    ZyCSmtp(const QString& host, const QString& user, const QString& password, short port, char mode);
    ZyCSmtp();
    // Safe inside a SignalStatus slot; the socket then goes from the event loop.
    ~ZyCSmtp() override;

    int ConfigSmtp(const SmtpConfig& config);

    // Starts one mail to the receivers of to (separated by ";", empty parts
    // skipped). Returns 0 once the connection is under way; the outcome comes
    // through SignalStatus, exactly once per mail and as the last thing the
    // object does, so a slot may delete it. A mail refused at once (no host,
    // bad address, no receiver) emits its code and returns it; a second mail
    // while one runs returns SmtpBusy and emits nothing. Call it again after
    // the status to send the next mail.
    int SendMail(const QString& from, const QString& to, const QString& subject, const QString& body);

    // The Base64 text of the text's local 8-bit bytes.
    QString Base64Encode(QString& text);

    void SetNotify(bool notify);
    bool GetNotify() const;
    void SetWriteLog(bool writeLog);
    bool GetWriteLog() const;

    // How long to wait for each reply (and the TLS handshake) before the mail
    // ends with 2005; 60000 ms by default. The connection itself gets 10000 ms.
    void SetReplyTimeout(int msec);

signals:
    // status, the notify and write-log flags as set, and this object.
    void SignalStatus(int status, bool notify, bool writeLog, void* client);

private slots:
    void OnSocketState(QTcpSocket::SocketState socketState);
    void OnSocketError(QAbstractSocket::SocketError error);
    void OnDisconnected();
    void OnConnected();
    void OnReadyRead();

private:
    static const int kNoStatus;

    int handleReply(const QString& line);
    int unexpected(const QString& line);
    int afterHello();
    int startMailFrom();
    void parseExtensions();
    void send(const QByteArray& command);
    void onEncrypted();
    void onTimeout();
    void emitFromSocket(int status);
    void dropSocket();
    bool encrypted() const;

    QString m_host;
    QString m_user;
    QString m_password;
    short m_port = 0;
    char m_mode = 0;
    QString m_message;
    QAbstractSocket* m_socket = nullptr;
    QString m_sender;
    QStringList m_receivers;
    QString m_reply;
    int m_state = SmtpDone;
    bool m_notify = false;
    bool m_writeLog = false;

    bool m_extended = true;        // EHLO sent (not HELO)
    QSet<QString> m_extensions;    // keywords of the last EHLO reply
    QSet<QString> m_authMethods;
    int m_replyTimeout = 60000;
    QTimer m_timer;
    // Depth of status signals sent from inside the socket's own signals: the
    // socket cannot be deleted while they run.
    int m_inSocketSignal = 0;
    // Inside one of this object's calls into the socket, whose errors may
    // come back at once: their status waits until the call has returned.
    bool m_handling = false;
};
