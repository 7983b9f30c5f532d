// The base of the overlay tool bar that the client puts on the cell the
// pointer is over. The client creates and owns the bar; Attach moves it onto
// a cell (as the cell's child, the cell's width and 28 pixels high), Detach
// or the cell's OnClose takes it off again.
#pragma once

#include "foundation/BrennixExport.h"

#include <QWidget>

namespace DURID {

class VideoPanelGrid;

class BRENNIX_EXPORT GridToolBar : public QWidget
{
public:
    explicit GridToolBar(QWidget* parent = nullptr);
    // Leaves the cell it is on, as Detach does.
    ~GridToolBar() override;

    // Called when the bar goes onto a cell; nothing here.
    virtual void Refresh();
    // Leaves the cell it was on, goes onto grid, shows itself, refreshes and
    // binds itself to grid.
    virtual void Attach(VideoPanelGrid* grid);
    // Unbinds itself from its cell, leaves it and hides.
    virtual void Detach();
    // Called by the live cell each time the bar slides in; nothing here.
    virtual void CheckSmartLight(VideoPanelGrid* grid);
    virtual void FlushBitrate(VideoPanelGrid* grid);

private:
    VideoPanelGrid* boundGrid() const;
};

} // namespace DURID
