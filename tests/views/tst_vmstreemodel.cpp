// The record tree model: structure in both root modes, node operations and
// their notices, names and icons by record type, and the references it
// holds, all under the model tester in fatal mode.

#include "support/BrennixTest.h"

#include "TreeFixtures.h"

#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/DODAzid.h"
#include "views/ItemRoles.h"
#include "views/VMSCruiseTreeModel.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

using TreeFixtures::openSiteSession;
using TreeFixtures::record;

namespace {

// Filled by initTestCase(), handed out by the application object, and destroyed and set back to
// null by cleanupTestCase().
void* s_server = nullptr;

// The client's application object: hands out the session the map names
// are asked of.
class TreeTestApp : public DURID::Applicatioin
{
public:
    using DURID::Applicatioin::Applicatioin;
    // Reads the variable at each call, because the application exists before the session is
    // opened.
    void* GetServer() override { return s_server; }
};

// A node holding the record; takes over the caller's reference to it.
IVMSDataHIR* node(IVMSData* held)
{
    // The node has to take the record before the caller's reference is dropped. The other way
    // round, the record could be destroyed while it is being handed over. A null record gives a
    // node without data, as the roots here are.
    IVMSDataHIR* made = IVMSDataHIR::CreateObject();
    made->SetData(held);
    if (held)
        held->Release();
    return made;
}

// Hands the child over to the parent. Afterwards only the parent keeps it alive, so a pointer to
// the child may be used only as long as the parent lives.
void append(IVMSDataHIR* parent, IVMSDataHIR* child)
{
    parent->AppendChild(child);
    child->Release();
}

// Groups "Group g" (id g) with channels "Cam g.c" (id 100 g + c), from 1.
IVMSDataHIR* site(int groups, int channels)
{
    // The root carries no record. The caller owns the one reference returned and releases it after
    // SetRoot().
    IVMSDataHIR* root = node(nullptr);
    for (int g = 1; g <= groups; ++g) {
        IVMSDataHIR* group = node(record(VMS_TYPE_GROUP, g, "Group " + QByteArray::number(g)));
        // Channel 4 of group 2 gets id 204 and the name "Cam 2.4". Ids stay distinct as long as a
        // group has fewer than 100 channels.
        for (int c = 1; c <= channels; ++c)
            append(group, node(record(VMS_TYPE_GROUP_VIDEO, 100 * g + c,
                                      "Cam " + QByteArray::number(g) + "." + QByteArray::number(c))));
        append(root, group);
    }
    return root;
}

// A node with leaf children named by the list; a name "a/b,c" gives child a
// the grandchildren b and c.
IVMSDataHIR* branch(const QByteArray& name, const QList<QByteArray>& children)
{
    IVMSDataHIR* made = node(record(VMS_TYPE_GROUP, 1, name));
    for (const QByteArray& child : children) {
        // "a/x,y" splits into "a" and "x,y". The second part is split at the commas and goes
        // through branch() again, so a becomes a group with the leaves x and y.
        const QList<QByteArray> parts = child.split('/');
        append(made, parts.size() == 1 ? node(record(VMS_TYPE_GROUP_VIDEO, 2, child))
                                       : branch(parts[0], parts[1].split(',')));
    }
    return made;
}

// The model's AppendNode of a new record; gives the record's own reference back.
QModelIndex appendRecord(VMSTreeModel& model, const QModelIndex& parent, IVMSData* held)
{
    // The index is taken before the release and describes the row the new node got. Like any plain
    // index, it is good only until the structure changes again.
    const QModelIndex appended = model.AppendNode(parent, held);
    held->Release();
    return appended;
}

// Reads the names through the model's own indexes rather than from the nodes, so a wrong row
// mapping shows up here too.
QStringList childNames(const QAbstractItemModel& model, const QModelIndex& parent)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.index(row, 0, parent).data().toString();
    return names;
}

// QIcon has no comparison, so icons are compared by what they draw at 20 x 20 pixels.
QImage imageOf(const QVariant& icon)
{
    return icon.value<QIcon>().pixmap(20, 20).toImage();
}

// Names under "preview/" come from VADEvuzore, which is given the name without those 8 characters:
// "preview/view_play.png" asks for "view_play.png". All others are read from the Qt resources.
QImage expectedImage(const QString& expected)
{
    if (expected.startsWith(QLatin1String("preview/")))
        return imageOf(VADEvuzore::getIcon("preview", expected.mid(8).toUtf8().constData(), 0, 0));
    return imageOf(QIcon(QStringLiteral(":res/default/image/") + expected));
}

} // namespace

// Most tests attach the model tester in Fatal mode, which ends the program at the first broken
// rule, so a test that runs to its end has also passed those checks. Roots are built with one
// reference, given to the model and released at once, which leaves the model in charge of the
// tree.
class tst_VMSTreeModel : public QObject
{
    Q_OBJECT

private slots:
    // Opens one session for all tests, holding a single map: id 2, "Ground floor". The map node
    // rows of rolesByRecordType() rely on exactly this entry.
    void initTestCase()
    {
        QCOMPARE(openSiteSession(QJsonObject{{"maps", QJsonArray{QJsonObject{
                                                      {"id", 2}, {"name", "Ground floor"}, {"nodes", QJsonArray()}}}}},
                                 &s_server),
                 0);
    }
    void cleanupTestCase()
    {
        ZyCDestroyServer(s_server);
        // Set to null so that GetServer() no longer hands out the destroyed session.
        s_server = nullptr;
    }
    // The count is compared with its value at the start of the test, not with zero, so objects
    // that live as long as the session do not disturb it.
    void init() { m_live = IVMSSerializable::GetLiveTotal(); }
    // Runs after the test's model and nodes are gone. A Release() too few in a test, or a
    // reference kept by the model, leaves the count too high.
    void cleanup() { QCOMPARE(IVMSSerializable::GetLiveTotal(), m_live); }

    void newModelHasNoRoot()
    {
        VMSTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.index(0, 0).isValid());
        // With false the call only looks and gives null here. With true, below, it makes a root
        // when there is none.
        QVERIFY(!model.GetRoot(false));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        IVMSDataHIR* root = model.GetRoot(true);
        QVERIFY(root);
        QCOMPARE(model.GetRoot(false), root);
        // One reset for the creation; the lookup just before it must not cause another.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 1);
        model.Clear();
        // Clear() empties the tree below the root but keeps the root, which is shown and so still
        // counts as a row.
        QCOMPARE(model.rowCount(), 1);
    }

    void structureAndNodeOperations_data()
    {
        QTest::addColumn<bool>("showRoot");
        QTest::newRow("root shown") << true;
        QTest::newRow("root hidden") << false;
    }
    // One sequence for both root modes. It walks the structure first, then appends, removes, and
    // finally clears, with each step counting on the rows the earlier ones left behind.
    void structureAndNodeOperations()
    {
        QFETCH(bool, showRoot);
        VMSTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        IVMSDataHIR* root = site(3, 4);
        model.SetRoot(root, showRoot);
        root->Release();

        // With the root hidden, its place is taken by the invalid index, the usual Qt parent of
        // top-level rows. Everything below can then be written once against top.
        const QModelIndex top = showRoot ? model.index(0, 0) : QModelIndex();
        QCOMPARE(model.rowCount(), showRoot ? 1 : 3);
        QCOMPARE(model.rowCount(top), 3);
        // Holds in both modes: a shown root has no parent, and the parent of an invalid index is
        // invalid.
        QVERIFY(!model.parent(top).isValid());
        const QModelIndex group = model.index(1, 0, top);
        QCOMPARE(group.data().toString(), QStringLiteral("Group 2"));
        QCOMPARE(model.parent(group), top);
        const QModelIndex cam = model.index(3, 0, group);
        QCOMPARE(cam.data().toString(), QStringLiteral("Cam 2.4"));
        QCOMPARE(model.parent(cam), group);
        // Called with the index alone, data() gives the record itself, while cam.data() above asks
        // for the display role and gives the text.
        QCOMPARE(model.data(cam), VMSTreeModel::NodeByIndex(cam)->GetData());
        // The group has rows 0 to 3 and a single column. One row too far, a second column and a
        // negative row all have to give an invalid index.
        QVERIFY(!model.index(4, 0, group).isValid());
        QVERIFY(!model.index(0, 1, group).isValid());
        QVERIFY(!model.index(-1, 0, group).isValid());

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        const QModelIndex added = appendRecord(model, group, record(VMS_TYPE_GROUP_VIDEO, 299, "Cam 2.5"));
        // The group already has rows 0 to 3, so the new node gets row 4, and the notice must name
        // the group with first and last both 4.
        QCOMPARE(added.row(), 4);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), group);
        QCOMPARE(inserted.at(0).at(1).toInt(), 4);
        QCOMPARE(inserted.at(0).at(2).toInt(), 4);
        const QModelIndex leaf = model.index(0, 0, group);
        // Adds a child to a channel that had none. The notice has to name the channel itself as
        // the parent, with row 0, not the group above it.
        QCOMPARE(appendRecord(model, leaf, record(VMS_TYPE_GROUP_VIDEO, 300, "Sub")).row(), 0);
        QCOMPARE(inserted.at(1).at(0).value<QModelIndex>(), leaf);
        QCOMPARE(inserted.at(1).at(1).toInt(), 0);
        // Cleared so that at(0) below means the first notice of the next step.
        for (auto* spied : {&inserted, &removed})
            spied->clear();
        // Appending to the root: under the root row when it is shown.
        appendRecord(model, QModelIndex(), record(VMS_TYPE_GROUP, 4, "Group 4"));
        // The call passed an invalid parent. With the root shown the notice must still name the
        // root row, since that is where the new group appears.
        QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), top);
        QCOMPARE(model.rowCount(top), 4);

        // A deep row beyond the number of top-level rows is removed too.
        QVERIFY(model.RemoveNode(model.index(3, 0, group)));
        // One notice for one row, naming the group and row 3. The child list below shows that it
        // was "Cam 2.4" that went.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).value<QModelIndex>(), group);
        QCOMPARE(removed.at(0).at(1).toInt(), 3);
        QCOMPARE(childNames(model, group), (QStringList{"Cam 2.1", "Cam 2.2", "Cam 2.3", "Cam 2.5"}));
        // The root's own row cannot be removed; Clear() and SetRoot() are there to change it.
        if (showRoot)
            QVERIFY(!model.RemoveNode(top));

        // A record or node that is not there removes nothing.
        IVMSData* stranger = record(VMS_TYPE_GROUP_VIDEO, 5, "Elsewhere");
        QVERIFY(!model.RemoveNode(stranger, group));
        stranger->Release();
        IVMSDataHIR* loose = node(nullptr);
        QVERIFY(!model.RemoveNode(loose, group));
        // The same node that could not be removed a moment ago is now appended and then removed by
        // its pointer. The test keeps its own reference throughout, so the pointer is still good
        // after the model has let go of the node.
        QVERIFY(model.AppendNode(group, loose).isValid());
        QVERIFY(model.RemoveNode(loose, group));
        loose->Release();
        // Neither the refused removals nor the append and removal of the loose node leave a trace:
        // four groups, and four channels in this group.
        QCOMPARE(model.rowCount(top), 4);
        QCOMPARE(model.rowCount(group), 4);

        model.Clear();
        // The root itself stays after Clear(). It is one row when shown and none when hidden, and
        // has no children in either case.
        QCOMPARE(model.rowCount(), showRoot ? 1 : 0);
        QCOMPARE(model.rowCount(top), 0);
    }

    // A node may have only one parent. Taking in one that already hangs in a tree would list it
    // twice, or make a loop.
    void appendRefusesNodesOfAHierarchy()
    {
        VMSTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        IVMSDataHIR* root = site(2, 2);
        model.SetRoot(root, false);
        root->Release();
        const QModelIndex first = model.index(0, 0);
        IVMSDataHIR* firstNode = VMSTreeModel::NodeByIndex(first);
        IVMSDataHIR* channel = firstNode->Child(0);

        // A channel of the first group offered to the second group is refused because it already
        // has a parent.
        QVERIFY(!model.AppendNode(model.index(1, 0), VMSTreeModel::NodeVariant(channel)).isValid());
        // The first group offered to its own channel: accepting it would make the group its own
        // descendant, and a walk down the tree would not end.
        QVERIFY(!model.AppendNode(model.index(0, 0, first), firstNode).isValid());
        // The address of a real node, but passed as a plain number. Only a variant made by
        // NodeVariant() counts as a node, so this is refused like the arbitrary 1234 below and no
        // number is ever followed as a pointer.
        QVERIFY(!model.AppendNode(first, QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(channel))).isValid());
        QVERIFY(!model.AppendNode(first, QVariant(1234)).isValid());
        IVMSDataHIR* fresh = node(record(VMS_TYPE_GROUP_VIDEO, 7, "New"));
        // A node without a parent is accepted and goes behind the two existing channels, at row 2.
        QCOMPARE(model.AppendNode(first, VMSTreeModel::NodeVariant(fresh)).row(), 2);
        fresh->Release();
        QCOMPARE(childNames(model, first), (QStringList{"Cam 1.1", "Cam 1.2", "New"}));
        // Counts at the node as well, so that the rows shown and the children held agree after the
        // refusals.
        QCOMPARE(firstNode->GetChildrenCount(), 3);
    }

    void setDataRoles_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("edit") << int(Qt::EditRole) << QVariant(QStringLiteral("Renamed"));
        QTest::newRow("display") << int(Qt::DisplayRole) << QVariant(QStringLiteral("Renamed"));
        QTest::newRow("Qt check state") << int(Qt::CheckStateRole) << QVariant(int(Qt::Checked));
        QTest::newRow("row check state") << int(CheckStateRole) << QVariant(true);
        QTest::newRow("user role, integer") << int(Qt::UserRole) << QVariant(qulonglong(0x1234));
        QTest::newRow("user role, null node") << int(Qt::UserRole) << VMSTreeModel::NodeVariant(nullptr);
        // The invalid value is a marker: the test then passes a fresh node, which it has to create
        // and release itself. The node is fine, but this role does not take one.
        QTest::newRow("other role, node") << int(Qt::UserRole + 1) << QVariant();
    }
    // Each row has to be refused completely: false as the result, no dataChanged and the old name
    // still in place.
    void setDataRoles()
    {
        QFETCH(int, role);
        QFETCH(QVariant, value);
        VMSTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        IVMSDataHIR* root = site(1, 2);
        model.SetRoot(root, false);
        root->Release();
        const QModelIndex cam = model.index(0, 0, model.index(0, 0));
        IVMSDataHIR* fresh = node(record(VMS_TYPE_GROUP_VIDEO, 9, "Fresh"));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(!model.setData(cam, value.isValid() ? value : VMSTreeModel::NodeVariant(fresh), role));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(cam.data().toString(), QStringLiteral("Cam 1.1"));
        // The model refused the node, so the test's reference is the only one and has to be given
        // back here.
        fresh->Release();
    }

    void setDataReplacesAndRenames()
    {
        VMSTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        IVMSDataHIR* root = site(2, 2);
        model.SetRoot(root, true);
        root->Release();
        const QModelIndex top = model.index(0, 0);
        const QModelIndex group = model.index(0, 0, top);
        // Persistent, because the node behind this row is replaced further down and the index has
        // to stay with the row.
        const QPersistentModelIndex cam = model.index(1, 0, group);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        // A tool tip is stored and can be read back, but is not announced with dataChanged.
        QVERIFY(model.setData(cam, QStringLiteral("Operator note"), Qt::ToolTipRole));
        QCOMPARE(cam.data(Qt::ToolTipRole).toString(), QStringLiteral("Operator note"));
        QCOMPARE(changed.count(), 0);

        // A node already in the hierarchy, or the node itself, changes nothing.
        IVMSDataHIR* other = VMSTreeModel::NodeByIndex(model.index(0, 0, model.index(1, 0, top)));
        // A channel of the other group already has its place in the tree and cannot take a second
        // one.
        QVERIFY(!model.setData(cam, VMSTreeModel::NodeVariant(other), Qt::UserRole));
        // Setting a node to itself succeeds, since the wanted state is already there, and no view
        // has to be told.
        QVERIFY(model.setData(cam, VMSTreeModel::NodeVariant(VMSTreeModel::NodeByIndex(cam)), Qt::UserRole));
        // The root is an ancestor of this group. Putting it in the group's place would close a
        // loop.
        QVERIFY(!model.setData(group, VMSTreeModel::NodeVariant(VMSTreeModel::NodeByIndex(top)), Qt::UserRole));
        QCOMPARE(changed.count(), 0);

        IVMSDataHIR* leaf = node(record(VMS_TYPE_GROUP_VIDEO, 42, "Replacement"));
        // Leaf for leaf keeps the structure, so one dataChanged is enough. The persistent index
        // stays valid and under the same parent.
        QVERIFY(model.setData(cam, VMSTreeModel::NodeVariant(leaf), Qt::UserRole));
        leaf->Release();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cam.data().toString(), QStringLiteral("Replacement"));
        QCOMPARE(model.parent(cam), group);

        IVMSDataHIR* withChildren = branch("New group", {"A", "B", "C"});
        // The new group brings three other children, so this goes through a reset instead of
        // dataChanged.
        QVERIFY(model.setData(group, VMSTreeModel::NodeVariant(withChildren), Qt::UserRole));
        withChildren->Release();
        QCOMPARE(reset.count(), 1);
        // The index is built anew from the root, as those fetched before the reset are no longer
        // valid.
        QCOMPARE(childNames(model, model.index(0, 0, model.index(0, 0))), (QStringList{"A", "B", "C"}));

        IVMSDataHIR* newRoot = site(1, 1);
        // The root can be replaced in the same way, with a reset of its own, the second in total.
        QVERIFY(model.setData(model.index(0, 0), VMSTreeModel::NodeVariant(newRoot), Qt::UserRole));
        newRoot->Release();
        QCOMPARE(reset.count(), 2);
        QCOMPARE(childNames(model, model.index(0, 0)), QStringList{"Group 1"});
    }

    void setRootTakesTheNewReferenceFirst()
    {
        VMSTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        IVMSDataHIR* root = site(1, 3);
        model.SetRoot(root, false);
        root->Release();
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // After the release above, the model holds the only reference to this root. If SetRoot()
        // let go of the old root before taking the new one, it would destroy the very node it was
        // given.
        model.SetRoot(model.GetRoot(false), true);
        QCOMPARE(reset.count(), 1);
        // The tree came through whole, and only the root mode changed: the group is now found
        // under a root row.
        QCOMPARE(model.GetRoot(false)->GetChildrenCount(), 1);
        QCOMPARE(model.rowCount(model.index(0, 0)), 1);
        // A null root is allowed and leaves the model empty, even with the root set to be shown.
        model.SetRoot(nullptr, true);
        QCOMPARE(model.rowCount(), 0);
    }

    // old children, new children -> inserted rows, removed rows, the names
    // of the merged children.
    void mergeSubtrees_data()
    {
        QTest::addColumn<QList<QByteArray>>("oldChildren");
        QTest::addColumn<QList<QByteArray>>("newChildren");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("merged");
        using L = QList<QByteArray>;
        // The first three children are overwritten where they are, so only rows 3 and 4 are
        // announced as new.
        QTest::newRow("3 into 5") << L{"a", "b", "c"} << L{"A", "B", "C", "D", "E"} << "3-4" << ""
                                  << QStringList{"A", "B", "C", "D", "E"};
        // Row 0 is overwritten, and rows 1 and 2 are removed with one notice for the whole range.
        QTest::newRow("1 into 3") << L{"a", "b", "c"} << L{"A"} << "" << "1-2" << QStringList{"A"};
        QTest::newRow("2 into none") << L{} << L{"A", "B"} << "0-1" << "" << QStringList{"A", "B"};
        // With equal counts no row comes or goes; only the names change.
        QTest::newRow("same count") << L{"a", "b"} << L{"A", "B"} << "" << "" << QStringList{"A", "B"};
        // The upper level has two children on both sides. One level down, x becomes X and y has no
        // counterpart, so the single notice is for row 1 there.
        QTest::newRow("nested") << L{"a/x,y", "b"} << L{"A/X", "B"} << "" << "1-1" << QStringList{"A", "B"};
    }
    // The merge changes the old node in place, pairing children by position. Only the difference
    // in number leads to rows being inserted or removed, which is what the spies record.
    void mergeSubtrees()
    {
        QFETCH(QList<QByteArray>, oldChildren);
        QFETCH(QList<QByteArray>, newChildren);
        QFETCH(QString, inserted);
        QFETCH(QString, removed);
        QFETCH(QStringList, merged);
        VMSTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        IVMSDataHIR* root = node(nullptr);
        IVMSDataHIR* old = branch("old", oldChildren);
        append(root, old);
        model.SetRoot(root, false);
        root->Release();
        IVMSDataHIR* replacement = branch("new", newChildren);

        QSignalSpy insertedSpy(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removedSpy(&model, &QAbstractItemModel::rowsRemoved);
        QVERIFY(model.ReplaceNode(old, replacement, QModelIndex()));
        // Writes each notice as "first-last" from its second and third arguments, so rows 3 to 4
        // become "3-4". The parent argument is left out.
        auto ranges = [](const QSignalSpy& spy) {
            QStringList list;
            for (const QList<QVariant>& args : spy)
                list << QStringLiteral("%1-%2").arg(args.at(1).toInt()).arg(args.at(2).toInt());
            return list.join(QLatin1Char(' '));
        };
        QCOMPARE(ranges(insertedSpy), inserted);
        QCOMPARE(ranges(removedSpy), removed);
        const QModelIndex at = model.index(0, 0);
        QCOMPARE(at.data().toString(), QStringLiteral("new"));
        QCOMPARE(childNames(model, at), merged);
        // The children have to belong to the old node, whether they were there before or came over
        // from the replacement. This also shows that the old node itself is still the one in the
        // tree.
        for (int row = 0; row < model.rowCount(at); ++row)
            QCOMPARE(VMSTreeModel::NodeByIndex(model.index(row, 0, at))->GetParent(), old);
        // Surplus children move out of the replacement, and the paired ones stay with it: 3 into 5
        // leaves it 3, and 1 into 3 leaves it 1.
        QCOMPARE(replacement->GetChildrenCount(), std::min(oldChildren.size(), newChildren.size()));
        replacement->Release();
    }

    // The replacement must not be part of the tree already, because a merge takes children away
    // from it. Both levels are tried, groups and channels, and both groups must keep their
    // children.
    void mergeRefusesNodesOfTheHierarchy()
    {
        VMSTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        IVMSDataHIR* root = site(2, 2);
        model.SetRoot(root, false);
        root->Release();
        IVMSDataHIR* first = VMSTreeModel::NodeByIndex(model.index(0, 0));
        IVMSDataHIR* second = VMSTreeModel::NodeByIndex(model.index(1, 0));
        QVERIFY(!model.ReplaceNode(first, second, QModelIndex()));
        QVERIFY(!model.ReplaceNode(first->Child(0), second->Child(0), QModelIndex()));
        QCOMPARE(childNames(model, model.index(0, 0)), (QStringList{"Cam 1.1", "Cam 1.2"}));
        QCOMPARE(childNames(model, model.index(1, 0)), (QStringList{"Cam 2.1", "Cam 2.2"}));
    }

    void replaceRecords()
    {
        VMSTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        IVMSDataHIR* root = site(2, 1);
        model.SetRoot(root, false);
        root->Release();
        IVMSData* old = VMSTreeModel::NodeByIndex(model.index(0, 0, model.index(1, 0)))->GetData();
        IVMSData* renamed = record(VMS_TYPE_GROUP_VIDEO, 201, "Renamed camera");
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // The old record sits two levels down. With an invalid parent the search has to start at
        // the root and reach it there.
        QVERIFY(model.ReplaceNode(old, renamed, QModelIndex()));
        renamed->Release();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.index(0, 0, model.index(1, 0)).data().toString(), QStringLiteral("Renamed camera"));
        // The cast picks the overload for records, as a bare nullptr would fit the one for nodes
        // too.
        QVERIFY(!model.ReplaceNode(static_cast<IVMSData*>(nullptr), old, QModelIndex()));
    }

    // record type, play state, view state -> display text, icon.
    void rolesByRecordType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("play");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("mapId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::newRow("group") << int(VMS_TYPE_GROUP) << 0 << 0 << 0 << "Name" << "group/group.png";
        // Play state 2 selects the touring icon, for groups as for channels.
        QTest::newRow("group touring") << int(VMS_TYPE_GROUP) << 2 << 0 << 0 << "Name" << "group/group_loop.png";
        QTest::newRow("channel") << int(VMS_TYPE_GROUP_VIDEO) << 0 << 0 << 0 << "Name" << "common/chn_video.png";
        QTest::newRow("channel playing") << int(VMS_TYPE_GROUP_VIDEO) << 1 << 0 << 0 << "Name"
                                         << "common/chn_video_play.png";
        QTest::newRow("channel touring") << int(VMS_TYPE_GROUP_VIDEO) << 2 << 0 << 0 << "Name"
                                         << "common/chn_video_loop.png";
        // A state without an icon of its own falls back to the plain one. The view row with state
        // 3 checks the same for view states.
        QTest::newRow("channel, other state") << int(VMS_TYPE_GROUP_VIDEO) << 7 << 0 << 0 << "Name"
                                              << "common/chn_video.png";
        // The play state is set here but makes no difference for alarm inputs.
        QTest::newRow("alarm input") << int(VMS_TYPE_GROUP_ALARMIN) << 1 << 0 << 0 << "Name" << "group/alarmin.png";
        QTest::newRow("view") << int(VMS_TYPE_VIEW) << 0 << 0 << 0 << "Name" << "preview/view_normal.png";
        QTest::newRow("view playing") << int(VMS_TYPE_VIEW) << 0 << 1 << 0 << "Name" << "preview/view_play.png";
        QTest::newRow("view, other state") << int(VMS_TYPE_VIEW) << 0 << 3 << 0 << "Name" << "preview/view_normal.png";
        // The text is the name of the map in the session, found by its id, and not the name of the
        // record.
        QTest::newRow("map node") << int(VMS_TYPE_MAP_NODE) << 0 << 0 << 2 << "Ground floor"
                                  << "e-map/icon_treemap.png";
        QTest::newRow("map node without map") << int(VMS_TYPE_MAP_NODE) << 0 << 0 << 0 << ""
                                              << "e-map/icon_treemap.png";
        // No map has id 99, so the text stays empty, as it does without a map, but the icon is
        // still given.
        QTest::newRow("map node, unknown map") << int(VMS_TYPE_MAP_NODE) << 0 << 0 << 99 << ""
                                               << "e-map/icon_treemap.png";
        // A type this model has no rule for gets neither text nor icon.
        QTest::newRow("device") << int(VMS_TYPE_DEVICE) << 0 << 0 << 0 << "" << "";
    }
    void rolesByRecordType()
    {
        QFETCH(int, type);
        QFETCH(int, play);
        QFETCH(int, view);
        QFETCH(int, mapId);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        VMSTreeModel model;
        IVMSDataHIR* root = node(nullptr);
        IVMSData* held = record(type, 5, "Name");
        if (type == VMS_TYPE_MAP_NODE)
            static_cast<IVMSDataEMAPNode*>(held)->SetMapID(mapId);
        IVMSDataHIR* item = node(held);
        item->SetPlayState(play);
        item->SetViewState(view);
        // Differs from the record's "Name", so the checks below can tell the two apart: the
        // display text comes from the record, the tool tip from the node.
        item->SetName("Node name");
        append(root, item);
        model.SetRoot(root, false);
        root->Release();

        // Looking up a map's name may create a map object. The count has to be the same after the
        // text was read, so none is left behind at each repaint.
        const int maps = IVMSDataEMAP::GetLiveCount();
        const QModelIndex at = model.index(0, 0);
        QCOMPARE(at.data(Qt::DisplayRole).toString(), text);
        QCOMPARE(IVMSDataEMAP::GetLiveCount(), maps);
        QCOMPARE(at.data(Qt::ToolTipRole).toString(), QStringLiteral("Node name"));
        // The user role gives the address of the record as a number, not a node variant.
        QCOMPARE(at.data(Qt::UserRole).toULongLong(), qulonglong(reinterpret_cast<quintptr>(item->GetData())));
        if (icon.isEmpty())
            QVERIFY(!at.data(Qt::DecorationRole).isValid());
        else
            QCOMPARE(imageOf(at.data(Qt::DecorationRole)), expectedImage(icon));
        // Any valid value here would make views draw a check box, and a valid size hint would
        // override their row height.
        QVERIFY(!at.data(Qt::CheckStateRole).isValid());
        QVERIFY(!at.data(Qt::SizeHintRole).isValid());
        // The flag is set although setDataRoles() shows that the model refuses an edited text.
        QVERIFY(model.flags(at) & Qt::ItemIsEditable);
    }

    // Without a record the node's own name serves as both display text and tool tip, and the user
    // role gives 0 for the missing record.
    void nodeWithoutRecordShowsItsTextOnlyAsText()
    {
        VMSTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        IVMSDataHIR* root = node(nullptr);
        IVMSDataHIR* folder = node(nullptr);
        folder->SetName("Folder");
        append(root, folder);
        model.SetRoot(root, false);
        root->Release();
        const QModelIndex at = model.index(0, 0);
        QCOMPARE(at.data(Qt::DisplayRole).toString(), QStringLiteral("Folder"));
        QCOMPARE(at.data(Qt::ToolTipRole).toString(), QStringLiteral("Folder"));
        QCOMPARE(at.data(Qt::UserRole).toULongLong(), qulonglong(0));
        // For these roles views expect a font, a brush, a size and so on. The name must not be
        // given out for them as a fallback.
        for (int role : {int(Qt::DecorationRole), int(Qt::CheckStateRole), int(Qt::SizeHintRole),
                         int(Qt::FontRole), int(Qt::ForegroundRole), int(CheckStateRole)})
            QVERIFY2(!at.data(role).isValid(), QByteArray::number(role));
    }

    // The cruise model has its own rules for types: a schedule and a step show their record's
    // name, while a group, which the plain tree model shows, gets no text and no icon here.
    void cruiseModelRoles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::newRow("schedule") << int(VMS_TYPE_CRUISE) << "Night tour" << "group/group.png";
        QTest::newRow("step") << int(VMS_TYPE_CRUISE_ITEM) << "Night tour" << "group/encodechannel.png";
        QTest::newRow("group") << int(VMS_TYPE_GROUP) << "" << "";
    }
    void cruiseModelRoles()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        VMSCruiseTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        IVMSDataHIR* root = node(nullptr);
        append(root, node(record(type, 1, "Night tour")));
        model.SetRoot(root, false);
        root->Release();
        const QModelIndex at = model.index(0, 0);
        QCOMPARE(at.data().toString(), text);
        if (icon.isEmpty())
            QVERIFY(!at.data(Qt::DecorationRole).isValid());
        else
            QCOMPARE(imageOf(at.data(Qt::DecorationRole)), expectedImage(icon));
    }

private:
    // Live object count at the start of the current test, set by init() and compared in cleanup().
    int m_live = 0;
};

// Names TreeTestApp as the application class, so that its GetServer() supplies the session for the
// map names.
BRENNIX_TEST_MAIN_WITH(TreeTestApp, tst_VMSTreeModel)
#include "tst_vmstreemodel.moc"
