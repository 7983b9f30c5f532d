/*
 * Moves a tool bar between video cells, with the Qt parent serving as the record of the cell it is
 * on. Attach and Detach change that parent and tell the cell through BindToolBar.
 */
#include "video/GridToolBar.h"

#include "video/VideoPanelGrid.h"

namespace DURID {

namespace {

const int kBarHeight = 28;

} // namespace

GridToolBar::GridToolBar(QWidget* parent)
    : QWidget(parent)
{
}

GridToolBar::~GridToolBar()
{
    if (VideoPanelGrid* grid = boundGrid())
        grid->BindToolBar(nullptr);
}

VideoPanelGrid* GridToolBar::boundGrid() const
{
    return qobject_cast<VideoPanelGrid*>(parentWidget());
}

void GridToolBar::Refresh()
{
}

void GridToolBar::Attach(VideoPanelGrid* grid)
{
    if (!grid)
        return;
    // On one cell at a time: the cell it leaves must not keep it.
    VideoPanelGrid* previous = boundGrid();
    if (previous && previous != grid)
        previous->BindToolBar(nullptr);
    resize(grid->width(), kBarHeight);
    // Changing the parent hides a widget, so show() has to follow.
    setParent(grid);
    show();
    Refresh();
    grid->BindToolBar(this);
}

void GridToolBar::Detach()
{
    // Unbinding comes first because boundGrid() reads the parent, which is cleared next.
    if (VideoPanelGrid* grid = boundGrid())
        grid->BindToolBar(nullptr);
    setParent(nullptr);
    hide();
}

void GridToolBar::CheckSmartLight(VideoPanelGrid*)
{
}

void GridToolBar::FlushBitrate(VideoPanelGrid*)
{
}

} // namespace DURID
