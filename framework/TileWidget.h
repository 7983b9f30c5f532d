// The hover pop-up of a title-bar tile (CommonInfoTile): a frameless
// stay-on-top frame that the tile places next to itself. Subclasses show the
// machine load, the account or a list of menu entries.
#pragma once

#include "foundation/BrennixExport.h"

#include <QFrame>

namespace DURID {

class BRENNIX_EXPORT TileWidget : public QFrame
{
    Q_OBJECT
public:
    explicit TileWidget(QWidget* parent = nullptr);

    // Moves the pop-up to (x, y) of its parent (of the screen when it has
    // none), keeping its size.
    virtual void Display(int x, int y);
    // Runs after every repaint of the frame; the base does nothing.
    virtual void Draw();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace DURID
