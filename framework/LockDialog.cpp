#include "framework/LockDialog.h"

#include "framework/ui_LockDialog.h"

#include "foundation/VADEvuzore.h"
#include "framework/CLogout.h"
#include "framework/MainWindowMask.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

QString translated(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

} // namespace

LockDialog::LockDialog(bool previewState, QWidget* mainWindow)
    : FrameLessDialog(mainWindow)
    , m_ui(new Ui::LockDialog)
    , m_mainWindow(mainWindow)
{
    m_ui->setupUi(GetMainWidget());
    m_ui->label_lockIcon->setText(QString());
    m_ui->label_lockIcon->setPixmap(VADEvuzore::getLockDialogPixmap());
    m_ui->label_lockNote->setText(translated("K0513_AppLocked"));
    m_ui->btn_unLock->setText(translated("K0512_UnlockApp"));
    connect(m_ui->btn_unLock, &QPushButton::clicked, this, &LockDialog::openLoginDlgForUnLock);

    setWindowTypeAccordingMainPagePreviewState(previewState);
    SetTitleDisable(true);
    placeBar();

    installEventFilter(this);
    setObjectName(QStringLiteral("framelessformbase"));
    VADEvuzore::setAppStyle(this);
    SetMovementMode(DURID::WindowMoveNone);
    SetTitleHightlighted(false);
}

LockDialog::~LockDialog()
{
    uncoverRing();
    delete m_ui;
}

void LockDialog::setWindowTypeAccordingMainPagePreviewState(bool previewState)
{
    setWindowFlags(Qt::FramelessWindowHint | (previewState ? Qt::ToolTip : Qt::Sheet));
}

bool LockDialog::IsUnlocked() const
{
    return m_unlocked;
}

void LockDialog::placeBar()
{
    if (!m_mainWindow) {
        resize(BarWidth, BarHeight);
        return;
    }
    const QPoint origin = m_mainWindow->isWindow() ? m_mainWindow->geometry().topLeft()
                                                   : m_mainWindow->mapToGlobal(QPoint(0, 0));
    setGeometry(origin.x() + m_mainWindow->width() - BarWidth, origin.y(), BarWidth, BarHeight);
}

int LockDialog::exec(DURID::ShowModal)
{
    QPointer<LockDialog> self(this);
    m_unlocked = false;
    m_running = true;
    for (;;) {
        const int result = FrameLessDialog::exec(DURID::ShowApplicationModal);
        if (!self)
            return 0;
        if (result == 1 && m_unlocked)
            break;
        // The loop ended while the bar is still up: not a close, the
        // application is leaving its loops. Showing again would spin; the
        // bar stays up instead, still locking.
        if (isVisible()) {
            m_running = false;
            return 0;
        }
    }
    m_running = false;
    uncoverRing();
    return 1;
}

void LockDialog::coverRing()
{
    // The main window is masked by the dialog base; the ring's other windows
    // (auxiliary windows carry masks of their own) are covered here.
    QWidget* mainWindow = m_mainWindow ? m_mainWindow->window() : nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        DURID::MainWindowMask* mask = DURID::MainWindowMask::of(window);
        if (!mask || window == mainWindow || !window->isVisible() || mask->IsMasked())
            continue;
        mask->GetMasked(this);
        m_covered.append(mask);
    }
}

void LockDialog::uncoverRing()
{
    for (const QPointer<DURID::MainWindowMask>& mask : qAsConst(m_covered)) {
        if (mask)
            mask->ClearMask(this);
    }
    m_covered.clear();
}

bool LockDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // The dialog base would reject on Escape and confirm on Return
            // and Enter, ending the lock without a password.
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Escape:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return true;
            default:
                break;
            }
            break;
        case QEvent::Show:
            // The dialog base has just centred the bar on the main window.
            m_engaged = true;
            placeBar();
            coverRing();
            break;
        case QEvent::Hide:
            // Outside exec() nothing else shows the bar again: it does so
            // itself, from whatever loop runs next.
            if (m_engaged && !m_unlocked && !m_running) {
                QTimer::singleShot(0, this, [this]() {
                    if (!m_unlocked && !isVisible())
                        show();
                });
            }
            break;
        default:
            break;
        }
    }
    return FrameLessDialog::eventFilter(watched, event);
}

void LockDialog::openLoginDlgForUnLock()
{
    if (m_unlocked)
        return;
    QPointer<LockDialog> self(this);
    // On the heap: its parent, the main window, may go away while it runs.
    QPointer<CLogout> check = new CLogout(parentWidget());
    // Application-modal like the bar: window-modal, the check would count
    // the bar as its parent's and hand the keyboard focus back to the main
    // window whenever the bar loses it, so the password could not be typed.
    const int result = check->exec(DURID::ShowApplicationModal);
    delete check.data();
    if (result != 1 || !self)
        return;
    m_unlocked = true;
    uncoverRing();
    accept();
}
