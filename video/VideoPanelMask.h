// The translucent rectangle the layout editor draws over the cells the user
// is selecting: the palette's highlight colour, mostly see-through. The
// editor panel shows its menu for it, so the mask's own menu handler does
// nothing.
#pragma once

#include "foundation/BrennixExport.h"

#include <QWidget>

namespace DURID {

class BRENNIX_EXPORT VideoPanelMask : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPanelMask(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace DURID
