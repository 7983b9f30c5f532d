// A panel layout (type 2561): the base grid of columns by rows, a layout id
// and the cells in grid units. The layout model copies it in and out.
#pragma once

#include <vector>

#include "sdk/dodazid/IVMSData.h"
#include "sdk/dodazid/PanelGridRect.h"

// JSON members "width", "height", "layoutId", "cells" (arrays of column, row,
// column span, row span).
class DODAZID_EXPORT IVMSDataPanelLayout : public IVMSData
{
    VMS_DECLARE_RECORD(IVMSDataPanelLayout)

public:
    // Base columns and rows.
    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    int GetHeight() const { return m_height; }
    void SetHeight(int height) { m_height = height; }
    unsigned int GetLayoutID() const { return m_layoutId; }
    void SetLayoutID(unsigned int id) { m_layoutId = id; }
    // The cells, writable in place.
    std::vector<PanelGridRect>& GetCoord() { return m_cells; }
    const std::vector<PanelGridRect>& GetCoord() const { return m_cells; }
    void SetCoord(const std::vector<PanelGridRect>& cells) { m_cells = cells; }

    bool Exchange(IZyJsonNode* node, bool write) override;

protected:
    IVMSDataPanelLayout() : IVMSData(VMS_TYPE_PANEL_LAYOUT) {}

private:
    int m_width = 0;
    int m_height = 0;
    unsigned int m_layoutId = 0;
    std::vector<PanelGridRect> m_cells;
};
