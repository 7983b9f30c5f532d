// A frameless dialog with its own title bar, confirm/cancel button bar and
// modal loop. Every dialog of the library derives from it; exec() centres the
// dialog on its main window and returns 1 when it was confirmed, else 0.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/FramelessForm.h"

#include <QList>

class QEventLoop;
class QPushButton;

namespace DURID {

// How exec() shows the dialog: 0 non-modal inside the main window (returns
// -1 at once), 1 application-modal, any other value window-modal. An int so
// that callers pass the plain numbers.
using ShowModal = int;
enum ShowModalValue : int {
    ShowNonModal = 0,
    ShowApplicationModal = 1,
    ShowWindowModal = 2,
};

class BRENNIX_EXPORT FrameLessDialog : public FramelessForm
{
    Q_OBJECT
public:
    enum DefaultButton {
        ConfirmButton = 1,
        CancelButton = 2,
    };

    explicit FrameLessDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Ends a running exec(), which then returns 0.
    ~FrameLessDialog() override;

    virtual void OnEnterPressed();
    virtual void OnEscapePressed();
    virtual void OnConfirm();
    virtual void OnCancel();
    // Runs the dialog's own loop. A second exec() while one runs is refused
    // with -1.
    virtual int exec(DURID::ShowModal mode);

    // Bit 0 shows the confirm button, bit 1 the cancel button; 0 hides the bar.
    void SetDefaultButton(int mask);
    void SetDeButtonEnabled(DefaultButton button, bool enabled);
    void SetDeButtonText(DefaultButton button, const QString& text);
    int getErrorCode() const;

    // Closes the widget from code (a close from the window system is refused).
    bool close();

    // Rejects every live dialog in construction order, ending their loops;
    // their OnCancel() overrides are not called.
    static void RejectAllDialog();

    // Every live dialog, in order of construction.
    static QList<FrameLessDialog*> s_listDlg;

    // Hiding ends a running loop; a close reached while showing waits until
    // the show is complete.
    void setVisible(bool visible) override;

signals:
    void accepted();
    void rejected();

public slots:
    void accept();
    void reject();
    void done(int r);

protected:
    void OnClose() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void finish(int result);

    int m_result = 0;
    bool m_inLoop = false;
    QEventLoop* m_loop = nullptr;
    QPushButton* m_confirmButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QWidget* m_buttonBar = nullptr;

    bool m_inExec = false;
    // A close reached while the window is being shown waits until the show
    // is complete, so the native window does not stay mapped.
    bool m_showing = false;
    bool m_closePending = false;
};

} // namespace DURID
