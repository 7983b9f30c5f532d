// Client library: the session against a test site file (every login code,
// the lock-out steps, unknown addresses), the queries, the user record and
// password change, the site file itself and the test hook.

#include "support/BrennixTest.h"

#include <QFile>
#include <QJsonArray>

#include <sys/stat.h>
#include <unistd.h>
#include <QJsonDocument>

#include "sdk/deruvi/CZyTime.h"
#include "sdk/dodazid/DODAzid.h"
#include "sdk/varevover/VaREvover.h"
#include "sdk/varevover/ZyCSiteFile.h"
#include "sdk/varevover/ZyCTestHook.h"

#include "HeldRecord.h"

namespace {

const char* const Url = "http://127.0.0.1:9000/longpolling";
// Few iterations: the tests log in often.
const int Iterations = 200;

QDateTime s_now;

QJsonObject user(unsigned int id, const char* name, int type, const QJsonArray& authority, const char* password,
                 bool disabled = false)
{
    return QJsonObject{{"id", double(id)},
                       {"name", name},
                       {"accountType", type},
                       {"authority", authority},
                       {"disabled", disabled},
                       {"passwordHash", ZyCSiteFile::HashPassword(password, Iterations)}};
}

QJsonObject siteDocument()
{
    static QJsonObject document;
    if (!document.isEmpty())
        return document;
    const QJsonArray devices{
        QJsonObject{{"id", 1},
                    {"name", "Gate"},
                    {"address", "192.0.2.1"},
                    {"port", 37777},
                    {"channels", QJsonArray{QJsonObject{{"id", 101}, {"name", "Gate north"}, {"url", "sim://north?ids=1"}, {"accessKey", "1234567890123456"}},
                                            QJsonObject{{"id", 102}, {"name", "Gate south"}, {"channel", 5}}}},
                    {"alarmInputs", QJsonArray{QJsonObject{{"id", 151}, {"name", "Gate door"}}}}},
        QJsonObject{{"id", 2}, {"name", "Lobby"}, {"channels", QJsonArray{QJsonObject{{"id", 201}, {"name", "Lobby"}}}}}};
    document = QJsonObject{
        {"server", QJsonObject{{"host", "127.0.0.1"}, {"port", 9000}}},
        {"lockout", QJsonObject{{"attempts", 3}, {"durations", QJsonArray{300, 900, 3600}}}},
        {"devices", devices},
        {"groups", QJsonArray{QJsonObject{{"id", 1}, {"name", "Entrances"}, {"channels", QJsonArray{101, 201, 999}}, {"alarmInputs", QJsonArray{151}}}}},
        {"views", QJsonArray{QJsonObject{{"id", 1}, {"name", "Pair"}, {"columns", 2}, {"rows", 1}, {"channels", QJsonArray{101, 102}}}}},
        {"maps", QJsonArray{QJsonObject{{"id", 1}, {"name", "Site"}, {"nodes", QJsonArray{QJsonObject{{"id", 1}, {"name", "To floor"}, {"mapId", 2}}}}},
                            QJsonObject{{"id", 2}, {"name", "Floor"}}}},
        {"users", QJsonArray{user(1, "admin", 2, {0, 1, 2, 15}, "Admin#Pass1"),
                             user(2, "operator", 3, {0, 1}, "Oper#Pass1"),
                             user(3, "stopped", 3, {1}, "Stop#Pass1", true),
                             user(4, "super", 1, {}, "Super#Pass1")}}};
    return document;
}

QString sitePath()
{
    return BrennixTest::workingFolder() + QStringLiteral("/site.json");
}

QByteArray siteBytes()
{
    QFile file(sitePath());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A session closed at the end of a scope.
struct Session
{
    Session() = default;
    Session(const char* name, const char* password, int* result = nullptr)
    {
        const int code = ZyCCreateServer(&handle, Url, name, password, 0);
        if (result)
            *result = code;
    }
    ~Session()
    {
        if (handle)
            ZyCDestroyServer(handle);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    void* handle = nullptr;
};

// The value at path ("users/1/id": a slash-separated route of names and
// list positions, the position after the last appending) replaced;
// Undefined removes it.
QJsonValue patched(const QJsonValue& node, QStringList path, const QJsonValue& value)
{
    if (path.isEmpty())
        return value;
    const QString step = path.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const int at = step.toInt();
        if (at == array.size()) // one past the end appends
            array.append(QJsonValue());
        array[at] = patched(array[at], path, value);
        return array;
    }
    QJsonObject object = node.toObject();
    object.insert(step, patched(object.value(step), path, value));
    return object;
}

QJsonObject patchedSite(const QString& path, const QJsonValue& value)
{
    return patched(siteDocument(), path.split(QLatin1Char('/')), value).toObject();
}

QJsonArray cells(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonArray{0, 0, 1, 1});
    return list;
}

QByteArray nameOf(const IVMSData* record)
{
    return record ? QByteArray(record->GetName().GetText()) : QByteArray("<none>");
}

} // namespace


class tst_VaREvover : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loginCodes_data();
    void loginCodes();
    void alreadyLoggedIn();
    void lockOutSteps();
    void failuresEndWithSuccess();
    void loginStaysBounded();
    void closedHandlesAreRefused();

    void deviceQueries();
    void groupViewAndMapQueries();
    void loginUserRecord();
    void userQueriesFollowRights();
    void changeOwnPassword();
    void modifyUserRights_data();
    void modifyUserRights();

    void siteFileChoice();
    void hostileSiteFilesRefused_data();
    void hostileSiteFilesRefused();
    void boundsThemselvesAreKept_data();
    void boundsThemselvesAreKept();
    void longestLockOutHolds();
    void rewriteKeepsModeAndOwner();
    void readOnlySiteFileIsLeftAlone();
    void callLogMasksAddressCredentials();
    void siteFileHashesAndUsers();
    void testHookRecordsAndScripts();
};

void tst_VaREvover::init()
{
    ZyCTestHook::Reset();
    s_now = QDateTime(QDate(2026, 12, 27), QTime(13, 5, 9), Qt::UTC);
    CZyTime::SetClock([] { return s_now; });
    ZyCSiteFile site;
    site.SetDocument(siteDocument());
    QVERIFY(site.Save(sitePath()));
    QCOMPARE(ZyCSetSiteFile(sitePath().toLocal8Bit().constData()), 0);
}

void tst_VaREvover::cleanup()
{
    ZyCTestHook::Reset();
    CZyTime::SetClock(nullptr);
    QCOMPARE(IVMSSerializable::GetLiveTotal(), 0);
}

void tst_VaREvover::loginCodes_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("expected");
    const QByteArray url(Url);
    QTest::newRow("success") << url << QByteArray("admin") << QByteArray("Admin#Pass1") << int(ZYC_OK);
    QTest::newRow("second user") << QByteArray("http://127.0.0.1:9000/longpolling") << QByteArray("operator") << QByteArray("Oper#Pass1") << int(ZYC_OK);
    QTest::newRow("no such user") << url << QByteArray("nobody") << QByteArray("Admin#Pass1") << int(ZYC_ERR_NO_USER);
    QTest::newRow("name is case-sensitive") << url << QByteArray("Admin") << QByteArray("Admin#Pass1") << int(ZYC_ERR_NO_USER);
    QTest::newRow("wrong password") << url << QByteArray("admin") << QByteArray("admin#Pass1") << int(ZYC_ERR_PASSWORD);
    QTest::newRow("empty password") << url << QByteArray("admin") << QByteArray() << int(ZYC_ERR_PASSWORD);
    QTest::newRow("disabled") << url << QByteArray("stopped") << QByteArray("Stop#Pass1") << int(ZYC_ERR_DISABLED);
    QTest::newRow("unknown host") << QByteArray("http://192.0.2.77:9000/longpolling") << QByteArray("admin") << QByteArray("Admin#Pass1") << int(ZYC_ERR_CONNECT);
    QTest::newRow("localhost unresolved") << QByteArray("http://localhost:9000/longpolling") << QByteArray("admin") << QByteArray("Admin#Pass1") << int(ZYC_ERR_CONNECT);
    QTest::newRow("other port") << QByteArray("http://127.0.0.1:9001/longpolling") << QByteArray("admin") << QByteArray("Admin#Pass1") << int(ZYC_ERR_CONNECT);
    QTest::newRow("no port") << QByteArray("http://127.0.0.1/longpolling") << QByteArray("admin") << QByteArray("Admin#Pass1") << int(ZYC_ERR_CONNECT);
    QTest::newRow("other path") << QByteArray("http://127.0.0.1:9000/") << QByteArray("admin") << QByteArray("Admin#Pass1") << int(ZYC_ERR_CONNECT);
    QTest::newRow("other scheme") << QByteArray("https://127.0.0.1:9000/longpolling") << QByteArray("admin") << QByteArray("Admin#Pass1") << int(ZYC_ERR_CONNECT);
    QTest::newRow("empty host and port") << QByteArray("http://:/longpolling") << QByteArray("admin") << QByteArray("Admin#Pass1") << int(ZYC_ERR_CONNECT);
    // Other spellings of the site's address are not its address.
    const QByteArray admin("admin");
    const QByteArray right("Admin#Pass1");
    const int connect = ZYC_ERR_CONNECT;
    QTest::newRow("upper-case scheme") << QByteArray("HTTP://127.0.0.1:9000/longpolling") << admin << right << connect;
    QTest::newRow("leading zero in the port") << QByteArray("http://127.0.0.1:09000/longpolling") << admin << right << connect;
    QTest::newRow("leading zeros in the host") << QByteArray("http://127.000.000.001:9000/longpolling") << admin << right << connect;
    QTest::newRow("fragment") << QByteArray("http://127.0.0.1:9000/longpolling#x") << admin << right << connect;
    QTest::newRow("query") << QByteArray("http://127.0.0.1:9000/longpolling?x=1") << admin << right << connect;
    QTest::newRow("percent-encoded path") << QByteArray("http://127.0.0.1:9000/%6Congpolling") << admin << right << connect;
    QTest::newRow("short form 127.1") << QByteArray("http://127.1:9000/longpolling") << admin << right << connect;
    QTest::newRow("host as one number") << QByteArray("http://2130706433:9000/longpolling") << admin << right << connect;
    QTest::newRow("hexadecimal host") << QByteArray("http://0x7f.0.0.1:9000/longpolling") << admin << right << connect;
    QTest::newRow("empty user part") << QByteArray("http://@127.0.0.1:9000/longpolling") << admin << right << connect;
    QTest::newRow("user and password") << QByteArray("http://admin:Secret@127.0.0.1:9000/longpolling") << admin << right << connect;
    QTest::newRow("full-width digits") << QString::fromUtf16(u"http://\uFF11\uFF12\uFF17.0.0.1:9000/longpolling").toUtf8()
                                       << admin << right << connect;
    QTest::newRow("port past 16 bits") << QByteArray("http://127.0.0.1:74536/longpolling") << admin << right << connect;
    QTest::newRow("trailing dot") << QByteArray("http://127.0.0.1.:9000/longpolling") << admin << right << connect;
}

void tst_VaREvover::loginCodes()
{
    QFETCH(QByteArray, url);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(int, expected);
    void* handle = nullptr;
    QCOMPARE(ZyCCreateServer(&handle, url.constData(), user.constData(), password.constData(), 0), expected);
    QCOMPARE(handle != nullptr, expected == ZYC_OK);
    if (handle) {
        QCOMPARE(ZyCEnableLongSession(handle, 1), int(ZYC_OK));
        QCOMPARE(ZyCDestroyServer(handle), int(ZYC_OK));
    }
}

void tst_VaREvover::alreadyLoggedIn()
{
    int result = -1;
    Session first("admin", "Admin#Pass1", &result);
    QCOMPARE(result, int(ZYC_OK));
    {
        Session wrong("admin", "nope", &result);
        QCOMPARE(result, int(ZYC_ERR_PASSWORD)); // the password is checked first
        Session second("admin", "Admin#Pass1", &result);
        QCOMPARE(result, int(ZYC_ERR_ALREADY_LOGGED));
        QCOMPARE(second.handle, nullptr);
        Session other("operator", "Oper#Pass1", &result);
        QCOMPARE(result, int(ZYC_OK));
    }
    QCOMPARE(ZyCDestroyServer(first.handle), int(ZYC_OK));
    first.handle = nullptr;
    Session again("admin", "Admin#Pass1", &result);
    QCOMPARE(result, int(ZYC_OK));
}

void tst_VaREvover::lockOutSteps()
{
    const struct {
        int code;
        qint64 seconds;
    } steps[] = {{ZYC_ERR_LOCKED_1, 300}, {ZYC_ERR_LOCKED_2, 900}, {ZYC_ERR_LOCKED_3, 3600}, {ZYC_ERR_LOCKED_3, 3600}};
    for (const auto& step : steps) {
        int result = 0;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            Session wrong("admin", "wrong", &result);
            QCOMPARE(result, int(ZYC_ERR_PASSWORD));
        }
        Session third("admin", "wrong", &result);
        QCOMPARE(result, step.code);
        // While locked even the right password is refused with the step's code.
        Session right("admin", "Admin#Pass1", &result);
        QCOMPARE(result, step.code);
        s_now = s_now.addSecs(step.seconds - 1);
        Session stillLocked("admin", "Admin#Pass1", &result);
        QCOMPARE(result, step.code);
        // Other users are not locked.
        Session other("operator", "Oper#Pass1", &result);
        QCOMPARE(result, int(ZYC_OK));
        s_now = s_now.addSecs(1);
    }
    // A successful login ends the steps: the next lock-out is step 1 again.
    int result = 0;
    {
        Session right("admin", "Admin#Pass1", &result);
        QCOMPARE(result, int(ZYC_OK));
    }
    for (int attempt = 1; attempt <= 3; ++attempt)
        Session wrong("admin", "wrong", &result);
    QCOMPARE(result, int(ZYC_ERR_LOCKED_1));
}

void tst_VaREvover::failuresEndWithSuccess()
{
    int result = 0;
    for (int round = 0; round < 2; ++round) {
        Session wrong1("operator", "x", &result);
        Session wrong2("operator", "y", &result);
        QCOMPARE(result, int(ZYC_ERR_PASSWORD));
        Session right("operator", "Oper#Pass1", &result);
        QCOMPARE(result, int(ZYC_OK));
    }
}

void tst_VaREvover::loginStaysBounded()
{
    // A hash asking for more work than the library allows is refused rather
    // than computed, so no login can take unbounded time.
    QString hash = ZyCSiteFile::HashPassword("pw", 10);
    hash.replace(QStringLiteral("$10$"), QStringLiteral("$%1$").arg(ZyCSiteFile::MaxIterations + 1));
    QVERIFY(!ZyCSiteFile::VerifyPassword(hash, "pw"));
    QVERIFY(ZyCSiteFile::VerifyPassword(ZyCSiteFile::HashPassword("pw", 10), "pw"));
}

void tst_VaREvover::closedHandlesAreRefused()
{
    void* closed = nullptr;
    QCOMPARE(ZyCCreateServer(&closed, Url, "admin", "Admin#Pass1", 0), int(ZYC_OK));
    QCOMPARE(ZyCDestroyServer(closed), int(ZYC_OK));
    QCOMPARE(ZyCCreateServer(nullptr, Url, "admin", "Admin#Pass1", 0), int(ZYC_ERR_PARAM));

    for (void* handle : {closed, static_cast<void*>(nullptr), reinterpret_cast<void*>(quintptr(0xdead))}) {
        Held<IVMSList> list(IVMSList::CreateObject());
        Held<IVMSDataDEV> device(IVMSDataDEV::CreateObject());
        Held<IVMSDataCHN> channel(IVMSDataCHN::CreateObject());
        Held<IVMSDataUSR> user(IVMSDataUSR::CreateObject());
        QCOMPARE(ZyCDestroyServer(handle), int(ZYC_ERR_HANDLE));
        QCOMPARE(ZyCEnableLongSession(handle, 1), int(ZYC_ERR_HANDLE));
        QCOMPARE(ZyCGetVMSObject(handle, VMS_TYPE_DEVICE, 1), nullptr);
        QCOMPARE(ZyCGetVMSObjectList(handle, VMS_TYPE_DEVICE, list.p), int(ZYC_ERR_HANDLE));
        QCOMPARE(ZyCGetDev(handle, 1, device.p), int(ZYC_ERR_HANDLE));
        QCOMPARE(ZyCGetChn(handle, 101, channel.p), int(ZYC_ERR_HANDLE));
        QCOMPARE(ZyCGetVideoChnList(handle, 1, list.p), int(ZYC_ERR_HANDLE));
        QCOMPARE(ZyCGetAlarmInList(handle, 1, list.p), int(ZYC_ERR_HANDLE));
        QCOMPARE(ZyCGetLoginUser(handle, user.p), int(ZYC_ERR_HANDLE));
        QCOMPARE(ZyCModifyUser(handle, user.p), int(ZYC_ERR_HANDLE));
        QCOMPARE(list->GetCount(), 0);
        QVERIFY(device->GetName().IsEmpty());
    }
}

void tst_VaREvover::deviceQueries()
{
    Session session("operator", "Oper#Pass1");
    QVERIFY(session.handle);

    Held<IVMSList> devices(IVMSList::CreateObject());
    QCOMPARE(ZyCGetVMSObjectList(session.handle, VMS_TYPE_DEVICE, devices.p), int(ZYC_OK));
    QCOMPARE(devices->GetCount(), 2);
    QCOMPARE(nameOf(devices->GetDataByIndex(1)), QByteArray("Lobby"));
    QCOMPARE(ZyCGetVMSObjectList(session.handle, 999, devices.p), int(ZYC_ERR_PARAM));
    QCOMPARE(ZyCGetVMSObjectList(session.handle, VMS_TYPE_DEVICE, nullptr), int(ZYC_ERR_PARAM));

    Held<IVMSDataDEV> device(IVMSDataDEV::CreateObject());
    QCOMPARE(ZyCGetDev(session.handle, 1, device.p), int(ZYC_OK));
    QCOMPARE(nameOf(device.p), QByteArray("Gate"));
    QCOMPARE(device->GetVideoChnCount(), 2);
    QCOMPARE(device->GetAlarmInCount(), 1);
    QCOMPARE(device->GetRef(), 1L);
    QCOMPARE(ZyCGetDev(session.handle, 99, device.p), int(ZYC_ERR_NOT_FOUND));
    QCOMPARE(ZyCGetDev(session.handle, 1, nullptr), int(ZYC_ERR_PARAM));

    Held<IVMSDataCHN> channel(IVMSDataCHN::CreateObject());
    QCOMPARE(ZyCGetChn(session.handle, 101, channel.p), int(ZYC_OK));
    QCOMPARE(QByteArray(channel->GetStreamURL().GetText()), QByteArray("sim://north?ids=1"));
    QCOMPARE(QByteArray(channel->GetAccessKey()), QByteArray("1234567890123456"));
    QCOMPARE(channel->GetDevID(), 1u);
    QCOMPARE(channel->GetChannel(), 0u);
    // Without an address of its own a channel plays the software source of its name.
    QCOMPARE(ZyCGetChn(session.handle, 102, channel.p), int(ZYC_OK));
    QCOMPARE(QByteArray(channel->GetStreamURL().GetText()), QByteArray("sim://Gate%20south?ids=1"));
    QCOMPARE(channel->GetChannel(), 5u);
    QCOMPARE(ZyCGetChn(session.handle, 151, channel.p), int(ZYC_ERR_NOT_FOUND));

    Held<IVMSList> channels(IVMSList::CreateObject());
    QCOMPARE(ZyCGetVideoChnList(session.handle, 1, channels.p), int(ZYC_OK));
    QCOMPARE(channels->GetCount(), 2);
    QCOMPARE(channels->GetDataByIndex(0)->GetType(), unsigned(VMS_TYPE_DEVICE_VIDEO));
    QCOMPARE(channels->GetDataByIndex(1)->GetID(), 102u);
    Held<IVMSList> alarms(IVMSList::CreateObject());
    QCOMPARE(ZyCGetAlarmInList(session.handle, 1, alarms.p), int(ZYC_OK));
    QCOMPARE(alarms->GetCount(), 1);
    QCOMPARE(nameOf(alarms->GetDataByIndex(0)), QByteArray("Gate door"));
    QCOMPARE(ZyCGetAlarmInList(session.handle, 2, alarms.p), int(ZYC_OK)); // a device without inputs
    QCOMPARE(alarms->GetCount(), 1);
    QCOMPARE(ZyCGetVideoChnList(session.handle, 7, channels.p), int(ZYC_ERR_NOT_FOUND));
    QCOMPARE(channels->GetCount(), 2);

    Held<IVMSData> byObject(ZyCGetVMSObject(session.handle, VMS_TYPE_DEVICE, 2));
    QCOMPARE(nameOf(byObject.p), QByteArray("Lobby"));
    QCOMPARE(byObject->GetRef(), 1L);
    QCOMPARE(ZyCGetVMSObject(session.handle, VMS_TYPE_DEVICE, 3), nullptr);
    QCOMPARE(ZyCGetVMSObject(session.handle, 999, 1), nullptr);
}

void tst_VaREvover::groupViewAndMapQueries()
{
    Session session("admin", "Admin#Pass1");
    QVERIFY(session.handle);

    Held<IVMSData> record(ZyCGetVMSObject(session.handle, VMS_TYPE_GROUP, 1));
    QVERIFY(record.p);
    auto* group = static_cast<IVMSDataGRP*>(record.p);
    // The unknown channel 999 is left out.
    QCOMPARE(group->GetItemCount(VMS_TYPE_GROUP_VIDEO), 2);
    QCOMPARE(group->GetVideoChnIDs().GetCount(), 2);
    QCOMPARE(group->GetAlarmInIDs().GetCount(), 1);
    IVMSDataGRPItem* lobby = group->GetItem(VMS_TYPE_GROUP_VIDEO, 201);
    QVERIFY(lobby);
    QCOMPARE(lobby->GetGroupID(), 1u);
    QCOMPARE(lobby->GetDevID(), 2u);
    QCOMPARE(nameOf(lobby), QByteArray("Lobby"));
    QCOMPARE(nameOf(group->GetItemByIndex(VMS_TYPE_GROUP_ALARMIN, 0)), QByteArray("Gate door"));

    Held<IVMSList> groups(IVMSList::CreateObject());
    QCOMPARE(ZyCGetVMSObjectList(session.handle, VMS_TYPE_GROUP, groups.p), int(ZYC_OK));
    QCOMPARE(groups->GetCount(), 1);

    Held<IVMSData> viewRecord(ZyCGetVMSObject(session.handle, VMS_TYPE_VIEW, 1));
    QVERIFY(viewRecord.p);
    auto* view = static_cast<IVMSDataPanelVIEW*>(viewRecord.p);
    QCOMPARE(view->GetLayout()->GetWidth(), 2);
    QCOMPARE(view->GetLayout()->GetHeight(), 1);
    QCOMPARE(view->GetLayout()->GetCoord().size(), size_t(2));
    QVERIFY(view->GetLayout()->GetCoord()[1] == PanelGridRect(1, 0, 1, 1));
    QCOMPARE(view->GetGrids()->GetCount(), 2);
    auto* grid = static_cast<IVMSDataPanelGrid*>(view->GetGrids()->Get(0));
    QVERIFY(grid->IsValid());
    QCOMPARE(QByteArray(grid->StreamURL().GetText()), QByteArray("sim://north?ids=1"));
    QCOMPARE(grid->GetChanID(), 101u);
    QCOMPARE(grid->GetDevID(), 1u);
    QCOMPARE(int(grid->m_bEnable), 1);

    Held<IVMSData> map(ZyCGetVMSObject(session.handle, VMS_TYPE_MAP, 2));
    QCOMPARE(nameOf(map.p), QByteArray("Floor"));
    QVERIFY(dynamic_cast<IVMSDataEMAP*>(map.p));
    Held<IVMSData> mapNode(ZyCGetVMSObject(session.handle, VMS_TYPE_MAP_NODE, 1));
    QVERIFY(mapNode.p);
    QCOMPARE(static_cast<IVMSDataEMAPNode*>(mapNode.p)->GetMapID(), 2);
    Held<IVMSList> maps(IVMSList::CreateObject());
    QCOMPARE(ZyCGetVMSObjectList(session.handle, VMS_TYPE_MAP, maps.p), int(ZYC_OK));
    QCOMPARE(ZyCGetVMSObjectList(session.handle, VMS_TYPE_VIEW, maps.p), int(ZYC_OK));
    QCOMPARE(maps->GetCount(), 3);
}

void tst_VaREvover::loginUserRecord()
{
    Session session("operator", "Oper#Pass1");
    QVERIFY(session.handle);
    Held<IVMSDataUSR> user(IVMSDataUSR::CreateObject());
    QCOMPARE(ZyCGetLoginUser(session.handle, user.p), int(ZYC_OK));
    QCOMPARE(user->GetID(), 2u);
    QCOMPARE(nameOf(user.p), QByteArray("operator"));
    QCOMPARE(user->GetAccountType(), int(IVMSDataUSR::AccountOperator));
    QVERIFY(user->HasAuthority(1));
    QVERIFY(!user->HasAuthority(2));
    QCOMPARE(QByteArray(user->GetPwd().GetText()), QByteArray("Oper#Pass1"));
    QCOMPARE(QByteArray(user->GetLoginTime().GetText()),
             s_now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1());
    QVERIFY(user->ToJsonString().find("Oper#Pass1") == std::string::npos);
    QCOMPARE(ZyCGetLoginUser(session.handle, nullptr), int(ZYC_ERR_PARAM));
}

void tst_VaREvover::userQueriesFollowRights()
{
    Session operatorSession("operator", "Oper#Pass1");
    Held<IVMSList> users(IVMSList::CreateObject());
    QCOMPARE(ZyCGetVMSObjectList(operatorSession.handle, VMS_TYPE_USER, users.p), int(ZYC_OK));
    QCOMPARE(users->GetCount(), 1);
    QCOMPARE(nameOf(users->GetDataByIndex(0)), QByteArray("operator"));
    QCOMPARE(ZyCGetVMSObject(operatorSession.handle, VMS_TYPE_USER, 1), nullptr);

    Session adminSession("admin", "Admin#Pass1");
    users->Clear();
    QCOMPARE(ZyCGetVMSObjectList(adminSession.handle, VMS_TYPE_USER, users.p), int(ZYC_OK));
    QCOMPARE(users->GetCount(), 4);
    for (int i = 0; i < users->GetCount(); ++i) {
        auto* record = static_cast<IVMSDataUSR*>(users->GetDataByIndex(i));
        QVERIFY(record->GetPwd().IsEmpty());
        QVERIFY(record->ToJsonString().find("pbkdf2") == std::string::npos);
    }
    Held<IVMSData> other(ZyCGetVMSObject(adminSession.handle, VMS_TYPE_USER, 2));
    QCOMPARE(nameOf(other.p), QByteArray("operator"));
}

void tst_VaREvover::changeOwnPassword()
{
    {
        Session session("operator", "Oper#Pass1");
        QVERIFY(session.handle);
        Held<IVMSDataUSR> login(IVMSDataUSR::CreateObject());
        ZyCGetLoginUser(session.handle, login.p);
        // What the password dialog sends: a copy of the user with the new password.
        Held<IVMSDataUSR> copy(IVMSDataUSR::CreateObject());
        copy->Copy(login.p);
        copy->SetPwd("Fresh#Pass2");
        copy->SetAccountType(IVMSDataUSR::AccountSuper); // not the user's to change
        QCOMPARE(ZyCModifyUser(session.handle, copy.p), int(ZYC_OK));
        ZyCGetLoginUser(session.handle, login.p);
        QCOMPARE(QByteArray(login->GetPwd().GetText()), QByteArray("Fresh#Pass2"));
        QCOMPARE(login->GetAccountType(), int(IVMSDataUSR::AccountOperator));
        QCOMPARE(ZyCModifyUser(session.handle, nullptr), int(ZYC_ERR_PARAM));
    }
    const QByteArray stored = siteBytes();
    QVERIFY(!stored.contains("Fresh#Pass2"));
    const QJsonObject operatorUser = [&stored] {
        ZyCSiteFile site;
        site.SetDocument(QJsonDocument::fromJson(stored).object());
        return site.FindUser(QStringLiteral("operator"));
    }();
    QCOMPARE(operatorUser.value("accountType").toInt(), 3);
    QVERIFY(operatorUser.value("passwordHash").toString().startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(Iterations)));

    int result = 0;
    {
        Session old("operator", "Oper#Pass1", &result);
        QCOMPARE(result, int(ZYC_ERR_PASSWORD));
    }
    Session fresh("operator", "Fresh#Pass2", &result);
    QCOMPARE(result, int(ZYC_OK));
}

void tst_VaREvover::modifyUserRights_data()
{
    QTest::addColumn<QByteArray>("actor");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<unsigned int>("target");
    QTest::addColumn<int>("newType");
    QTest::addColumn<int>("expected");
    QTest::newRow("operator changes admin") << QByteArray("operator") << QByteArray("Oper#Pass1") << 1u << 2 << int(ZYC_ERR_DENIED);
    QTest::newRow("admin changes operator") << QByteArray("admin") << QByteArray("Admin#Pass1") << 2u << 2 << int(ZYC_OK);
    QTest::newRow("admin makes a super user") << QByteArray("admin") << QByteArray("Admin#Pass1") << 2u << 1 << int(ZYC_ERR_DENIED);
    QTest::newRow("admin changes super") << QByteArray("admin") << QByteArray("Admin#Pass1") << 4u << 1 << int(ZYC_ERR_DENIED);
    QTest::newRow("super changes admin") << QByteArray("super") << QByteArray("Super#Pass1") << 1u << 3 << int(ZYC_OK);
    QTest::newRow("unknown user") << QByteArray("admin") << QByteArray("Admin#Pass1") << 77u << 3 << int(ZYC_ERR_NO_USER);
}

void tst_VaREvover::modifyUserRights()
{
    QFETCH(QByteArray, actor);
    QFETCH(QByteArray, password);
    QFETCH(unsigned int, target);
    QFETCH(int, newType);
    QFETCH(int, expected);
    Session session(actor.constData(), password.constData());
    QVERIFY(session.handle);
    const QByteArray before = siteBytes();

    Held<IVMSDataUSR> change(IVMSDataUSR::CreateObject());
    change->SetID(target);
    change->SetAccountType(newType);
    change->GetAuthority() = {4, 5};
    QCOMPARE(ZyCModifyUser(session.handle, change.p), expected);
    if (expected != ZYC_OK) {
        QCOMPARE(siteBytes(), before);
        return;
    }
    ZyCSiteFile site;
    QVERIFY(site.Load(sitePath()));
    const QJsonObject changed = site.FindUserByID(target);
    QCOMPARE(changed.value("accountType").toInt(), newType);
    QCOMPARE(changed.value("authority").toArray(), (QJsonArray{4, 5}));
    // No password in the change: the old one stays.
    QCOMPARE(changed.value("passwordHash"), siteDocument().value("users").toArray()[int(target) - 1].toObject().value("passwordHash"));
}

void tst_VaREvover::siteFileChoice()
{
    QCOMPARE(ZyCSetSiteFile("/nonexistent/site.json"), int(ZYC_ERR_SITE));
    int result = 0;
    {
        Session session("admin", "Admin#Pass1", &result);
        QCOMPARE(result, int(ZYC_ERR_SITE));
    }
    const QString broken = BrennixTest::workingFolder() + QStringLiteral("/broken.json");
    QVERIFY(BrennixTest::writeFile(broken, "{\"server\":"));
    QCOMPARE(ZyCSetSiteFile(broken.toLocal8Bit().constData()), int(ZYC_ERR_SITE));

    // Without a chosen file the environment names it.
    qputenv("ZYC_SITE_FILE", sitePath().toLocal8Bit());
    QCOMPARE(ZyCSetSiteFile(nullptr), int(ZYC_OK));
    {
        Session session("admin", "Admin#Pass1", &result);
        QCOMPARE(result, int(ZYC_OK));
    }
    qunsetenv("ZYC_SITE_FILE");

    // A changed file is read again at the next login.
    QCOMPARE(ZyCSetSiteFile(sitePath().toLocal8Bit().constData()), int(ZYC_OK));
    ZyCSiteFile site;
    QVERIFY(site.Load(sitePath()));
    site.PutUser(user(0, "newcomer", 3, {1}, "New#Pass1"));
    QVERIFY(site.Save(sitePath()));
    Session newcomer("newcomer", "New#Pass1", &result);
    QCOMPARE(result, int(ZYC_OK));
}

void tst_VaREvover::hostileSiteFilesRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("lock-out of 1e16 seconds") << "lockout/durations" << QJsonValue(QJsonArray{300, 1e16, 3600});
    QTest::newRow("lock-out of 1e300 seconds") << "lockout/durations" << QJsonValue(QJsonArray{1e300});
    QTest::newRow("negative lock-out") << "lockout/durations" << QJsonValue(QJsonArray{-300});
    QTest::newRow("lock-out past a week") << "lockout/durations" << QJsonValue(QJsonArray{604801});
    QTest::newRow("lock-out in fractions") << "lockout/durations" << QJsonValue(QJsonArray{0.5});
    QTest::newRow("lock-out as text") << "lockout/durations" << QJsonValue(QJsonArray{"300"});
    QTest::newRow("no attempts") << "lockout/attempts" << QJsonValue(0);
    QTest::newRow("a billion attempts") << "lockout/attempts" << QJsonValue(1e9);
    QTest::newRow("negative user id") << "users/1/id" << QJsonValue(-1);
    QTest::newRow("user id past 32 bits") << "users/1/id" << QJsonValue(4294967296.0);
    QTest::newRow("user id 2^32 + 1") << "users/1/id" << QJsonValue(4294967297.0);
    QTest::newRow("fractional user id") << "users/1/id" << QJsonValue(2.5);
    QTest::newRow("user id as text") << "users/1/id" << QJsonValue("2");
    QTest::newRow("user id 0") << "users/1/id" << QJsonValue(0);
    QTest::newRow("user without id") << "users/1/id" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("two users of one id") << "users/1/id" << QJsonValue(1);
    QTest::newRow("two users of one name") << "users/1/name" << QJsonValue("admin");
    QTest::newRow("negative device id") << "devices/1/id" << QJsonValue(-2);
    QTest::newRow("one channel id on two devices") << "devices/1/channels/0/id" << QJsonValue(101);
    QTest::newRow("one alarm input id twice") << "devices/1/alarmInputs" << QJsonValue(QJsonArray{QJsonObject{{"id", 151}}});
    QTest::newRow("one map node id on two maps") << "maps/1/nodes" << QJsonValue(QJsonArray{QJsonObject{{"id", 1}}});
    QTest::newRow("two groups of one id") << "groups/1" << QJsonValue(QJsonObject{{"id", 1}, {"name", "again"}});
    QTest::newRow("port -1") << "server/port" << QJsonValue(-1);
    QTest::newRow("port 0") << "server/port" << QJsonValue(0);
    QTest::newRow("port 65536") << "server/port" << QJsonValue(65536);
    QTest::newRow("view of 65536 x 65536") << "views/0" << QJsonValue(QJsonObject{{"id", 1}, {"columns", 65536}, {"rows", 65536}});
    QTest::newRow("view of 12000 x 12000") << "views/0" << QJsonValue(QJsonObject{{"id", 1}, {"columns", 12000}, {"rows", 12000}});
    QTest::newRow("view of 12 x 12") << "views/0" << QJsonValue(QJsonObject{{"id", 1}, {"columns", 12}, {"rows", 12}});
    QTest::newRow("view of 0 columns") << "views/0/columns" << QJsonValue(0);
    QTest::newRow("view of -3 rows") << "views/0/rows" << QJsonValue(-3);
    QTest::newRow("cell right of the view") << "views/0/cells" << QJsonValue(QJsonArray{QJsonArray{2, 0, 1, 1}});
    QTest::newRow("cell wider than the view") << "views/0/cells" << QJsonValue(QJsonArray{QJsonArray{1, 0, 2, 1}});
    QTest::newRow("cell of no width") << "views/0/cells" << QJsonValue(QJsonArray{QJsonArray{0, 0, 0, 1}});
    QTest::newRow("cell at INT_MIN") << "views/0/cells" << QJsonValue(QJsonArray{QJsonArray{-2147483648.0, 0, 1, 1}});
    QTest::newRow("cell of three numbers") << "views/0/cells" << QJsonValue(QJsonArray{QJsonArray{0, 0, 1}});
    QTest::newRow("129 cells") << "views/0" << QJsonValue(QJsonObject{{"id", 1}, {"columns", 128}, {"cells", cells(129)}});
    QTest::newRow("devices not a list") << "devices" << QJsonValue("many");
    QTest::newRow("a user that is a number") << "users/1" << QJsonValue(7);
}

void tst_VaREvover::hostileSiteFilesRefused()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    const QJsonObject hostile = patchedSite(path, value);
    QVERIFY(hostile != siteDocument());

    ZyCSiteFile site;
    QString error;
    QVERIFY(!site.SetDocument(hostile, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(site.Document().isEmpty()); // nothing taken
    QVERIFY(BrennixTest::writeFile(sitePath(), QJsonDocument(hostile).toJson()));
    error.clear();
    QVERIFY(!site.Load(sitePath(), &error));
    QVERIFY2(!error.isEmpty(), qPrintable(path));

    // The session does not serve a site it refuses, so no lock-out or id of
    // it can be bent: even the right password gets no session.
    QCOMPARE(ZyCSetSiteFile(sitePath().toLocal8Bit().constData()), int(ZYC_ERR_SITE));
    int result = 0;
    Session right("admin", "Admin#Pass1", &result);
    QCOMPARE(result, int(ZYC_ERR_SITE));
}

void tst_VaREvover::boundsThemselvesAreKept_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("lock-out of a week") << "lockout/durations" << QJsonValue(QJsonArray{604800});
    QTest::newRow("no lock-out") << "lockout/durations" << QJsonValue(QJsonArray{0});
    QTest::newRow("100 attempts") << "lockout/attempts" << QJsonValue(100);
    QTest::newRow("user id 4294967295") << "users/1/id" << QJsonValue(4294967295.0);
    QTest::newRow("port 65535") << "server/port" << QJsonValue(65535);
    QTest::newRow("view of 16 x 8") << "views/0" << QJsonValue(QJsonObject{{"id", 1}, {"columns", 16}, {"rows", 8}});
    QTest::newRow("128 cells") << "views/0" << QJsonValue(QJsonObject{{"id", 1}, {"columns", 128}, {"cells", cells(128)}});
    QTest::newRow("cell over the whole view") << "views/0/cells" << QJsonValue(QJsonArray{QJsonArray{0, 0, 2, 1}});
}

void tst_VaREvover::boundsThemselvesAreKept()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    ZyCSiteFile site;
    QString error;
    QVERIFY2(site.SetDocument(patchedSite(path, value), &error), qPrintable(error));
}

void tst_VaREvover::longestLockOutHolds()
{
    ZyCSiteFile site;
    QVERIFY(site.SetDocument(patchedSite("lockout/durations", QJsonArray{ZyCSiteFile::MaxLockSeconds})));
    QVERIFY(site.Save(sitePath()));
    QCOMPARE(ZyCSetSiteFile(sitePath().toLocal8Bit().constData()), 0);
    int result = 0;
    for (int attempt = 1; attempt <= 3; ++attempt)
        Session wrong("admin", "wrong", &result);
    QCOMPARE(result, int(ZYC_ERR_LOCKED_1));
    s_now = s_now.addSecs(ZyCSiteFile::MaxLockSeconds - 1);
    {
        Session right("admin", "Admin#Pass1", &result);
        QCOMPARE(result, int(ZYC_ERR_LOCKED_1));
    }
    s_now = s_now.addSecs(1);
    Session right("admin", "Admin#Pass1", &result);
    QCOMPARE(result, int(ZYC_OK));
}

void tst_VaREvover::rewriteKeepsModeAndOwner()
{
    const QByteArray path = QFile::encodeName(sitePath());
    QCOMPARE(::chmod(path.constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root)
        QCOMPARE(::chown(path.constData(), 4321, 4322), 0);
    {
        Session session("operator", "Oper#Pass1");
        Held<IVMSDataUSR> change(IVMSDataUSR::CreateObject());
        ZyCGetLoginUser(session.handle, change.p);
        change->SetPwd("Fresh#Pass2");
        QCOMPARE(ZyCModifyUser(session.handle, change.p), int(ZYC_OK));
    }
    QVERIFY(siteBytes() != QJsonDocument(siteDocument()).toJson());
    struct stat after{};
    QCOMPARE(::stat(path.constData(), &after), 0);
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    if (root) {
        QCOMPARE(after.st_uid, uid_t(4321));
        QCOMPARE(after.st_gid, gid_t(4322));
    }
}

void tst_VaREvover::readOnlySiteFileIsLeftAlone()
{
    const QByteArray path = QFile::encodeName(sitePath());
    const QByteArray before = siteBytes();
    QCOMPARE(::chmod(path.constData(), 0444), 0);
    ZyCSiteFile site;
    QVERIFY(site.Load(sitePath()));
    QString error;
    QVERIFY(!site.Save(sitePath(), &error));
    QVERIFY2(error.contains(QStringLiteral("read-only")), qPrintable(error));
    {
        Session session("operator", "Oper#Pass1");
        Held<IVMSDataUSR> change(IVMSDataUSR::CreateObject());
        ZyCGetLoginUser(session.handle, change.p);
        change->SetPwd("Fresh#Pass2");
        QCOMPARE(ZyCModifyUser(session.handle, change.p), int(ZYC_ERR_SITE));
    }
    QCOMPARE(siteBytes(), before);
    struct stat after{};
    QCOMPARE(::stat(path.constData(), &after), 0);
    QCOMPARE(after.st_mode & 07777, mode_t(0444));
    QCOMPARE(::chmod(path.constData(), 0600), 0);
}

void tst_VaREvover::callLogMasksAddressCredentials()
{
    ZyCTestHook::SetRecording(true);
    void* handle = nullptr;
    QCOMPARE(ZyCCreateServer(&handle, "http://admin:Secret@127.0.0.1:9000/longpolling", "admin", "Admin#Pass1", 0),
             int(ZYC_ERR_CONNECT));
    QCOMPARE(ZyCCreateServer(&handle, "http://admin:pa?ss@127.0.0.1:9000/longpolling", "admin", "Admin#Pass1", 0),
             int(ZYC_ERR_CONNECT));
    const QString calls = ZyCTestHook::Calls().join(QLatin1Char('\n'));
    QVERIFY2(!calls.contains(QStringLiteral("Secret")), qPrintable(calls));
    QVERIFY2(!calls.contains(QStringLiteral("pa?ss")), qPrintable(calls));
    QVERIFY2(calls.contains(QStringLiteral("ZyCCreateServer(http://127.0.0.1:9000/longpolling, admin, ***, 0)")),
             qPrintable(calls));
}

void tst_VaREvover::siteFileHashesAndUsers()
{
    const QString a = ZyCSiteFile::HashPassword("same", 10);
    const QString b = ZyCSiteFile::HashPassword("same", 10);
    QVERIFY(a != b); // salted
    QVERIFY(!a.contains(QStringLiteral("same")));
    QVERIFY(ZyCSiteFile::VerifyPassword(a, "same"));
    QVERIFY(!ZyCSiteFile::VerifyPassword(a, "Same"));
    for (const QString& malformed : {QString(), QStringLiteral("same"), QStringLiteral("sha1$10$c2FsdA==$a2V5"),
                                     QStringLiteral("pbkdf2-sha256$x$c2FsdA==$a2V5"), a.left(a.size() - 4)})
        QVERIFY2(!ZyCSiteFile::VerifyPassword(malformed, "same"), qPrintable(malformed));

    ZyCSiteFile site;
    site.SetDocument(siteDocument());
    QCOMPARE(site.PutUser(QJsonObject{{"name", "fifth"}}), 5u);
    QCOMPARE(site.PutUser(QJsonObject{{"name", "fifth"}, {"accountType", 2}}), 5u);
    QCOMPARE(site.FindUser("fifth").value("accountType").toInt(), 2);
    QCOMPARE(site.PutUser(QJsonObject{{"id", 2}, {"name", "renamed"}}), 2u);
    QVERIFY(site.FindUser("operator").isEmpty());
    QCOMPARE(site.PutUser(QJsonObject{}), 0u);
    QCOMPARE(site.Users().size(), 5);
    // Ids that are none, and the end of the ids, add nobody.
    QCOMPARE(site.PutUser(QJsonObject{{"id", -7}, {"name", "negative"}}), 0u);
    QCOMPARE(site.PutUser(QJsonObject{{"id", 4294967296.0}, {"name", "wide"}}), 0u);
    QCOMPARE(site.PutUser(QJsonObject{{"id", 3}, {"name", "admin"}}), 0u); // a second "admin"
    QCOMPARE(site.PutUser(QJsonObject{{"id", 4294967295.0}, {"name", "last"}}), 4294967295u);
    QCOMPARE(site.PutUser(QJsonObject{{"name", "after the last"}}), 0u);
    QCOMPARE(site.Users().size(), 6);
    QVERIFY(site.FindUser("stopped").value("disabled").toBool());
    QCOMPARE(site.LockDuration(2), 900000);
    QCOMPARE(site.LockDuration(7), 3600000);
}

void tst_VaREvover::testHookRecordsAndScripts()
{
    ZyCTestHook::SetRecording(true);
    int result = 0;
    {
        Session session("admin", "Admin#Pass1", &result);
        QCOMPARE(result, int(ZYC_OK));
        Held<IVMSDataDEV> device(IVMSDataDEV::CreateObject());
        ZyCGetDev(session.handle, 1, device.p);
    }
    const QStringList calls = ZyCTestHook::Calls();
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls[0], QStringLiteral("ZyCCreateServer(%1, admin, ***, 0)").arg(QLatin1String(Url)));
    QVERIFY(calls[1].startsWith(QStringLiteral("ZyCGetDev(")));
    QVERIFY(calls[1].endsWith(QStringLiteral(", 1)")));
    QVERIFY(calls[2].startsWith(QStringLiteral("ZyCDestroyServer(")));
    QVERIFY(!calls.join(QLatin1Char(' ')).contains(QStringLiteral("Admin#Pass1")));

    // A scripted code, once.
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), ZYC_ERR_LOCKED_2, 1);
    {
        Session scripted("admin", "Admin#Pass1", &result);
        QCOMPARE(result, int(ZYC_ERR_LOCKED_2));
        QCOMPARE(scripted.handle, nullptr);
        Session normal("admin", "Admin#Pass1", &result);
        QCOMPARE(result, int(ZYC_OK));
    }
    // A scripted success opens a session for anyone.
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), ZYC_OK);
    void* ghost = nullptr;
    QCOMPARE(ZyCCreateServer(&ghost, "http://nowhere:1/", "ghost", "any", 0), int(ZYC_OK));
    Held<IVMSDataUSR> user(IVMSDataUSR::CreateObject());
    QCOMPARE(ZyCGetLoginUser(ghost, user.p), int(ZYC_OK));
    QCOMPARE(nameOf(user.p), QByteArray("ghost"));
    // Queries return their scripted code without touching the output.
    ZyCTestHook::SetResult(QStringLiteral("ZyCGetVideoChnList"), -1);
    Held<IVMSList> list(IVMSList::CreateObject());
    QCOMPARE(ZyCGetVideoChnList(ghost, 1, list.p), -1);
    QCOMPARE(list->GetCount(), 0);

    // Reset closes the sessions and forgets the scripts.
    ZyCTestHook::Reset();
    QCOMPARE(ZyCGetLoginUser(ghost, user.p), int(ZYC_ERR_HANDLE));
    QVERIFY(ZyCTestHook::Calls().isEmpty());
    Session afterReset("ghost", "any", &result);
    QCOMPARE(result, int(ZYC_ERR_NO_USER));
}

BRENNIX_TEST_MAIN_CORE(tst_VaREvover)
#include "tst_varevover.moc"
