/*
 * Answers the tool-tip event with the text of the entry under the cursor when it is too wide, and
 * leaves other cases to the base view.
 */
#include "foundation/widgets/autoFitListView.h"

#include "foundation/widgets/ItemToolTip_p.h"

#include <QStandardItemModel>

autoFitListView::autoFitListView(QWidget* parent)
    : QListView(parent)
{
    setMouseTracking(true);
}

bool autoFitListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Only a standard item model has items to measure.
        if (auto* standard = qobject_cast<QStandardItemModel*>(model())) {
            // Over empty space the index is invalid and no item is found, so the base class
            // handles the event.
            if (const QStandardItem* item = standard->itemFromIndex(indexAt(help->pos()))) {
                if (Brennix::showCutTextToolTip(this, help, item->text(), width() - Brennix::iconWidth(this)))
                    return true;
            }
        }
    }
    return QListView::viewportEvent(event);
}
