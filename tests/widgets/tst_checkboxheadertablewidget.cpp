// The item-widget table with header boxes: a box checks its column, follows
// the items' states, and a click on it is never also a section click or a
// half-done press that swallows the next click.

#include "support/BrennixTest.h"

#include "widgets/CheckBoxHeaderTableWidget.h"
#include "widgets/CheckboxHeaderView.h"

#include <QSignalSpy>

namespace {

// These tests click the header boxes with simulated mouse events and compare three things: the
// box, the items below it and the signals sent. Table is the shared setup, a shown grid of four
// rows with checkable items in column 1 and a box over that column. Clicks travel to the header's
// viewport at a point worked out from the section number. With auto check off a click changes the
// box and is reported; with it on, the items follow the box and the box follows the items.
struct Table
{
    Table()
    {
        table.setColumnCount(3);
        table.setRowCount(4);
        for (int row = 0; row < 4; ++row) {
            auto* cell = new QTableWidgetItem(QStringLiteral("channel %1").arg(row));
            cell->setFlags(cell->flags() | Qt::ItemIsUserCheckable);
            cell->setCheckState(Qt::Unchecked);
            // setItem hands the item to the table, which deletes it. Only column 1 gets items, so
            // item() is null in the other columns.
            table.setItem(row, 1, cell);
        }
        table.setShowHeaderCheckbox(1, true);
        table.resize(500, 300);
        table.show();
        if (!QTest::qWaitForWindowExposed(&table))
            qWarning("table not exposed");
        table.grab(); // the header learns where its sections are
    }
    // The cast holds because CheckBoxHeaderTableWidget uses a CheckboxHeaderView as its horizontal
    // header; another header class here would make it undefined.
    CheckboxHeaderView* header() { return static_cast<CheckboxHeaderView*>(table.horizontalHeader()); }
    QPoint inSection(int section)
    {
        // The point is in viewport coordinates, so the events have to go to viewport() and not to
        // the header itself. The same offset of 30 is used for sections with and without a box.
        return QPoint(header()->sectionViewportPosition(section) + 30, header()->height() / 2);
    }
    void click(int section) { QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, inSection(section)); }
    int checkedItems(int column)
    {
        int count = 0;
        // The comparison adds 1 or 0 per row. The column must have an item in each row, which here
        // means column 1.
        for (int row = 0; row < table.rowCount(); ++row)
            count += table.item(row, column)->checkState() == Qt::Checked;
        return count;
    }
    CheckBoxHeaderTableWidget table;
};

} // namespace

class tst_CheckBoxHeaderTableWidget : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy stores arguments as QVariant and needs the enum registered to keep it.
    void initTestCase() { qRegisterMetaType<Qt::CheckState>(); }
    void boxChecksItsColumn();
    void boxFollowsTheItems_data();
    void boxFollowsTheItems();
    void boxClicksAreNotSectionClicks();
    void pressOnTheBoxReleasedElsewhere();
};

void tst_CheckBoxHeaderTableWidget::boxChecksItsColumn()
{
    Table t;
    QSignalSpy relayed(&t.table, &CheckBoxHeaderTableWidget::headerViewCheckboxChangetSignal);
    t.click(1); // without auto check: told, nothing set
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.at(0).at(0).toInt(), 1);
    QCOMPARE(relayed.at(0).at(1).value<Qt::CheckState>(), Qt::Checked);
    QCOMPARE(t.checkedItems(1), 0);
    t.table.setAutoCheck(true);
    t.table.setAutoCheck(true); // once is enough
    // The box is still checked from the click made before auto check was on. The first click
    // therefore unchecks it and the second checks it, taking the four items along.
    t.click(1);
    t.click(1);
    QCOMPARE(t.checkedItems(1), 4);
    QVERIFY(t.header()->isChecked(1));
    t.click(1);
    QCOMPARE(t.checkedItems(1), 0);
    QVERIFY(!t.header()->isChecked(1));
    t.table.setAutoCheck(false);
    // The box turns on again, but with auto check off the items stay unchecked.
    t.click(1);
    QCOMPARE(t.checkedItems(1), 0);
}

void tst_CheckBoxHeaderTableWidget::boxFollowsTheItems_data()
{
    QTest::addColumn<int>("uncheck");   // row unchecked after all were checked, -1 none
    QTest::addColumn<bool>("partial");  // that row partially checked instead
    QTest::addColumn<bool>("removeRow"); // and the row then removed
    QTest::addColumn<bool>("boxChecked");
    QTest::newRow("all checked") << -1 << false << false << true;
    QTest::newRow("one unchecked") << 2 << false << false << false;
    // A partly checked item counts as checked for the box; only an unchecked one clears it.
    QTest::newRow("one partially checked") << 2 << true << false << true;
    // Removing a row has to make the box look again: the three rows left are checked, so it comes
    // back on.
    QTest::newRow("the unchecked row removed") << 2 << false << true << true;
}

void tst_CheckBoxHeaderTableWidget::boxFollowsTheItems()
{
    QFETCH(int, uncheck);
    QFETCH(bool, partial);
    QFETCH(bool, removeRow);
    QFETCH(bool, boxChecked);
    Table t;
    t.table.setAutoCheck(true);
    t.click(1);
    QVERIFY(t.header()->isChecked(1));
    if (uncheck >= 0)
        t.table.item(uncheck, 1)->setCheckState(partial ? Qt::PartiallyChecked : Qt::Unchecked);
    // Removal uses the same row number, so a row of data that sets removeRow also needs uncheck at
    // 0 or more.
    if (removeRow)
        t.table.removeRow(uncheck);
    QCOMPARE(t.header()->isChecked(1), boxChecked);
    BrennixTest::grabToPng(&t.table, QStringLiteral("checkboxheadertable"));
}

void tst_CheckBoxHeaderTableWidget::boxClicksAreNotSectionClicks()
{
    Table t;
    // QHeaderView sends sectionClicked only when its sections are clickable. Without this line the
    // count of 0 below would prove nothing.
    t.header()->setSectionsClickable(true); // as a client may make it
    QSignalSpy clicked(t.header(), &QHeaderView::sectionClicked);
    QSignalSpy boxes(t.header(), &CheckboxHeaderView::checkStateChanged);
    t.click(1);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(clicked.count(), 0);
    // A press that reached the table as a section press would have selected the column.
    QVERIFY(t.table.selectionModel()->selectedIndexes().isEmpty());
    // The next click on another section is a plain section click.
    t.click(2);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    QCOMPARE(boxes.count(), 1);
    t.click(1);
    QCOMPARE(boxes.count(), 2);
}

void tst_CheckBoxHeaderTableWidget::pressOnTheBoxReleasedElsewhere()
{
    Table t;
    // A second box makes the second release land on a box that did not take the press. Column 2
    // has no items and auto check is off, so only signals matter.
    t.table.setShowHeaderCheckbox(2, true);
    t.table.grab();
    QSignalSpy boxes(t.header(), &CheckboxHeaderView::checkStateChanged);
    // Released over a section without a box, then over a section with another box. Neither pair
    // may toggle anything.
    QTest::mousePress(t.header()->viewport(), Qt::LeftButton, {}, t.inSection(1));
    QTest::mouseRelease(t.header()->viewport(), Qt::LeftButton, {}, t.inSection(0));
    QTest::mousePress(t.header()->viewport(), Qt::LeftButton, {}, t.inSection(1));
    QTest::mouseRelease(t.header()->viewport(), Qt::LeftButton, {}, t.inSection(2));
    QCOMPARE(boxes.count(), 0);
    t.click(2);
    // A press left over from the pairs above would swallow this click or report section 1.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.at(0).at(0).toInt(), 2);
}

BRENNIX_TEST_MAIN_QAPP(tst_CheckBoxHeaderTableWidget)
#include "tst_checkboxheadertablewidget.moc"
