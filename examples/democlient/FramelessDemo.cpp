/*
 * Shows a frameless window whose buttons open a dialog and three message boxes, each writing its
 * result into one label. saveFramelessScreenshot drives the same window by timer: it opens the
 * dialog, saves the screen while the dialog is still running, then ends the event loop with an
 * exit code.
 */
#include "FramelessDemo.h"

#include "framework/FrameLessDialog.h"
#include "framework/MainWindowMask.h"
#include "framework/notices/MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// Closing the window deletes it, so it has to be created with new.
FramelessDemoWindow::FramelessDemoWindow(QWidget* parent)
    : DURID::FramelessForm(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    new DURID::MainWindowMask(this);
    SetResizable(true);
    SetMovementMode(DURID::WindowMoveTitleBar);
    SetTitle(QStringLiteral("Frameless window: drag the title, resize from the border"));

    auto* client = new QWidget;
    auto* grid = new QGridLayout(client);
    auto addButton = [client, grid](const QString& text, int row, int column) {
        auto* button = new QPushButton(text, client);
        grid->addWidget(button, row, column);
        return button;
    };
    connect(addButton(QStringLiteral("Frameless dialog"), 0, 0), &QPushButton::clicked, this,
            &FramelessDemoWindow::openDialog);
    // The handlers read m_result when clicked, so it is fine that the label is created further
    // down.
    connect(addButton(QStringLiteral("Information"), 0, 1), &QPushButton::clicked, this, [this]() {
        const int answer = DURID::MessageBox::Information(this, QString(), QStringLiteral("The layout was saved."));
        // Printed in base 16 to match how Qt lists its button values: QMessageBox::Ok, 1024, reads
        // as 0x400.
        m_result->setText(QStringLiteral("Information returned 0x%1").arg(answer, 0, 16));
    });
    connect(addButton(QStringLiteral("Question"), 1, 0), &QPushButton::clicked, this, [this]() {
        const int answer = DURID::MessageBox::Question(this, QString(), QStringLiteral("Delete the selected group?"),
                                                       QMessageBox::Yes | QMessageBox::No);
        m_result->setText(QStringLiteral("Question returned 0x%1").arg(answer, 0, 16));
    });
    connect(addButton(QStringLiteral("Warning"), 1, 1), &QPushButton::clicked, this, [this]() {
        const int answer = DURID::MessageBox::Warning(this, QString(), QStringLiteral("The disk is nearly full."),
                                                      QMessageBox::Ok | QMessageBox::Cancel);
        m_result->setText(QStringLiteral("Warning returned 0x%1").arg(answer, 0, 16));
    });
    m_result = new QLabel(client);
    grid->addWidget(m_result, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    SetMainWidget(client, true);
    resize(720, 460);
}

int FramelessDemoWindow::openDialog()
{
    auto* dialog = new DURID::FrameLessDialog(this, Qt::WindowCloseButtonHint);
    dialog->SetTitle(QStringLiteral("Frameless dialog"));
    dialog->SetDefaultButton(3);
    auto* text = new QLabel(QStringLiteral("The window behind is dimmed while this dialog runs."));
    text->setMargin(12);
    dialog->SetMainWidget(text, true);
    dialog->resize(380, 150);
    // exec returns only when the dialog is finished, yet events keep running meanwhile;
    // saveFramelessScreenshot relies on that for its second timer. The result is taken before the
    // dialog is deleted.
    const int result = dialog->exec(DURID::ShowApplicationModal);
    delete dialog;
    m_result->setText(QStringLiteral("The dialog returned %1").arg(result));
    return result;
}

int saveFramelessScreenshot(const QString& file)
{
    auto* window = new FramelessDemoWindow;
    window->move(40, 40);
    window->show();
    bool saved = false;
    // The dialog opens at 300 ms and the picture is taken at 1200 ms, which leaves it about 900 ms
    // to appear.
    QTimer::singleShot(300, window, [window]() { window->openDialog(); });
    // saved is captured by reference, which works because exec below keeps this function running
    // until the handler is done. file is copied.
    QTimer::singleShot(1200, window, [&saved, file]() {
        QScreen* screen = QGuiApplication::primaryScreen();
        saved = screen && screen->grabWindow(0).save(file);
        // Ends the dialog's exec, so that openDialog can return and delete the dialog before the
        // window goes.
        DURID::FrameLessDialog::RejectAllDialog();
        QCoreApplication::exit(saved ? 0 : 1);
    });
    const int code = QCoreApplication::exec();
    delete window;
    return code;
}
