// The item-widget table with the check-box header over column 0: the box
// through none, some and all, the counts it reports, renumbering after the
// client's sort, and the members on rows without items.

#include "support/BrennixTest.h"

#include "views/TableHeaderView.h"
#include "widgets/TableWidget.h"

#include <QSignalSpy>

namespace {

// Shows a real table so that synthesised clicks find their targets. The numbers in column 0 go up
// with the row while the names in column 1 go down: with three rows, row 0 holds "1" and "camera
// 3", row 2 holds "3" and "camera 1". An ascending sort by name therefore has to reverse the rows.
struct Table
{
    explicit Table(int rows = 3)
    {
        table.createColumn(rows, 3);
        for (int row = 0; row < rows; ++row) {
            table.InsertItem(row, QStringLiteral("%1").arg(row + 1));
            table.SetItemText(row, 1, QStringLiteral("camera %1").arg(rows - row));
        }
        table.resize(500, 300);
        table.show();
        // Only a warning, because a failed QVERIFY in a constructor would return from here and not
        // from the test that uses the fixture.
        if (!QTest::qWaitForWindowExposed(&table))
            qWarning("table not exposed");
    }
    // The cast is unchecked: it holds only while the table's horizontal header is a
    // TableHeaderView.
    DURID::TableHeaderView* header() { return static_cast<DURID::TableHeaderView*>(table.horizontalHeader()); }
    void clickItem(int row)
    {
        // The item's check indicator, where a click toggles it.
        const QRect cell = table.visualItemRect(table.item(row, 0));
        // visualItemRect() answers in viewport coordinates, so the click goes to the viewport. Ten
        // pixels from the cell's left edge hits the indicator; the centre of the cell would miss
        // it.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
    }
    void clickBox() { QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, header()->checkHitRect().center()); }
    TableWidget table;
};

} // namespace

class tst_TableWidget : public QObject
{
    Q_OBJECT

private slots:
    void headerFollowsTheItems_data();
    void headerFollowsTheItems();
    void headerBoxChecksEveryRow();
    void headerFollowsChangesBesideClicks();
    void renumbersAfterTheClientSorts();
    void rowsWithoutItems();
};

void tst_TableWidget::headerFollowsTheItems_data()
{
    QTest::addColumn<std::vector<int>>("clicks");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("reported");
    QTest::newRow("one of three") << std::vector<int>{1} << int(Qt::PartiallyChecked) << 1;
    // A reported count of -1 stands for "all", so three of three rows is -1 and not 3.
    QTest::newRow("all three") << std::vector<int>{0, 1, 2} << int(Qt::Checked) << -1;
    QTest::newRow("on and off") << std::vector<int>{2, 2} << int(Qt::Unchecked) << 0;
}

void tst_TableWidget::headerFollowsTheItems()
{
    QFETCH(std::vector<int>, clicks);
    QFETCH(int, state);
    QFETCH(int, reported);
    Table t;
    QSignalSpy selection(&t.table, &TableWidget::rowSelectionChanged);
    for (int row : clicks)
        t.clickItem(row);
    QCOMPARE(t.header()->checkState(), Qt::CheckState(state));
    QVERIFY(!selection.isEmpty());
    // Argument 1 is the count. Earlier clicks send signals of their own, so only the last one is
    // compared.
    QCOMPARE(selection.last().at(1).toInt(), reported);
    t.table.DeleteAllItems();
    // With no rows left the box must fall back to unchecked, also from the fully checked state of
    // "all three".
    QCOMPARE(t.header()->checkState(), Qt::Unchecked);
    QCOMPARE(t.table.GetItemCount(), 0);
}

void tst_TableWidget::headerBoxChecksEveryRow()
{
    Table t;
    t.table.setRowCount(4); // row 3 has no column-0 item
    QSignalSpy selection(&t.table, &TableWidget::rowSelectionChanged);
    // Runs inside clickBox(), once per signal, and compares row 0 with the header at that moment.
    // A signal sent before the items were updated would find the old check state here.
    connect(&t.table, &TableWidget::rowSelectionChanged, this, [&t](TableWidget*, int) {
        // Told after the items changed.
        QVERIFY(t.table.GetCheck(0) == (t.header()->checkState() != Qt::Unchecked));
    });
    t.clickBox();
    QVERIFY(t.table.GetCheck(0) && t.table.GetCheck(2));
    QCOMPARE(selection.last().at(1).toInt(), 3); // not "all": row 3 could not be checked
    QCOMPARE(t.header()->checkState(), Qt::PartiallyChecked);
    t.table.removeRow(3);
    // Removing the one row that could not be checked leaves three checked rows of three, so the
    // header has to recount when rows go, without a click.
    QCOMPARE(t.header()->checkState(), Qt::Checked);
    t.clickBox();
    QVERIFY(!t.table.GetCheck(1));
    QCOMPARE(selection.last().at(1).toInt(), 0);
}

void tst_TableWidget::headerFollowsChangesBesideClicks()
{
    Table t(4);
    t.table.item(0, 0)->setCheckState(Qt::Checked); // by code, as a key press would
    QCOMPARE(t.header()->checkState(), Qt::PartiallyChecked);
    t.table.item(2, 0)->setCheckState(Qt::Checked);
    t.table.DeleteItem(1);
    // Row numbers shift after the first deletion: the checked row 2 has become row 1, so this
    // removes the former row 3, which is unchecked. Two checked rows remain.
    t.table.DeleteItem(2);
    QCOMPARE(t.header()->checkState(), Qt::Checked);
    // A gap: a row without a column-0 item among checked ones.
    t.table.setRowCount(4);
    t.table.InsertItem(3, QStringLiteral("4"));
    t.table.item(3, 0)->setCheckState(Qt::Checked);
    QCOMPARE(t.header()->checkState(), Qt::PartiallyChecked);
    // Created after the changes made by code, so that the last signal can only come from the
    // click, which unchecks row 3.
    QSignalSpy selection(&t.table, &TableWidget::rowSelectionChanged);
    t.clickItem(3);
    QCOMPARE(selection.last().at(1).toInt(), 2); // rows 0 and 1, counted past the gap at row 2
}

void tst_TableWidget::renumbersAfterTheClientSorts()
{
    Table t;
    t.table.SetSortAbility(true);
    // A second connection would double each request, and the count of 1 below would become 2.
    t.table.SetSortAbility(true); // connected once all the same
    t.table.SetIsRecoverNumberAfterSorting(true);
    QVERIFY(t.table.isRecoverNumberAfterSorting());
    QSignalSpy sortRequests(&t.table, &TableWidget::sortTableAccordingColumn);
    // The table only asks for the sort; this handler does it while the signal is being sent.
    // Renumbering has to come after that: "camera 1" was inserted with number 3, and row 0 would
    // otherwise show "3".
    connect(&t.table, &TableWidget::sortTableAccordingColumn, this,
            [&t](int column) { t.table.sortItems(column, Qt::AscendingOrder); });
    const auto clickSection = [&t](int section) {
        // Forty pixels into the section keeps clear of its edge, where a header takes a press as
        // the start of a resize.
        QTest::mouseClick(t.header()->viewport(), Qt::LeftButton, {},
                          QPoint(t.header()->sectionViewportPosition(section) + 40, t.header()->height() / 2));
    };
    clickSection(1);
    QCOMPARE(sortRequests.count(), 1);
    QCOMPARE(sortRequests.at(0).at(0).toInt(), 1);
    QCOMPARE(t.table.item(0, 1)->text(), QStringLiteral("camera 1"));
    QCOMPARE(t.table.item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(t.table.item(2, 0)->text(), QStringLiteral("3"));
    // Column 0 sends no sort request even while sorting is on.
    clickSection(0);
    QCOMPARE(sortRequests.count(), 1);
    t.table.SetSortAbility(false);
    clickSection(2);
    QCOMPARE(sortRequests.count(), 1);
}

void tst_TableWidget::rowsWithoutItems()
{
    TableWidget table;
    table.createColumn(2, 2);
    QCOMPARE(table.GetCheck(1), false);
    QVERIFY(!table.GetItemData(1).isValid());
    QVERIFY(!table.GetItemData(1, 1).isValid());
    table.SetItemData(1, QVariant(5)); // no column-0 item: nothing
    table.SetTextAt(1, 1, QStringLiteral("x"));
    QCOMPARE(table.item(1, 1), nullptr);
    table.SetItemData(1, 1, QVariant(7)); // made when missing
    QCOMPARE(table.GetItemData(1, 1).toInt(), 7);
    table.InsertItem(5, QStringLiteral("no such row"));
    QCOMPARE(table.rowCount(), 2);
    table.InsertItem(0, QStringLiteral("one"));
    // A value above 32 bits: cut to an int it would come back as 0.
    table.SetItemData(0, qint64(1) << 40);
    QCOMPARE(table.GetItemData(0).toLongLong(), qint64(1) << 40);
    QCOMPARE(table.item(0, 0)->data(TableWidget::ItemDataRole).toLongLong(), qint64(1) << 40);
    table.SetRepeatDeviceGBColor(Qt::red);
    QCOMPARE(table.property("repeatDeviceBGColor").value<QColor>(), QColor(Qt::red));
}

BRENNIX_TEST_MAIN_QAPP(tst_TableWidget)
#include "tst_tablewidget.moc"
