/*
 * Edits and paints a mask of cells. A press toggles the cell under it and records the new value in
 * m_paint; moves while the button is down write that value into the cells swept since the press.
 * Hit tests use rectangles cached for the surface size and rebuilt by setInitPos and resize, while
 * painting works out the geometry afresh for the context's area. Mask and rectangles share the
 * index row * MaxColumns + column.
 */
#include "video/DrawGrid.h"

#include <QPainter>

#include <cstring>

namespace {

const QColor kOutlineColour(255, 0, 0);

} // namespace

DrawGrid::DrawGrid()
    : DrawGeometry(nullptr, TypeGrid)
{
}

void DrawGrid::setInitPos(int rows, int columns, const unsigned char* mask, const QSize& size)
{
    // The limits keep mask indexes inside the arrays and the divisors in cellGeometry at 1 or
    // more. The int() casts pass temporaries, because qBound takes references and before C++17
    // that would need the constants defined out of class.
    m_rows = qBound(1, rows, int(MaxRows));
    m_columns = qBound(1, columns, int(MaxColumns));
    if (mask)
        std::memcpy(m_mask, mask, sizeof(m_mask));
    else
        std::memset(m_mask, 0, sizeof(m_mask));
    m_width = size.width();
    m_height = size.height();
    m_pressed = false;
    // Comes last because it reads the rows, columns and size stored above.
    updateCellRects();
}

unsigned char DrawGrid::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return 0;
    // The stride is 32 even with fewer columns: row 2, column 5 is at 2 * 32 + 5 = 69.
    return m_mask[row * MaxColumns + column];
}

QRect DrawGrid::cellRect(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return QRect();
    return m_cells[row * MaxColumns + column];
}

QRect DrawGrid::cellGeometry(int row, int column, int rows, int columns, const QSize& size)
{
    // A default QSize is -1 x -1; a negative side counts as 0.
    const int width = qMax(0, size.width());
    const int height = qMax(0, size.height());
    const int cellWidth = width / columns;
    const int cellHeight = height / rows;
    // The pixels left over by the integer division are shared out as fractions. For a width of 100
    // and 22 columns a cell is 4 wide and 12 pixels remain, so the spread is about 0.545; column 3
    // starts at int(1.636 + 12 + 1) = 14 and its right edge is int(1.636 + 12 + 4) = 17, which
    // makes its pixels 14 to 16.
    const double spreadX = double(width - columns * cellWidth) / columns;
    const double spreadY = double(height - rows * cellHeight) / rows;
    const double top = row * spreadY + row * cellHeight;
    const int left = int(column * spreadX + column * cellWidth + 1);
    const int right = int(column * spreadX + column * cellWidth + cellWidth);
    // Right and bottom edges are outside the cell, as in a window rectangle.
    return QRect(QPoint(left, int(top + 1)), QPoint(right - 1, int(top + cellHeight) - 1));
}

void DrawGrid::updateCellRects()
{
    for (int row = 0; row < MaxRows; ++row) {
        for (int column = 0; column < MaxColumns; ++column) {
            // Entries beyond the current rows and columns become null, so a grid made smaller
            // keeps no old rectangles.
            m_cells[row * MaxColumns + column] = (row < m_rows && column < m_columns)
                ? cellGeometry(row, column, m_rows, m_columns, surfaceSize())
                : QRect();
        }
    }
}

void DrawGrid::leftBtnDown(QPoint& position)
{
    m_pressed = true;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const int at = row * MaxColumns + column;
            if (!m_cells[at].contains(position))
                continue;
            // A mask value other than 0 or 1 passes both tests and stays as it was given.
            if (m_mask[at] == 0) {
                m_mask[at] = 1;
                m_paint = 1;
            } else if (m_mask[at] == 1) {
                m_mask[at] = 0;
                m_paint = 0;
            }
            break;
        }
    }
    m_last = position;
}

void DrawGrid::leftBtnUp()
{
    m_pressed = false;
}

void DrawGrid::setMousePos(QPoint& position)
{
    if (!m_pressed)
        return;
    // From the press point, not the last move: a drag paints its whole rectangle.
    const QRect swept = QRect(m_last, position).normalized();
    // Cells painted by an earlier move keep the value when the pointer comes back and the
    // rectangle shrinks; nothing restores them.
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const int at = row * MaxColumns + column;
            if (m_cells[at].intersects(swept))
                m_mask[at] = m_paint == 1 ? 1 : 0;
        }
    }
}

void DrawGrid::resize(const QSize& size)
{
    m_width = size.width();
    m_height = size.height();
    updateCellRects();
}

void DrawGrid::getPos(void* out)
{
    if (out)
        std::memcpy(out, m_mask, sizeof(m_mask));
}

int DrawGrid::onDraw(DrawContext& context)
{
    if (!context.isValid())
        return -1;
    QPainter* painter = context.painter();
    // The painter is lent, so its pen and brush are put back by the restore() below.
    painter->save();
    painter->setPen(QPen(kOutlineColour, 1, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    const QPoint offset = context.area().topLeft();
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            if (m_mask[row * MaxColumns + column] != 1)
                continue;
            // The cached rectangles are for the surface; the area may be a picture of another
            // size, so the cell is computed for that size and then moved to the area's corner.
            const QRect rect = cellGeometry(row, column, m_rows, m_columns, context.area().size()).translated(offset);
            // The outline on the cell's own pixels.
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }
    painter->restore();
    return 0;
}
