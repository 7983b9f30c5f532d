/*
 * Shows an entry's text as tool tip when it is too wide, and otherwise passes the event to the
 * base class.
 */
#include "foundation/widgets/autoFitTreeWidget.h"

#include "foundation/widgets/ItemToolTip_p.h"

autoFitTreeWidget::autoFitTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setMouseTracking(true);
}

bool autoFitTreeWidget::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && topLevelItemCount() > 0) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Null over empty space. A hit on a further column still gives the whole row's entry.
        if (const QTreeWidgetItem* entry = itemAt(help->pos())) {
            // The first column's text, measured against the cell under the cursor.
            const int space = visualRect(indexAt(help->pos())).width() - Brennix::iconWidth(this);
            if (Brennix::showCutTextToolTip(this, help, entry->text(0), space))
                return true;
        }
    }
    return QTreeWidget::viewportEvent(event);
}
