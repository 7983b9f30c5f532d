// How a video panel's client area is cut into cells: a base grid of columns
// by rows and the cells in grid units, each covering whole base positions.
// The video panels keep two (a full page and the page shown), the layout
// editor edits one, and the client converts them to and from the panel-layout
// records of the record library. The fourteen system layouts, one per
// supported cell count, live for the life of the process.
#pragma once

#include "foundation/BrennixExport.h"
#include "sdk/dodazid/PanelGridRect.h"

#include <QRect>
#include <QSize>

#include <map>
#include <vector>

class IVMSDataPanelLayout;

namespace DURID {

// The ids of the predefined layouts: each equals its number of cells.
enum DefaultPreviewGrid : int {
    PreviewGrid1 = 1,
    PreviewGrid4 = 4,
    PreviewGrid5 = 5,
    PreviewGrid6 = 6,
    PreviewGrid8 = 8,
    PreviewGrid9 = 9,
    PreviewGrid13 = 13,
    PreviewGrid16 = 16,
    PreviewGrid20 = 20,
    PreviewGrid25 = 25,
    PreviewGrid32 = 32,
    PreviewGrid36 = 36,
    PreviewGrid64 = 64,
    PreviewGrid128 = 128,
};

// Stored and handed back only; nothing in the library interprets it.
enum PanelCoord : int {
    PanelCoordGrid = 0,
    PanelCoordPixel = 1,
};

// Why a layout is not a sound cover of its base (CheckCover).
enum LayoutFault : int {
    LayoutSound = 0,
    LayoutNoBase = 1,       // base width or height below 1
    LayoutNoCells = 2,
    LayoutTooManyCells = 3, // more than MaxCells, or more cells than base positions
    LayoutBadSpan = 4,      // a column or row span below 1
    LayoutOutside = 5,      // a cell reaches outside the base
    LayoutOverlap = 6,      // two cells share a base position
    LayoutGap = 7,          // a base position no cell covers
};

class BRENNIX_EXPORT VideoPanelLayout
{
public:
    // The most cells a panel shows, and so the most a sound layout has.
    static constexpr int MaxCells = 128;

    // A system layout with base 0 x 0, no cells and id 0.
    VideoPanelLayout();
    VideoPanelLayout(unsigned int id, int baseWidth, int baseHeight, const std::vector<PanelGridRect>& cells,
                     bool system);
    // Copies every field, the coordinate type included.
    VideoPanelLayout(const VideoPanelLayout& other);
    // Copies id, system flag, base and cells; the coordinate type stays.
    VideoPanelLayout& operator=(const VideoPanelLayout& other);

    unsigned int GetLayoutID() const { return m_id; }
    void SetLayoutId(unsigned int id) { m_id = id; }
    bool IsSysLayout() const { return m_system; }
    void SetSysLayout(bool system) { m_system = system; }
    int GetBaseWidth() const { return m_baseWidth; }
    int GetBaseHeight() const { return m_baseHeight; }
    PanelCoord GetCoordType() const { return m_coordType; }
    void SetCoordType(PanelCoord type) { m_coordType = type; }
    // The cells themselves, writable.
    std::vector<PanelGridRect>& GetCoord() { return m_cells; }
    const std::vector<PanelGridRect>& GetCoord() const { return m_cells; }
    // Cell index, or null when index is outside the cells.
    PanelGridRect* GetCoord(int index);
    const PanelGridRect* GetCoord(int index) const;
    int GetGridCount() const { return static_cast<int>(m_cells.size()); }

    void Append(const PanelGridRect& cell);
    // Base 0 x 0 and no cells.
    void Clear();
    // No cells; the base stays.
    void ClearCoords();
    // With split, the cells become one 1x1 cell per base position.
    void SetBases(int width, int height, bool split);
    // The cells become one 1x1 cell per base position.
    void Restore();
    // Takes a copy of cells and sorts it column by column (see Sort); an empty
    // list gives the automatic split instead. Stored layouts rely on this
    // order, which differs from the row-major order of the predefined layouts.
    void SetCoord(const std::vector<PanelGridRect>& cells);

    // Base at least 1 x 1, at least one cell, no more cells than base positions.
    bool IsValidLayout() const;
    // Whether the cells cover the base exactly once with at most MaxCells
    // cells: what a layout from outside (a saved layout, a site's view) must
    // pass before a panel shows it.
    LayoutFault CheckCover() const;

    // True for the fourteen predefined ids and for 256, which has no layout.
    static bool IsValidDefaultLayoutId(unsigned int id);
    // The predefined layout of exactly this id, or null.
    static const VideoPanelLayout* GetPredefinedLayout(unsigned int id);
    // The predefined layout with the smallest id not below count (1 to 128),
    // or null.
    static const VideoPanelLayout* AppropriateByNumber(int count);

    // Same base, id, system flag and the same cells in the same order; false
    // for null.
    bool IdenticalTo(const VideoPanelLayout* other) const;

    // The pixel rectangle of cell on a panel of size panel: 2 pixels stay free
    // on every side, columns and rows share the rest. Leaves rect as it was
    // and returns false unless the layout is valid; a panel too small for its
    // margins gives empty rectangles, never negative ones.
    bool CalPixelCoord(const QSize& panel, const PanelGridRect& cell, QRect& rect) const;

    // Takes the record's base, id and cells, and becomes a user layout. A null
    // record, or one whose cells are not a sound cover of its base
    // (CheckCover), is refused: false, and the layout stays as it was.
    bool CopyFrom(const IVMSDataPanelLayout* record);
    // Writes base and cells into the record (not the id); nothing for null.
    void CopyTo(IVMSDataPanelLayout* record) const;
    // Same base and the same cells in the same order as the record (the id is
    // not compared); false for null.
    bool EqualsTo(const IVMSDataPanelLayout* record) const;

protected:
    // One 1x1 cell per base position, row by row.
    void AutoSplit();
    // Stable sort by column, then by row.
    void Sort();

private:
    static const std::map<unsigned int, VideoPanelLayout>& predefinedLayouts();

    bool m_system = true;
    unsigned int m_id = 0;
    int m_baseWidth = 0;
    int m_baseHeight = 0;
    PanelCoord m_coordType = PanelCoordGrid;
    std::vector<PanelGridRect> m_cells;
};

} // namespace DURID
