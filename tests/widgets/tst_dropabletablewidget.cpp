// DropableTableWidget with its spin-box delegate: device items dropped from
// the expected source in this process reach the client with their bytes,
// other drops are refused; the window lookups; which cells are editable; the
// clamped stay time and stream type with their message after the commit.
#include "support/BrennixTest.h"

#include "DragTestSupport.h"

#include "widgets/DropableTableWidget.h"
#include "widgets/SpinBoxHaveData.h"
#include "widgets/TableWidgetItemDelegate.h"

#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyledItemDelegate>

using namespace DragTestSupport;

namespace {

// Format that dragDeviceItem uses unless told otherwise. The row "another format" passes
// text/plain instead and expects the drop to be refused.
const char kFormat[] = "VEV-DeviceItemType";

// A tour table: index, window, stay time, stream type, name.
struct Table
{
    DropableTableWidget table;

    // One row is made for each entry of windows. An empty entry leaves column 1 without any item,
    // not with an item of empty text; the rows with a gap in windowLookups_data depend on that.
    explicit Table(const QStringList& windows = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),
                                                 QStringLiteral("1")})
    {
        table.setColumnCount(5);
        table.setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Window"),
                                         QStringLiteral("K4701_PTZ.StayTime(s)"),
                                         QStringLiteral("K4702_StreamType"), QStringLiteral("Name")});
        table.setRowCount(windows.size());
        for (int row = 0; row < windows.size(); ++row) {
            // Each index cell starts as "0", a value that a renumbered row never shows, so
            // renumbering can tell touched rows from untouched ones.
            table.setItem(row, 0, new QTableWidgetItem(QStringLiteral("0")));
            if (!windows.at(row).isEmpty())
                table.setItem(row, 1, new QTableWidgetItem(windows.at(row)));
            table.setItem(row, 2, new QTableWidgetItem(QStringLiteral("30")));
            table.setItem(row, 3, new QTableWidgetItem(QStringLiteral("1")));
            table.setItem(row, 4, new QTableWidgetItem(QStringLiteral("Gate %1").arg(row)));
        }
        table.setTableIndex(0);
        // The table spans x 50 to 550 on the screen, clear of the drag sources that
        // deviceItemDrops puts at x 600. An overlap could send a drop to the wrong window.
        table.setGeometry(50, 50, 500, 300);
    }

    // Screen position of the centre of the row's Name cell. visualItemRect answers in viewport
    // coordinates, so the mapping has to start from the viewport and not from the table, whose
    // origin includes the header. The row must exist, since its item is used unchecked.
    QPoint global(int row) const
    {
        return table.viewport()->mapToGlobal(table.visualItemRect(table.item(row, 4)).center());
    }
};

// The bytes of the last dataDroppedIn, read inside the signal as a client must.
struct Receiver
{
    int count = 0;
    QByteArray bytes;
    // Starts at -2 because -1 is a genuine report: a drop below the last row. The data rows use
    // the same -2 to mean that no drop is expected to arrive.
    int row = -2;

    // The lambda keeps a pointer to this receiver, while the connection lasts as long as the
    // table. No drop may therefore be delivered after the receiver is gone. The direct connection
    // makes the lambda run during the emit, while the sender's bytes still exist.
    void listen(DropableTableWidget& table)
    {
        QObject::connect(&table, &DropableTableWidget::dataDroppedIn, &table,
                         [this](QStandardItem* item, int index) {
                             ++count;
                             // The signal declares a QStandardItem pointer, but the address is
                             // that of a QByteArray, so it must be cast back before use. The
                             // assignment keeps the contents for checks made after the signal has
                             // returned.
                             bytes = *reinterpret_cast<const QByteArray*>(item);
                             row = index;
                         },
                         Qt::DirectConnection);
    }
};

// A device-item drag from source, let go at target; the drop action taken.
Qt::DropAction dragDeviceItem(QWidget* source, const QByteArray& bytes, const QPoint& target,
                              const QString& format = QLatin1String(kFormat))
{
    // The drag has to be on the heap: Qt deletes it once exec is over, and the drag in turn owns
    // its mime data. Neither is deleted here.
    auto* drag = new QDrag(source);
    auto* data = new QMimeData;
    data->setData(format, bytes);
    drag->setMimeData(data);
    // Arranged before exec, because exec runs its own event loop and returns only when the drag
    // has ended. The path has two points one pixel apart and finishes exactly on the target.
    dropWhenDragging(source, {target + QPoint(1, 0), target});
    // Both actions are offered, so the result shows the table's choice: deviceItemDrops expects
    // CopyAction for a drop taken and IgnoreAction for one refused.
    return drag->exec(Qt::CopyAction | Qt::MoveAction);
}

// Finds the box by object name, the same name clampedCommit hands to whenShown. A hidden box that
// still exists does not count.
bool messageShown()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
        return window->isVisible() && window->objectName() == QLatin1String("inframessagebox");
    });
}

} // namespace

// Qt Test calls a slot once for each row of the _data slot that shares its name. Each test builds
// its own Table, so no cell or setting carries over.
class tst_DropableTableWidget : public QObject
{
    Q_OBJECT
private slots:
    void deviceItemDrops_data();
    void deviceItemDrops();
    void dropFromAnotherProgramIsRefused();
    void windowLookups_data();
    void windowLookups();
    void renumbering();
    void editableColumns();
    void clampedCommit_data();
    void clampedCommit();
    void editEndsWithCell();
    void foreignDelegate();
};

// An empty sourceSetting leaves the source unset, "tree" names a living widget and "gone" one
// already deleted. onto is the row aimed at, -1 for the free area under the rows; row is the index
// to be reported, -2 for a refusal.
void tst_DropableTableWidget::deviceItemDrops_data()
{
    QTest::addColumn<QString>("sourceSetting");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("onto");
    QTest::addColumn<int>("row");
    QTest::newRow("any widget of the process, on row 1") << "" << "tree" << kFormat << 1 << 1;
    QTest::newRow("below the last row") << "" << "tree" << kFormat << -1 << -1;
    QTest::newRow("the named source") << "tree" << "tree" << kFormat << 2 << 2;
    QTest::newRow("not the named source") << "tree" << "other" << kFormat << 2 << -2;
    // A source that has been deleted must not turn back into "any widget of the process": the same
    // drag from tree is accepted when no source was ever set.
    QTest::newRow("the named source, gone") << "gone" << "tree" << kFormat << 2 << -2;
    QTest::newRow("another format") << "" << "tree" << "text/plain" << 1 << -2;
}

void tst_DropableTableWidget::deviceItemDrops()
{
    QFETCH(QString, sourceSetting);
    QFETCH(QString, from);
    QFETCH(QString, format);
    QFETCH(int, onto);
    QFETCH(int, row);
    Table t;
    QWidget tree;
    QWidget other;
    tree.setGeometry(600, 50, 100, 100);
    other.setGeometry(600, 200, 100, 100);
    if (sourceSetting == QLatin1String("tree")) {
        t.table.setDeviceItemSource(&tree);
    } else if (sourceSetting == QLatin1String("gone")) {
        auto* gone = new QWidget;
        t.table.setDeviceItemSource(gone);
        // Deleted after it was handed over, so the table has to notice the loss by itself before
        // the drag begins.
        delete gone;
    }
    t.table.show();
    tree.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    Receiver receiver;
    receiver.listen(t.table);
    // Without a row to aim at, the target is 5 pixels above the bottom edge of the viewport, which
    // four rows in a table 300 pixels high do not reach.
    const QPoint target = onto >= 0 ? t.global(onto)
                                    : t.table.viewport()->mapToGlobal(QPoint(100, t.table.viewport()->height() - 5));
    // The length is given because the data holds a zero byte: 19 characters, the zero and "tail"
    // make 24. Without it the array would end after "channel 3", and a payload cut at the zero
    // would go unnoticed.
    const QByteArray bytes("device 7, channel 3\0tail", 24);
    const Qt::DropAction action = dragDeviceItem(from == QLatin1String("tree") ? &tree : &other, bytes, target, format);
    const int rows = t.table.rowCount();
    if (row == -2) {
        QCOMPARE(action, Qt::IgnoreAction);
        QCOMPARE(receiver.count, 0);
    } else {
        QCOMPARE(action, Qt::CopyAction);
        QCOMPARE(receiver.count, 1);
        QCOMPARE(receiver.bytes, bytes);
        QCOMPARE(receiver.row, row);
    }
    // The table adds nothing itself.
    QCOMPARE(t.table.rowCount(), rows);
}

void tst_DropableTableWidget::dropFromAnotherProgramIsRefused()
{
    Table t;
    t.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    Receiver receiver;
    receiver.listen(t.table);
    QMimeData data;
    // What a forged payload might hold: an address in this process.
    const quintptr address = reinterpret_cast<quintptr>(&t);
    data.setData(QLatin1String(kFormat), QByteArray(reinterpret_cast<const char*>(&address), sizeof address));
    const QPoint pos = t.table.viewport()->mapFromGlobal(t.global(1));
    // The position goes in viewport coordinates, hence the mapping back from the screen. Format
    // and row match a drop that deviceItemDrops sees accepted, but here no QDrag of this process
    // is running.
    QVERIFY(!dropFromOutside(t.table.viewport(), pos, &data, Qt::CopyAction));
    QCOMPARE(receiver.count, 0);
}

// n counts the rows of a window from 0 and subItem is the table row found; position is the number
// of earlier rows with the same window as row. -1 stands for no answer.
void tst_DropableTableWidget::windowLookups_data()
{
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<int>("tableIndex");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("subItem");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    const QStringList windows{"1", "2", "1", "1"};
    // Window 1 is in rows 0, 2 and 3, so n = 2 gives row 3. Row 2 has only row 0 before it in that
    // window, so its position is 1.
    QTest::newRow("third row of window 1") << windows << 0 << 1 << 2 << 3 << 2 << 1;
    QTest::newRow("first row of window 2") << windows << 0 << 2 << 0 << 1 << 1 << 0;
    QTest::newRow("no such row") << windows << 0 << 2 << 1 << -1 << 3 << 2;
    // The windows would give 3 and 1 under table index 0; with index 5 both lookups must answer
    // -1.
    QTest::newRow("another table") << windows << 5 << 1 << 2 << -1 << 2 << -1;
    // The scan stops at a row without a window.
    QTest::newRow("gap in the windows") << QStringList{"1", "", "1"} << 0 << 1 << 1 << -1 << 1 << -1;
    // The second lookup is not stopped by the gap: row 2 still counts row 0 beyond the empty row 1
    // and gets position 1.
    QTest::newRow("after the gap") << QStringList{"1", "", "1"} << 0 << 1 << 0 << 0 << 2 << 1;
}

void tst_DropableTableWidget::windowLookups()
{
    QFETCH(QStringList, windows);
    QFETCH(int, tableIndex);
    QFETCH(int, window);
    QFETCH(int, n);
    QFETCH(int, subItem);
    QFETCH(int, row);
    QFETCH(int, position);
    Table t(windows);
    t.table.setTableIndex(tableIndex);
    QCOMPARE(t.table.tableIndex(), tableIndex);
    QCOMPARE(t.table.GetSubItemIndex(window, n), subItem);
    QCOMPARE(t.table.GetSubItemsofWindow(row), position);
}

void tst_DropableTableWidget::renumbering()
{
    Table t;
    // takeItem passes ownership to the caller, hence the delete. Renumbering must cope with the
    // cell left empty, create no item in it and still count its row: row 3 becomes "4".
    delete t.table.takeItem(2, 0);
    // The argument is the first row to renumber. From there on a row gets its number plus one, so
    // row 1 reads "2" and row 0 keeps its "0".
    t.table.makeIndexColumnSort(1);
    QCOMPARE(t.table.item(0, 0)->text(), QStringLiteral("0"));
    QCOMPARE(t.table.item(1, 0)->text(), QStringLiteral("2"));
    QVERIFY(!t.table.item(2, 0));
    QCOMPARE(t.table.item(3, 0)->text(), QStringLiteral("4"));
}

void tst_DropableTableWidget::editableColumns()
{
    Table t;
    for (int column = 0; column < 5; ++column) {
        const bool editable = column == 2 || column == 3;
        // A new QTableWidgetItem is editable by default, so the false cases prove that the table
        // removes the flag. It must leave the enabled flag alone.
        QCOMPARE(t.table.item(0, column)->flags().testFlag(Qt::ItemIsEditable), editable);
        QVERIFY(t.table.item(0, column)->flags().testFlag(Qt::ItemIsEnabled));
    }
    // A column without a header item is not edited.
    t.table.setColumnCount(6);
    t.table.setItem(0, 5, new QTableWidgetItem(QStringLiteral("x")));
    QVERIFY(!t.table.item(0, 5)->flags().testFlag(Qt::ItemIsEditable));
}

// The rows imply a range of 10 to 43200 for the stay time and 1 to 2 for the stream type. An empty
// message means the value is stored as typed and no box may appear.
void tst_DropableTableWidget::clampedCommit_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("stay 5") << 2 << 5 << 10 << "K4719_StayTimeInfo";
    QTest::newRow("stay 50000") << 2 << 50000 << 43200 << "K4719_StayTimeInfo";
    QTest::newRow("stay 300") << 2 << 300 << 300 << "";
    QTest::newRow("stream 0") << 3 << 0 << 1 << "K4720_ChannelStreamInfo";
    QTest::newRow("stream 7") << 3 << 7 << 2 << "K4720_ChannelStreamInfo";
    QTest::newRow("stream 2") << 3 << 2 << 2 << "";
}

void tst_DropableTableWidget::clampedCommit()
{
    QFETCH(int, column);
    QFETCH(int, typed);
    QFETCH(int, stored);
    QFETCH(QString, message);
    Table t;
    t.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    auto* delegate = qobject_cast<TableWidgetItemDelegate*>(t.table.itemDelegate());
    QVERIFY(delegate);
    const QModelIndex index = t.table.model()->index(1, column);
    // The editor is made directly through the delegate, not opened by the view, so the test
    // decides when the commit happens and has to delete the editor itself.
    QWidget* editor = delegate->createEditor(t.table.viewport(), QStyleOptionViewItem(), index);
    auto* spin = qobject_cast<SpinBoxHaveData*>(editor);
    QVERIFY(spin);
    QCOMPARE(spin->row(), 1);
    QCOMPARE(spin->column(), column);
    delegate->setEditorData(spin, index);
    QCOMPARE(spin->value(), column == 2 ? 30 : 1);
    spin->setValue(typed);
    // The spin box must hold a value outside the range, such as 50000, unchanged. If it clamped by
    // itself, the commit would see nothing to correct and no message would follow.
    QCOMPARE(spin->value(), typed);

    QString shown;
    if (!message.isEmpty()) {
        // Registered before the commit, since the box appears later from the event loop. The
        // handler writes to shown by reference, so the test must wait for it, and it closes the
        // box so that nothing stays open.
        BrennixTest::whenShown(QStringLiteral("inframessagebox"), [&shown](QWidget* box) {
            shown = box->findChild<QLabel*>(QStringLiteral("lblMsgBody"))->text();
            QMetaObject::invokeMethod(box, "done", Q_ARG(int, 1));
        });
    }
    delegate->setModelData(spin, t.table.model(), index);
    // Stored at once; the message comes after the commit, not inside it.
    QCOMPARE(t.table.item(1, column)->text(), QString::number(stored));
    QVERIFY(!messageShown());
    if (message.isEmpty()) {
        // Gives a message that was queued by mistake the chance to appear before its absence is
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(!messageShown());
    } else {
        QTRY_COMPARE(shown, message);
    }
    delete editor;
}

void tst_DropableTableWidget::editEndsWithCell()
{
    Table t;
    t.table.setTableIndex(3);
    t.table.show();
    QVERIFY(QTest::qWaitForWindowActive(&t.table));
    QSignalSpy changed(&t.table, &DropableTableWidget::cellChangedEx);
    t.table.editItem(t.table.item(2, 2));
    auto* spin = t.table.findChild<SpinBoxHaveData*>();
    QVERIFY(spin);
    // Selecting first makes the digits replace the "30" in the cell. The 120 lies within the
    // range, so it is stored as typed.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("120"));
    QTest::keyClick(spin, Qt::Key_Return);
    QTRY_COMPARE(changed.count(), 1);
    // The arguments are the table index 3, set above, followed by 2 and 2 for the cell.
    QCOMPARE(changed.first(), (QVariantList{3, 2, 2}));
    QCOMPARE(t.table.item(2, 2)->text(), QStringLiteral("120"));

    // Another column takes the plain editor, unclamped.
    t.table.item(2, 4)->setFlags(t.table.item(2, 4)->flags() | Qt::ItemIsEditable);
    t.table.editItem(t.table.item(2, 4));
    auto* line = t.table.viewport()->findChild<QLineEdit*>();
    QVERIFY(line);
    // In the stay time column a 5 would be raised to 10; here it has to survive, and cellChangedEx
    // must not be emitted again.
    line->setText(QStringLiteral("5"));
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(t.table.item(2, 4)->text(), QStringLiteral("5"));
    QCOMPARE(changed.count(), 1);
}

void tst_DropableTableWidget::foreignDelegate()
{
    Table t;
    // A view does not take ownership of its delegate, so the table is made its parent and deletes
    // it.
    t.table.setItemDelegateEx(new QStyledItemDelegate(&t.table));
    t.table.show();
    QVERIFY(QTest::qWaitForWindowActive(&t.table));
    QSignalSpy changed(&t.table, &DropableTableWidget::cellChangedEx);
    t.table.editItem(t.table.item(0, 2));
    // Searches for any direct child of the viewport, because the class of the editor that the
    // standard delegate makes does not matter here.
    auto* editor = t.table.viewport()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(editor);
    QTest::keyClick(t.table.viewport()->focusWidget(), Qt::Key_Return);
    // Its editor carries no cell: nothing is reported, nothing is misread.
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);
}

BRENNIX_TEST_MAIN_DRAG(tst_DropableTableWidget)
#include "tst_dropabletablewidget.moc"
