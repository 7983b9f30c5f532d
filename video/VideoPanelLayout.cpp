/*
 * Describes how a panel is divided: a base of width x height positions, and cells that each cover
 * a rectangle of them. A cell's index is its place in the list, so whatever reorders the list
 * renumbers the cells. The constructor and the editing methods store what they are given;
 * CheckCover is the full test, and CopyFrom runs it before taking over a record. CalPixelCoord
 * turns a cell into pixels after the cheaper IsValidLayout. The predefined layouts are built once
 * and handed out as pointers to shared constant objects.
 */
#include "video/VideoPanelLayout.h"

#include "sdk/dodazid/IVMSDataPanelLayout.h"
#include "sdk/dodazid/VMSDebug.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>

namespace DURID {

namespace {

// One predefined layout: its base and the cells larger than 1x1; every other
// base position is a 1x1 cell.
struct PredefinedShape
{
    unsigned int id;
    int width;
    int height;
    std::vector<PanelGridRect> large;
};

// Cells in row-major order of their top-left corners, the large cells in
// their place in that order.
VideoPanelLayout makePredefined(const PredefinedShape& shape)
{
    std::vector<PanelGridRect> cells;
    for (int row = 0; row < shape.height; ++row) {
        for (int column = 0; column < shape.width; ++column) {
            bool covered = false;
            for (const PanelGridRect& big : shape.large) {
                if (column >= big.column && column < big.column + big.columnSpan && row >= big.row
                    && row < big.row + big.rowSpan) {
                    covered = true;
                    // A large cell is added only at its top-left corner; its other positions are
                    // skipped. In a 4 x 4 base with a 3 x 3 cell at (0, 0) this gives the large
                    // cell, one cell at the end of each of the first three rows and four in the
                    // last: 8 cells.
                    if (column == big.column && row == big.row)
                        cells.push_back(big);
                    break;
                }
            }
            if (!covered)
                cells.emplace_back(column, row, 1, 1);
        }
    }
    return VideoPanelLayout(shape.id, shape.width, shape.height, cells, true);
}

std::vector<PanelGridRect> splitCells(int width, int height)
{
    std::vector<PanelGridRect> cells;
    // Must come before the reserve, where a negative size cast to size_t would become a huge one.
    if (width < 1 || height < 1)
        return cells;
    cells.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column)
            cells.emplace_back(column, row, 1, 1);
    }
    return cells;
}

// Truncation toward zero that stays defined for any double.
int truncated(double value)
{
    return static_cast<int>(qBound(double(INT_MIN), value, double(INT_MAX)));
}

} // namespace

VideoPanelLayout::VideoPanelLayout() = default;

VideoPanelLayout::VideoPanelLayout(unsigned int id, int baseWidth, int baseHeight,
                                   const std::vector<PanelGridRect>& cells, bool system)
    : m_system(system)
    , m_id(id)
    , m_baseWidth(baseWidth)
    , m_baseHeight(baseHeight)
    , m_cells(cells)
{
}

VideoPanelLayout::VideoPanelLayout(const VideoPanelLayout& other) = default;

VideoPanelLayout& VideoPanelLayout::operator=(const VideoPanelLayout& other)
{
    m_id = other.m_id;
    m_system = other.m_system;
    m_baseWidth = other.m_baseWidth;
    m_baseHeight = other.m_baseHeight;
    m_cells = other.m_cells;
    return *this;
}

// The pointer leads into the cell list, so it is good only until the list is next changed; after a
// sort it may show another cell.
PanelGridRect* VideoPanelLayout::GetCoord(int index)
{
    return (index < 0 || index >= GetGridCount()) ? nullptr : &m_cells[static_cast<size_t>(index)];
}

const PanelGridRect* VideoPanelLayout::GetCoord(int index) const
{
    return (index < 0 || index >= GetGridCount()) ? nullptr : &m_cells[static_cast<size_t>(index)];
}

void VideoPanelLayout::Append(const PanelGridRect& cell)
{
    // The new cell takes the old count as its index; the list is neither sorted nor checked
    // against the base.
    m_cells.push_back(cell);
}

void VideoPanelLayout::Clear()
{
    // The id and the system flag survive, so a cleared layout still differs from a default one in
    // IdenticalTo if they were set.
    m_baseWidth = 0;
    m_baseHeight = 0;
    m_cells.clear();
}

void VideoPanelLayout::ClearCoords()
{
    // The base stays, so Restore can fill it again with 1x1 cells.
    m_cells.clear();
}

void VideoPanelLayout::SetBases(int width, int height, bool split)
{
    m_baseWidth = width;
    m_baseHeight = height;
    // Without split the old cells stay as they are and may no longer fit the new base; the caller
    // then has to replace them.
    if (split)
        AutoSplit();
}

void VideoPanelLayout::Restore()
{
    AutoSplit();
}

void VideoPanelLayout::SetCoord(const std::vector<PanelGridRect>& cells)
{
    // A caller may pass this layout's own list, which is then only sorted.
    if (&cells != &m_cells)
        m_cells = cells;
    // An empty list stands for the undivided base, so the layout gets its 1x1 cells instead of
    // none.
    if (m_cells.empty())
        AutoSplit();
    else
        Sort();
}

void VideoPanelLayout::AutoSplit()
{
    m_cells = splitCells(m_baseWidth, m_baseHeight);
}

void VideoPanelLayout::Sort()
{
    std::stable_sort(m_cells.begin(), m_cells.end(), [](const PanelGridRect& a, const PanelGridRect& b) {
        // Columns are compared before rows, so (0, 1) comes before (1, 0), unlike the row-by-row
        // order of AutoSplit. Cells with the same corner keep their order.
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    });
}

bool VideoPanelLayout::IsValidLayout() const
{
    // Compares counts only; overlaps, gaps and cells outside the base pass. The product is taken
    // in 64 bits because a base of 65536 x 65536 would overflow an int.
    return m_baseWidth >= 1 && m_baseHeight >= 1 && !m_cells.empty()
        && static_cast<qint64>(m_cells.size()) <= qint64(m_baseWidth) * m_baseHeight;
}

LayoutFault VideoPanelLayout::CheckCover() const
{
    if (m_baseWidth < 1 || m_baseHeight < 1)
        return LayoutNoBase;
    if (m_cells.empty())
        return LayoutNoCells;
    const qint64 positions = qint64(m_baseWidth) * m_baseHeight;
    // Refusing long lists here also bounds the comparison of all pairs below.
    if (GetGridCount() > MaxCells || qint64(m_cells.size()) > positions)
        return LayoutTooManyCells;
    // Inside the base, pairwise apart and as large together as the base:
    // an exact cover, without a bitmap of a base that may be huge.
    qint64 area = 0;
    for (const PanelGridRect& cell : m_cells) {
        if (cell.columnSpan < 1 || cell.rowSpan < 1)
            return LayoutBadSpan;
        // The ends are added in 64 bits, as a column near the largest int plus its span would
        // overflow. Once this has passed, each end lies within the base and the pair test can add
        // plain ints.
        if (cell.column < 0 || cell.row < 0 || qint64(cell.column) + cell.columnSpan > m_baseWidth
            || qint64(cell.row) + cell.rowSpan > m_baseHeight)
            return LayoutOutside;
        area += qint64(cell.columnSpan) * cell.rowSpan;
    }
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const PanelGridRect& a = m_cells[i];
        for (size_t j = i + 1; j < m_cells.size(); ++j) {
            const PanelGridRect& b = m_cells[j];
            // Sharing an edge is allowed: a 2x2 cell at (0, 0) ends at column 2, so a cell at (2,
            // 0) is apart from it, while one at (1, 1) overlaps.
            const bool apart = a.column + a.columnSpan <= b.column || b.column + b.columnSpan <= a.column
                || a.row + a.rowSpan <= b.row || b.row + b.rowSpan <= a.row;
            if (!apart)
                return LayoutOverlap;
        }
    }
    // With no overlap and nothing outside, the areas can differ only by uncovered positions: one
    // 2x2 and four 1x1 cells cover 8 of the 9 positions of a 3 x 3 base, a gap.
    return area == positions ? LayoutSound : LayoutGap;
}

const std::map<unsigned int, VideoPanelLayout>& VideoPanelLayout::predefinedLayouts()
{
    // Built on first use, so that no other static initialiser can see it
    // half made; it lives until the process ends.
    static const std::map<unsigned int, VideoPanelLayout> layouts = []() {
        // Each large cell is column, row, column span, row span. The 7 x 7 shape has 49 positions;
        // its four large cells take 4 + 4 + 4 + 9 = 21, leaving 28 single cells, 32 in all.
        const std::vector<PredefinedShape> shapes{
            {PreviewGrid1, 1, 1, {}},
            {PreviewGrid4, 2, 2, {}},
            {PreviewGrid5, 4, 4, {{0, 1, 4, 3}}},
            {PreviewGrid6, 3, 3, {{0, 0, 2, 2}}},
            {PreviewGrid8, 4, 4, {{0, 0, 3, 3}}},
            {PreviewGrid9, 3, 3, {}},
            {PreviewGrid13, 4, 4, {{1, 1, 2, 2}}},
            {PreviewGrid16, 4, 4, {}},
            {PreviewGrid20, 6, 6, {{0, 0, 3, 3}, {3, 0, 3, 3}}},
            {PreviewGrid25, 5, 5, {}},
            {PreviewGrid32, 7, 7, {{0, 0, 2, 2}, {2, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 3, 3}}},
            {PreviewGrid36, 6, 6, {}},
            {PreviewGrid64, 8, 8, {}},
            {PreviewGrid128, 12, 12, {{0, 0, 3, 3}, {3, 0, 3, 3}}},
        };
        std::map<unsigned int, VideoPanelLayout> map;
        for (const PredefinedShape& shape : shapes)
            map.emplace(shape.id, makePredefined(shape));
        return map;
    }();
    return layouts;
}

bool VideoPanelLayout::IsValidDefaultLayoutId(unsigned int id)
{
    // The id 256 passes without a look at the table, so true does not promise that
    // GetPredefinedLayout returns a layout.
    return id == 256 || predefinedLayouts().count(id) != 0;
}

const VideoPanelLayout* VideoPanelLayout::GetPredefinedLayout(unsigned int id)
{
    const auto& layouts = predefinedLayouts();
    const auto it = layouts.find(id);
    return it == layouts.end() ? nullptr : &it->second;
}

const VideoPanelLayout* VideoPanelLayout::AppropriateByNumber(int count)
{
    if (count < 1 || count > MaxCells)
        return nullptr;
    const auto& layouts = predefinedLayouts();
    // Takes the first id not below count, which relies on each id being its layout's cell count:
    // 10 cells get the 13-cell layout.
    const auto it = layouts.lower_bound(static_cast<unsigned int>(count));
    return it == layouts.end() ? nullptr : &it->second;
}

bool VideoPanelLayout::IdenticalTo(const VideoPanelLayout* other) const
{
    // The order of the cells counts too: the same rectangles listed differently are not identical.
    return other && m_cells == other->m_cells && m_id == other->m_id && m_system == other->m_system
        && m_baseWidth == other->m_baseWidth && m_baseHeight == other->m_baseHeight;
}

bool VideoPanelLayout::CalPixelCoord(const QSize& panel, const PanelGridRect& cell, QRect& rect) const
{
    if (!IsValidLayout())
        return false;
    // Two pixels are kept free on each side. A panel 804 wide with 3 columns has 266.67 pixels a
    // column: column 1 starts at 268 and is 266 wide, column 2 starts at 535. Each start is
    // computed from the base, so rounding does not add up, though a gap of a pixel can remain.
    const double columnWidth = qMax(0.0, double(panel.width() - 4) / m_baseWidth);
    const double rowHeight = qMax(0.0, double(panel.height() - 4) / m_baseHeight);
    rect.setRect(truncated(cell.column * columnWidth + 2), truncated(cell.row * rowHeight + 2),
                 qMax(0, truncated(cell.columnSpan * columnWidth)), qMax(0, truncated(cell.rowSpan * rowHeight)));
    return true;
}

bool VideoPanelLayout::CopyFrom(const IVMSDataPanelLayout* record)
{
    if (!record)
        return false;
    // Built and tested apart from this object, so a refused record leaves the layout as it was.
    // What is taken over is never marked as a system layout.
    const VideoPanelLayout taken(record->GetLayoutID(), record->GetWidth(), record->GetHeight(), record->GetCoord(),
                                 false);
    const LayoutFault fault = taken.CheckCover();
    if (fault != LayoutSound) {
        VMSDBG_Printf_f(32767, 2, "DURID::VideoPanelLayout::CopyFrom", "refused layout %u: fault %d",
                        record->GetLayoutID(), int(fault));
        return false;
    }
    *this = taken;
    return true;
}

void VideoPanelLayout::CopyTo(IVMSDataPanelLayout* record) const
{
    if (!record)
        return;
    // The id is not written, so the record keeps its own.
    record->SetWidth(m_baseWidth);
    record->SetHeight(m_baseHeight);
    record->SetCoord(m_cells);
}

bool VideoPanelLayout::EqualsTo(const IVMSDataPanelLayout* record) const
{
    // Id and system flag are left out, so a predefined layout can equal a record that has another
    // id.
    return record && m_baseHeight == record->GetHeight() && m_baseWidth == record->GetWidth()
        && m_cells == record->GetCoord();
}

} // namespace DURID
