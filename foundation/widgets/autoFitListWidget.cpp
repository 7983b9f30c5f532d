/*
 * Shows an entry's text as tool tip when it is too wide for the list.
 */
#include "foundation/widgets/autoFitListWidget.h"

#include "foundation/widgets/ItemToolTip_p.h"

autoFitListWidget::autoFitListWidget(QWidget* parent)
    : QListWidget(parent)
{
    setMouseTracking(true);
}

bool autoFitListWidget::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && count() > 0) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const QListWidgetItem* entry = itemAt(help->pos())) {
            // A 200 pixel view with 16 pixel icons leaves 184, so texts from 174 pixels up get the
            // tip.
            if (Brennix::showCutTextToolTip(this, help, entry->text(), width() - Brennix::iconWidth(this)))
                return true;
        }
    }
    return QListWidget::viewportEvent(event);
}
