/*
 * Moves a frameless pop-up without resizing it, and paints its frame before handing over to a
 * subclass's Draw() hook.
 */
#include "framework/TileWidget.h"

namespace DURID {

TileWidget::TileWidget(QWidget* parent)
    : QFrame(parent, Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint)
{
}

void TileWidget::Display(int x, int y)
{
    setGeometry(x, y, width(), height());
}

void TileWidget::Draw()
{
}

void TileWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    Draw();
}

} // namespace DURID
