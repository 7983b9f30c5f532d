// The change-password dialog of the account menu: shows the logged-in user,
// asks for the old password (unless that row is off), the new one and its
// confirmation, rates the new one while it is typed, and sends the change to
// the server. exec() gives 1 only when the server took the new password.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FrameLessDialog.h"

class IVMSDataUSR;

namespace Ui {
class ModifyPassword;
}

class BRENNIX_EXPORT ModifyPassword : public DURID::FrameLessDialog
{
    Q_OBJECT
public:
    explicit ModifyPassword(QWidget* parent = nullptr);
    // Releases the user it still keeps.
    ~ModifyPassword() override;

    // Keeps a reference to user (the logged-in user's record, which takes the
    // new password once the server accepted it) until TearDown. Null: nothing.
    void Init(IVMSDataUSR* user);
    // Whether the old-password row is shown and checked; read by Init.
    void showOldPassword(bool show);
    // Releases the kept user.
    void TearDown();

public slots:
    // Checks the entries in order, a toast at the first bad one; then sends a
    // copy of the user with the new password. A refusal by the server shows
    // the failure notice and closes with 0.
    void OnConfirm() override;
    void OnCancel() override;

private slots:
    void on_lineEditPassword_textChanged(QString arg1);

private:
    bool validate(QString* newPassword);

    Ui::ModifyPassword* m_ui;
    IVMSDataUSR* m_user = nullptr;
    bool m_showOldPassword = true;
};
