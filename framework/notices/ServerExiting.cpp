/*
 * Fills the form with the caller's title and text and fixes the window at 290 by 100 pixels,
 * however long the text is.
 */
#include "framework/notices/ServerExiting.h"

#include "ui_ServerExiting.h"

namespace DURID {

ServerExiting::ServerExiting(QString title, QString text)
    : QFrame(nullptr)
    , ui(new Ui::ServerExiting)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_AlwaysStackOnTop);
    if (!title.isEmpty())
        ui->LbTitle->setText(title);
    if (!text.isEmpty())
        ui->LbText->setText(text);
    setFixedSize(290, 100);
}

// Defined here, where the form's type is complete, which the unique_ptr needs to delete it.
ServerExiting::~ServerExiting() = default;

} // namespace DURID
