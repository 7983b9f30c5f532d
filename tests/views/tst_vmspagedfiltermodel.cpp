// The paged proxy: page numbers and rows, filters within a page (both
// regular-expression kinds, user-data matches), pages after source inserts
// and removes, the page sort with IPv4 and size columns, and the proxy
// contract under QAbstractItemModelTester.

#include "support/BrennixTest.h"

#include "TableFixtures.h"

#include "views/VMSPagedFilterModel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QRegExp>
#include <QRegularExpression>
#include <QStandardItemModel>

#include <climits>
#include <memory>

using namespace TableFixtures;
using Ids = std::vector<unsigned int>;

namespace {

// Pairs a source table with the proxy under test. A test can pass a freshly built list inline,
// because the constructor takes over the caller's reference.
struct Fixture
{
    explicit Fixture(IVMSList* list)
        : model(list)
    {
        // Gives back the reference the caller came with. Without it the list would still be
        // counted when cleanup() compares the live total with zero.
        list->Release();
        proxy.setSourceModel(&model);
    }
    // Declared before the proxy, so it is built first and destroyed last. The proxy never outlives
    // the source it points to.
    ChannelTable model;
    VMSPagedFilterModel proxy;
};

// Both ends are included: range(11, 20) gives ten ids, and a last below first gives none. A last
// of UINT_MAX would never end the loop, since id wraps round to 0.
Ids range(unsigned int first, unsigned int last)
{
    Ids result;
    for (unsigned int id = first; id <= last; ++id)
        result.push_back(id);
    return result;
}

} // namespace

// The tests compare record ids rather than cell texts. The ids run from 1 in source order, so an
// expected list shows directly which source rows the proxy let through.
class tst_VMSPagedFilterModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, when the locals of the test
    // are already destroyed. A record or list that still has a reference is therefore reported at
    // the row that left it.
    void cleanup();

    void passesTheModelTester();
    void pages_data();
    void pages();
    void filterStaysWithinThePage_data();
    void filterStaysWithinThePage();
    void pagesFollowSourceChanges_data();
    void pagesFollowSourceChanges();
    void pageSort_data();
    void pageSort();
    void pageSortKeepsChecksAndSelection();
    void onlyTableModelsGiveRows();
    void pageNumbersAreClamped();
};

void tst_VMSPagedFilterModel::cleanup()
{
    QCOMPARE(IVMSSerializable::GetLiveTotal(), 0);
}

// The tester listens to the proxy's signals and checks the model contract after each change. The
// steps therefore matter more than their results: paging, filtering, source inserts and removes,
// reversal and both sorts follow each other on one proxy without a rebuild in between.
void tst_VMSPagedFilterModel::passesTheModelTester()
{
    Fixture f(numbered(25));
    QAbstractItemModelTester tester(&f.proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QItemSelectionModel selection(&f.proxy);
    f.proxy.SetPageInfo(2, 10);
    // A live selection makes the proxy carry persistent indexes through the changes that follow,
    // which a model without a selection would not have to do.
    selection.select(f.proxy.index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Navigate2Page() writes to these. Their values are not looked at here; pages() checks them.
    int page = 0, pages = 0, size = 0, total = 0;
    f.proxy.Navigate2Page(VMSPagedFilterModel::PageNext, page, pages, size, total);
    f.proxy.setFilterRegularExpression(QStringLiteral("cam02"));
    IVMSDataCHN* record = channel(30, "cam021");
    f.model.OnInsert(record);
    // Gives back the creator's reference after the insert, so that only what the model holds keeps
    // the record alive.
    record->Release();
    f.model.SetRevertion(true);
    f.model.OnDelete(0);
    f.proxy.setFilterRegularExpression(QString());
    f.proxy.sort(0, Qt::DescendingOrder);
    // Sorts the source behind the proxy's back, unlike the line before, which goes through the
    // proxy and its page.
    f.model.sort(1);
    f.proxy.Navigate2Page(VMSPagedFilterModel::PagePrevious, page, pages, size, total);
    f.model.SetAllItemCheckState(true);
    f.model.Clear(false);
    QCOMPARE(f.proxy.rowCount(), 0);
}

void tst_VMSPagedFilterModel::pages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("move"); // 0: none, else a PageNavigator
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("reportedSize");
    // First and last are source rows counted from 0, both included.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // 25 rows at 10 a page make 3 pages. The last one starts at row (3 - 1) * 10 = 20 and is cut
    // off at row 24.
    QTest::newRow("last page") << 25 << 10 << 3 << 0 << 3 << 3 << 10 << 20 << 24;
    QTest::newRow("next from the last page stays") << 25 << 10 << 3 << int(VMSPagedFilterModel::PageNext) << 3 << 3
                                                   << 10 << 20 << 24;
    QTest::newRow("previous from the first page stays")
        << 25 << 10 << 1 << int(VMSPagedFilterModel::PagePrevious) << 3 << 1 << 10 << 0 << 9;
    QTest::newRow("next") << 25 << 10 << 1 << int(VMSPagedFilterModel::PageNext) << 3 << 2 << 10 << 10 << 19;
    // A size of -1 puts everything on one page, and the reported size is then the row count, 25.
    QTest::newRow("no paging") << 25 << -1 << 1 << 0 << 1 << 1 << 25 << 0 << 24;
    // Size 0 shows all 25 rows as well, but reports 0 pages and size 0, while the page number
    // stays 1.
    QTest::newRow("page size 0 shows all") << 25 << 0 << 1 << 0 << 0 << 1 << 0 << 0 << 24;
    // Without rows there are 0 pages, yet the page number is still 1. A last row of -1 lies before
    // the first row 0 and so marks an empty range.
    QTest::newRow("empty source") << 0 << 10 << 1 << int(VMSPagedFilterModel::PageNext) << 0 << 1 << 10 << 0 << -1;
}

void tst_VMSPagedFilterModel::pages()
{
    QFETCH(int, rows);
    QFETCH(int, pageSize);
    QFETCH(int, startPage);
    QFETCH(int, move);
    QFETCH(int, pages);
    QFETCH(int, page);
    QFETCH(int, reportedSize);
    QFETCH(int, first);
    QFETCH(int, last);
    Fixture f(numbered(rows));
    f.proxy.SetPageInfo(startPage, pageSize);
    int pageNo = 0, pageCount = 0, size = 0, total = 0;
    // The two calls hand out the same four values in different orders: Navigate2Page() starts with
    // the page number, GetPageInfo() with the total. Swapping arguments here would still compile,
    // as all are int.
    if (move)
        QCOMPARE(f.proxy.Navigate2Page(VMSPagedFilterModel::PageNavigator(move), pageNo, pageCount, size, total), 0);
    else
        f.proxy.GetPageInfo(total, pageCount, pageNo, size);
    QCOMPARE(total, rows);
    QCOMPARE(pageCount, pages);
    QCOMPARE(pageNo, page);
    QCOMPARE(size, reportedSize);
    // No data row expects -7, so a match below proves that the call wrote both values.
    int start = -7, end = -7;
    QCOMPARE(f.proxy.CalculateOrignalPageRow(start, end), 0);
    QCOMPARE(start, first);
    QCOMPARE(end, last);
    // Ids are one above the source rows: rows 20 to 24 are ids 21 to 25.
    QCOMPARE(ids(f.proxy), last < first ? Ids{} : range(unsigned(first + 1), unsigned(last + 1)));
}

void tst_VMSPagedFilterModel::filterStaysWithinThePage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("pattern");
    // Numbers of the columns the source lets the filter look at. An empty set sets no limit, as
    // the first row shows by matching on the name.
    QTest::addColumn<std::set<int>>("searched");
    QTest::addColumn<Ids>("expected");
    // Page 2 holds ids 11 to 20; "north" is the tag (user data) of 12 and 25.
    QTest::newRow("regular expression") << "re" << "cam01[3-5]" << std::set<int>{} << Ids{13, 14, 15};
    QTest::newRow("legacy expression") << "rx" << "cam01[3-5]" << std::set<int>{} << Ids{13, 14, 15};
    // Id 25 carries the same tag but sits on page 3, so only 12 comes through.
    QTest::newRow("only the user data matches") << "re" << "north" << std::set<int>{} << Ids{12};
    // These names exist in the source as ids 1 to 3, on page 1. The page is cut first and the
    // filter works inside it, so nothing is left.
    QTest::newRow("a match outside the page") << "re" << "cam00[1-3]" << std::set<int>{} << Ids{};
    // Column 2 holds the address, so a pattern that fits only names finds nothing.
    QTest::newRow("searched columns only") << "re" << "cam01[3-5]" << std::set<int>{2} << Ids{};
    QTest::newRow("empty expression: the whole page") << "re" << "" << std::set<int>{} << range(11, 20);
}

void tst_VMSPagedFilterModel::filterStaysWithinThePage()
{
    QFETCH(QString, kind);
    QFETCH(QString, pattern);
    QFETCH(std::set<int>, searched);
    QFETCH(Ids, expected);
    QStringList specs;
    for (int i = 1; i <= 30; ++i)
        specs << QStringLiteral("cam%1|10.0.0.%2||%3")
                     .arg(i, 3, 10, QLatin1Char('0'))
                     .arg(i)
                     .arg(i == 12 || i == 25 ? "north" : "south");
    Fixture f(channels(specs));
    f.model.searched = searched;
    f.proxy.SetPageInfo(2, 10);
    // Both expression classes go through the same data rows, so they have to give the same result
    // for the same pattern.
    if (kind == QLatin1String("re"))
        f.proxy.setFilterRegularExpression(QRegularExpression(pattern));
    else
        f.proxy.setFilterRegExp(QRegExp(pattern));
    QCOMPARE(ids(f.proxy), expected);
}

void tst_VMSPagedFilterModel::pagesFollowSourceChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<Ids>("expected");
    // The order becomes 16 down to 1. Page 2 covers rows 5 to 9, which now hold 11 to 7.
    QTest::newRow("insert on top") << "insert" << Ids{11, 10, 9, 8, 7};
    // With 15 and 14 gone the order starts at 13, so rows 5 to 9 hold 8 to 4.
    QTest::newRow("remove above the page") << "remove" << Ids{8, 7, 6, 5, 4};
    // Three records fill only one page of five, so the proxy has to fall back from page 2 to page
    // 1.
    QTest::newRow("remove until the page is gone") << "shrink" << Ids{3, 2, 1};
    // Six records, still reversed, leave a single one for page 2: id 1. Both the page number and
    // the reversal outlast the new list.
    QTest::newRow("rebuild") << "rebuild" << Ids{1};
}

void tst_VMSPagedFilterModel::pagesFollowSourceChanges()
{
    QFETCH(QString, change);
    QFETCH(Ids, expected);
    // Reversed, so that a new record comes in on top and moves every page.
    Fixture f(numbered(15));
    f.model.SetRevertion(true);
    f.proxy.SetPageInfo(2, 5); // ids 10 down to 6
    QCOMPARE(ids(f.proxy), (Ids{10, 9, 8, 7, 6}));
    if (change == QLatin1String("insert")) {
        IVMSDataCHN* record = channel(16, "new");
        f.model.OnInsert(record);
        record->Release();
    } else if (change == QLatin1String("remove")) {
        f.model.OnDelete(0);
        f.model.OnDelete(0);
    } else if (change == QLatin1String("shrink")) {
        // Row 0 is the highest id while the model is reversed, so this takes away 15 down to 4 and
        // leaves 3, 2 and 1.
        while (f.model.rowCount() > 3)
            f.model.OnDelete(0);
    } else {
        IVMSList* list = numbered(6);
        f.model.SetupModelData(list);
        list->Release();
    }
    QCOMPARE(ids(f.proxy), expected);
}

void tst_VMSPagedFilterModel::pageSort_data()
{
    QTest::addColumn<QStringList>("page2");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<Ids>("expected"); // page 2 holds ids 6 to 10
    const QStringList addresses{"a|200.1.1.1", "b|camera.local", "c|9.0.0.1", "d|192.168.0.1", "e|10.0.0.2"};
    QTest::newRow("addresses ascending, names after them")
        << addresses << 2 << int(Qt::AscendingOrder) << Ids{8, 10, 9, 6, 7};
    // The exact mirror of the row above, so the host name now comes first.
    QTest::newRow("addresses descending") << addresses << 2 << int(Qt::DescendingOrder) << Ids{7, 6, 9, 10, 8};
    // 300 kept in one byte would become 44 and sort before 200. It has to come after 200 instead.
    // "1.2.3" has only three parts and is placed behind the addresses, and so is the dash.
    QTest::newRow("parts above 255 do not wrap")
        << QStringList{"a|300.1.1.1", "b|200.1.1.1", "c|1.2.3", "d|0.0.0.1", "e|-"} << 2 << int(Qt::AscendingOrder)
        << Ids{9, 7, 6, 8, 10};
    // The unit counts: 1024 bytes, 3MB, 900MB, 2GB. The dash has no size and goes last.
    QTest::newRow("sizes, a bare number in bytes")
        << QStringList{"a||2GB", "b||3MB", "c||-", "d||900MB", "e||1024"} << 5 << int(Qt::AscendingOrder)
        << Ids{10, 7, 9, 6, 8};
}

void tst_VMSPagedFilterModel::pageSort()
{
    QFETCH(QStringList, page2);
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(Ids, expected);
    const QStringList page1{"x|1.1.1.1", "y|1.1.1.2", "z|1.1.1.3", "w|1.1.1.4", "u|1.1.1.5"};
    Fixture f(channels(page1 + page2 + QStringList{"v|0.0.0.1"}));
    f.proxy.setIpColumn(2);
    f.proxy.SetFilterSortModelType(SortModelSizeText);
    f.proxy.SetPageInfo(2, 5);
    f.proxy.sort(column, Qt::SortOrder(order));
    QCOMPARE(ids(f.proxy), expected);
    // Only the page moved in the source.
    Ids sourceOrder = range(1, 5);
    // Ids 1 to 5 and 11 stay where they were, and only the five places between them take the
    // sorted order.
    sourceOrder.insert(sourceOrder.end(), expected.begin(), expected.end());
    sourceOrder.push_back(11);
    QCOMPARE(ids(f.model), sourceOrder);
}

void tst_VMSPagedFilterModel::pageSortKeepsChecksAndSelection()
{
    // The names run backwards, so sorting by name has to move rows. Ids follow the position: k is
    // 1, c is 9.
    Fixture f(channels(QStringList{"k", "j", "i", "h", "g", "f", "e", "d", "c"}));
    f.proxy.SetPageInfo(2, 3); // k j i | h g f | e d c
    QItemSelectionModel selection(&f.proxy);
    selection.setCurrentIndex(f.proxy.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows); // h
    QVERIFY(f.proxy.setData(f.proxy.index(1, 0), true, CheckStateRole));                                   // g
    // f is on the page but not shown while the sort runs. Had it taken part, it would have come
    // first.
    f.proxy.setFilterRegularExpression(QStringLiteral("[hg]"));                                            // f hidden
    f.proxy.sort(0);
    f.proxy.setFilterRegularExpression(QString());
    QCOMPARE(ids(f.model), (Ids{1, 2, 3, 5, 4, 6, 7, 8, 9})); // g h f, the hidden f last
    QCOMPARE(checkedIds(f.model), (Ids{5}));
    // The current index was set on h, id 4, at row 0 of the page. After the sort h is at row 1,
    // and column 1 of the current row still has to give id 4.
    QCOMPARE(selection.currentIndex().sibling(selection.currentIndex().row(), 1).data().toUInt(), 4u);
}

void tst_VMSPagedFilterModel::onlyTableModelsGiveRows()
{
    // Five rows that the proxy could show, but in a model that is not the project's own table
    // class.
    QStandardItemModel plain(5, 3);
    VMSPagedFilterModel proxy;
    proxy.setSourceModel(&plain);
    QCOMPARE(proxy.rowCount(), 0);
    // Starting from -1, a call that wrote nothing would give a sum of -4.
    int total = -1, pages = -1, page = -1, size = -1;
    proxy.GetPageInfo(total, pages, page, size);
    QCOMPARE(total + pages + page + size, 0);
    int start = -1, end = -1;
    // Reports failure with -1, where a table source gives 0.
    QCOMPARE(proxy.CalculateOrignalPageRow(start, end), -1);
    proxy.sort(0);
    // With no rows, index(0, 0) is already invalid, so this also asks for the data of an invalid
    // index.
    QVERIFY(!proxy.data(proxy.index(0, 0)).isValid());
}

void tst_VMSPagedFilterModel::pageNumbersAreClamped()
{
    Fixture f(numbered(25));
    // 25 rows at 10 a page end at page 3, so 99 becomes 3. Below the range, -4 becomes 1.
    f.proxy.SetPageInfo(99, 10);
    QCOMPARE(f.proxy.CurrentPage(), 3);
    f.proxy.SetPageInfo(-4, 10);
    QCOMPARE(f.proxy.CurrentPage(), 1);
    // The largest int for both values: computing the page count as total + size - 1, or a row as
    // page * size, would overflow int. One page with all 25 rows is expected.
    f.proxy.SetPageInfo(INT_MAX, INT_MAX);
    QCOMPARE(f.proxy.CurrentPage(), 1);
    QCOMPARE(f.proxy.rowCount(), 25);
    // For PageGiven the page is input and output at once: the wish goes in and the clamped number
    // comes back.
    int page = INT_MAX, pages = 0, size = 0, total = 0;
    f.proxy.SetPageInfo(1, 10);
    f.proxy.Navigate2Page(VMSPagedFilterModel::PageGiven, page, pages, size, total);
    QCOMPARE(page, 3);
    page = 0;
    f.proxy.Navigate2Page(VMSPagedFilterModel::PageGiven, page, pages, size, total);
    QCOMPARE(page, 1);
    QCOMPARE(f.proxy.rowCount(), 10);
}

// The include after this line brings in the moc output, which Q_OBJECT needs when the class is
// defined in a .cpp file.
BRENNIX_TEST_MAIN_QAPP(tst_VMSPagedFilterModel)
#include "tst_vmspagedfiltermodel.moc"
