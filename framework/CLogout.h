// The password check of the lock: compares the typed password with the
// logged-in user's and accepts (1) only when they match. The lock bar runs
// one per press of its unlock button.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FrameLessDialog.h"

#include <QTimer>

namespace Ui {
class CLogout;
}

class BRENNIX_EXPORT CLogout : public DURID::FrameLessDialog
{
    Q_OBJECT
public:
    explicit CLogout(QWidget* parent = nullptr);
    ~CLogout() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    // Checks the typed password; after repeated failures the check first
    // waits out the delay of UnlockThrottle with the form disabled.
    void onOk();
    void onCancel();

private:
    void check();
    void setInputEnabled(bool enabled);

    Ui::CLogout* m_ui;
    QTimer m_wait;
};
