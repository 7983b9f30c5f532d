// The record tree view: check boxes that follow each other whether a click,
// the Space key or a program changes them, the references its items hold,
// the text filter and the checked-item lists, under the model tester.

#include "support/BrennixTest.h"

#include "TreeFixtures.h"
#include "views/ItemRoles.h"
#include "views/VMSTreeView.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>

using namespace TreeFixtures;

// Drives a small concrete tree with mouse clicks, key presses and direct item changes, and
// compares the check states, signals and reference counts that result. PlainTree turns a list of
// records into items that each hold a reference on their record; CheckTree puts a fixed tree of
// five such items on screen, and states() and signalText() turn the outcome into short strings
// that the data rows can spell out. The number of live objects is taken before a test and compared
// after it, so a test must release what it creates before it returns.
Q_DECLARE_METATYPE(QStandardItem*)

namespace {

// The smallest client tree: one row per record of the list, a group's
// video channels under it; groups are tri-state.
class PlainTree : public VMSTreeView
{
public:
    using VMSTreeView::VMSTreeView;
    QStandardItemModel* itemModel() const { return m_model; }

    // A null list gives an empty model, which CheckTree relies on to add its own items afterwards.
    QAbstractItemModel* createModel(IVMSList* list) override
    {
        auto* model = new QStandardItemModel(this);
        setTreeModel(model);
        // The tester is attached while the model is still empty, so it watches the rows go in as
        // well as later changes. A breach of the model rules ends the run. As a child of the model
        // it goes when the model goes.
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
        for (int i = 0; list && i < list->GetCount(); ++i)
            model->appendRow(build(list->GetDataByIndex(i)));
        return model;
    }

    // Makes the item for one record and, for a group, calls itself for its video channels. The
    // check settings are read here, so setCheckable() and setDefaultCheckState() must come before
    // create() to have an effect on the items.
    QStandardItem* build(IVMSData* held)
    {
        auto* item = new QStandardItem(held->GetName().ToQString());
        // The item stores a bare pointer as a number, which keeps nothing alive by itself, so it
        // takes a reference of its own. The view has to give it back when the item is removed.
        held->AddRef();
        item->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(held)), recordRole());
        item->setCheckable(m_checkable);
        item->setCheckState(m_defaultCheckState);
        if (held->GetType() == VMS_TYPE_GROUP) {
            item->setAutoTristate(true);
            auto* group = static_cast<IVMSDataGRP*>(held);
            for (int i = 0; i < group->GetItemCount(VMS_TYPE_GROUP_VIDEO); ++i)
                item->appendRow(build(group->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, i)));
        }
        return item;
    }
};

// One digit per item in list order, the number being the Qt::CheckState: 0 unchecked, 1 partly, 2
// checked.
QString states(const QList<QStandardItem*>& items)
{
    QString text;
    for (const QStandardItem* item : items)
        text += QString::number(item->checkState());
    return text;
}

// Writes each recorded itemClicked as four numbers: 0 for a group or 1 for a channel, the group
// id, the channel id (0 for a group) and the check state after the click. Unchecking channel 12 of
// group 5 reads "1,5,12,0". A dash means that no signal came, and two signals would show as two
// entries.
QString signalText(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& args : spy)
        list << QStringLiteral("%1,%2,%3,%4").arg(args[0].toInt()).arg(args[1].toUInt()).arg(args[2].toUInt()).arg(args[3].toInt());
    return list.isEmpty() ? QStringLiteral("-") : list.join(QLatin1Char(' '));
}

// Site "R" (group 1) holding group "G" (5) with channels A, B, C (11 to 13);
// both groups tri-state, everything checkable.
struct CheckTree
{
    CheckTree()
    {
        // Must precede the build() calls below, which copy this setting into each item.
        view.setCheckable(true);
        view.create(nullptr);
        IVMSData* site = record(VMS_TYPE_GROUP, 1, "R");
        IVMSDataGRP* g = group(5, "G", 0, 0);
        r = view.build(site);
        QStandardItem* gItem = view.build(g);
        // Group G was made without channels, so they are built by hand: id 11 gives 'A' + 0, id 12
        // gives 'B' and id 13 gives 'C'. The group id is set on each one because itemClicked
        // reports it.
        for (unsigned int id : {11u, 12u, 13u}) {
            auto* channel = static_cast<IVMSDataGRPVideoItem*>(record(VMS_TYPE_GROUP_VIDEO, id, QByteArray(1, char('A' + id - 11))));
            channel->SetGroupID(5);
            gItem->appendRow(view.build(channel));
            channel->Release();
        }
        r->appendRow(gItem);
        view.itemModel()->appendRow(r);
        // The items took their own references in build(), so the creating ones can go and the tree
        // alone keeps the records.
        site->Release();
        g->Release();
        // This order is what the state strings, the target numbers and the letters "RGABC" in
        // checkRules() index into.
        items = {r, gItem, gItem->child(0), gItem->child(1), gItem->child(2)};
        view.resize(400, 300);
        view.expandAll();
        view.show();
    }
    // Puts the five boxes into a given state, one digit per item, so the string needs at least
    // five digits.
    void setStates(const QString& initial)
    {
        // With signals on, the view would answer each assignment by adjusting parents and
        // children, and a mixed start such as "11020" would be changed while it is being set.
        QSignalBlocker quiet(view.itemModel());
        for (int i = 0; i < items.size(); ++i)
            items[i]->setCheckState(Qt::CheckState(initial[i].digitValue()));
    }
    PlainTree view;
    QStandardItem* r = nullptr;
    QList<QStandardItem*> items;
};

} // namespace

class tst_VMSTreeView : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can only record the item pointer carried by itemChanged if its type is
    // registered.
    void initTestCase() { qRegisterMetaType<QStandardItem*>(); }
    // Runs before each data row, not just once per test function, so a leak is pinned to the row
    // that caused it.
    void init() { m_live = IVMSSerializable::GetLiveTotal(); }
    void cleanup() { QCOMPARE(IVMSSerializable::GetLiveTotal(), m_live); }

    // States of R, G, A, B, C (0 unchecked, 1 partly, 2 checked) before and
    // after an action on one item, and the itemClicked it sends.
    void checkRules_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("clicked");
        // B goes from 2 to 0 while A and C stay 2, so G becomes partly checked, and R follows G.
        QTest::newRow("uncheck one of three") << "22222" << 3 << "click" << "" << "11202" << "1,5,12,0";
        QTest::newRow("uncheck the last checked") << "11020" << 3 << "click" << "" << "00000" << "1,5,12,0";
        QTest::newRow("check the last unchecked") << "11220" << 4 << "click" << "" << "22222" << "1,5,13,2";
        QTest::newRow("group passes its state down") << "00000" << 1 << "click" << "" << "22222" << "0,5,0,2";
        // A click on a partly checked box checks it, and the new state goes down to A and C too.
        QTest::newRow("partly checked group clicked") << "11020" << 1 << "click" << "" << "22222" << "0,5,0,2";
        // Only the box toggles; a click on the text still sends the signal, with the state
        // unchanged.
        QTest::newRow("text click changes nothing") << "11020" << 1 << "text" << "" << "11020" << "0,5,0,1";
        QTest::newRow("text click on a channel") << "11220" << 4 << "text" << "" << "11220" << "1,5,13,0";
        QTest::newRow("space key") << "22222" << 3 << "space" << "" << "11202" << "1,5,12,0";
        QTest::newRow("space key on the group") << "11020" << 1 << "space" << "" << "22222" << "0,5,0,2";
        QTest::newRow("program unchecks a channel") << "22222" << 3 << "program0" << "" << "11202" << "-";
        QTest::newRow("program checks the group") << "00000" << 1 << "program2" << "" << "22222" << "-";
        // G and R become checked although C stays 0: a disabled channel does not hold its group
        // back when the group itself is clicked.
        QTest::newRow("disabled channel keeps its state") << "00000" << 1 << "click" << "C" << "22220" << "0,5,0,2";
        QTest::newRow("disabled box does not toggle") << "11220" << 4 << "click" << "C" << "11220" << "1,5,13,0";
        // The way up respects a disabled box as well: A is checked, G keeps 0, and R stays 0 with
        // it.
        QTest::newRow("disabled group is left as it is") << "00000" << 2 << "program2" << "G" << "00200" << "-";
    }
    void checkRules()
    {
        QFETCH(QString, initial);
        QFETCH(int, target);
        QFETCH(QString, how);
        QFETCH(QString, disabled);
        QFETCH(QString, expected);
        QFETCH(QString, clicked);
        CheckTree tree;
        QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
        tree.setStates(initial);
        // An empty string disables nothing. The letter's place in "RGABC" is the item's index, so
        // "C" disables items[4].
        for (QChar letter : disabled)
            tree.items[QStringLiteral("RGABC").indexOf(letter)]->setData(false, CheckEnabledRole);
        QStandardItem* item = tree.items[target];
        const QModelIndex index = item->index();
        // Created after the setup, so it records only what the action itself sends.
        QSignalSpy spy(&tree.view, &VMSTreeView::itemClicked);

        if (how == QLatin1String("click") || how == QLatin1String("text")) {
            const QPoint at = how == QLatin1String("click") ? checkBoxAt(tree.view, index) : textAt(tree.view, index);
            // Mouse events go to the viewport, where an item view receives them, while the key
            // press below goes to the view.
            QTest::mouseClick(tree.view.viewport(), Qt::LeftButton, {}, at);
        } else if (how == QLatin1String("space")) {
            // Space acts on the current item, so the target has to be made current first.
            tree.view.setCurrentIndex(index);
            QTest::keyClick(&tree.view, Qt::Key_Space);
        } else {
            // The last character is the new state: "program0" unchecks and "program2" checks. No
            // user input is involved, hence the expected dash for the signal.
            item->setCheckState(Qt::CheckState(how.right(1).toInt()));
        }
        QCOMPARE(states(tree.items), expected);
        QCOMPARE(signalText(spy), clicked);
    }

    void uncheckableChildCountsAsUnchecked()
    {
        CheckTree tree;
        tree.setStates(QStringLiteral("11220"));
        tree.items[4]->setCheckable(false);
        // B is already checked, and setting the same state again would send no change. Unchecking
        // it first makes the second call a real change, from which G is worked out anew: A and B
        // are 2, C counts as 0, so G is partly checked and not checked.
        tree.items[3]->setCheckState(Qt::Unchecked);
        tree.items[3]->setCheckState(Qt::Checked);
        QCOMPARE(states(tree.items), QStringLiteral("11220"));
    }

    // A group's state reaches its many channels as one ranged notice.
    void manyChangesReachTheViewsAsOneNotice()
    {
        PlainTree view;
        view.setCheckable(true);
        IVMSList* list = listOf({group(5, "Big", 200, 0)});
        view.create(list);
        list->Release();
        QStandardItem* big = view.itemModel()->item(0);
        QSignalSpy changed(view.itemModel(), &QAbstractItemModel::dataChanged);
        QSignalSpy itemChanged(view.itemModel(), &QStandardItemModel::itemChanged);
        big->setCheckState(Qt::Checked);
        // The group's own notice and one for its channels, in either order.
        QCOMPARE(changed.count(), 2);
        // The notice whose index has a valid parent is the one about the channels. If it is not
        // the first, it is the second.
        const int ranged = changed.at(0).at(0).value<QModelIndex>().parent().isValid() ? 0 : 1;
        const QModelIndex top = changed.at(ranged).at(0).value<QModelIndex>();
        const QModelIndex bottom = changed.at(ranged).at(1).value<QModelIndex>();
        QCOMPARE(top.parent(), big->index());
        QCOMPARE(top.row(), 0);
        QCOMPARE(bottom.row(), 199);
        // One notice per item remains here, 200 channels and the group, so users of itemChanged
        // miss nothing although dataChanged is sent for the range.
        QCOMPARE(itemChanged.count(), 201);
        QCOMPARE(big->child(199)->checkState(), Qt::Checked);
    }

    void itemsGiveBackWhatTheyRemove()
    {
        IVMSDataGRP* gate = group(1, "Gate", 3, 0);
        IVMSDataGRP* lobby = group(2, "Lobby", 2, 0);
        // These pointers are borrowed from the groups. They stay valid after their rows are
        // removed because the group keeps its own reference, the 1 that remains in the counts
        // below.
        IVMSData* gateCam2 = gate->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, 1);
        IVMSData* gateCam3 = gate->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, 2);
        IVMSData* lobbyCam1 = lobby->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, 0);
        // listOf() takes over the reference a record was created with, so the test adds its own to
        // go on reading the counts.
        gate->AddRef();
        lobby->AddRef();
        IVMSList* list = listOf({gate, lobby});
        {
            PlainTree view;
            view.setCheckable(true);
            view.create(list);
            QPointer<QItemSelectionModel> firstSelection = view.selectionModel();
            view.create(list);
            // The second create() must have deleted the old selection model by the time it
            // returns; no event loop runs in between to do it later.
            QVERIFY(firstSelection.isNull());
            // list, the test, one tree item
            QCOMPARE(gate->GetRef(), 3L);
            // The group and one tree item. A 3 would mean that the second create() left the first
            // tree's reference behind.
            QCOMPARE(gateCam2->GetRef(), 2L);

            // Row 1 of the first group, not the top-level row 1.
            view.removeRow(view.itemModel()->item(0)->child(1)->index());
            QCOMPARE(view.itemModel()->rowCount(), 2);
            QCOMPARE(view.itemModel()->item(0)->rowCount(), 2);
            QCOMPARE(gateCam2->GetRef(), 1L);
            // The neighbour moved up a row but kept its item, so its count is unchanged.
            QCOMPARE(gateCam3->GetRef(), 2L);

            // A whole group goes with its channels.
            view.removeRow(view.itemModel()->item(1)->index());
            QCOMPARE(lobby->GetRef(), 2L);
            QCOMPARE(lobbyCam1->GetRef(), 1L);

            IVMSData* stranger = record(VMS_TYPE_GROUP, 9, "Elsewhere");
            // Deleting a record that is not in the tree must leave the other items and their
            // counts alone.
            view.deleteItem(stranger);
            stranger->Release();
            QCOMPARE(gate->GetRef(), 3L);

            QString text = QStringLiteral("Gate again");
            // Putting a record in its own place must neither add a reference nor drop one, here
            // and in setItemData(), so the count stays at 3.
            QVERIFY(view.replace(gate, gate, text));
            QVERIFY(view.setItemData(view.itemModel()->item(0), gate));
            QCOMPARE(gate->GetRef(), 3L);
            QCOMPARE(view.itemModel()->item(0)->text(), text);

            view.clearModel();
            QCOMPARE(gate->GetRef(), 2L);
            QCOMPARE(gateCam3->GetRef(), 1L);

            view.create(list);
            QCOMPARE(lobbyCam1->GetRef(), 2L);
            // Removal by record instead of by index also takes the channels along.
            view.deleteItem(lobby);
            QCOMPARE(lobbyCam1->GetRef(), 1L);
            view.setExcludeItem(gate);
            view.setExcludeItem(gate);
            // The list, the test, the tree item and the exclusion make 4. Setting the same record
            // twice must not count it twice.
            QCOMPARE(gate->GetRef(), 4L);
        }
        // The view has gone out of scope and given back both its item's reference and the excluded
        // record's, which leaves the list and the test.
        QCOMPARE(gate->GetRef(), 2L);
        QCOMPARE(gateCam3->GetRef(), 1L);
        list->Release();
        gate->Release();
        lobby->Release();
    }

    void oneClickOneSignal()
    {
        PlainTree view;
        view.setCheckable(true);
        IVMSList* list = listOf({group(1, "Gate", 2, 0)});
        view.create(list);
        // A second create() must not connect the click handling again, or one click would be
        // reported twice.
        view.create(list);
        list->Release();
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy spy(&view, &VMSTreeView::itemClicked);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, checkBoxAt(view, view.itemModel()->index(0, 0)));
        QCOMPARE(signalText(spy), QStringLiteral("0,1,0,2"));
    }

    // Filter text -> the top-level rows shown.
    void filterByText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("group name") << "Gate" << "Gate";
        QTest::newRow("part of a group name") << "ob" << "Lobby";
        QTest::newRow("channel name") << "Lobby cam 2" << "Lobby";
        // Both groups match through a channel, as neither group name contains the text.
        QTest::newRow("channels of both") << "cam 1" << "Gate Lobby";
        QTest::newRow("other letter case") << "gate" << "";
        // The search goes as deep as a group's direct children; the Desk row sits one level below
        // a channel.
        QTest::newRow("grandchild only") << "Desk" << "";
        QTest::newRow("nothing") << "Garage" << "";
        QTest::newRow("empty text") << "" << "Gate Lobby";
    }
    void filterByText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        PlainTree view;
        IVMSList* list = listOf({group(1, "Gate", 2, 0), group(2, "Lobby", 2, 0)});
        view.create(list);
        list->Release();
        QStandardItem* lobbyCam = view.itemModel()->item(1)->child(0);
        IVMSData* desk = record(VMS_TYPE_GROUP_VIDEO, 9, "Desk");
        // Puts a third level under Lobby's first channel for the grandchild row.
        lobbyCam->appendRow(view.build(desk));
        desk->Release();
        // A row the client hid stays hidden, whatever the filter does.
        view.setRowHidden(1, view.itemModel()->item(0)->index(), true);

        // A first filter hides Gate, so the second one must also bring back rows that match again,
        // not just hide more.
        view.filterItem(QStringLiteral("Lobby"));
        view.filterItem(text);
        QStringList rows;
        for (int row = 0; row < view.itemModel()->rowCount(); ++row) {
            if (!view.isRowHidden(row, QModelIndex()))
                rows << view.itemModel()->item(row)->text();
        }
        QCOMPARE(rows.join(QLatin1Char(' ')), shown);
        QVERIFY(view.isRowHidden(1, view.itemModel()->item(0)->index()));
        // Groups are hidden as whole rows; the filter does not hide a channel inside them, even
        // when nothing matches.
        QVERIFY(!view.isRowHidden(0, view.itemModel()->item(0)->index()));
    }

    void checkedItemLists_data()
    {
        QTest::addColumn<bool>("parents");
        QTest::addColumn<QStringList>("names");
        // Partly checked groups count as checked here, and each group comes before its channels.
        QTest::newRow("with groups") << true << QStringList{"Gate", "Gate cam 1", "Gate cam 3", "Lobby", "Lobby cam 2"};
        QTest::newRow("channels only") << false << QStringList{"Gate cam 1", "Gate cam 3", "Lobby cam 2"};
    }
    void checkedItemLists()
    {
        QFETCH(bool, parents);
        QFETCH(QStringList, names);
        PlainTree view;
        view.setCheckable(true);
        // Set before create() so that the boxes start checked and the test only has to take some
        // away.
        view.setDefaultCheckState(Qt::Checked);
        IVMSList* list = listOf({group(1, "Gate", 4, 0), group(2, "Lobby", 2, 0), group(3, "Yard", 1, 0)});
        view.create(list);
        list->Release();
        QStandardItemModel* model = view.itemModel();
        model->item(0)->child(1)->setCheckState(Qt::Unchecked);
        // Gate cam 4 stays checked but hidden, and a hidden row is left out of the list.
        view.setRowHidden(3, model->item(0)->index(), true);
        model->item(1)->child(0)->setCheckState(Qt::Unchecked);
        // Unchecking Yard reaches its only channel, so neither of them is listed.
        model->item(2)->setCheckState(Qt::Unchecked);

        IVMSList* checked = IVMSList::CreateObject();
        QCOMPARE(view.getCheckedItems(checked, parents), 0);
        QStringList found;
        for (int i = 0; i < checked->GetCount(); ++i)
            found << checked->GetDataByIndex(i)->GetName().ToQString();
        QCOMPARE(found, names);

        IVMSList* current = IVMSList::CreateObject();
        view.setCurrentIndex(model->item(0)->index());
        QCOMPARE(view.getCurrentCheckedItems(current), 0);
        QCOMPARE(current->GetCount(), 3);
        view.setCurrentIndex(model->item(2)->index());
        // Nothing under Yard is checked, which is reported as -1, against 0 when items were found.
        QCOMPARE(view.getCurrentCheckedItems(current), -1);
        checked->Release();
        current->Release();
    }

    void lookups()
    {
        PlainTree view;
        QVERIFY(view.isModelNull());
        IVMSList* list = listOf({group(1, "Gate", 2, 0), group(2, "Lobby", 1, 0)});
        view.create(list);
        list->Release();
        QVERIFY(!view.isModelNull());
        // The probe is another object with another name; the match with Lobby rests on its type
        // and id.
        IVMSData* probe = record(VMS_TYPE_GROUP, 2, "whatever");
        QCOMPARE(view.getItem(probe)->text(), QStringLiteral("Lobby"));
        // The tree's own record comes back, not the probe that was passed in.
        QCOMPARE(view.getSrcData(probe), view.getItemData(view.itemModel()->item(1)));
        probe->Release();
        QString name = QStringLiteral("Gate");
        QCOMPARE(view.getModelIndex(name).row(), 0);
        view.setCurrentIndex(view.itemModel()->item(0)->child(1)->index());
        // The first channel is returned although the second one is current.
        QCOMPARE(view.getFirstItems(VMS_TYPE_GROUP_VIDEO)->text(), QStringLiteral("Gate cam 1"));
        QCOMPARE(view.getCurrentItemData()->GetName().ToQString(), QStringLiteral("Gate cam 2"));
        // This search ignores letter case, unlike filterItem(): "OBB" is found in "Lobby" and its
        // row turns red.
        view.macth(QStringLiteral("OBB"));
        QCOMPARE(view.itemModel()->item(1)->background().color(), QColor(255, 0, 0));
        QCOMPARE(view.itemModel()->item(0)->background().style(), Qt::NoBrush);
    }

private:
    int m_live = 0;
};

BRENNIX_TEST_MAIN(tst_VMSTreeView)
#include "tst_vmstreeview.moc"
