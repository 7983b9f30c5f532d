/*
 * Builds a HelperContainer around the client, sets it up, slides it in over the anchor and hands
 * the pointer to the caller.
 */
#include "framework/notices/HelperWidget.h"

#include "framework/notices/HelperContainer.h"

namespace DURID {

HelperContainer* HelperWidget::RaiseHelper(QWidget* anchor, QWidget* client, bool enableMask,
                                           Qt::WindowFlags flags, Orientation, bool autoDeleteClient)
{
    // The client gives the panel its width: without one there is no panel.
    if (!anchor || !client)
        return nullptr;
    auto* panel = new HelperContainer(anchor, client, flags);
    panel->SetAutoDeleteClient(autoDeleteClient);
    // Comes before Ajust2Fit, because the fit is what lays the mask.
    panel->EnableMask(enableMask);
    anchor->installEventFilter(panel);
    panel->SetMainWidget(client, false);
    panel->Ajust2Fit(true);
    // Clears just the side margins; top and bottom keep their values.
    const QMargins margins = panel->contentsMargins();
    panel->setContentsMargins(0, margins.top(), 0, margins.bottom());
    panel->show();
    return panel;
}

} // namespace DURID
