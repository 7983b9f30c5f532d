// The lock bar: a small frameless bar over the main window's top-right
// corner while the client is locked. Every window of the main window's ring
// is covered and takes no input until the bar's unlock button was used with
// the logged-in user's password (CLogout); nothing else ends the lock.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FrameLessDialog.h"

#include <QList>
#include <QPointer>

namespace Ui {
class LockDialog;
}

namespace DURID {
class MainWindowMask;
}

class BRENNIX_EXPORT LockDialog : public DURID::FrameLessDialog
{
    Q_OBJECT
public:
    static constexpr int BarWidth = 300;
    static constexpr int BarHeight = 63;

    explicit LockDialog(bool previewState = false, QWidget* mainWindow = nullptr);
    ~LockDialog() override;

    // 0x80D (frameless tool tip) when set, 0x805 (frameless sheet) otherwise.
    void setWindowTypeAccordingMainPagePreviewState(bool previewState);

    // Runs the lock until the password check accepted (returns 1). Whatever
    // the mode, the bar is application-modal, so auxiliary windows are blocked
    // too. A close by any other means (RejectAllDialog, hide, close) shows the
    // bar again. 0 only when the loop was ended from outside (the application
    // leaves its loops) or the bar was deleted; the caller then stays locked:
    // the bar stays up, shows itself again if it is hidden, and accepts
    // (accepted()) once the password check does, in whatever loop runs then.
    int exec(DURID::ShowModal mode) override;

    // True once the password check accepted.
    bool IsUnlocked() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void openLoginDlgForUnLock();

private:
    void placeBar();
    void coverRing();
    void uncoverRing();

    Ui::LockDialog* m_ui;
    QPointer<QWidget> m_mainWindow;
    bool m_unlocked = false;
    // Shown as a lock, and whether exec() runs its loop right now.
    bool m_engaged = false;
    bool m_running = false;
    // The masks this bar laid over the other windows of the ring.
    QList<QPointer<DURID::MainWindowMask>> m_covered;
};
