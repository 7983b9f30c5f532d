// One cell of a panel layout in grid units: column, row, column span and row
// span. Panel layout records, the layout model and the video cells use it.
#pragma once

struct PanelGridRect
{
    PanelGridRect() = default;
    PanelGridRect(int col, int r, int colSpan = 1, int rSpan = 1)
        : column(col), row(r), columnSpan(colSpan), rowSpan(rSpan)
    {
    }
    bool operator==(const PanelGridRect& other) const
    {
        return column == other.column && row == other.row && columnSpan == other.columnSpan
            && rowSpan == other.rowSpan;
    }
    bool operator!=(const PanelGridRect& other) const { return !(*this == other); }

    int column = 0;
    int row = 0;
    int columnSpan = 0;
    int rowSpan = 0;
};
