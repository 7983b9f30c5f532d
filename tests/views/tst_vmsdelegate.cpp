// The item delegates on offscreen views, driven by synthesised mouse events:
// action buttons (placement, masks, ids, left button only), row check boxes
// (the click area follows the cell, disabled rows), dragging checks, delayed
// tool tips and the installation colours of tree cells.

#include "support/BrennixTest.h"

#include "TableFixtures.h"

#include "views/VMSTableDelegate.h"
#include "views/VMSViewDelegate.h"

#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>

#include <memory>

using namespace TableFixtures;

namespace {

// The leading colon makes this a Qt resource path, so the icon has to be built into the test
// program.
const char kIcon[] = ":res/default/image/common/info.png";

// Three actions per row (the third without an icon), tool tips naming the
// row's record; rows carry them in column 2.
std::vector<ActionInfo> actionsFor(unsigned int id)
{
    std::vector<ActionInfo> actions(3);
    actions[0].iconPath = QLatin1String(kIcon);
    // The ids 11 and 12 differ from the positions 0 and 1, so a test can tell whether an id or a
    // position was reported.
    actions[0].id = 11;
    actions[0].toolTip = QStringLiteral("first %1").arg(id);
    actions[1].iconPath = QLatin1String(kIcon);
    actions[1].id = 12;
    actions[1].toolTip = QStringLiteral("second %1").arg(id);
    actions[2].id = -1; // reports its position
    actions[2].toolTip = QStringLiteral("third %1").arg(id);
    return actions;
}

// Delivers the event at once, so its handling is over when this returns. The position is in the
// widget's own coordinates; for item views that widget is the viewport. A release names its button
// in button but no longer in buttons.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// No button causes a move, hence NoButton; a drag shows in buttons, which holds what is kept
// pressed meanwhile.
void moveTo(QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

// A shown table view with its model and the actions of each record, ready for a delegate. Call
// install before clicking, since it shows the view and draws the cells.
class Table
{
public:
    explicit Table(int rows = 6)
    {
        QStringList specs;
        for (int i = 1; i <= rows; ++i)
            specs << QStringLiteral("cam%1|10.0.0.%1").arg(i);
        IVMSList* list = channels(specs);
        model = std::make_unique<ChannelTable>(list);
        list->Release();
        // Keyed by record id and not by row, so the actions stay with their record through sorting
        // and deleting.
        for (unsigned int id = 1; id <= unsigned(rows); ++id)
            actions[id] = actionsFor(id);
        view.setModel(model.get());
        view.resize(640, 400);
        // Three icons of 20 with gaps of 2 take 3 * 20 + 2 * 2 = 64 pixels, which leaves room for
        // the cell text in front of them.
        view.horizontalHeader()->setDefaultSectionSize(150);
    }

    // Creates the delegate as a child of the view, because setItemDelegate does not take
    // ownership. The action source is set before the view gets the delegate, so the first drawing
    // already has the buttons.
    template <class Delegate>
    Delegate* install()
    {
        auto* delegate = new Delegate(&view, &view);
        delegate->SetActionButtonRepo(
            [this](QAbstractItemView*, const QStyleOptionViewItem&, const QModelIndex& index) -> std::vector<ActionInfo>* {
                if (index.column() != 2)
                    return nullptr;
                // The id is read from column 1 of the same row. The pointer returned leads into
                // the map, whose entries stay where they are when others are added.
                const auto it = actions.find(index.sibling(index.row(), 1).data().toUInt());
                return it == actions.end() ? nullptr : &it->second;
            });
        view.setItemDelegate(delegate);
        view.show();
        // A bare return, as QVERIFY makes on failure, does not fit a function with a result, so
        // this only warns.
        if (!QTest::qWaitForWindowExposed(&view))
            qWarning("view not exposed");
        view.grab(); // draws every cell once
        return delegate;
    }

    // In viewport coordinates and by logical column, so it stays right after a header section is
    // moved.
    QRect cell(int row, int column) const { return view.visualRect(model->index(row, column)); }
    // Where the first button of a left-aligned strip starts.
    int stripStart(int row) const
    {
        const QModelIndex index = model->index(row, 2);
        // The strip follows the text, so its start depends on the row and the font. Measuring the
        // text with the view's font keeps the click offsets the same everywhere.
        return cell(row, 2).left() + 1 + view.fontMetrics().horizontalAdvance(index.data().toString());
    }
    QWidget* viewport() { return view.viewport(); }

    // The order of these members matters: view is destroyed first, together with the delegate it
    // owns, while the model and the actions they point to still exist.
    std::unique_ptr<ChannelTable> model;
    std::map<unsigned int, std::vector<ActionInfo>> actions;
    QTableView view;
};

} // namespace

class tst_VMSDelegate : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void actionButtons_data();
    void actionButtons();
    void masksFollowTheirRecord();
    void checkBoxClicks_data();
    void checkBoxClicks();
    void doubleClickOnTheBoxIsConsumed_data();
    void doubleClickOnTheBoxIsConsumed();
    void draggingChecksEnabledRows();
    void toolTipAfterARest();
    void toolTipFollowsTheHoveredRow();
    void paintedChecksTellOnlyChanges();
    void viewDelegateLeavesColumnZeroToTheView();
    void treeStripUsesColoursReadOnce();
    void rowsAre48High();
};

void tst_VMSDelegate::cleanup()
{
    QCOMPARE(IVMSSerializable::GetLiveTotal(), 0);
}

void tst_VMSDelegate::actionButtons_data()
{
    QTest::addColumn<bool>("leftAligned");
    QTest::addColumn<unsigned int>("mask");
    QTest::addColumn<int>("offset"); // from the strip's start (left) or end (right)
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("reported"); // -1: nothing
    // Icons are 20 wide and 2 apart: 0 at 0..19, 1 at 22..41, 2 at 44..63.
    QTest::newRow("first") << true << ~0u << 10 << int(Qt::LeftButton) << 11;
    QTest::newRow("second") << true << ~0u << 32 << int(Qt::LeftButton) << 12;
    // Offset 54 lies in 44..63. The third action has id -1, so its position, 2, is reported.
    QTest::newRow("third, no icon, by position") << true << ~0u << 54 << int(Qt::LeftButton) << 2;
    QTest::newRow("the gap between two") << true << ~0u << 21 << int(Qt::LeftButton) << -1;
    // 5 is binary 101: bits 0 and 2 keep their buttons, bit 1 takes the second away. The buttons
    // left do not close up, so the third still answers at 54 in the next row.
    QTest::newRow("masked off") << true << 5u << 32 << int(Qt::LeftButton) << -1;
    QTest::newRow("mask 5 keeps the third") << true << 5u << 54 << int(Qt::LeftButton) << 2;
    QTest::newRow("right button") << true << ~0u << 10 << int(Qt::RightButton) << -1;
    // Here the offset counts leftwards from the strip's end, so the buttons lie mirrored: the
    // first at the edge, the third furthest left.
    QTest::newRow("right aligned, first at the edge") << false << ~0u << 10 << int(Qt::LeftButton) << 11;
    QTest::newRow("right aligned, third leftmost") << false << ~0u << 54 << int(Qt::LeftButton) << 2;
}

void tst_VMSDelegate::actionButtons()
{
    QFETCH(bool, leftAligned);
    QFETCH(unsigned int, mask);
    QFETCH(int, offset);
    QFETCH(int, button);
    QFETCH(int, reported);
    Table table;
    auto* delegate = table.install<VMSDelegate>();
    delegate->SetActionAlign(leftAligned ? Qt::AlignLeft : Qt::AlignRight);
    delegate->SetActionButtonMask(table.model->index(2, 2), mask);
    QSignalSpy triggered(delegate, &VMSDelegate::SignalActionTriggered);
    const QRect cell = table.cell(2, 2);
    // The right-aligned strip ends one pixel before the cell's right edge.
    const int x = leftAligned ? table.stripStart(2) + offset : cell.right() - 1 - offset;
    // Sends press and release to the viewport, so the click takes the same way through the view as
    // a user's would.
    QTest::mouseClick(table.viewport(), Qt::MouseButton(button), {}, QPoint(x, cell.center().y()));
    if (reported < 0) {
        QCOMPARE(triggered.count(), 0);
        return;
    }
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QAbstractItemView*>(), &table.view);
    QCOMPARE(triggered.at(0).at(1).toModelIndex(), table.model->index(2, 2));
    QCOMPARE(triggered.at(0).at(2).toInt(), reported);
}

void tst_VMSDelegate::masksFollowTheirRecord()
{
    Table table;
    auto* delegate = table.install<VMSDelegate>();
    delegate->SetActionButtonMask(table.model->index(1, 2), 0); // record 2: every button off
    QSignalSpy triggered(delegate, &VMSDelegate::SignalActionTriggered);
    // Descending ids read 6, 5, 4, 3, 2, 1, so record 2 is on row 4 and row 1 shows record 5. A
    // mask tied to the row number would now block the wrong record.
    table.model->sort(1, Qt::DescendingOrder); // record 2 now on row 4
    table.view.grab();
    // The start of the strip is worked out on each call, because the text in front of it changes
    // with the record on that row.
    const auto clickFirst = [&table](int row) {
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(table.stripStart(row) + 10, table.cell(row, 2).center().y()));
    };
    clickFirst(4);
    QCOMPARE(triggered.count(), 0);
    clickFirst(1);
    QCOMPARE(triggered.count(), 1);
    // Cleared, the record's buttons work again.
    delegate->ClearActionButtonMask(table.model->index(4, 2));
    clickFirst(4);
    QCOMPARE(triggered.count(), 2);
    // A rebuilt table starts without masks: its rows are new rows.
    delegate->SetActionButtonMask(table.model->index(0, 2), 0);
    // The ids 1 to 3 of the new table have entries in actions too, so row 0 still has buttons and
    // the click tests the mask alone.
    IVMSList* list = numbered(3);
    table.model->SetupModelData(list);
    list->Release();
    table.view.grab();
    clickFirst(0);
    QCOMPARE(triggered.count(), 3);
}

void tst_VMSDelegate::checkBoxClicks_data()
{
    QTest::addColumn<int>("x"); // from the cell's left edge
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("moveColumn");
    QTest::addColumn<bool>("toggled");
    QTest::newRow("in the box") << 10 << true << true << false << true;
    QTest::newRow("edge of the click area") << 20 << true << true << false << true;
    QTest::newRow("beside it") << 30 << true << true << false << false;
    QTest::newRow("disabled row") << 10 << false << true << false << false;
    QTest::newRow("not checkable") << 10 << true << false << false << false;
    QTest::newRow("column 0 moved right") << 10 << true << true << true << true;
}

void tst_VMSDelegate::checkBoxClicks()
{
    QFETCH(int, x);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    QFETCH(bool, moveColumn);
    QFETCH(bool, toggled);
    Table table;
    // Column 0 then starts at 3 * 150 = 450, so the click falls at 460. A click area fixed to the
    // left edge of the view would miss it.
    if (moveColumn)
        table.view.horizontalHeader()->moveSection(0, 3);
    auto* delegate = table.install<VMSTableDelegate>();
    delegate->SetCheckable(checkable);
    // Written before the spy is made, so that the count below holds what the click caused and
    // nothing from this setup.
    QVERIFY(table.model->setData(table.model->index(3, 0), enabled, CheckEnabledRole));
    QSignalSpy changed(delegate, &VMSDelegate::SignalItemCheckStateChange);
    const QRect cell = table.cell(3, 0);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + x, cell.center().y()));
    QCOMPARE(table.model->index(3, 0).data(CheckStateRole).toBool(), toggled);
    QCOMPARE(changed.count(), toggled ? 1 : 0);
    if (toggled)
        QCOMPARE(changed.at(0).at(1).toModelIndex(), table.model->index(3, 0));
}

void tst_VMSDelegate::doubleClickOnTheBoxIsConsumed_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("consumed");
    QTest::newRow("double-click in the drawn box") << int(QEvent::MouseButtonDblClick) << 8 << true;
    QTest::newRow("double-click beside it") << int(QEvent::MouseButtonDblClick) << 40 << false;
    QTest::newRow("single click in the box") << int(QEvent::MouseButtonRelease) << 8 << false;
}

// editorEvent is called directly, because its return value is what is tested and the view does not
// pass it on. A single click in the box must come back as not consumed, even though it falls in
// the same place as the double-click that is.
void tst_VMSDelegate::doubleClickOnTheBoxIsConsumed()
{
    QFETCH(int, type);
    QFETCH(int, x);
    QFETCH(bool, consumed);
    Table table;
    auto* delegate = table.install<VMSTableDelegate>();
    QStyleOptionViewItem option;
    option.rect = table.cell(1, 0);
    const QPoint at(option.rect.left() + x, option.rect.center().y());
    QMouseEvent event(QEvent::Type(type), at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(delegate->editorEvent(&event, table.model.get(), option, table.model->index(1, 0)), consumed);
}

// Presses on row 0 and drags down to row 3 in column 3, away from the check boxes and the action
// buttons. Row 3, where the button is let go, stays unchecked, as does the disabled row 1, which
// leaves records 1 and 3.
void tst_VMSDelegate::draggingChecksEnabledRows()
{
    Table table;
    auto* delegate = table.install<VMSDelegate>();
    delegate->SetRowMoveCheck(true);
    QVERIFY(table.model->setData(table.model->index(1, 0), false, CheckEnabledRole));
    const auto middle = [&table](int row) { return table.cell(row, 3).center(); };
    sendMouse(table.viewport(), QEvent::MouseButtonPress, middle(0), Qt::LeftButton, Qt::LeftButton);
    for (int row = 1; row <= 3; ++row)
        moveTo(table.viewport(), middle(row), Qt::LeftButton);
    sendMouse(table.viewport(), QEvent::MouseButtonRelease, middle(3), Qt::LeftButton, Qt::NoButton);
    // Rows 0 to 2 passed over; row 1 may not change.
    QCOMPARE(checkedIds(*table.model), (std::vector<unsigned int>{1, 3}));
}

void tst_VMSDelegate::toolTipAfterARest()
{
    Table table;
    table.install<VMSDelegate>();
    // The timer is a child of the delegate; watching it shows whether the delegate is still
    // waiting to show a tip.
    auto* timer = table.view.itemDelegate()->findChild<QTimer*>();
    QVERIFY(timer);
    const int y = table.cell(2, 2).center().y();
    moveTo(table.viewport(), QPoint(5, 5));
    // Row 2 shows record 3, and offset 32 lies in the second icon's 22..41, hence "second 3".
    // QTRY_COMPARE keeps the event loop running, without which the timer could not fire.
    moveTo(table.viewport(), QPoint(table.stripStart(2) + 32, y));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("second 3"));
    QVERIFY(!timer->isActive());
    // The tip is shared by the whole application and hides with a delay, so it has to be gone
    // before the next check.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // A rest away from any button: one look, then the timer stops.
    moveTo(table.viewport(), table.cell(4, 4).center());
    QVERIFY(timer->isActive());
    QTRY_VERIFY(!timer->isActive());
    QVERIFY(!QToolTip::isVisible());
}

void tst_VMSDelegate::toolTipFollowsTheHoveredRow()
{
    Table table;
    table.install<VMSDelegate>();
    moveTo(table.viewport(), QPoint(5, 5));
    moveTo(table.viewport(), QPoint(table.stripStart(3) + 10, table.cell(3, 2).center().y()));
    // Row 3 showed record 4 when the pointer came to rest. A tip looked up by the remembered row
    // number would now read "first 5".
    table.model->OnDelete(0); // before the tip shows: record 4 is now on row 2
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("first 4"));
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // The hovered row going away shows nothing.
    moveTo(table.viewport(), QPoint(5, 5));
    moveTo(table.viewport(), QPoint(table.stripStart(1) + 10, table.cell(1, 2).center().y()));
    auto* timer = table.view.itemDelegate()->findChild<QTimer*>();
    // After the earlier delete, row 1 is record 3. With it gone another record lies under the
    // pointer, yet the timer has to run out without a tip for it.
    table.model->OnDelete(1);
    QTRY_VERIFY(!timer->isActive());
    QVERIFY(!QToolTip::isVisible());
}

// The delegate reports a check state that differs from the one it drew last. The drawing in
// install set the starting point, so two more grabs without a change report nothing.
void tst_VMSDelegate::paintedChecksTellOnlyChanges()
{
    Table table;
    auto* delegate = table.install<VMSTableDelegate>();
    QSignalSpy changed(delegate, &VMSDelegate::SignalItemCheckStateChange);
    table.view.grab();
    table.view.grab();
    QCOMPARE(changed.count(), 0);
    // Changed through the model and not by a click, so the delegate learns of it at the next
    // painting. It reports the row once, and a further painting adds nothing.
    table.model->setData(table.model->index(4, 0), true, CheckStateRole);
    table.view.grab();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex(), table.model->index(4, 0));
    table.view.grab();
    QCOMPARE(changed.count(), 1);
    BrennixTest::grabToPng(&table.view, QStringLiteral("vmstabledelegate"));
}

void tst_VMSDelegate::viewDelegateLeavesColumnZeroToTheView()
{
    Table table;
    auto* delegate = table.install<DURID::VMSViewDelegate>();
    QSignalSpy changed(delegate, &VMSDelegate::SignalItemCheckStateChange);
    QStyleOptionViewItem option;
    option.rect = table.cell(1, 0);
    QMouseEvent release(QEvent::MouseButtonRelease, option.rect.topLeft() + QPoint(8, option.rect.height() / 2),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // For column 0 this delegate neither consumes the release nor toggles the state, although the
    // point lies in the check box area that VMSTableDelegate reacts to.
    QVERIFY(!delegate->editorEvent(&release, table.model.get(), option, table.model->index(1, 0)));
    QCOMPARE(table.model->index(1, 0).data(CheckStateRole).toBool(), false);
    QCOMPARE(changed.count(), 0);
    // Other columns keep the delegate's own handling.
    QSignalSpy triggered(delegate, &VMSDelegate::SignalActionTriggered);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(table.stripStart(1) + 10, table.cell(1, 2).center().y()));
    QCOMPARE(triggered.count(), 1);
}

void tst_VMSDelegate::treeStripUsesColoursReadOnce()
{
    const QString custom = BrennixTest::applicationFolder() + QStringLiteral("/custom.ini");
    // Has to be written before the delegate is made, since the colour is read at that point.
    QVERIFY(BrennixTest::writeFile(custom, "[UxColor]\nUX_CanvasBackground=#ff0000\n"));
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("group")));
    QTreeView tree;
    tree.setModel(&model);
    tree.setSelectionMode(QAbstractItemView::NoSelection); // no highlight over the strip
    tree.resize(300, 200);
    std::vector<ActionInfo> actions(1);
    actions[0].iconPath = QLatin1String(kIcon);
    const auto repository = [&actions](QAbstractItemView*, const QStyleOptionViewItem&, const QModelIndex&) {
        return &actions;
    };
    auto* delegate = new VMSDelegate(&tree, &tree);
    delegate->SetActionButtonRepo(repository);
    tree.setItemDelegate(delegate);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // The file changes after the delegate was made: the delegate keeps what it read.
    QVERIFY(BrennixTest::writeFile(custom, "[UxColor]\nUX_CanvasBackground=#00ff00\n"));
    const QRect cell = tree.visualRect(model.index(0, 0));
    // One pixel left of where the first button starts, so the colour picked is the strip's
    // background and not the icon.
    const QPoint inStrip(cell.left() + 1 + tree.fontMetrics().horizontalAdvance(QStringLiteral("group")) - 1,
                         cell.top() + 2);
    // The style may lay a faint highlight over the row: compare the hue.
    const auto hueAt = [&tree, inStrip]() { return tree.viewport()->grab().toImage().pixelColor(inStrip).hslHue(); };
    // Hue is a circle of 360 degrees: red is 0, and a faint tint may push it to just below 360, so
    // both ends are accepted.
    QVERIFY2(qAbs(hueAt() - 0) < 10 || hueAt() > 350, qPrintable(QString::number(hueAt())));
    QCOMPARE(cell.height(), 48);
    // A second delegate reads the file as it is now, so the strip turns green, hue 120. Replacing
    // the delegate does not delete the first one, which stays a child of the tree.
    auto* fresh = new VMSDelegate(&tree, &tree);
    fresh->SetActionButtonRepo(repository);
    tree.setItemDelegate(fresh);
    QVERIFY2(qAbs(hueAt() - 120) < 10, qPrintable(QString::number(hueAt())));
    QFile::remove(custom);
}

// The width comes from the rectangle given, 123, while the height is 48 whatever the rectangle
// says, here 20. Neither a view nor a valid index is needed for it.
void tst_VMSDelegate::rowsAre48High()
{
    VMSDelegate delegate(nullptr);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 123, 20);
    QCOMPARE(delegate.sizeHint(option, QModelIndex()), QSize(123, 48));
}

BRENNIX_TEST_MAIN_QAPP(tst_VMSDelegate)
#include "tst_vmsdelegate.moc"
