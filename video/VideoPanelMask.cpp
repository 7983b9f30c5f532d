#include "video/VideoPanelMask.h"

#include <QContextMenuEvent>
#include <QPainter>

namespace DURID {

VideoPanelMask::VideoPanelMask(QWidget* parent)
    : QWidget(parent)
{
}

void VideoPanelMask::paintEvent(QPaintEvent*)
{
    QColor colour = palette().color(QPalette::Highlight);
    colour.setAlpha(80);
    QPainter painter(this);
    painter.fillRect(rect(), colour);
}

void VideoPanelMask::contextMenuEvent(QContextMenuEvent* event)
{
    // Taken here, so that it does not reach the panel a second time.
    event->accept();
}

} // namespace DURID
