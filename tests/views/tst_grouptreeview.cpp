// The group tree: what it builds for each set of flags, the drags of groups,
// channels and views that a video panel accepts, lookups and play status by
// group and id, check-all and check boxes shown and hidden, and the records
// its items hold, under the model tester.

#include "support/BrennixTest.h"

#include "TreeFixtures.h"
#include "foundation/VADEvuzore.h"
#include "views/GroupTreeView.h"
#include "views/ItemRoles.h"

#include <QAbstractItemModelTester>
#include <QDrag>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>

using namespace TreeFixtures;

namespace {

// Gate (1): 2 cams, 1 door; Lobby (2): 1 cam; Empty (3).
IVMSList* site()
{
    // The groups' members have the ids 101, 102 and 151 in Gate and 201 in Lobby. The list holds
    // the only references to the groups, so releasing it frees whatever no tree item holds.
    return listOf({group(1, "Gate", 2, 1), group(2, "Lobby", 1, 0), group(3, "Empty", 0, 0)});
}

// The group tree with the model tester on its model from the first group on.
class TestedGroupTree : public GroupTreeView
{
public:
    QStandardItemModel* itemModel() const { return m_model; }
    QStandardItem* createGroup(QStandardItem* parent, IVMSDataGRP* group) override
    {
        // Called for every group, but only the first call finds the model without a tester. From
        // then on any inconsistent model signal ends the test run at once.
        if (m_model && !m_model->findChild<QAbstractItemModelTester*>())
            new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::Fatal, m_model);
        return GroupTreeView::createGroup(parent, group);
    }
    using GroupTreeView::getItemByObjId;
    void createSite()
    {
        IVMSList* list = site();
        create(list);
        // The test keeps no reference after this. The records that the tests read later live on
        // because the tree's items hold them.
        list->Release();
    }
};

// A group's children as "kind" or "kind:hidden", and whether it has a box.
QString describe(TestedGroupTree& tree, int row)
{
    // Gate with its cams hidden and its door shown reads "4:hidden 4:hidden 5 box". The numbers
    // are the item kinds: 2 and 3 the video and alarm folders, 4 a channel, 5 an alarm input.
    QStandardItem* group = tree.itemModel()->item(row);
    QStringList parts;
    for (int child = 0; child < group->rowCount(); ++child) {
        const QModelIndex at = group->child(child)->index();
        // A row is hidden in the view and not in the model, so the view is asked. An item has a
        // box only if it has a value for the check state, whatever that value is.
        parts << QString::number(tree.getItemType(at)) + (tree.isRowHidden(child, group->index()) ? ":hidden" : "")
                     + (group->child(child)->data(Qt::CheckStateRole).isValid() ? "" : ":nobox");
    }
    parts << (group->data(Qt::CheckStateRole).isValid() ? "box" : "nobox");
    return parts.join(QLatin1Char(' '));
}

QImage imageOf(const QIcon& icon)
{
    // Icons can't be compared directly, so they are drawn at one fixed size and compared by their
    // pixels.
    return icon.pixmap(20, 20).toImage();
}

} // namespace

class tst_GroupTreeView : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_live = IVMSSerializable::GetLiveTotal(); }
    void cleanup() { QCOMPARE(IVMSSerializable::GetLiveTotal(), m_live); }

    // Item type, visible kinds (-1: never set), check boxes shown -> Gate,
    // Lobby and Empty as built.
    void build_data()
    {
        // Bits 4 and 8 ask for the video and alarm folders, 16 and 32 for the channels and inputs
        // themselves. The visible column uses 16 and 32 in the same sense.
        QTest::addColumn<int>("itemType");
        QTest::addColumn<int>("visible");
        QTest::addColumn<bool>("checkVisible");
        QTest::addColumn<QStringList>("groups");
        // Empty has no box even here, since a group without children has nothing to check.
        QTest::newRow("channels and inputs") << (16 | 32) << -1 << true
                                             << QStringList{"4 4 5 box", "4 box", "nobox"};
        QTest::newRow("channels only") << 16 << -1 << true << QStringList{"4 4 box", "4 box", "nobox"};
        // Hidden children count as missing for the group's box: with all channels hidden, Gate and
        // Lobby lose theirs.
        QTest::newRow("channels hidden") << 16 << 32 << true
                                         << QStringList{"4:hidden 4:hidden nobox", "4:hidden nobox", "nobox"};
        // Gate keeps its box thanks to the door that is still shown; Lobby has only a hidden cam
        // and loses it.
        QTest::newRow("inputs shown, channels hidden") << (16 | 32) << 32 << true
                                                       << QStringList{"4:hidden 4:hidden 5 box", "4:hidden nobox", "nobox"};
        QTest::newRow("no check boxes") << (16 | 32) << -1 << false
                                        << QStringList{"4:nobox 4:nobox 5:nobox nobox", "4:nobox nobox", "nobox"};
        // The folder bits win over bit 16: no channels appear, and even Empty gets both folders.
        QTest::newRow("folders") << (4 | 8 | 16) << -1 << true
                                 << QStringList{"2:nobox 3:nobox nobox", "2:nobox 3:nobox nobox", "2:nobox 3:nobox nobox"};
        QTest::newRow("video folder") << 4 << -1 << true << QStringList{"2:nobox nobox", "2:nobox nobox", "2:nobox nobox"};
    }
    void build()
    {
        QFETCH(int, itemType);
        QFETCH(int, visible);
        QFETCH(bool, checkVisible);
        QFETCH(QStringList, groups);
        TestedGroupTree tree;
        tree.setItemType(itemType);
        tree.setCheckable(true);
        // Set before anything is built, so the setting has to be remembered and applied to items
        // made later.
        tree.SetCheckVisible(checkVisible, Qt::Unchecked);
        if (visible != -1) {
            // The kinds can only be set once the tree has a model. An earlier setVisible does not
            // filter, as visibleKinds checks.
            tree.create(nullptr);
            tree.setVisible(visible);
        }
        tree.createSite();
        QCOMPARE(tree.itemModel()->rowCount(), 3);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(describe(tree, row), groups[row]);
        QCOMPARE(tree.getItemType(tree.itemModel()->index(0, 0)), int(GroupTreeView::KindGroup));
        QVERIFY(tree.itemModel()->item(0)->isEditable());
        // Only in these rows are Gate's children channels alone, so child 1 is sure to be its
        // second cam.
        if ((itemType & 16) && !(itemType & (4 | 8)))
            QCOMPARE(tree.itemModel()->item(0)->child(1)->text(), QStringLiteral("Gate cam 2"));
    }

    void folderKindSurvivesALanguageChange()
    {
        TestedGroupTree tree;
        tree.setItemType(4 | 8);
        tree.createSite();
        QStandardItem* folder = tree.itemModel()->item(0)->child(0);
        // Any other text will do: the kind must not be worked out from the folder's name, or it
        // would be lost when the language changes. The tooltip has to follow the new text.
        folder->setText(QStringLiteral("Videokanäle"));
        QCOMPARE(tree.getItemType(folder->index()), int(GroupTreeView::KindVideoFolder));
        QCOMPARE(folder->index().data(Qt::ToolTipRole).toString(), QStringLiteral("Videokanäle"));
        // A group renamed to the folder's text is still a group.
        tree.itemModel()->item(1)->setText(QObject::tr("K0049_EncodeChannel"));
        QCOMPARE(tree.getItemType(tree.itemModel()->index(1, 0)), int(GroupTreeView::KindGroup));
    }

    void exclusionMatchesGroupAndId()
    {
        IVMSDataGRP* gate = group(1, "Gate", 2, 0);
        IVMSDataGRP* lobby = group(2, "Lobby", 0, 0);
        IVMSDataGRPVideoItem* shared = IVMSDataGRPVideoItem::CreateObject();
        // The same id as Gate's second cam, so an exclusion by id alone would remove this channel
        // from Lobby as well.
        shared->SetID(102);
        shared->SetName("Shared cam");
        lobby->AddItem(shared);
        shared->Release();
        TestedGroupTree tree;
        tree.setItemType(16);
        tree.setExcludeItem(gate->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, 1));
        // listOf gives up the test's references to both groups, so neither may be released again
        // here.
        IVMSList* list = listOf({gate, lobby});
        tree.create(list);
        list->Release();
        QCOMPARE(tree.itemModel()->item(0)->rowCount(), 1);
        QCOMPARE(tree.itemModel()->item(0)->child(0)->text(), QStringLiteral("Gate cam 1"));
        QCOMPARE(tree.itemModel()->item(1)->child(0)->text(), QStringLiteral("Shared cam"));
        tree.setExcludeItem(nullptr);
    }

    // A drag out of the tree, read back the way the client reads a drop.
    void dragsAVideoPanelAccepts_data()
    {
        // A child row of -1 drags the top-level row itself, and a source of -1 means that no drag
        // may start.
        QTest::addColumn<int>("groupRow");
        QTest::addColumn<int>("childRow");
        QTest::addColumn<int>("source");
        QTest::addColumn<uint>("id");
        QTest::addColumn<uint>("groupId");
        // Row 1 is Lobby: a dragged group carries its own id both as the only id and as the group
        // id.
        QTest::newRow("group") << 1 << -1 << int(PreviewDragDropMSg::Group) << 2u << 2u;
        QTest::newRow("channel") << 0 << 1 << int(PreviewDragDropMSg::Channel) << 102u << 1u;
        // Row 3 is the view that the test adds after the three groups. It belongs to no group, so
        // the group id is 0.
        QTest::newRow("view") << 3 << -1 << int(PreviewDragDropMSg::View) << 9u << 0u;
        QTest::newRow("alarm input") << 0 << 2 << -1 << 0u << 0u;
    }
    void dragsAVideoPanelAccepts()
    {
        QFETCH(int, groupRow);
        QFETCH(int, childRow);
        QFETCH(int, source);
        QFETCH(uint, id);
        QFETCH(uint, groupId);
        TestedGroupTree tree;
        tree.setItemType(16 | 32);
        tree.setCheckable(true);
        tree.setDragEnabled(true);
        tree.createSite();
        // The client may show its views in the tree too.
        IVMSData* view = record(VMS_TYPE_VIEW, 9, "Overview");
        auto* viewItem = new QStandardItem(QStringLiteral("Overview"));
        // The tree finds an item's record through this pointer stored as a number. The test never
        // releases the view record: its reference goes with the item, and the tree has to give it
        // back for cleanup's count to match.
        viewItem->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(view)), Qt::UserRole);
        tree.itemModel()->appendRow(viewItem);
        tree.resize(300, 300);
        // Without this the channels would have no rectangle on screen to press on.
        tree.expandAll();
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        if (source == PreviewDragDropMSg::Group)
            QVERIFY(!BrennixTest::grabToPng(&tree, QStringLiteral("grouptree")).isEmpty());

        const int messages = PreviewDragDropMSg::GetLiveCount();
        QStandardItem* item = tree.itemModel()->item(groupRow);
        if (childRow >= 0)
            item = item->child(childRow);
        // The text is pressed and not the box, since the items are checkable and a press on the
        // box would be a check.
        const QPoint at = textAt(tree, item->index());
        pressMouse(tree, at, Qt::LeftButton);
        // A move without distance gives the drag its starting point; the next one covers exactly
        // the start distance.
        moveMouse(tree, at, Qt::LeftButton);
        moveMouse(tree, at + QPoint(QApplication::startDragDistance(), 0), Qt::LeftButton);
        releaseMouse(tree, at, Qt::LeftButton);
        QCOMPARE(PreviewDragDropMSg::GetLiveCount(), messages);
        const QList<QDrag*> drags = tree.findChildren<QDrag*>();
        QCOMPARE(drags.size(), source < 0 ? 0 : 1);
        if (source >= 0) {
            PreviewDragDropMSg dropped;
            QVERIFY(dropped.LoadJsonString(drags[0]->mimeData()->text().toStdString()));
            QVERIFY(dropped.IsValid());
            QCOMPARE(int(dropped.GetSoruceType()), source);
            QCOMPARE(dropped.GetIDs(), std::vector<unsigned int>{id});
            QCOMPARE(dropped.GetGroupId(), groupId);
            QCOMPARE(dropped.Flags(), 0);
        }
        // Asked directly, the tree gives a message for an alarm input too, only an invalid one, so
        // the caller has to test IsValid and release it either way.
        PreviewDragDropMSg* direct = tree.GenerateDragMessage(item->index());
        QCOMPARE(direct->IsValid(), source >= 0);
        direct->Release();
    }

    void groupsNotDragEnabledStartNothing()
    {
        TestedGroupTree tree;
        tree.setItemType(16);
        tree.setDragEnabled(true);
        tree.createSite();
        // Called after the groups are built, so it has to change existing items and not just those
        // made later.
        tree.setDragGroupEnabled(false);
        tree.resize(300, 300);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        const QPoint gate = textAt(tree, tree.itemModel()->index(0, 0));
        const QPoint lobby = textAt(tree, tree.itemModel()->index(1, 0));
        pressMouse(tree, gate, Qt::LeftButton);
        moveMouse(tree, gate, Qt::LeftButton);
        moveMouse(tree, lobby, Qt::LeftButton);
        QVERIFY(tree.findChildren<QDrag*>().isEmpty());
        // Moving on to Lobby with the button held must not take the current item along.
        QCOMPARE(tree.currentIndex(), tree.itemModel()->index(0, 0));
        // Only the groups lose dragging; their channels can still be dragged.
        QVERIFY(tree.itemModel()->item(0)->child(0)->isDragEnabled());
        // Ends the first gesture, so that the press below starts a new one.
        releaseMouse(tree, lobby, Qt::LeftButton);

        // Nor does a group pressed and left for one of its channels.
        tree.expandAll();
        const QPoint channel = textAt(tree, tree.itemModel()->index(0, 0, tree.itemModel()->index(0, 0)));
        pressMouse(tree, gate, Qt::LeftButton);
        moveMouse(tree, channel, Qt::LeftButton);
        // Over the channel alone this would be a complete drag. It starts none because the press
        // was on the group.
        moveMouse(tree, channel + QPoint(QApplication::startDragDistance(), 0), Qt::LeftButton);
        QVERIFY(tree.findChildren<QDrag*>().isEmpty());
        releaseMouse(tree, channel, Qt::LeftButton);
    }

    void playStatusAndLookups()
    {
        TestedGroupTree tree;
        tree.setItemType(16 | 32);
        tree.createSite();
        QStandardItem* cam = tree.getItemByObjId(1, 102);
        QVERIFY(cam);
        QCOMPARE(cam->text(), QStringLiteral("Gate cam 2"));
        // The id exists, but under Gate; the lookup needs both group and id to match.
        QVERIFY(!tree.getItemByObjId(2, 102));
        QCOMPARE(tree.getItemByObjId(1, 151)->text(), QStringLiteral("Gate door 1"));

        const QImage idle = imageOf(VADEvuzore::getCommonIcon(QStringLiteral("chn_video")));
        const QImage playing = imageOf(VADEvuzore::getCommonIcon(QStringLiteral("chn_video_play")));
        // If both icons looked the same, the comparisons below would pass whatever
        // setItemPlayStatus did.
        QVERIFY(idle != playing);
        QCOMPARE(imageOf(cam->icon()), idle);
        tree.setItemPlayStatus(1, 102, 1);
        QCOMPARE(imageOf(cam->icon()), playing);
        // Status 2 shows the same icon as 1; only 0 goes back to the idle one.
        tree.setItemPlayStatus(1, 102, 2);
        QCOMPARE(imageOf(cam->icon()), playing);
        tree.setItemPlayStatus(1, 102, 0);
        QCOMPARE(imageOf(cam->icon()), idle);
        const QImage door = imageOf(tree.getItemByObjId(1, 151)->icon());
        // Play status is for channels, so an alarm input keeps its icon.
        tree.setItemPlayStatus(1, 151, 1);
        QCOMPARE(imageOf(tree.getItemByObjId(1, 151)->icon()), door);

        // Rows removed or added outside the tree's own calls are seen too.
        tree.removeRow(cam->index());
        QVERIFY(!tree.getItemByObjId(1, 102));
        IVMSDataGRPVideoItem* late = IVMSDataGRPVideoItem::CreateObject();
        late->SetID(107);
        // This record is never added to a group, so the group id that the lookup compares has to
        // be set by hand.
        late->SetGroupID(2);
        late->SetName("Late cam");
        auto* lateItem = new QStandardItem(QStringLiteral("Late cam"));
        lateItem->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(late)), Qt::UserRole);
        tree.itemModel()->item(1)->appendRow(lateItem);
        QCOMPARE(tree.getItemByObjId(2, 107), lateItem);
        // Removed through the model and not by the tree, so the record's reference stays with the
        // test, which releases it next.
        tree.itemModel()->item(1)->removeRow(lateItem->row());
        late->Release();
        QVERIFY(!tree.getItemByObjId(2, 107));
        // Lobby's own cam is still found after the row beside it has come and gone.
        QCOMPARE(tree.getItemByObjId(2, 201)->text(), QStringLiteral("Lobby cam 1"));
    }

    void checksFromTheClient()
    {
        TestedGroupTree tree;
        tree.setItemType(16 | 32);
        tree.setCheckable(true);
        tree.createSite();
        QSignalSpy clicked(&tree, &VMSTreeView::itemClicked);
        QStandardItem* gate = tree.itemModel()->item(0);
        // One of Gate's three members is checked, hence the partial state, and no signal tells the
        // client of its own change.
        tree.setItemCheckState(1, 101, Qt::Checked);
        QCOMPARE(gate->checkState(), Qt::PartiallyChecked);
        QCOMPARE(clicked.count(), 0);
        // From here on cam 102 may not be checked, neither by id nor by check-all.
        gate->child(1)->setData(false, CheckEnabledRole);
        tree.setItemCheckState(1, 102, Qt::Checked);
        QCOMPARE(gate->child(1)->checkState(), Qt::Unchecked);

        // Created only now, so it counts just the notices of the check-all below.
        QSignalSpy changed(tree.itemModel(), &QAbstractItemModel::dataChanged);
        tree.SetAllItemCheckState(Qt::Checked);
        // Gate keeps one disabled member unchecked; Empty has no children.
        QCOMPARE(gate->checkState(), Qt::PartiallyChecked);
        QCOMPARE(gate->child(2)->checkState(), Qt::Checked);
        QCOMPARE(tree.itemModel()->item(1)->checkState(), Qt::Checked);
        QCOMPARE(tree.itemModel()->item(1)->child(0)->checkState(), Qt::Checked);
        QVERIFY(!tree.itemModel()->item(2)->data(Qt::CheckStateRole).isValid());
        // One signal per group that has a box. Empty has none and stays silent, and Gate reports
        // the state it really ended in, which is partial and not the requested one.
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(0).at(1).toUInt(), 1u);
        QCOMPARE(clicked.at(0).at(3).toInt(), int(Qt::PartiallyChecked));
        QCOMPARE(clicked.at(1).at(1).toUInt(), 2u);
        // One notice per parent: the top-level rows, Gate's and Lobby's members.
        QCOMPARE(changed.count(), 3);
    }

    void checkBoxesShownAndHidden()
    {
        TestedGroupTree tree;
        tree.setItemType(16 | 32);
        tree.setCheckable(true);
        tree.createSite();
        QStandardItem* gate = tree.itemModel()->item(0);
        // A record of a kind this tree does not build, with a box set by the test, to show that
        // switching the boxes leaves foreign items alone.
        IVMSData* note = record(VMS_TYPE_DEVICE, 4, "Note");
        auto* noteItem = new QStandardItem(QStringLiteral("Note"));
        noteItem->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(note)), Qt::UserRole);
        noteItem->setCheckable(true);
        gate->appendRow(noteItem);

        tree.SetCheckVisible(false, Qt::Unchecked);
        QVERIFY(!gate->data(Qt::CheckStateRole).isValid());
        QVERIFY(!gate->child(0)->data(Qt::CheckStateRole).isValid());
        QVERIFY(!gate->child(2)->data(Qt::CheckStateRole).isValid());
        QVERIFY(noteItem->data(Qt::CheckStateRole).isValid());
        // Hiding takes away more than the drawn box: the item can't be checked by the user either.
        QVERIFY(!gate->isCheckable());

        // The second argument is the state that the boxes come back with, whatever they had
        // before.
        tree.SetCheckVisible(true, Qt::Checked);
        QCOMPARE(gate->checkState(), Qt::Checked);
        QVERIFY(gate->isAutoTristate());
        QCOMPARE(gate->child(0)->checkState(), Qt::Checked);
        // Only groups are tristate; a channel has nothing below it to be partly checked.
        QVERIFY(!gate->child(0)->isAutoTristate());
        QVERIFY(gate->child(0)->isCheckable());
    }

    void visibleKinds()
    {
        TestedGroupTree tree;
        tree.setItemType(16 | 32);
        // Comes before the first create and so has no effect on the kinds: the door is still shown
        // after the build. The same call made again below hides it.
        tree.setVisible(16);
        tree.createSite();
        const QModelIndex gate = tree.itemModel()->index(0, 0);
        QVERIFY(!tree.isRowHidden(2, gate));
        tree.setVisible(16);
        QVERIFY(tree.isRowHidden(2, gate));
        QVERIFY(!tree.isRowHidden(0, gate));
        // Each call replaces the kinds set before: now the inputs are shown and the channels
        // hidden.
        tree.setVisible(32);
        QVERIFY(tree.isRowHidden(0, gate));
        QVERIFY(!tree.isRowHidden(2, gate));

        // The widget's own setVisible is still there.
        tree.show();
        // A bool picks the widget's own function, so the tree is hidden and the rows keep their
        // states.
        tree.setVisible(false);
        QVERIFY(tree.isHidden());
        QVERIFY(!tree.isRowHidden(2, gate));
    }

    void itemUpdates()
    {
        TestedGroupTree tree;
        tree.setItemType(16);
        IVMSList* list = site();
        tree.create(list);
        QStandardItem* gate = tree.itemModel()->item(0);
        IVMSData* gateRecord = tree.getItemData(gate);

        // The id equals Gate's, so the type alone makes setItemData refuse it, and the item must
        // keep its record, text and children.
        IVMSData* device = record(VMS_TYPE_DEVICE, 1, "Recorder");
        QVERIFY(!tree.setItemData(gate, device));
        QCOMPARE(tree.getItemData(gate), gateRecord);
        QCOMPARE(gate->text(), QStringLiteral("Gate"));
        QCOMPARE(gate->rowCount(), 2);
        device->Release();

        // The new record has a third cam, so the update has to rebuild the children and make 103
        // known to the lookup, not just change the text.
        IVMSDataGRP* renamed = group(1, "Main gate", 3, 0);
        QVERIFY(tree.setItemData(gate, renamed));
        renamed->Release();
        QCOMPARE(gate->text(), QStringLiteral("Main gate"));
        QCOMPARE(gate->rowCount(), 3);
        QCOMPARE(tree.getItemByObjId(1, 103)->text(), QStringLiteral("Main gate cam 3"));

        // Only a group item goes, with everything under it.
        IVMSData* lobby = list->GetDataByIndex(1);
        IVMSData* member = static_cast<IVMSDataGRP*>(lobby)->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, 0);
        // Read while the tree item still holds the channel, to show below that removing the group
        // gives back exactly one reference.
        const long memberRefs = member->GetRef();
        // A channel is not removed by deleteItem, so all three groups stay.
        tree.deleteItem(member);
        QCOMPARE(tree.itemModel()->rowCount(), 3);
        tree.deleteItem(lobby);
        QCOMPARE(tree.itemModel()->rowCount(), 2);
        QCOMPARE(member->GetRef(), memberRefs - 1);
        QVERIFY(!tree.getItemByObjId(2, 201));
        // Released only here because lobby and member are plain pointers that need the list to
        // stay alive after their items are gone.
        list->Release();

        IVMSDataGRP* added = group(8, "Yard", 1, 0);
        QStandardItem* yard = tree.addItem(added);
        // Gate and Empty are left, so the new group is appended as row 2 and becomes the current
        // item.
        QCOMPARE(yard, tree.itemModel()->item(2));
        QCOMPARE(tree.currentIndex(), tree.itemModel()->index(2, 0));
        added->Release();
        tree.filterItem(QStringLiteral("Yard cam"));
        // Row 0 is the renamed Gate, where neither the group nor its cams match the filter.
        QVERIFY(tree.isRowHidden(0, QModelIndex()));
        tree.clearModel();
        QCOMPARE(tree.itemModel()->rowCount(), 0);
    }

private:
    int m_live = 0;
};

BRENNIX_TEST_MAIN(tst_GroupTreeView)
#include "tst_grouptreeview.moc"
