/*
 * Asks for the password of the logged-in user and accepts when it matches. The OK button and the
 * Enter key both go through onOk to check, which asks the shared UnlockThrottle for the remaining
 * delay before it looks at the password. While a delay is left, m_wait calls check again in short
 * steps with the form disabled. Each comparison is reported to the throttle as a success or a
 * failure, and cancelling ends a pending wait.
 */
#include "framework/CLogout.h"

#include "framework/ui_CLogout.h"

#include "foundation/Applicatioin.h"
#include "framework/UnlockThrottle.h"
#include "framework/notices/NotifierManager.h"
#include "sdk/dodazid/IVMSDataUSR.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

QString translated(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

// The password given at login, decoded as the password dialog writes it.
bool passwordMatches(const QString& typed)
{
    // Without an application object or a logged-in user nothing matches, so the dialog can then
    // only be cancelled.
    DURID::Applicatioin* app = DURID::Applicatioin::GetApp();
    IVMSDataUSR* user = app ? app->GetLoginUser() : nullptr;
    return user && typed == QString::fromUtf8(user->GetPwd().GetText());
}

// Long enough to keep the form responsive, short enough for a clock that jumps.
constexpr int kWaitStepMs = 250;

} // namespace

CLogout::CLogout(QWidget* parent)
    : FrameLessDialog(parent, Qt::WindowCloseButtonHint)
    , m_ui(new Ui::CLogout)
{
    m_ui->setupUi(GetMainWidget());
    SetTitle(translated("K0511_Logout"));
    m_ui->labelpwd->setText(translated("K0005_Password"));
    m_ui->btnOK->setText(translated("K0420_Confirm"));
    m_ui->btnCancel->setText(translated("K0421_Cancel"));
    m_ui->m_editPassword->setCursorPosition(m_ui->m_editPassword->text().size());
    m_ui->m_editPassword->selectAll();
    m_ui->m_editPassword->setFocus();
    installEventFilter(this);
    resize(300, 100);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &CLogout::onOk);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &CLogout::onCancel);
    resize(340, 120);

    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, &CLogout::check);
}

CLogout::~CLogout()
{
    delete m_ui;
}

void CLogout::onOk()
{
    // The Enter key still reaches the dialog while the button is disabled. The pending check will
    // read the field anyway.
    if (m_wait.isActive())
        return;
    check();
}

void CLogout::check()
{
    DURID::UnlockThrottle* throttle = DURID::UnlockThrottle::instance();
    const qint64 delay = throttle->remainingDelay();
    if (delay > 0) {
        setInputEnabled(false);
        // A remaining delay of 1000 ms waits 250 ms and asks again; one of 90 ms waits just 90.
        // The cap also keeps the value within int.
        m_wait.start(int(qMin<qint64>(delay, kWaitStepMs)));
        return;
    }
    setInputEnabled(true);
    if (passwordMatches(m_ui->m_editPassword->text())) {
        throttle->recordSuccess();
        m_ui->m_editPassword->clear();
        accept();
        return;
    }
    throttle->recordFailure();
    // A wrong password does not stay in the field for the next person.
    m_ui->m_editPassword->clear();
    m_ui->m_editPassword->setFocus();
    DURID::NotifierManager::instance()->notify(translated("K2356_Fail"), translated("K0461_PasswordErr"), DURID::NotifyFailure,
                                               QStringLiteral("#"));
}

void CLogout::setInputEnabled(bool enabled)
{
    m_ui->m_editPassword->setEnabled(enabled);
    m_ui->btnOK->setEnabled(enabled);
    if (enabled)
        m_ui->m_editPassword->setFocus();
}

void CLogout::onCancel()
{
    // A check still pending would otherwise run after the cancel and count the emptied field as a
    // failure.
    m_wait.stop();
    m_ui->m_editPassword->clear();
    reject();
}

void CLogout::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onOk();
        break;
    case Qt::Key_Escape:
        onCancel();
        break;
    default:
        break;
    }
}
