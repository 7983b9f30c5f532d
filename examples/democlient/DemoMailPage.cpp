/*
 * Edits the mail account kept in the shared ZyCConfiguration and shows how a test mail ended. The
 * form is filled from that record by showAccount() and written back by save(), which
 * sendTestMail() runs first because CallDebuger() takes no account of its own. The result comes
 * back by a side road: the constructor puts a sink in front of the debug log, picks the status out
 * of one particular line and queues showStatus() with it. The sink belongs to the page's lifetime,
 * so the destructor puts the earlier one back.
 */
#include "DemoMailPage.h"

#include "DemoPages.h"

#include "foundation/VADEvuzore.h"
#include "foundation/ZyCConfiguration.h"
#include "services/CallDebuger.h"
#include "services/ZyCSmtp.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Shared by the class and read once, in the constructor, so setTestServer() has to be called
// before the page is made. Empty leaves the stored account alone.
QString s_testServer;

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// The length is passed along, so the conversion does not stop at a zero byte inside the value.
QString text(const std::string& value)
{
    return QString::fromUtf8(value.data(), int(value.size()));
}

// Puts a test mail status into words. Listed codes come first; the default splits the rest at
// 2000, so 2007 reads "connection error" while 550 reads "the server refused the mail".
QString meaning(int status)
{
    switch (status) {
    case 0:
        return QStringLiteral("the server took the test mail");
    case ZyCSmtp::SmtpFailed:
        return QStringLiteral("no server set, or the greeting or login was refused");
    case ZyCSmtp::SmtpBadReply:
        return QStringLiteral("the server does not speak SMTP");
    case ZyCSmtp::SmtpBadAddress:
    case ZyCSmtp::SmtpNoReceiver:
        return QStringLiteral("the sender address is empty or malformed");
    case ZyCSmtp::SmtpAuthInClear:
        return QStringLiteral("the server offers no TLS, so the password was not sent");
    case 535:
        return QStringLiteral("the server refused the user or password");
    case 2000:
        return QStringLiteral("nothing listens at that address");
    case 2002:
        return QStringLiteral("the server name is unknown");
    case 2005:
        return QStringLiteral("the server did not answer in time");
    case 2013:
        return QStringLiteral("the server's certificate is not trusted");
    default:
        return status >= 2000 ? QStringLiteral("connection error") : QStringLiteral("the server refused the mail");
    }
}

} // namespace

void DemoMailPage::setTestServer(const QString& address)
{
    s_testServer = address;
}

DemoMailPage::DemoMailPage()
    : PageBase(DemoMail)
{
    SetLabelText(QStringLiteral("Mail"));
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("info"));
    SetIcon({{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}});

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Alarm mail account"), this);
    title->setObjectName(QStringLiteral("DemoHeading"));
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    layout->addWidget(title);

    auto* form = new QFormLayout;
    m_server = new QLineEdit(this);
    form->addRow(QStringLiteral("SMTP server"), m_server);
    m_security = new QComboBox(this);
    m_security->addItem(QStringLiteral("None (STARTTLS when the server offers it)"), 0);
    m_security->addItem(QStringLiteral("TLS from the start"), 1);
    m_security->addItem(QStringLiteral("TLS from the start (second profile)"), 2);
    form->addRow(QStringLiteral("Security"), m_security);
    m_port = new QSpinBox(this);
    // The range is that of a quint16, so the cast in save() cannot cut a port short. The minimum,
    // 0, stands for "no port chosen" and is displayed as the special text below.
    m_port->setRange(0, 65535);
    m_port->setSpecialValueText(QStringLiteral("default (25 or 465)"));
    form->addRow(QStringLiteral("Port"), m_port);
    m_user = new QLineEdit(this);
    form->addRow(QStringLiteral("User"), m_user);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password"), m_password);
    m_sender = new QLineEdit(this);
    form->addRow(QStringLiteral("Sender address"), m_sender);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(QStringLiteral("Save"), this);
    connect(saveButton, &QPushButton::clicked, this, &DemoMailPage::save);
    auto* testButton = new QPushButton(QStringLiteral("Send a test mail"), this);
    testButton->setObjectName(QStringLiteral("sendTestMail"));
    connect(testButton, &QPushButton::clicked, this, &DemoMailPage::sendTestMail);
    buttons->addWidget(saveButton);
    buttons->addWidget(testButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("testMailStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);
    layout->addStretch();

    // The test mail reports its end only in the log: watch it for that line
    // and pass every line on.
    QPointer<DemoMailPage> self(this);
    // Lines are passed on before they are examined, to the sink that was installed before or,
    // without one, to qDebug. The lambda reads m_previousSink through this, which is why the sink
    // must not outlive the page.
    m_previousSink = VMSDBG_SetSink([self, this](int module, int level, const char* origin, const char* line) {
        if (m_previousSink)
            m_previousSink(module, level, origin, line);
        else
            qDebug("[VMSDBG %d/%d] %s: %s", module, level, origin, line);
        int status = 0;
        // Both the origin and the wording must match: "test mail status = 535" yields 535, while
        // other lines leave sscanf at 0 conversions and are only passed on. The call is queued to
        // the application object, so the label is changed in the GUI thread whichever thread
        // logged the line.
        if (qstrcmp(origin, "CallDebuger") == 0 && std::sscanf(line, "test mail status = %d", &status) == 1)
            QMetaObject::invokeMethod(qApp, [self, status]() {
                // The page may be deleted between the log line and this queued call; the QPointer
                // is null by then and the status is dropped.
                if (self)
                    self->showStatus(status);
            }, Qt::QueuedConnection);
    });

    if (!s_testServer.isEmpty()) {
        // The loopback server of tools/demo.sh: a plain connection on this
        // machine, with a user made up for the run.
        ZyC::EmailOption& account = ZyCConfiguration::GetZyCConfig()->GetEmailOption();
        // Splits at the last colon, so earlier colons stay with the host: "localhost:2525" has it
        // at 9, giving "localhost" and port 2525. The port is filed under 0 to match encrypt = 0,
        // the key showAccount() looks it up by.
        const int colon = s_testServer.lastIndexOf(QLatin1Char(':'));
        account.smtpAddr = utf8(s_testServer.left(colon));
        account.encrypt = 0;
        account.ports.insert(0, quint16(s_testServer.mid(colon + 1).toUInt()));
        account.user = "demo";
        account.password = qgetenv("BRENNIX_DEMO_SMTP_PASSWORD").toStdString();
        account.sender = "operator@brennix-demo.test";
        account.Save();
        m_status->setText(QStringLiteral("Filled in for the loopback test server at %1.").arg(s_testServer));
    }
    // Comes after the test server's values are stored, so the form shows those when they were
    // filled in.
    showAccount();
}

// The installed lambda holds a pointer to this page, so it is taken out before the members go.
DemoMailPage::~DemoMailPage()
{
    VMSDBG_SetSink(m_previousSink);
}

void DemoMailPage::showAccount()
{
    const ZyC::EmailOption& account = ZyCConfiguration::GetZyCConfig()->GetEmailOption();
    m_server->setText(text(account.smtpAddr));
    // The rows of the box are in the order of their values 0 to 2, so the value doubles as the
    // row. A stored value outside that range is pulled to the nearest end, 5 to 2 for example.
    m_security->setCurrentIndex(qBound(0, account.encrypt, 2));
    // A mode without a stored port gives 0, which the spin box shows as the default.
    m_port->setValue(account.ports.value(account.encrypt));
    m_user->setText(text(account.user));
    m_password->setText(text(account.password));
    m_sender->setText(text(account.sender));
}

// Server and sender lose surrounding blanks; user and password are kept exactly as typed, since
// blanks may belong to them.
void DemoMailPage::save()
{
    ZyC::EmailOption& account = ZyCConfiguration::GetZyCConfig()->GetEmailOption();
    account.smtpAddr = utf8(m_server->text().trimmed());
    account.encrypt = m_security->currentData().toInt();
    // The port is filed under the security mode, so encrypt has to be set before this line.
    account.ports.insert(account.encrypt, quint16(m_port->value()));
    account.user = utf8(m_user->text());
    account.password = utf8(m_password->text());
    account.sender = utf8(m_sender->text().trimmed());
    if (account.Save() != 0)
        m_status->setText(QStringLiteral("The account could not be saved in %1.").arg(VADEvuzore::GetPageConfigPath()));
    else
        m_status->setText(QStringLiteral("Saved (the password enciphered) in %1.").arg(VADEvuzore::GetPageConfigPath()));
}

// The account is written first so that the test uses what the form shows. A return of 0 only means
// the sending began; the outcome arrives later through the log sink. On any other return the text
// set by save() stays.
void DemoMailPage::sendTestMail()
{
    save();
    const int started = CallDebuger();
    if (started == 0)
        m_status->setText(QStringLiteral("Sending the test mail to %1 ...").arg(m_sender->text()));
}

void DemoMailPage::showStatus(int status)
{
    // Both values go in with one arg() call, so a percent sign in the second text would not be
    // taken for a placeholder. Status 0 reads "Test mail: 0 (the server took the test mail)."
    m_status->setText(QStringLiteral("Test mail: %1 (%2).").arg(QString::number(status), meaning(status)));
}
