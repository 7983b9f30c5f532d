/*
 * Moves a layout to and from JSON, with each cell as a plain array of four numbers. Reading
 * replaces the cells only when the "cells" member is there and is an array; without the member the
 * present cells stay.
 */
#include "sdk/dodazid/IVMSDataPanelLayout.h"

#include "sdk/deruvi/IZyJsonNode.h"

VMS_IMPLEMENT_RECORD(IVMSDataPanelLayout)

bool IVMSDataPanelLayout::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSData::Exchange(node, write))
        return false;
    node->Exchange("width", m_width, write);
    node->Exchange("height", m_height, write);
    node->Exchange("layoutId", m_layoutId, write);
    IZyJsonNode* cells = node->GetChild("cells", write);
    if (!cells)
        return true;
    if (write) {
        cells->Create(IZyJsonNode::Array);
        for (const PanelGridRect& cell : m_cells) {
            std::vector<int> values{cell.column, cell.row, cell.columnSpan, cell.rowSpan};
            cells->Append()->Exchange(values, true);
        }
        return true;
    }
    if (!cells->IsArray())
        return false;
    m_cells.clear();
    for (int i = 0; i < cells->GetCount(); ++i) {
        std::vector<int> values;
        // [2, 0, 2, 1] gives a cell at column 2, row 0, two columns wide and one row high; an
        // entry without exactly four numbers is skipped.
        if (cells->GetAt(i)->Exchange(values, false) && values.size() == 4)
            m_cells.emplace_back(values[0], values[1], values[2], values[3]);
    }
    return true;
}
