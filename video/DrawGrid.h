// A grid of cells over the video that the user switches on and off, for
// example a detection area: a press toggles a cell, a drag paints the same
// value over every cell of the rectangle from the press point. Reported as a
// 32 x 32 byte mask, row-major, 32 bytes per row whatever the column count.
#pragma once

#include "video/DrawGeometry.h"

#include <QRect>

class BRENNIX_EXPORT DrawGrid : public DrawGeometry
{
public:
    static constexpr int MaxRows = 32;
    static constexpr int MaxColumns = 32;
    static constexpr int MaskBytes = MaxRows * MaxColumns;

    // 18 rows by 22 columns, every cell off.
    DrawGrid();

    using DrawGeometry::onDraw;

    // rows and columns are kept to 1 to 32; mask is MaskBytes bytes (null:
    // every cell off); size is the surface's.
    void setInitPos(int rows, int columns, const unsigned char* mask, const QSize& size);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // The mask value of a cell, 0 outside the grid.
    unsigned char cell(int row, int column) const;
    // Where a cell is on the surface (what a press must hit).
    QRect cellRect(int row, int column) const;

    void leftBtnDown(QPoint& position) override;
    void leftBtnUp() override;
    void setMousePos(QPoint& position) override;
    void resize(const QSize& size) override;
    // Copies the MaskBytes bytes of the mask.
    void getPos(void* out) override;
    // A red outline around every cell that is on.
    int onDraw(DrawContext& context) override;

private:
    // The cell rectangles on a surface of size, the remainders of the
    // division spread over the cells.
    static QRect cellGeometry(int row, int column, int rows, int columns, const QSize& size);
    void updateCellRects();

    int m_rows = 18;
    int m_columns = 22;
    // Hit rectangles on the surface, row-major with MaxColumns per row; kept
    // up to date on every size change, whatever is painted where.
    QRect m_cells[MaskBytes];
    unsigned char m_mask[MaskBytes] = {};
    QPoint m_last;
    bool m_pressed = false;
    unsigned char m_paint = 0;
};
