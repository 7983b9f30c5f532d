// A bar with the layout editor's four commands: merge the selected cells,
// drop the selection, restore the plain split and save. The editor panel
// makes one of its own, connected to its slots; a client may show it.
#pragma once

#include "foundation/BrennixExport.h"

#include <QWidget>

class QPushButton;
class QToolButton;

namespace DURID {

class BRENNIX_EXPORT EditToolBar : public QWidget
{
    Q_OBJECT
public:
    // Where the bar sits inside the widget it is placed in.
    enum ToolBarLocation : int {
        LocationTop = 0,
        LocationBottom = 1,
    };

    // 240 x 60, at the bottom.
    explicit EditToolBar(QWidget* parent = nullptr);

    ToolBarLocation Location() const { return m_location; }
    // Stores the location and places the bar at it inside its parent, if any.
    void MoveTo(ToolBarLocation location);
    // The other location: the bottom becomes the top, anything else the bottom.
    void MoveTo();

signals:
    void SignalMergeCell();
    void SignalCancelEdit();
    void SignalRestore();
    void SignalSave();

private:
    ToolBarLocation NextPosition();
    void _Move();

    ToolBarLocation m_location = LocationBottom;
};

} // namespace DURID
