// The device tree: devices with the channels and alarm inputs it asks the
// client library for, what a missing session or an exclude group leaves
// out, checks by device, and the records and lists it gives back.

#include "support/BrennixTest.h"

#include "TreeFixtures.h"
#include "views/DeviceTreeView.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardItemModel>

using namespace TreeFixtures;

namespace {

// Passed to setServer as the context beside serverOf. The tree hands it back on every request for
// a session, so a test can choose the session and count the requests. Left at its defaults it
// stands for a client without a connection.
struct ServerCalls
{
    void* session = nullptr;
    int calls = 0;
};

void* serverOf(void* context)
{
    auto* calls = static_cast<ServerCalls*>(context);
    ++calls->calls;
    return calls->session;
}

// Opens the model and the lookup by id to the tests, and puts the model under Qt's model tester.
class TestedDeviceTree : public DeviceTreeView
{
public:
    QStandardItemModel* itemModel() const { return m_model; }
    QStandardItem* createDevice(QStandardItem* parent, IVMSDataDEV* device) override
    {
        // The tester can only be attached once the model exists, and createDevice runs once per
        // device, so the findChild check keeps it to one tester per model. The model is its parent
        // and takes it along when destroyed.
        if (m_model && !m_model->findChild<QAbstractItemModelTester*>())
            new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::Fatal, m_model);
        return DeviceTreeView::createDevice(parent, device);
    }
    using DeviceTreeView::getItemByObjId;
};

// Builds the JSON of one device for the site file. Ids follow from the device: device 1 with two
// channels and one input gets 101, 102 and 151. Channel and input ids stay apart as long as a
// device has at most 50 channels.
QJsonObject device(int id, const QString& name, int channels, int inputs)
{
    QJsonArray videos;
    QJsonArray alarms;
    for (int i = 0; i < channels; ++i)
        videos.append(QJsonObject{{"id", id * 100 + i + 1}, {"name", QStringLiteral("%1 cam %2").arg(name).arg(i + 1)}});
    for (int i = 0; i < inputs; ++i)
        alarms.append(QJsonObject{{"id", id * 100 + 51 + i}, {"name", QStringLiteral("%1 door %2").arg(name).arg(i + 1)}});
    return QJsonObject{{"id", id}, {"name", name}, {"altName", name + "-alt"}, {"channels", videos}, {"alarmInputs", alarms}};
}

QStringList childNames(const QStandardItem* item)
{
    QStringList names;
    for (int row = 0; row < item->rowCount(); ++row)
        names << item->child(row)->text();
    return names;
}

} // namespace

class tst_DeviceTreeView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The tests below count on this site: Gate (1) with cams 101 and 102 and door 151, Lobby
        // (2) with cam 201 only.
        QCOMPARE(openSiteSession(QJsonObject{{"devices", QJsonArray{device(1, "Gate", 2, 1), device(2, "Lobby", 1, 0)}}},
                                 &m_calls.session),
                 0);
        // The devices, as the client lists them.
        m_devices = IVMSList::CreateObject();
        // The list is kept for the whole run, so its device records are already part of the count
        // that init takes before each test.
        QCOMPARE(ZyCGetVMSObjectList(m_calls.session, VMS_TYPE_DEVICE, m_devices), 0);
        QCOMPARE(m_devices->GetCount(), 2);
    }
    void cleanupTestCase()
    {
        m_devices->Release();
        ZyCDestroyServer(m_calls.session);
    }
    void init()
    {
        // Qt Test calls init before every data row too, so each row counts its session requests
        // from zero.
        m_calls.calls = 0;
        m_live = IVMSSerializable::GetLiveTotal();
    }
    // Runs after the test function has returned and its local tree is destroyed, so a record or
    // list the tree failed to give back shows up here as a difference.
    void cleanup() { QCOMPARE(IVMSSerializable::GetLiveTotal(), m_live); }

    void build_data()
    {
        QTest::addColumn<int>("itemType");
        QTest::addColumn<bool>("session");
        QTest::addColumn<QStringList>("gate");
        QTest::addColumn<int>("calls");
        // Bit 4 asks for channels and bit 8 for alarm inputs. The tree asks for the session once
        // per device and kind: two devices times two kinds make 4 calls.
        QTest::newRow("channels and inputs") << (4 | 8) << true
                                             << QStringList{"Gate cam 1", "Gate cam 2", "Gate door 1"} << 4;
        QTest::newRow("inputs only") << 8 << true << QStringList{"Gate door 1"} << 2;
        QTest::newRow("devices only") << 0 << true << QStringList{} << 0;
        // Without a session the tree still asks 4 times, but the devices stay without children.
        QTest::newRow("no session") << (4 | 8) << false << QStringList{} << 4;
    }
    void build()
    {
        QFETCH(int, itemType);
        QFETCH(bool, session);
        QFETCH(QStringList, gate);
        QFETCH(int, calls);
        // A second context with a null session and its own counter, so the row without a session
        // leaves m_calls untouched.
        ServerCalls none;
        TestedDeviceTree tree;
        tree.setItemType(itemType);
        tree.setCheckable(true);
        tree.setServer(serverOf, session ? &m_calls : &none);
        // Taken just before create, so the comparison after it proves that the lists used to fetch
        // the children are released by the time create returns.
        const int lists = IVMSList::GetLiveCount();
        tree.create(m_devices);
        QCOMPARE(IVMSList::GetLiveCount(), lists);
        QCOMPARE((session ? m_calls : none).calls, calls);
        QCOMPARE(tree.itemModel()->rowCount(), 2);
        QStandardItem* first = tree.itemModel()->item(0);
        QCOMPARE(first->text(), QStringLiteral("Gate"));
        QVERIFY(first->isAutoTristate());
        QCOMPARE(childNames(first), gate);
        for (int row = 0; row < first->rowCount(); ++row)
            QVERIFY(first->child(row)->isCheckable());
    }

    void excludeGroupLeavesItsMembersOut()
    {
        TestedDeviceTree tree;
        tree.setItemType(4 | 8);
        tree.setServer(serverOf, &m_calls);
        IVMSDataGRP* excluded = group(1, "Excluded", 0, 0);
        IVMSDataGRPVideoItem* member = IVMSDataGRPVideoItem::CreateObject();
        // 102 is Gate's second cam, so only that one may be missing from the tree.
        member->SetID(102);
        excluded->AddItem(member);
        member->Release();
        tree.setExcludeItem(excluded);
        tree.create(m_devices);
        QCOMPARE(childNames(tree.itemModel()->item(0)), (QStringList{"Gate cam 1", "Gate door 1"}));

        // A record that is no group excludes nothing.
        IVMSData* channel = excluded->GetItemByIndex(VMS_TYPE_GROUP_VIDEO, 0);
        tree.setExcludeItem(channel);
        excluded->Release();
        tree.create(m_devices);
        // All three children are back: the channel given as exclude item does not even exclude
        // itself, and the second create replaces the rows of the first instead of adding to them.
        QCOMPARE(tree.itemModel()->item(0)->rowCount(), 3);
        tree.setExcludeItem(nullptr);
    }

    void checksByDevice()
    {
        TestedDeviceTree tree;
        tree.setItemType(4);
        tree.setCheckable(true);
        tree.setServer(serverOf, &m_calls);
        tree.create(m_devices);
        QSignalSpy clicked(&tree, &VMSTreeView::itemClicked);
        QStandardItem* gate = tree.getItemByObjId(1);
        QCOMPARE(gate, tree.itemModel()->item(0));
        // Checking a device by id carries over to its channels, but emits no itemClicked, so a
        // client that sets states is not called back for its own change.
        tree.setItemCheckState(1, Qt::Checked);
        QCOMPARE(gate->child(1)->checkState(), Qt::Checked);
        QCOMPARE(clicked.count(), 0);
        // One of Gate's two cams is now unchecked, which the device has to show as partially
        // checked.
        gate->child(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(gate->checkState(), Qt::PartiallyChecked);

        tree.SetAllItemCheckState(Qt::Checked);
        QCOMPARE(gate->checkState(), Qt::Checked);
        QCOMPARE(gate->child(0)->checkState(), Qt::Checked);
        // Unlike setItemCheckState, checking everything does emit itemClicked, once per device and
        // not per channel. Argument 1 is the device id, so the second signal carries Lobby's 2.
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(1).at(1).toUInt(), 2u);

        tree.resize(300, 200);
        tree.show();
        // The click position comes from visualRect, which needs the view laid out on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        clicked.clear();
        // Row 1 is Lobby, left checked by SetAllItemCheckState, so a click on its box must report
        // Unchecked in argument 3.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, checkBoxAt(tree, tree.itemModel()->index(1, 0)));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 0);
        QCOMPARE(clicked.at(0).at(1).toUInt(), 2u);
        QCOMPARE(clicked.at(0).at(3).toInt(), int(Qt::Unchecked));
    }

    void onlyDevicesAreAdded()
    {
        TestedDeviceTree tree;
        // Before the first create there is nothing to add to, and addItem returns null even for a
        // valid device.
        QVERIFY(!tree.addItem(m_devices->GetDataByIndex(0)));
        // A null list is allowed and gives an empty tree that addItem can then fill.
        tree.create(nullptr);
        // The id is that of a real device, so the refusal can only come from the record's type.
        IVMSData* notDevice = record(VMS_TYPE_GROUP, 1, "Group");
        QVERIFY(!tree.addItem(notDevice));
        notDevice->Release();
        QStandardItem* added = tree.addItem(m_devices->GetDataByIndex(1));
        QVERIFY(added);
        QCOMPARE(added->text(), QStringLiteral("Lobby"));
        // An added device becomes the current item.
        QCOMPARE(tree.currentIndex(), added->index());
        // Devices are not dragged: the tree gives no message at all for them, so there is nothing
        // to release here.
        QVERIFY(!tree.GenerateDragMessage(added->index()));
    }

private:
    ServerCalls m_calls;
    IVMSList* m_devices = nullptr;
    int m_live = 0;
};

BRENNIX_TEST_MAIN(tst_DeviceTreeView)
#include "tst_devicetreeview.moc"
