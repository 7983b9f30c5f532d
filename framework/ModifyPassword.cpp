/*
 * Runs a password change from typed entry to stored record. Init takes a counted reference to the
 * user and resets the fields, and OnConfirm needs that user to go further. It has validate() check
 * the entries, sends a changed copy to the server and updates the kept record only after success.
 * A bad entry leaves the dialog open, while a refused change closes it.
 */
#include "framework/ModifyPassword.h"

#include "framework/ui_ModifyPassword.h"

#include "foundation/Applicatioin.h"
#include "foundation/VADEvuzore.h"
#include "framework/notices/NotifierManager.h"
#include "framework/notices/ToastLabel.h"
#include "sdk/dodazid/IVMSDataUSR.h"
#include "sdk/varevover/VaREvover.h"

#include <QCoreApplication>
#include <QPalette>

namespace {

QString translated(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

void toast(QWidget* anchor, const char* key, DURID::Orientation orientation)
{
    DURID::ToastLabel::pop(anchor, translated(key), orientation, 12, 3000);
}

void notifyResult(bool success)
{
    DURID::NotifierManager::instance()->notify(
        translated("K4602_LbTitle"), translated(success ? "K6403_OperationSuccess" : "K6404_OperationFail"),
        success ? DURID::NotifyInformation : DURID::NotifyFailure, QStringLiteral("#"));
}

} // namespace

ModifyPassword::ModifyPassword(QWidget* parent)
    : FrameLessDialog(parent, Qt::WindowCloseButtonHint)
    , m_ui(new Ui::ModifyPassword)
{
    m_ui->setupUi(GetMainWidget());
    SetTitle(translated("K0006_ModifyPassword"));
    // The limit counts UTF-16 units, not the UTF-8 bytes OnConfirm sends: 32 times "é" makes 64
    // bytes.
    m_ui->lineEditPassword->setMaxLength(32);
    m_ui->lineEditConfirmPassword->setMaxLength(32);
    // A label would otherwise detect markup by itself and render a user name such as "<b>x</b>" as
    // formatted text.
    m_ui->labelUsernameValue->setTextFormat(Qt::PlainText);
    resize(556, 315);
    connect(m_ui->lineEditPassword, &QLineEdit::textChanged, this, &ModifyPassword::on_lineEditPassword_textChanged);
}

ModifyPassword::~ModifyPassword()
{
    TearDown();
    delete m_ui;
}

void ModifyPassword::Init(IVMSDataUSR* user)
{
    if (!user)
        return;
    m_ui->lineEditConfirmPassword->clear();
    m_ui->lineEditOldPassword->clear();
    m_ui->lineEditPassword->clear();
    // The new reference is taken before the old one is released: if the same user is passed again
    // and this dialog holds the last reference, releasing first would destroy it.
    user->AddRef();
    if (m_user)
        m_user->Release();
    m_user = user;
    m_ui->labelUsernameValue->setText(QString::fromUtf8(user->GetName().GetText()));
    m_ui->labelSafety->clear();
    m_ui->labelOldPassword->setVisible(m_showOldPassword);
    m_ui->lineEditOldPassword->setVisible(m_showOldPassword);
}

void ModifyPassword::showOldPassword(bool show)
{
    // Call this before Init. validate() reads the flag at confirm time, but the row's visibility
    // changes only in Init, so a later call would let the two disagree.
    m_showOldPassword = show;
}

void ModifyPassword::TearDown()
{
    if (m_user)
        m_user->Release();
    // Clearing the pointer makes a second call harmless, which matters because the destructor
    // calls this again after an explicit TearDown.
    m_user = nullptr;
}

void ModifyPassword::OnCancel()
{
    reject();
}

void ModifyPassword::on_lineEditPassword_textChanged(QString arg1)
{
    struct Rating
    {
        const char* key;
        QRgb colour;
    };
    static const Rating ratings[] = {
        {nullptr, 0xFFAAAAAA},
        {"K0036_Weak", 0xFFFF0000},
        {"K0037_Middle", 0xFF909008},
        {"K0035_Strong", 0xFF088008},
    };
    // The level is used as an index into ratings, so it is held to 0..3. Level 2, for example,
    // picks "K0037_Middle" in 0xFF909008, and level 0 has no key and leaves the label empty.
    const int level = qBound(0, int(VADEvuzore::checkPasswordFormat(arg1)), 3);
    QPalette palette = m_ui->labelSafety->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, QColor::fromRgba(ratings[level].colour));
    m_ui->labelSafety->setPalette(palette);
    // An application style sheet would paint over the palette.
    m_ui->labelSafety->setStyleSheet(QStringLiteral("color:%1;").arg(palette.color(QPalette::WindowText).name()));
    m_ui->labelSafety->setText(ratings[level].key ? translated(ratings[level].key) : QString());
}

// Stops at the first bad entry and writes newPassword only on success. With the old-password row
// on it reads m_user, so the caller must have ruled out null.
bool ModifyPassword::validate(QString* newPassword)
{
    QString old;
    if (m_showOldPassword) {
        old = m_ui->lineEditOldPassword->text();
        if (old.isEmpty()) {
            // Above, not over the field: a hint never hides what it explains.
            toast(m_ui->lineEditOldPassword, "K0059_OldPasswordIsEmpty", DURID::OrientationTop);
            return false;
        }
        // The comparison is made locally against the kept record, so a wrong old password never
        // reaches the server.
        if (old != QString::fromUtf8(m_user->GetPwd().GetText())) {
            toast(m_ui->lineEditOldPassword, "K0060_OldPasswordIsWrong", DURID::OrientationTop);
            return false;
        }
    }
    const QString password = m_ui->lineEditPassword->text();
    const QString confirm = m_ui->lineEditConfirmPassword->text();
    if (VADEvuzore::checkPasswordFormat(password) == PASSWORD_LEVEL_WEAK) {
        toast(m_ui->lineEditPassword, "K0053_PasswordRuleDesc", DURID::OrientationTop);
        return false;
    }
    if (password != confirm) {
        toast(m_ui->lineEditConfirmPassword, "K0056_PasswordIsNotMatched", DURID::OrientationTop);
        return false;
    }
    // With the old-password row off, old is still empty here and the stored password plays no part
    // in this test.
    if (password == old) {
        toast(m_ui->lineEditConfirmPassword, "K6933_PwdSame", DURID::OrientationTop);
        return false;
    }
    *newPassword = password;
    return true;
}

void ModifyPassword::OnConfirm()
{
    // Without a user there is nobody to change.
    if (!m_user) {
        notifyResult(false);
        reject();
        return;
    }
    QString password;
    if (!validate(&password))
        return;

    const QByteArray utf8 = password.toUtf8();
    // The change is made on a copy so that m_user still holds the valid password if the server
    // refuses. The copy is released right after the call, ahead of the result check, so both
    // outcomes give it up.
    IVMSDataUSR* copy = IVMSDataUSR::CreateObject();
    copy->Copy(m_user);
    copy->SetPwd(utf8.constData());
    DURID::Applicatioin* app = DURID::Applicatioin::GetApp();
    const int result = ZyCModifyUser(app ? app->GetServer() : nullptr, copy);
    copy->Release();

    // Any result other than 0 counts as a refusal; the kept record has not been touched at this
    // point.
    if (result != 0) {
        notifyResult(false);
        reject();
        return;
    }
    // The lock and the next change check against the record kept in memory.
    m_user->SetPwd(utf8.constData());
    notifyResult(true);
    accept();
}
