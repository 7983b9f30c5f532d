// The record table and its check-box header on an offscreen screen: the
// header box through none, some and all by clicking rows and the box,
// disabled rows, the visible rows of a paged proxy, sorting by a press, the
// margin left to resizing, and the header after sorts and deletes.

#include "support/BrennixTest.h"

#include "TableFixtures.h"

#include "views/TableHeaderView.h"
#include "views/TableView.h"
#include "views/VMSPagedFilterModel.h"

#include <QSignalSpy>
#include <QStandardItemModel>

#include <memory>

using namespace TableFixtures;
using Ids = std::vector<unsigned int>;

namespace {

// A model and a shown view for one test. Clicks are sent as real mouse events at positions asked
// from the view, so they depend on its layout.
struct Table
{
    // Each spec is a name, optionally followed by a bar and an address. The caller's reference to
    // the list is released as soon as the model has been built from it.
    explicit Table(const QStringList& specs)
    {
        IVMSList* list = channels(specs);
        model = std::make_unique<ChannelTable>(list);
        list->Release();
        model->SetHeaderLabels({{0, QStringLiteral("Name")}, {1, QStringLiteral("Id")},
                                {2, QStringLiteral("Address")}});
        view.setModel(model.get());
        view.resize(700, 400);
        view.show();
        // Mouse clicks need a window that is laid out and on screen. A timeout only warns, and the
        // test goes on.
        if (!QTest::qWaitForWindowExposed(&view))
            qWarning("view not exposed");
    }
    explicit Table(int rows)
        : Table(names(rows))
    {
    }
    static QStringList names(int rows)
    {
        QStringList specs;
        for (int i = 1; i <= rows; ++i)
            specs << QStringLiteral("cam%1|10.0.0.%1").arg(i);
        return specs;
    }
    // The index comes from the view's current model, not from the member model, so after a proxy
    // is set the row means a row of the proxy.
    void clickRow(int row)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(row, 0)).center());
    }
    void clickBox() { QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, header()->checkHitRect().center()); }
    DURID::TableHeaderView* header() const { return view.GetHeader(); }

    // Declared before the view so that it is destroyed after it; the view does not outlive the
    // model it was given.
    std::unique_ptr<ChannelTable> model;
    DURID::TableView view;
};

} // namespace

// Each test builds its own Table, so check marks and the sort indicator do not carry over. Tests
// that spy on SignalRowSelectionChanged read its second argument, the number of checked rows.
class tst_TableView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void headerFollowsRowClicks_data();
    void headerFollowsRowClicks();
    void headerBoxChecksEveryRow();
    void headerLeavesDisabledRows();
    void headerChecksTheVisiblePage();
    void headerFollowsSortsDeletesAndCode();
    void headerPress_data();
    void headerPress();
    void sortableColumns();
    void boxClicksKeepWorking();
    void columnWidthsAndCheckable();
};

void tst_TableView::initTestCase()
{
    // QSignalSpy stores signal arguments as variants, so the order type of sortIndicatorChanged is
    // registered before sortableColumns() spies on that signal.
    qRegisterMetaType<Qt::SortOrder>();
}

void tst_TableView::cleanup()
{
    // Runs after every test and every data row, when the local Table is already gone, so a
    // leftover object is reported against the test that left it.
    QCOMPARE(IVMSSerializable::GetLiveTotal(), 0);
}

void tst_TableView::headerFollowsRowClicks_data()
{
    // "clicks" lists rows in click order and "counts" the checked rows after each click. Clicking
    // 0, 1, 2, 1 gives 1, 2, 3, 2 and leaves the header partly checked.
    QTest::addColumn<std::vector<int>>("clicks");
    QTest::addColumn<std::vector<int>>("counts");
    QTest::addColumn<int>("state");
    QTest::newRow("two of three") << std::vector<int>{0, 2} << std::vector<int>{1, 2} << int(Qt::PartiallyChecked);
    QTest::newRow("all three") << std::vector<int>{0, 2, 1} << std::vector<int>{1, 2, 3} << int(Qt::Checked);
    QTest::newRow("all, then one off") << std::vector<int>{0, 1, 2, 1} << std::vector<int>{1, 2, 3, 2}
                                       << int(Qt::PartiallyChecked);
    QTest::newRow("on and off again") << std::vector<int>{1, 1} << std::vector<int>{1, 0} << int(Qt::Unchecked);
}

void tst_TableView::headerFollowsRowClicks()
{
    QFETCH(std::vector<int>, clicks);
    QFETCH(std::vector<int>, counts);
    QFETCH(int, state);
    Table table(3);
    QSignalSpy reported(&table.view, &DURID::TableView::SignalRowSelectionChanged);
    for (int row : clicks)
        table.clickRow(row);
    QCOMPARE(table.header()->checkState(), Qt::CheckState(state));
    // One report per click. This check also guards the loop below, which reads one report for each
    // expected count.
    QCOMPARE(reported.count(), int(counts.size()));
    for (size_t i = 0; i < counts.size(); ++i)
        QCOMPARE(reported.at(int(i)).at(1).toInt(), counts[i]);
    // A click in another column toggles nothing.
    QTest::mouseClick(table.view.viewport(), Qt::LeftButton, {}, table.view.visualRect(table.model->index(0, 2)).center());
    QCOMPARE(reported.count(), int(counts.size()));
}

void tst_TableView::headerBoxChecksEveryRow()
{
    Table table(4);
    // Starts from a partly checked table: the first click on the box must then check all rows, and
    // only the second clears them.
    table.clickRow(1);
    QCOMPARE(table.header()->checkState(), Qt::PartiallyChecked);
    QSignalSpy reported(&table.view, &DURID::TableView::SignalRowSelectionChanged);
    QSignalSpy changed(table.model.get(), &QAbstractItemModel::dataChanged);
    table.clickBox();
    QCOMPARE(checkedIds(*table.model), (Ids{1, 2, 3, 4}));
    QCOMPARE(table.header()->checkState(), Qt::Checked);
    QCOMPARE(reported.last().at(1).toInt(), 4);
    QCOMPARE(changed.count(), 1); // one change for all rows
    table.clickBox();
    QCOMPARE(checkedIds(*table.model), Ids{});
    QCOMPARE(table.header()->checkState(), Qt::Unchecked);
    QCOMPARE(reported.last().at(1).toInt(), 0);
    // Outside the box's area a press in the check column does nothing.
    QTest::mouseClick(table.header()->viewport(), Qt::LeftButton, {}, table.header()->checkHitRect().topRight() + QPoint(30, 5));
    QCOMPARE(table.header()->checkState(), Qt::Unchecked);
    // The spy was made after the row click, so the two reports are the two clicks on the box.
    QCOMPARE(reported.count(), 2);
    BrennixTest::grabToPng(&table.view, QStringLiteral("tableview"));
}

void tst_TableView::headerLeavesDisabledRows()
{
    Table table(4);
    // Row 1 is disabled while unchecked. Row 3 is checked first and disabled afterwards, so the
    // box meets one locked row of each kind.
    QVERIFY(table.model->setData(table.model->index(1, 0), false, CheckEnabledRole));
    QVERIFY(table.model->setData(table.model->index(3, 0), true, CheckStateRole));
    QVERIFY(table.model->setData(table.model->index(3, 0), false, CheckEnabledRole));
    QSignalSpy reported(&table.view, &DURID::TableView::SignalRowSelectionChanged);
    table.clickBox();
    // The box sets ids 1 and 3, id 4 was already checked, and id 2 stays off, which makes three.
    QCOMPARE(checkedIds(*table.model), (Ids{1, 3, 4}));
    QCOMPARE(reported.last().at(1).toInt(), 3); // what is checked, not the row count
    QCOMPARE(table.header()->checkState(), Qt::Checked); // every row that may change
    table.clickBox();
    // Clearing skips disabled rows as well, so id 4 keeps its mark.
    QCOMPARE(checkedIds(*table.model), (Ids{4}));
    QCOMPARE(reported.last().at(1).toInt(), 1);
    // A click on a disabled row's box changes nothing.
    table.clickRow(1);
    QCOMPARE(checkedIds(*table.model), (Ids{4}));
}

void tst_TableView::headerChecksTheVisiblePage()
{
    Table table(12);
    VMSPagedFilterModel proxy;
    proxy.setSourceModel(table.model.get());
    proxy.SetPageInfo(2, 5); // ids 6 to 10
    table.view.setModel(&proxy);
    // The page is cut from the source rows first and then filtered: ids 6 to 10 shrink to 6, 7 and
    // 8. Filtering first would leave three rows in all and nothing on page 2.
    proxy.setFilterRegularExpression(QStringLiteral("cam[6-8]"));
    QSignalSpy changed(table.model.get(), &QAbstractItemModel::dataChanged);
    table.clickBox();
    QCOMPARE(checkedIds(*table.model), (Ids{6, 7, 8}));
    // The spy watches the source model, so the three rows have to arrive there as one change.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(table.header()->checkState(), Qt::Checked);
    // Another page: its rows are unchecked, and so is the box.
    int page = 3, pages = 0, size = 0, total = 0;
    proxy.Navigate2Page(VMSPagedFilterModel::PageGiven, page, pages, size, total);
    // The old filter would hide cam11 and cam12, so it is cleared. Page 3 starts at id 11, and
    // twelve rows leave two for it.
    proxy.setFilterRegularExpression(QString());
    QCOMPARE(ids(proxy), (Ids{11, 12}));
    QCOMPARE(table.header()->checkState(), Qt::Unchecked);
    table.clickRow(0);
    QCOMPARE(table.header()->checkState(), Qt::PartiallyChecked);
    // Marks live in the source model, so those set on page 2 are still there after the page has
    // changed.
    QCOMPARE(checkedIds(*table.model), (Ids{6, 7, 8, 11}));
}

void tst_TableView::headerFollowsSortsDeletesAndCode()
{
    Table table(3);
    table.clickRow(0);
    table.clickRow(1);
    QCOMPARE(table.header()->checkState(), Qt::PartiallyChecked);
    // The argument is a row, not an id: row 2 is id 3, the only unchecked one. Without it both
    // remaining rows are checked, and the header must follow although no mark changed.
    table.model->OnDelete(2);
    QCOMPARE(table.header()->checkState(), Qt::Checked);
    table.model->sort(0, Qt::DescendingOrder);
    QCOMPARE(table.header()->checkState(), Qt::Checked);
    table.model->setData(table.model->index(0, 0), false, CheckStateRole);
    QCOMPARE(table.header()->checkState(), Qt::PartiallyChecked);
    table.model->SetAllItemCheckState(false);
    QCOMPARE(table.header()->checkState(), Qt::Unchecked);
    IVMSDataCHN* record = channel(9, "nine");
    // Two rows are left after the delete and the new record makes three, so row 2 below is the
    // last row.
    table.model->OnInsert(record);
    record->Release();
    table.model->SetAllItemCheckState(true);
    QCOMPARE(table.view.IsRowSelected(2), true);
    QCOMPARE(table.header()->checkState(), Qt::Checked);
}

void tst_TableView::headerPress_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("x"); // from the section's left edge; negative: from its right edge
    QTest::addColumn<bool>("flips");
    QTest::newRow("not sortable") << 2 << 40 << false;
    QTest::newRow("sortable") << 3 << 40 << true;
    QTest::newRow("sortable, near its left edge") << 3 << 2 << false;
    QTest::newRow("sortable, near its right edge") << 3 << -3 << false;
}

void tst_TableView::headerPress()
{
    QFETCH(int, section);
    QFETCH(int, x);
    QFETCH(bool, flips);
    Table table(3);
    // With false the list names the sortable columns themselves, here 1 and 3; with true, as in
    // sortableColumns(), it names the ones left out. The indicator starts on the first sortable
    // column.
    table.view.SetSortableColumns({1, 3}, 6, false);
    QCOMPARE(table.header()->sortIndicatorSection(), 1);
    table.view.grab(); // the header records its sections as it draws them
    const Qt::SortOrder before = table.header()->sortIndicatorOrder();
    // "right" is the last pixel inside the section, so x = -3 lands three pixels before it and x =
    // 2 two pixels after the left edge. Both fall in the resize margin, where a press must not
    // sort.
    const int left = table.header()->sectionViewportPosition(section);
    const int right = left + table.header()->sectionSize(section) - 1;
    const QPoint at(x >= 0 ? left + x : right + x, table.header()->height() / 2);
    QTest::mouseClick(table.header()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(table.header()->sortIndicatorSection(), flips ? section : 1);
    // The order flips even when the indicator moves to a new section; it does not start again at
    // ascending.
    QCOMPARE(table.header()->sortIndicatorOrder() != before, flips);
}

void tst_TableView::sortableColumns()
{
    Table table(QStringList{"charlie", "alpha", "bravo"});
    QSignalSpy sorted(table.header(), &QHeaderView::sortIndicatorChanged);
    // An empty list sends no sort signal, even with the flag that turns the list into exclusions.
    table.view.SetSortableColumns({}, 5, true);
    QCOMPARE(sorted.count(), 0);
    table.view.SetSortableColumns({2, 4}, 5, true); // 0, 1 and 3
    QCOMPARE(sorted.count(), 1);
    QCOMPARE(table.header()->sortIndicatorSection(), 0);
    QCOMPARE(table.header()->sortIndicatorOrder(), Qt::AscendingOrder);
    // Ids follow the order given above: charlie is 1, alpha 2 and bravo 3. Ascending by name is
    // therefore 2, 3, 1.
    QCOMPARE(ids(*table.model), (Ids{2, 3, 1}));
    // Again with the indicator already there: the table is still told.
    table.view.SetSortableColumns({2, 4}, 5, true);
    QCOMPARE(sorted.count(), 2);
    table.view.grab();
    // Thirty pixels in keeps the press clear of the resize margin.
    const int section1 = table.header()->sectionViewportPosition(1) + 30;
    QTest::mouseClick(table.header()->viewport(), Qt::LeftButton, {}, QPoint(section1, table.header()->height() / 2));
    QCOMPARE(table.header()->sortIndicatorSection(), 1);
    QCOMPARE(ids(*table.model), (Ids{3, 2, 1})); // descending by id
}

void tst_TableView::boxClicksKeepWorking()
{
    // The box must work the same whether or not the header's sections are clickable, and its
    // clicks must neither count as section clicks nor select cells.
    for (bool clickable : {false, true}) {
        Table table(2);
        table.header()->setSectionsClickable(clickable); // as a client may make it
        QSignalSpy clicked(table.header(), &QHeaderView::sectionClicked);
        table.clickBox();
        QCOMPARE(table.header()->checkState(), Qt::Checked);
        table.clickBox();
        QCOMPARE(table.header()->checkState(), Qt::Unchecked);
        table.clickBox();
        QCOMPARE(table.header()->checkState(), Qt::Checked);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(table.view.selectionModel()->selectedIndexes().isEmpty());
        // And a click elsewhere in the header is still a click.
        if (clickable) {
            const int x = table.header()->sectionViewportPosition(2) + 30;
            QTest::mouseClick(table.header()->viewport(), Qt::LeftButton, {}, QPoint(x, table.header()->height() / 2));
            QCOMPARE(clicked.count(), 1);
        }
    }
}

void tst_TableView::columnWidthsAndCheckable()
{
    Table table(3);
    table.view.SetColumnWidth({120, 40, 80});
    // The widths come out in ascending order over columns 0 to 2, not in the order they are
    // passed.
    QCOMPARE(table.view.columnWidth(0), 40);
    QCOMPARE(table.view.columnWidth(1), 80);
    QCOMPARE(table.view.columnWidth(2), 120);
    QCOMPARE(table.view.RowCount(), 3);
    table.clickRow(0);
    QVERIFY(table.view.IsRowSelected(0));
    // Row 3 is one past the end and simply counts as not selected.
    QVERIFY(!table.view.IsRowSelected(3));
    // The return value is the state now in force. While the table is not checkable, row 0 does not
    // count as selected although it was clicked before.
    QCOMPARE(table.view.SetCheckable(false), false);
    QVERIFY(!table.view.IsRowSelected(0));
    QVERIFY(table.view.isColumnHidden(0));
    QCOMPARE(table.view.SetCheckable(true), true);
    QVERIFY(table.view.isColumnHidden(0)); // as before: shown again only by the client
    DURID::TableView empty;
    QCOMPARE(empty.RowCount(), 0);
    QVERIFY(!empty.IsRowSelected(0));
    // A plain model: the header works row by row.
    QStandardItemModel plain(2, 2);
    empty.setModel(&plain);
    // Called directly, since this view is not shown and has no box to click. Row 1 is read back to
    // show that the loop gets past the first row.
    empty.OnHeaderCheckChanged(true);
    QCOMPARE(plain.index(1, 0).data(CheckStateRole).toBool(), true);
}

BRENNIX_TEST_MAIN_QAPP(tst_TableView)
#include "tst_tableview.moc"
