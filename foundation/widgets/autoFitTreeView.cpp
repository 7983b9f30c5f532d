/*
 * Shows the display text of the cell under the cursor as tool tip when it is too wide for that
 * cell.
 */
#include "foundation/widgets/autoFitTreeView.h"

#include "foundation/widgets/ItemToolTip_p.h"

autoFitTreeView::autoFitTreeView(QWidget* parent)
    : QTreeView(parent)
{
    setIconSize(QSize(20, 20));
    setMouseTracking(true);
}

bool autoFitTreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && model()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        // Stays invalid over empty space or for a cell without display data; the base class then
        // handles the event.
        const QVariant display = index.isValid() ? model()->data(index, Qt::DisplayRole) : QVariant();
        if (display.isValid()) {
            const int space = visualRect(index).width() - Brennix::iconWidth(this);
            if (Brennix::showCutTextToolTip(this, help, display.toString(), space))
                return true;
        }
    }
    return QTreeView::viewportEvent(event);
}
