// Factory of helper panels: RaiseHelper slides a HelperContainer holding the
// client in over the right edge of the anchor. Only the client program makes
// panels; the library makes none.
#pragma once

#include "foundation/BrennixExport.h"
#include "framework/Orientation.h"

#include <QObject>

namespace DURID {

class HelperContainer;

class BRENNIX_EXPORT HelperWidget : public QObject
{
    Q_OBJECT
public:
    // Null, and nothing made, without an anchor or a client. The orientation
    // is accepted for callers that pass one; the panel always comes in at the
    // anchor's right edge.
    static DURID::HelperContainer* RaiseHelper(QWidget* anchor, QWidget* client, bool enableMask = true,
                                               Qt::WindowFlags flags = Qt::WindowFlags(),
                                               DURID::Orientation orientation = OrientationRight,
                                               bool autoDeleteClient = false);
};

} // namespace DURID
