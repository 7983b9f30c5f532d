// DragRowTableView: rows reordered by a real drag inside the list keep their
// items and data and are renumbered; drops the list did not start itself
// (another widget's drag, another program's, model data) change nothing.
#include "support/BrennixTest.h"

#include "DragTestSupport.h"

#include "widgets/DragRowTableView.h"

#include <QDrag>
#include <QSignalSpy>
#include <QStandardItemModel>

using namespace DragTestSupport;

namespace {

// A role of the test's own, outside those Qt uses. The value under it shows whether a moved row
// kept its data and not just its text.
const int kChannelRole = Qt::UserRole + 7;

// Five rows A..E, each with its number, a text carrying a channel id and a
// check state, and a third column; 30 pixels high.
struct Fixture
{
    // Declared before the view, so the view is destroyed first and does not outlive the model it
    // shows.
    QStandardItemModel model;
    DragRowTableView view;

    // The default of 200 has room for all five rows, 5 * 30 = 150 pixels; a smaller height makes
    // the list scroll.
    explicit Fixture(int height = 200)
    {
        for (int row = 0; row < 5; ++row) {
            auto* text = new QStandardItem(QStringLiteral("Row %1").arg(QChar('A' + row)));
            // The id is tied to the letter, A 100 to E 104, so after a move a row's data can be
            // checked against its own text.
            text->setData(100 + row, kChannelRole);
            text->setCheckable(true);
            text->setCheckState(row % 2 ? Qt::Checked : Qt::Unchecked);
            // A fixed height keeps the row halves the same whatever the font or style.
            text->setData(QSize(120, 30), Qt::SizeHintRole);
            model.appendRow({new QStandardItem(QString::number(row + 1)), text,
                             new QStandardItem(QStringLiteral("tour %1").arg(row))});
        }
        view.SetModel(&model);
        // The list shows the text column, so positions have to be taken from column 1 as well.
        view.setModelColumn(1);
        view.setGeometry(50, 50, 200, height);
        view.show();
    }

    // Reads the model, not the view: the last character of each text is the row's letter, giving
    // "ABCDE" before any move.
    QString order() const
    {
        QString letters;
        for (int row = 0; row < model.rowCount(); ++row)
            letters += model.item(row, 1)->text().right(1);
        return letters;
    }

    // The fraction picks the height within the row, 0 at its top: 0.75 of 30 pixels is 22, in the
    // lower half. Above 1 it points below the row, so 1.5 is 45 pixels from the top.
    QPoint global(int row, double fraction) const
    {
        const QRect rect = view.visualRect(model.index(row, 1));
        return view.viewport()->mapToGlobal(QPoint(rect.center().x(), rect.top() + int(rect.height() * fraction)));
    }

    // Presses on row from, starts the drag and lets go at target.
    void drag(int from, const QPoint& target)
    {
        QWidget* viewport = view.viewport();
        // Worked out before the drag starts, while the row is still at its old place.
        const QPoint press = global(from, 0.5);
        sendMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        // The drop is arranged before the mouse moves, because a running drag holds up the code
        // that started it until it ends. Two points are given, one pixel apart, so the pointer
        // still moves on its way to the target.
        dropWhenDragging(viewport, {target + QPoint(0, 1), target});
        // Qt's start distance is the least movement that counts as a drag; two pixels more puts
        // the move beyond it.
        sendMouse(viewport, QEvent::MouseMove, press + QPoint(0, QApplication::startDragDistance() + 2),
                  Qt::NoButton, Qt::LeftButton);
    }
};

} // namespace

// The reorder tests go through Fixture::drag, which makes the list start the drag itself. The
// others deliver drops that come from elsewhere and compare the order, the row count or the signal
// with the state before.
class tst_DragRowTableView : public QObject
{
    Q_OBJECT
private slots:
    void reorder_data();
    void reorder();
    void reorderScrolled();
    void foreignDropsChangeNothing_data();
    void foreignDropsChangeNothing();
    void otherWidgetsDragIsRefused();
};

void tst_DragRowTableView::reorder_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<double>("where");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("to");
    // The target is the gap to insert at, counted before the row is taken out. B goes into gap 4,
    // after D, and ends up in row 3 because the rows behind it move up.
    QTest::newRow("lower half of row 3") << 1 << 3 << 0.75 << "ACDBE" << 4;
    // -1 stands for no move: the order stays and no signal is expected.
    QTest::newRow("upper half of its own row") << 1 << 1 << 0.25 << "ABCDE" << -1;
    QTest::newRow("to the top") << 3 << 0 << 0.25 << "DABCE" << 0;
    // Moving up, the gap and the final row agree: the lower half of row 0 is gap 1, and E ends up
    // in row 1.
    QTest::newRow("up, lower half") << 4 << 0 << 0.75 << "AEBCD" << 1;
    // Below the last row: the end of the list.
    QTest::newRow("below the last row") << 0 << 4 << 1.5 << "BCDEA" << 5;
}

void tst_DragRowTableView::reorder()
{
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(double, where);
    QFETCH(QString, order);
    QFETCH(int, to);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy changed(&f.view, &DragRowTableView::sigRowChange);
    // Kept before the drag, since afterwards the row number from may belong to another item.
    const QString moved = f.model.item(from, 1)->text();
    f.drag(from, f.global(onto, where));
    QCOMPARE(f.order(), order);
    for (int row = 0; row < 5; ++row) {
        // Renumbered, and every row still carries its own data.
        QCOMPARE(f.model.item(row, 0)->text(), QString::number(row + 1));
        // The letter tells which row the item started in, and so which id, check state and third
        // column belong to it.
        const int letter = f.model.item(row, 1)->text().right(1).at(0).unicode() - 'A';
        QCOMPARE(f.model.item(row, 1)->data(kChannelRole).toInt(), 100 + letter);
        QCOMPARE(f.model.item(row, 1)->checkState(), letter % 2 ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(f.model.item(row, 2)->text(), QStringLiteral("tour %1").arg(letter));
    }
    if (to < 0) {
        QCOMPARE(changed.count(), 0);
        return;
    }
    QCOMPARE(changed.count(), 1);
    // The signal carries the old row and the gap, not the final row: 1 and 4 for B in the first
    // data row.
    QCOMPARE(changed.first(), (QVariantList{from, to}));
    // The moved item stays the current one at its new place.
    QCOMPARE(f.view.currentIndex().data().toString(), moved);
}

void tst_DragRowTableView::reorderScrolled()
{
    // Two rows shown, scrolled to the end: positions come from the rows
    // where they are drawn, not from their numbers.
    Fixture f(66);
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.view.scrollToBottom();
    // Makes sure that the list really scrolled. Unscrolled, row numbers and drawn positions would
    // agree and the test would prove nothing.
    QVERIFY(f.view.visualRect(f.model.index(0, 1)).top() < 0);
    // The upper part of row 3 is gap 3, so E lands before D.
    f.drag(4, f.global(3, 0.25));
    QCOMPARE(f.order(), QStringLiteral("ABCED"));
}

void tst_DragRowTableView::foreignDropsChangeNothing_data()
{
    QTest::addColumn<bool>("pressFirst");
    QTest::addColumn<QString>("format");
    // The press leaves the list with a row it might take for the dragged one; the drop that
    // follows must still not count as its own.
    QTest::newRow("text, after a press in the list") << true << "text/plain";
    QTest::newRow("text, no press") << false << "text/plain";
    // QStandardItemModel's own format, which the model would by default accept and insert as rows.
    QTest::newRow("rows of model data") << true << "application/x-qstandarditemmodeldatalist";
}

void tst_DragRowTableView::foreignDropsChangeNothing()
{
    QFETCH(bool, pressFirst);
    QFETCH(QString, format);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QSignalSpy changed(&f.view, &DragRowTableView::sigRowChange);
    QWidget* viewport = f.view.viewport();
    if (pressFirst) {
        // Pressed and released on the same spot, so no drag begins.
        sendMouse(viewport, QEvent::MouseButtonPress, f.global(1, 0.5), Qt::LeftButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, f.global(1, 0.5), Qt::LeftButton, Qt::NoButton);
    }
    std::unique_ptr<QMimeData> data;
    if (format == QLatin1String("text/plain")) {
        data = std::make_unique<QMimeData>();
        data->setText(QStringLiteral("Row X"));
    } else {
        // mimeData returns a new object that belongs to the caller, so the unique_ptr takes it
        // over.
        data.reset(f.model.mimeData({f.model.index(0, 0), f.model.index(0, 1), f.model.index(0, 2)}));
    }
    // global gives screen coordinates, and this drop is addressed to the viewport in its own.
    const QPoint target = viewport->mapFromGlobal(f.global(3, 0.75));
    // Tried as a move and as a copy, so that refusing just one of the actions does not pass.
    QVERIFY(!dropFromOutside(viewport, target, data.get(), Qt::MoveAction));
    QVERIFY(!dropFromOutside(viewport, target, data.get(), Qt::CopyAction));
    QCOMPARE(f.order(), QStringLiteral("ABCDE"));
    // Checked besides the order, as a refused drop must not leave an added or removed row behind.
    QCOMPARE(f.model.rowCount(), 5);
    QCOMPARE(changed.count(), 0);
}

void tst_DragRowTableView::otherWidgetsDragIsRefused()
{
    Fixture f;
    QWidget other;
    other.setGeometry(300, 50, 100, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // The list was pressed last; then another widget drags text onto it.
    sendMouse(f.view.viewport(), QEvent::MouseButtonPress, f.global(1, 0.5), Qt::LeftButton, Qt::LeftButton);
    sendMouse(f.view.viewport(), QEvent::MouseButtonRelease, f.global(1, 0.5), Qt::LeftButton, Qt::NoButton);
    // Created on the heap without a delete, because Qt disposes of a QDrag after it has run;
    // setMimeData likewise hands the data over to the drag.
    auto* drag = new QDrag(&other);
    auto* data = new QMimeData;
    data->setText(QStringLiteral("Row B"));
    drag->setMimeData(data);
    // Arranged before exec, which does not return until the drag has ended.
    dropWhenDragging(&other, {f.global(3, 0.7), f.global(3, 0.75)});
    // IgnoreAction tells the source that no target took the drop, so a source offering a move has
    // no reason to remove its data.
    QCOMPARE(drag->exec(Qt::MoveAction | Qt::CopyAction), Qt::IgnoreAction);
    QCOMPARE(f.order(), QStringLiteral("ABCDE"));
}

BRENNIX_TEST_MAIN_DRAG(tst_DragRowTableView)
#include "tst_dragrowtableview.moc"
