/*
 * Tests the layout that divides a panel into cells on a base grid: the predefined table, lookup by
 * cell count, conversion to pixels, cell order, copying and comparison, and the exchange with
 * stored records. Cells are compared as text, so both their values and their order count.
 * Predefined layouts are checked twice, by a cover check written here and by the class's own
 * CheckCover. Records from outside go through CopyFrom, which must refuse any layout with a fault
 * and leave the target as it was.
 */
#include "support/BrennixTest.h"

#include "../sdk/HeldRecord.h"

#include "sdk/dodazid/IVMSDataPanelLayout.h"
#include "video/VideoPanelLayout.h"

using DURID::LayoutFault;
using DURID::VideoPanelLayout;

using Cells = std::vector<PanelGridRect>;

// Qt Test passes table columns through QVariant, which needs these types declared before addColumn
// and QFETCH can use them.
Q_DECLARE_METATYPE(Cells)
Q_DECLARE_METATYPE(DURID::LayoutFault)
Q_DECLARE_METATYPE(DURID::VideoPanelLayout)
Q_DECLARE_METATYPE(PanelGridRect)

namespace {

// Builds the expected 1x1 cells row by row: split(2, 2) gives (0,0), (1,0), (0,1), (1,1) as column
// and row.
Cells split(int width, int height)
{
    Cells cells;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            cells.emplace_back(column, row, 1, 1);
    return cells;
}

// Writes each cell as (column,row,columnSpan,rowSpan) in list order. Comparing these strings makes
// a failing QCOMPARE print the cells themselves.
QString describe(const Cells& cells)
{
    QStringList parts;
    for (const PanelGridRect& c : cells)
        parts << QStringLiteral("(%1,%2,%3,%4)").arg(c.column).arg(c.row).arg(c.columnSpan).arg(c.rowSpan);
    return parts.join(QLatin1Char(' '));
}

// An independent exact-cover check: every base position covered once.
bool coversExactly(const VideoPanelLayout& layout)
{
    // One counter per base position, indexed row by row: on a base 3 wide, column 1 of row 2 is 2
    // * 3 + 1 = 7.
    QVector<int> hits(layout.GetBaseWidth() * layout.GetBaseHeight(), 0);
    for (const PanelGridRect& c : layout.GetCoord()) {
        for (int row = c.row; row < c.row + c.rowSpan; ++row) {
            for (int column = c.column; column < c.column + c.columnSpan; ++column) {
                // Must come before the increment, as a cell outside the base would index past the
                // counters or into another row.
                if (column < 0 || row < 0 || column >= layout.GetBaseWidth() || row >= layout.GetBaseHeight())
                    return false;
                ++hits[row * layout.GetBaseWidth() + column];
            }
        }
    }
    // A counter of 0 is a gap and one of 2 or more an overlap; both fail.
    return std::all_of(hits.cbegin(), hits.cend(), [](int n) { return n == 1; });
}

// Returns a new record that the caller must hold; the test below wraps it in Held. The default id
// 77 is the one expected after a successful copy.
IVMSDataPanelLayout* record(int width, int height, const Cells& cells, unsigned int id = 77)
{
    IVMSDataPanelLayout* layout = IVMSDataPanelLayout::CreateObject();
    layout->SetWidth(width);
    layout->SetHeight(height);
    layout->SetCoord(cells);
    layout->SetLayoutID(id);
    return layout;
}

} // namespace

// Qt Test runs each private slot, pairing a _data slot with the test of the same name and running
// that test once per row.
class tst_VideoPanelLayout : public QObject
{
    Q_OBJECT
private slots:
    void predefined_data();
    void predefined();
    void predefinedExampleOrders();
    void lookups_data();
    void lookups();
    void validDefaultIds_data();
    void validDefaultIds();
    void pixelCoord_data();
    void pixelCoord();
    void cellOrder_data();
    void cellOrder();
    void copyKeepsOrAssignsCoordType();
    void identity();
    void recordRoundTrip();
    void outsideRecordsChecked_data();
    void outsideRecordsChecked();
};

void tst_VideoPanelLayout::predefined_data()
{
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The cells larger than 1x1, in row-major order. They tie the base to the cell count: for 32,
    // the 49 positions of a 7x7 base less the 21 under the four large cells leave 28 single cells,
    // and 28 + 4 = 32.
    QTest::addColumn<Cells>("large");
    QTest::newRow("1") << 1u << 1 << 1 << Cells{};
    QTest::newRow("4") << 4u << 2 << 2 << Cells{};
    QTest::newRow("5") << 5u << 4 << 4 << Cells{{0, 1, 4, 3}};
    QTest::newRow("6") << 6u << 3 << 3 << Cells{{0, 0, 2, 2}};
    QTest::newRow("8") << 8u << 4 << 4 << Cells{{0, 0, 3, 3}};
    QTest::newRow("9") << 9u << 3 << 3 << Cells{};
    QTest::newRow("13") << 13u << 4 << 4 << Cells{{1, 1, 2, 2}};
    QTest::newRow("16") << 16u << 4 << 4 << Cells{};
    QTest::newRow("20") << 20u << 6 << 6 << Cells{{0, 0, 3, 3}, {3, 0, 3, 3}};
    QTest::newRow("25") << 25u << 5 << 5 << Cells{};
    QTest::newRow("32") << 32u << 7 << 7 << Cells{{0, 0, 2, 2}, {2, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 3, 3}};
    QTest::newRow("36") << 36u << 6 << 6 << Cells{};
    QTest::newRow("64") << 64u << 8 << 8 << Cells{};
    QTest::newRow("128") << 128u << 12 << 12 << Cells{{0, 0, 3, 3}, {3, 0, 3, 3}};
}

void tst_VideoPanelLayout::predefined()
{
    QFETCH(unsigned int, id);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(Cells, large);

    const VideoPanelLayout* layout = VideoPanelLayout::GetPredefinedLayout(id);
    QVERIFY(layout);
    QVERIFY(layout->IsSysLayout());
    QCOMPARE(layout->GetLayoutID(), id);
    // The id of a predefined layout is also its number of cells.
    QCOMPARE(unsigned(layout->GetGridCount()), id);
    QCOMPARE(layout->GetBaseWidth(), width);
    QCOMPARE(layout->GetBaseHeight(), height);
    QVERIFY(layout->IsValidLayout());
    QVERIFY2(coversExactly(*layout), qPrintable(describe(layout->GetCoord())));
    // The class's own check has to agree with the independent one above.
    QCOMPARE(layout->CheckCover(), DURID::LayoutSound);

    // Row-major order of the top-left corners; exactly the listed cells are
    // larger than 1x1.
    Cells larger;
    for (int i = 0; i < layout->GetGridCount(); ++i) {
        const PanelGridRect& cell = *layout->GetCoord(i);
        if (cell.columnSpan != 1 || cell.rowSpan != 1)
            larger.push_back(cell);
        if (i > 0) {
            const PanelGridRect& before = *layout->GetCoord(i - 1);
            // The comparison is strict, so two cells with the same corner fail as well.
            QVERIFY2(before.row < cell.row || (before.row == cell.row && before.column < cell.column),
                     qPrintable(describe(layout->GetCoord())));
        }
    }
    QCOMPARE(describe(larger), describe(large));
}

void tst_VideoPanelLayout::predefinedExampleOrders()
{
    // Only the top-left corner decides the order, so the large cell of layout 5 comes last because
    // it starts in row 1. In layout 8 the large cell covers columns 0 to 2 of the first three
    // rows, which leaves (3,1) and (3,2) as the only cells starting in rows 1 and 2.
    QCOMPARE(describe(VideoPanelLayout::GetPredefinedLayout(5)->GetCoord()),
             QStringLiteral("(0,0,1,1) (1,0,1,1) (2,0,1,1) (3,0,1,1) (0,1,4,3)"));
    QCOMPARE(describe(VideoPanelLayout::GetPredefinedLayout(8)->GetCoord()),
             QStringLiteral("(0,0,3,3) (3,0,1,1) (3,1,1,1) (3,2,1,1) (0,3,1,1) (1,3,1,1) (2,3,1,1) (3,3,1,1)"));
    const Cells& cells32 = VideoPanelLayout::GetPredefinedLayout(32)->GetCoord();
    QCOMPARE(describe(Cells(cells32.begin(), cells32.begin() + 12)),
             QStringLiteral("(0,0,2,2) (2,0,2,2) (4,0,1,1) (5,0,1,1) (6,0,1,1) (4,1,1,1) (5,1,1,1) (6,1,1,1) "
                            "(0,2,2,2) (2,2,3,3) (5,2,1,1) (6,2,1,1)"));
}

void tst_VideoPanelLayout::lookups_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<unsigned int>("id"); // 0: none
    // The lookup takes the smallest predefined layout with at least the requested number of cells:
    // 7 gives 8, 10 gives 13 and 65 gives 128. The pairs sit around the steps between layouts.
    // Counts below 1 or above 128 have no layout.
    const QList<QPair<int, unsigned int>> table{
        {-3, 0},  {0, 0},   {1, 1},   {2, 4},   {4, 4},   {5, 5},   {6, 6},   {7, 8},    {8, 8},    {9, 9},
        {10, 13}, {13, 13}, {14, 16}, {17, 20}, {21, 25}, {26, 32}, {33, 36}, {37, 64}, {65, 128}, {128, 128},
        {129, 0},
    };
    for (const auto& row : table)
        QTest::addRow("%d", row.first) << row.first << row.second;
}

void tst_VideoPanelLayout::lookups()
{
    QFETCH(int, count);
    QFETCH(unsigned int, id);
    const VideoPanelLayout* layout = VideoPanelLayout::AppropriateByNumber(count);
    // No predefined layout has the id 0, so it can stand for a null result.
    QCOMPARE(layout ? layout->GetLayoutID() : 0u, id);
}

void tst_VideoPanelLayout::validDefaultIds_data()
{
    QTest::addColumn<unsigned int>("id");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("hasLayout");
    QTest::newRow("0") << 0u << false << false;
    QTest::newRow("1") << 1u << true << true;
    QTest::newRow("2") << 2u << false << false;
    QTest::newRow("3") << 3u << false << false;
    QTest::newRow("7") << 7u << false << false;
    QTest::newRow("128") << 128u << true << true;
    QTest::newRow("255") << 255u << false << false;
    // 256 counts as a valid default id but has no predefined layout, so a caller that has checked
    // the id must still expect a null pointer.
    QTest::newRow("256") << 256u << true << false;
    QTest::newRow("257") << 257u << false << false;
}

void tst_VideoPanelLayout::validDefaultIds()
{
    QFETCH(unsigned int, id);
    QFETCH(bool, valid);
    QFETCH(bool, hasLayout);
    QCOMPARE(VideoPanelLayout::IsValidDefaultLayoutId(id), valid);
    QCOMPARE(VideoPanelLayout::GetPredefinedLayout(id) != nullptr, hasLayout);
}

void tst_VideoPanelLayout::pixelCoord_data()
{
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<VideoPanelLayout>("layout");
    QTest::addColumn<PanelGridRect>("cell");
    QTest::addColumn<QRect>("expected"); // the untouched start value when nothing is computed
    // Equal to the start value in pixelCoord(), so a row expecting it checks that the rectangle
    // was not written at all.
    const QRect untouched(7, 7, 7, 7);
    VideoPanelLayout twoByTwo(4, 2, 2, split(2, 2), true);
    // Two cells on a base with a single position: nothing may be computed for it.
    VideoPanelLayout overfull(2, 1, 1, split(2, 1), true);
    // The expected values leave 2 pixels free at each edge: (300 - 4) / 2 = 148 wide and (200 - 4)
    // / 2 = 98 high, so column 1 starts at 2 + 148 = 150.
    QTest::newRow("300x200 base 2x2") << QSize(300, 200) << twoByTwo << PanelGridRect(1, 0, 1, 1)
                                      << QRect(150, 2, 148, 98);
    // Fractions are dropped only after multiplying by the span. The height is 3 * 696 / 7 = 298;
    // rounding the unit down to 99 first would give 297. The width is likewise 3 * 996 / 7 = 426.
    QTest::newRow("id 32 merged cell") << QSize(1000, 700) << *VideoPanelLayout::GetPredefinedLayout(32)
                                       << PanelGridRect(2, 2, 3, 3) << QRect(286, 200, 426, 298);
    QTest::newRow("empty layout") << QSize(300, 200) << VideoPanelLayout() << PanelGridRect(0, 0, 1, 1) << untouched;
    QTest::newRow("more cells than base") << QSize(300, 200) << overfull << PanelGridRect(0, 0, 1, 1) << untouched;
    // Panels smaller than their margins: empty cells, never negative ones.
    QTest::newRow("3x3 panel") << QSize(3, 3) << twoByTwo << PanelGridRect(1, 1, 1, 1) << QRect(2, 2, 0, 0);
    QTest::newRow("0x0 panel") << QSize(0, 0) << twoByTwo << PanelGridRect(1, 0, 1, 1) << QRect(2, 2, 0, 0);
    QTest::newRow("invalid size") << QSize() << twoByTwo << PanelGridRect(0, 0, 1, 1) << QRect(2, 2, 0, 0);
}

void tst_VideoPanelLayout::pixelCoord()
{
    QFETCH(QSize, panel);
    QFETCH(VideoPanelLayout, layout);
    QFETCH(PanelGridRect, cell);
    QFETCH(QRect, expected);
    QRect rect(7, 7, 7, 7);
    layout.CalPixelCoord(panel, cell, rect);
    QCOMPARE(rect, expected);
}

// Stored layouts rely on these orders: SetCoord sorts column by column, the
// automatic split and the predefined layouts go row by row.
void tst_VideoPanelLayout::cellOrder_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<Cells>("given"); // handed to SetCoord; empty: SetBases(width, height, true)
    QTest::addColumn<QString>("stored");
    // Column 0 is listed from top to bottom before column 1, so (0,1) comes ahead of (1,0).
    QTest::newRow("SetCoord sorts by column then row")
        << 2 << 2 << Cells{{1, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 1, 1}} << QStringLiteral("(0,0,1,1) (0,1,1,1) (1,0,1,1)");
    QTest::newRow("SetCoord renumbers a row-major 2x2")
        << 2 << 2 << split(2, 2) << QStringLiteral("(0,0,1,1) (0,1,1,1) (1,0,1,1) (1,1,1,1)");
    // The cells of layout 5 without its last single one. Sorted by column, the wide cell at (0,1)
    // moves up to second place, while row-major order puts it at the end.
    QTest::newRow("SetCoord keeps equal keys in order")
        << 4 << 4 << Cells{{2, 0, 1, 1}, {0, 1, 4, 3}, {0, 0, 1, 1}, {1, 0, 1, 1}}
        << QStringLiteral("(0,0,1,1) (0,1,4,3) (1,0,1,1) (2,0,1,1)");
    QTest::newRow("SetBases splits by row") << 3 << 2 << Cells{}
                                            << QStringLiteral("(0,0,1,1) (1,0,1,1) (2,0,1,1) (0,1,1,1) (1,1,1,1) (2,1,1,1)");
}

void tst_VideoPanelLayout::cellOrder()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(Cells, given);
    QFETCH(QString, stored);
    VideoPanelLayout layout;
    // An empty list selects the automatic split; otherwise the base is set without splitting and
    // SetCoord supplies the cells.
    if (given.empty()) {
        layout.SetBases(width, height, true);
    } else {
        layout.SetBases(width, height, false);
        layout.SetCoord(given);
    }
    QCOMPARE(describe(layout.GetCoord()), stored);

    // An empty list, and Restore, give the split of the base.
    layout.SetCoord(Cells{});
    QCOMPARE(describe(layout.GetCoord()), describe(split(width, height)));
    // GetCoord gives access to the layout's own list, so this really cuts it down to one cell and
    // Restore has something to rebuild.
    layout.GetCoord().resize(1);
    layout.Restore();
    QCOMPARE(describe(layout.GetCoord()), describe(split(width, height)));
    // Its own list sorted in place.
    layout.SetCoord(layout.GetCoord());
    // SetCoord has sorted the row-major split by column, so the cells no longer match split() and
    // only their number is compared.
    QCOMPARE(layout.GetGridCount(), width * height);
}

void tst_VideoPanelLayout::copyKeepsOrAssignsCoordType()
{
    VideoPanelLayout source(9, 3, 3, split(3, 3), false);
    source.SetCoordType(DURID::PanelCoordPixel);
    const VideoPanelLayout copy(source);
    // The copy constructor takes over the coordinate type. Assignment does not: the target below
    // ends up with PanelCoordGrid although the source uses pixels.
    QCOMPARE(copy.GetCoordType(), DURID::PanelCoordPixel);
    QVERIFY(copy.IdenticalTo(&source));

    VideoPanelLayout assigned;
    assigned = source;
    QCOMPARE(assigned.GetCoordType(), DURID::PanelCoordGrid);
    // IdenticalTo ignores the coordinate type, which differs here.
    QVERIFY(assigned.IdenticalTo(&source));
    // A default layout counts as a system layout, as the fresh one below shows, so this flag must
    // have come from the source.
    QVERIFY(!assigned.IsSysLayout());

    const VideoPanelLayout fresh;
    QVERIFY(fresh.IsSysLayout());
    QCOMPARE(fresh.GetGridCount(), 0);
    QVERIFY(!fresh.IsValidLayout());
}

void tst_VideoPanelLayout::identity()
{
    const VideoPanelLayout a(*VideoPanelLayout::GetPredefinedLayout(13));
    VideoPanelLayout b(a);
    QVERIFY(a.IdenticalTo(&b));
    QVERIFY(!a.IdenticalTo(nullptr));
    // GetCoord(index) returns a pointer into the layout, so writing through it changes b. That a
    // then differs shows the copy has its own cells.
    b.GetCoord(3)->rowSpan = 2;
    QVERIFY(!a.IdenticalTo(&b));
    // With 13 cells the valid indexes are 0 to 12; anything else yields null.
    QVERIFY(!b.GetCoord(13));
    QVERIFY(!b.GetCoord(-1));

    // The same cells on another base place them elsewhere: not identical.
    VideoPanelLayout small(4, 2, 2, split(2, 2), true);
    VideoPanelLayout wide(4, 3, 3, split(2, 2), true);
    QVERIFY(!small.IdenticalTo(&wide));
    wide.SetLayoutId(5);
    QVERIFY(!small.IdenticalTo(&wide));
}

void tst_VideoPanelLayout::recordRoundTrip()
{
    const VideoPanelLayout layout(*VideoPanelLayout::GetPredefinedLayout(20));
    Held<IVMSDataPanelLayout> stored(IVMSDataPanelLayout::CreateObject());
    stored->SetLayoutID(4242);
    layout.CopyTo(stored.p);
    // CopyTo writes the base and the cells but leaves the record's own id alone.
    QCOMPARE(stored->GetLayoutID(), 4242u);
    QVERIFY(layout.EqualsTo(stored.p));
    QVERIFY(!layout.EqualsTo(nullptr));
    // A null record must simply be ignored.
    layout.CopyTo(nullptr);

    VideoPanelLayout back;
    back.SetCoordType(DURID::PanelCoordPixel);
    QVERIFY(back.CopyFrom(stored.p));
    // A layout read from a record is no longer a system layout, even though its cells came from a
    // predefined one.
    QVERIFY(!back.IsSysLayout());
    // In this direction the id is taken over, unlike in CopyTo.
    QCOMPARE(back.GetLayoutID(), 4242u);
    QCOMPARE(describe(back.GetCoord()), describe(layout.GetCoord()));
    QVERIFY(back.EqualsTo(stored.p));
    QVERIFY(!back.CopyFrom(nullptr));

    // The order counts; the id does not.
    std::swap(stored->GetCoord()[0], stored->GetCoord()[1]);
    QVERIFY(!layout.EqualsTo(stored.p));
    // Puts the cells back in order, so that the next check differs from the record in the id
    // alone.
    std::swap(stored->GetCoord()[0], stored->GetCoord()[1]);
    stored->SetLayoutID(1);
    QVERIFY(layout.EqualsTo(stored.p));
    // Layout 20 has a 6x6 base, so a changed height is enough to make the record unequal while the
    // cells stay the same.
    stored->SetHeight(7);
    QVERIFY(!layout.EqualsTo(stored.p));
}

void tst_VideoPanelLayout::outsideRecordsChecked_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<LayoutFault>("fault");
    QTest::newRow("sound 3x3 with a merge") << 3 << 3 << Cells(VideoPanelLayout::GetPredefinedLayout(6)->GetCoord())
                                            << DURID::LayoutSound;
    QTest::newRow("no base") << 0 << 2 << Cells{{0, 0, 1, 1}} << DURID::LayoutNoBase;
    QTest::newRow("negative base") << 2 << -2 << Cells{{0, 0, 1, 1}} << DURID::LayoutNoBase;
    // The constructor and the record keep an empty list as it is, whereas SetCoord on a layout
    // would replace it with the split of the base.
    QTest::newRow("no cells") << 2 << 2 << Cells{} << DURID::LayoutNoCells;
    // These cells cover their 129x1 base exactly; only the limit of 128 cells rules them out.
    QTest::newRow("129 cells") << 129 << 1 << split(129, 1) << DURID::LayoutTooManyCells;
    // The two cells also overlap, but the count is judged first, so this is the fault reported.
    QTest::newRow("more cells than positions") << 1 << 1 << Cells{{0, 0, 1, 1}, {0, 0, 1, 1}}
                                               << DURID::LayoutTooManyCells;
    QTest::newRow("zero span") << 2 << 1 << Cells{{0, 0, 0, 1}, {1, 0, 1, 1}} << DURID::LayoutBadSpan;
    QTest::newRow("negative span") << 2 << 1 << Cells{{1, 0, -1, 1}, {1, 0, 1, 1}} << DURID::LayoutBadSpan;
    // The second cell starts at column 1 and spans 2, ending at 3 on a base 2 wide.
    QTest::newRow("outside right") << 2 << 2 << Cells{{0, 0, 1, 2}, {1, 0, 2, 2}} << DURID::LayoutOutside;
    // The right edge, -1 + 2 = 1, lies inside the base, so the left edge needs a test of its own.
    QTest::newRow("negative column") << 2 << 1 << Cells{{-1, 0, 2, 1}, {1, 0, 1, 1}} << DURID::LayoutOutside;
    // Adding 1 and INT_MAX overflows a signed int, so the far edge cannot be found by a plain int
    // sum.
    QTest::newRow("span overflowing int") << 2 << 1 << Cells{{1, 0, INT_MAX, 1}, {0, 0, 1, 1}}
                                          << DURID::LayoutOutside;
    // The first cell already fills all four positions, so the second is covered twice.
    QTest::newRow("overlap") << 2 << 2 << Cells{{0, 0, 2, 2}, {1, 1, 1, 1}} << DURID::LayoutOverlap;
    QTest::newRow("gap") << 2 << 2 << Cells{{0, 0, 1, 1}, {1, 1, 1, 1}} << DURID::LayoutGap;
    // The area, 4,900,000,000, does not fit a 32-bit int, and the base is far too large for a
    // counter per position like the one in coversExactly.
    QTest::newRow("huge base, one cell") << 70000 << 70000 << Cells{{0, 0, 70000, 70000}} << DURID::LayoutSound;
}

void tst_VideoPanelLayout::outsideRecordsChecked()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(Cells, cells);
    QFETCH(LayoutFault, fault);

    // The constructor accepts faulty cells unchecked; CheckCover only reports on them.
    const VideoPanelLayout direct(1, width, height, cells, false);
    QCOMPARE(direct.CheckCover(), fault);

    Held<IVMSDataPanelLayout> stored(record(width, height, cells));
    // Starts from a filled layout, so a refused copy that changed anything would show against the
    // saved one.
    VideoPanelLayout layout(*VideoPanelLayout::GetPredefinedLayout(4));
    const VideoPanelLayout before(layout);
    QCOMPARE(layout.CopyFrom(stored.p), fault == DURID::LayoutSound);
    if (fault != DURID::LayoutSound)
        QVERIFY(layout.IdenticalTo(&before));
    else
        QCOMPARE(layout.GetLayoutID(), 77u);
}

BRENNIX_TEST_MAIN_CORE(tst_VideoPanelLayout)
#include "tst_videopanellayout.moc"
