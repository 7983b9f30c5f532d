/*
 * Gives a frameless form the behaviour of a modal dialog without QDialog. exec() places and shows
 * the form, then blocks in a local QEventLoop that m_loop points to. The buttons, the keys and
 * accept(), reject() or done() all lead to finish(), which closes the form, stores the result and
 * emits the signal; exec() returns that result once the loop has unwound. Handlers may delete the
 * dialog at nearly any point, so a QPointer is checked after such calls before a member is
 * touched.
 */
#include "framework/FrameLessDialog.h"

#include "framework/MainWindowMask.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace DURID {

// Pointers that own nothing: the constructor appends and the destructor removes, so an entry is
// never left dangling.
QList<FrameLessDialog*> FrameLessDialog::s_listDlg;

namespace {

void logTime(const char* stage, const QElapsedTimer& timer)
{
    qDebug(">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>%s===>%lld", stage, static_cast<long long>(timer.elapsed()));
}

// The parent's screen comes first. Without one, and with several screens, the screen under the
// cursor is taken; virtualSiblings() counts the screen itself, hence the test for more than one.
// The dialog's own screen and then the primary one are the last resorts, and the result can be
// null.
QScreen* screenForPlacement(QWidget* dialog, QWidget* parent)
{
    if (parent && parent->screen())
        return parent->screen();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary && primary->virtualSiblings().size() > 1) {
        if (QScreen* under = QGuiApplication::screenAt(QCursor::pos()))
            return under;
    }
    return dialog->screen() ? dialog->screen() : primary;
}

} // namespace

FrameLessDialog::FrameLessDialog(QWidget* parent, Qt::WindowFlags flags)
    : FramelessForm(parent, flags)
{
    hide();
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::Window);

    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("dialogbuttonbar"));
    m_buttonBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* bar = new QHBoxLayout(m_buttonBar);
    bar->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_confirmButton = new QPushButton(QCoreApplication::translate("QObject", "K4605_BtnConfirm"), m_buttonBar);
    m_confirmButton->setObjectName(QStringLiteral("btnConfirm"));
    m_confirmButton->setAutoDefault(true);
    bar->addWidget(m_confirmButton);
    bar->addSpacing(5);
    m_cancelButton = new QPushButton(QCoreApplication::translate("QObject", "K4606_BtnCancel"), m_buttonBar);
    m_cancelButton->setObjectName(QStringLiteral("btnCancel"));
    m_cancelButton->setProperty("uitype", QStringLiteral("NagaitveButton"));
    bar->addWidget(m_cancelButton);
    m_buttonBar->hide();

    // Both buttons go through the virtual handlers, so an override can check input and keep the
    // dialog open by not calling the base.
    connect(m_confirmButton, &QPushButton::clicked, this, [this]() { OnConfirm(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this]() { OnCancel(); });
    layout()->addWidget(m_buttonBar);

    s_listDlg.append(this);
    EnableMaskMainWidget(true);
}

FrameLessDialog::~FrameLessDialog()
{
    s_listDlg.removeOne(this);
    // The loop lives on the stack of exec(), which is still running below. exit() only asks it to
    // return; exec() then finds its QPointer empty and returns 0.
    if (m_loop)
        m_loop->exit(0);
    m_loop = nullptr;
}

void FrameLessDialog::OnEnterPressed()
{
    OnConfirm();
}

void FrameLessDialog::OnEscapePressed()
{
    OnCancel();
}

void FrameLessDialog::OnConfirm()
{
    finish(1);
}

void FrameLessDialog::OnCancel()
{
    finish(0);
}

// Goes straight to finish() and not through OnConfirm(), so an OnConfirm() override may call
// accept() without recursion.
void FrameLessDialog::accept()
{
    finish(1);
}

void FrameLessDialog::reject()
{
    finish(0);
}

void FrameLessDialog::done(int r)
{
    finish(r ? 1 : 0);
}

// OnClose() only asks the loop to exit. exec() cannot resume before this call has returned, so it
// reads the result stored here, and the signal has been emitted by then.
void FrameLessDialog::finish(int result)
{
    QPointer<FrameLessDialog> self(this);
    m_inLoop = false;
    OnClose();
    // A slot on SigClosed may have deleted the dialog.
    if (!self)
        return;
    m_result = result;
    if (result)
        emit accepted();
    else
        emit rejected();
}

int FrameLessDialog::exec(ShowModal mode)
{
    QElapsedTimer timer;
    timer.start();
    logTime("timused1", timer);
    // m_inExec covers the whole run, including the show before m_loop is set, so a nested call
    // cannot overwrite the state of the first.
    if (m_inExec) {
        qWarning("FrameLessDialog::exec: the dialog already runs its loop");
        return -1;
    }
    QWidget* parent = parentWidget();
    MainWindowMask* mask = MainWindowMask::ancestorOf(this);
    QWidget* mainWindow = mask ? mask->window() : nullptr;
    m_inLoop = false;

    if (mode == ShowNonModal) {
        // Without a main window the dialog keeps its parent and flags rather
        // than becoming an orphan window.
        if (mainWindow)
            setParent(mainWindow, windowFlags() & ~Qt::WindowType_Mask);
        setWindowModality(Qt::NonModal);
        show();
        return -1;
    }

    setWindowModality(mode == ShowApplicationModal ? Qt::ApplicationModal : Qt::WindowModal);
    // Qt sizes an unshown window only when it shows it; centre on the real size.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    if (mainWindow) {
        // A top-level window is placed in global coordinates. With the main window at (100, 50)
        // sized 1200 x 800 and a dialog of 400 x 300, the offset is (400, 250) and the dialog
        // lands at (500, 300).
        const QPoint origin = mainWindow->mapToGlobal(QPoint(0, 0));
        move(origin + QPoint(mainWindow->width() / 2 - width() / 2, mainWindow->height() / 2 - height() / 2));
    } else if (QScreen* screen = screenForPlacement(this, parent)) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    logTime("timused2", timer);

    // Armed before show(): an accept() from a show handler ends the run.
    QPointer<FrameLessDialog> self(this);
    m_inExec = true;
    m_inLoop = true;
    // Reset before show(), so that a 1 stored by a show handler survives. It is also what exec()
    // returns when the dialog is merely hidden or closed.
    m_result = 0;
    show();
    if (!self)
        return 0;
    // m_inLoop is false if a show handler finished the dialog; isVisible() catches one that only
    // hid it. Entering the loop in either case would block with nothing on screen.
    if (m_inLoop && isVisible()) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        // Deleted inside its own loop: nothing of it may be touched.
        if (!self)
            return 0;
        // The loop object dies with this block, so the pointer must not outlive it.
        m_loop = nullptr;
    }
    m_inLoop = false;
    m_inExec = false;
    logTime("timused3", timer);
    return m_result;
}

// For example 1 shows only the confirm button and 3 shows both. Bits above the lowest two are
// ignored, so 4 hides the bar just as 0 does.
void FrameLessDialog::SetDefaultButton(int mask)
{
    m_confirmButton->setVisible(mask & 1);
    m_cancelButton->setVisible(mask & 2);
    m_buttonBar->setVisible(mask & 3);
    m_cancelButton->setProperty("uitype", QStringLiteral("NagaitveButton"));
}

void FrameLessDialog::SetDeButtonEnabled(DefaultButton button, bool enabled)
{
    if (button == ConfirmButton)
        m_confirmButton->setEnabled(enabled);
    else if (button == CancelButton)
        m_cancelButton->setEnabled(enabled);
}

void FrameLessDialog::SetDeButtonText(DefaultButton button, const QString& text)
{
    if (button == ConfirmButton)
        m_confirmButton->setText(text);
    else if (button == CancelButton)
        m_cancelButton->setText(text);
}

// The result of the last finish(): 1 when confirmed, 0 when rejected or before any result.
int FrameLessDialog::getErrorCode() const
{
    return m_result;
}

bool FrameLessDialog::close()
{
    return QWidget::close();
}

void FrameLessDialog::RejectAllDialog()
{
    // Rejecting one dialog may delete another (a child, or through a slot).
    QList<QPointer<FrameLessDialog>> dialogs;
    dialogs.reserve(s_listDlg.size());
    for (FrameLessDialog* dialog : qAsConst(s_listDlg))
        dialogs.append(dialog);
    // Works on the copy, so a dialog that a slot opens meanwhile is not rejected. The steps match
    // finish(0), with the pointer checked again after OnClose() because that call may delete the
    // dialog.
    for (const QPointer<FrameLessDialog>& dialog : qAsConst(dialogs)) {
        if (!dialog)
            continue;
        dialog->m_inLoop = false;
        dialog->OnClose();
        if (!dialog)
            continue;
        dialog->m_result = 0;
        emit dialog->rejected();
    }
}

void FrameLessDialog::setVisible(bool visible)
{
    // Hidden by any means (close() from code, hide()): a modal loop on a
    // hidden dialog could never be ended by the user.
    if (!visible && m_loop) {
        m_loop->exit(0);
        m_inLoop = false;
    }
    // Hiding, or a nested show from within a show handler, goes straight to the base; only the
    // outermost show handles the pending close.
    if (!visible || m_showing) {
        FramelessForm::setVisible(visible);
        return;
    }
    QPointer<FrameLessDialog> self(this);
    m_showing = true;
    FramelessForm::setVisible(true);
    if (!self)
        return;
    // Cleared before OnClose() runs, which would otherwise postpone the close again.
    m_showing = false;
    if (m_closePending) {
        m_closePending = false;
        OnClose();
    }
}

void FrameLessDialog::OnClose()
{
    // The loop is released even when the close itself has to wait, so exec() does not stay
    // blocked.
    if (m_loop)
        m_loop->exit(0);
    m_inLoop = false;
    if (m_showing) {
        m_closePending = true;
        return;
    }
    FramelessForm::OnClose();
}

void FrameLessDialog::keyPressEvent(QKeyEvent* event)
{
    // A handler of accepted() or rejected() may delete the dialog.
    QPointer<FrameLessDialog> self(this);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnEnterPressed();
        break;
    case Qt::Key_Escape:
        OnEscapePressed();
        break;
    case Qt::Key_F4:
        if (event->modifiers() == Qt::AltModifier) {
            // Alt+F4 is left unaccepted and kept from the base class, so it is not handled as a
            // key of the dialog.
            event->ignore();
            return;
        }
        break;
    default:
        break;
    }
    if (self)
        FramelessForm::keyPressEvent(event);
}

void FrameLessDialog::closeEvent(QCloseEvent* event)
{
    // Spontaneous events come from the window system and are refused; close() called from code is
    // accepted and hides the dialog, which ends a running loop through setVisible().
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

void FrameLessDialog::showEvent(QShowEvent* event)
{
    FramelessForm::showEvent(event);
}

} // namespace DURID
