// Media names and save addresses against a small site (names that try to
// leave their folder or cut the address included), resolution names, the
// default window split, digital channels and the display set-up of a player.
#include "support/BrennixTest.h"

#include "foundation/VADEvuzore.h"
#include "foundation/ZyCConfiguration.h"
#include "sdk/deruvi/CZyTime.h"
#include "sdk/dodazid/IVMSDataDEV.h"
#include "sdk/dodazid/IVMSDataGRPVideoItem.h"
#include "sdk/durodo/ZyPlayerTestDouble.h"
#include "sdk/varevover/VaREvover.h"
#include "sdk/varevover/ZyCSiteFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <climits>

namespace {

// The application object of a client with an open session.
class SessionApp : public DURID::Applicatioin
{
public:
    using Applicatioin::Applicatioin;
    // The utility asks the application object for its session. Returning a plain variable lets a
    // test take the session away and give it back.
    void* GetServer() override { return server; }
    // Static, because initTestCase fills it through its address without having the application
    // object at hand.
    static void* server;
};

void* SessionApp::server = nullptr;

// The id and the number are different things: 101 is the id of channel number 3. File names are
// made from numbers, while the record and snapshot paths look channels up by id.
QJsonObject channel(int id, int number, const char* name)
{
    return QJsonObject{{"id", id}, {"channel", number}, {"name", name}};
}

QByteArray siteJson()
{
    // The names are chosen to cause trouble in a path or an address: a colon, "..", separators, a
    // control character, "&", "?" and "%2". Device 1 has an alternative name that is not switched
    // on, device 2 one that is. In "\x01x" the escape ends before the x, as that is no hexadecimal
    // digit.
    const QJsonArray devices{
        QJsonObject{{"id", 1}, {"name", "Gate:1"}, {"altName", "unused"},
                    {"channels", QJsonArray{channel(101, 3, "North/../cam"), channel(102, 5, "Lane")}}},
        QJsonObject{{"id", 2}, {"name", "Lobby"}, {"altName", "Lobby & Hall?"}, {"useAltName", true}},
        QJsonObject{{"id", 3}, {"name", "../etc\x01x"}},
        QJsonObject{{"id", 4}, {"name", "Cam %2 ."}},
    };
    // Host, port, user name and password must agree with those that initTestCase logs in with.
    const QJsonObject site{
        {"server", QJsonObject{{"host", "127.0.0.1"}, {"port", 9000}}},
        {"devices", devices},
        {"users", QJsonArray{QJsonObject{{"id", 1}, {"name", "admin"}, {"accountType", 2},
                                         {"passwordHash", ZyCSiteFile::HashPassword("Admin#1", 200)}}}},
    };
    return QJsonDocument(site).toJson();
}

ZyC::VideoOption& video()
{
    // Returned by reference, so that an assignment through video() changes the shared
    // configuration that the utility reads.
    return ZyCConfiguration::GetZyCConfig()->GetVideoOption();
}

CZyTime sampleTime()
{
    // Given in local time, because the expected names show local digits: 20230405-060708.
    return CZyTime(QDateTime(QDate(2023, 4, 5), QTime(6, 7, 8), Qt::LocalTime));
}

} // namespace

// The session and the clock are set up once for all tests; the paths and formats are set again
// before each row.
class tst_VADEvuzoreMedia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void saveFileName_data();
    void saveFileName();
    void saveFileNameOfNothing();
    void saveFileNameOfGroupItem();
    void localRecordPath_data();
    void localRecordPath();
    void snapshotPath_data();
    void snapshotPath();
    void saveUrl_data();
    void saveUrl();

    void resolutionByIndex_data();
    void resolutionByIndex();
    void resolutionBySize_data();
    void resolutionBySize();
    void defaultWndSplit_data();
    void defaultWndSplit();
    void gigabytes_data();
    void gigabytes();
    void digitChannel_data();
    void digitChannel();
    void displaySetUp_data();
    void displaySetUp();
    void noDisplaySetUpWithoutPlayer();
};

void tst_VADEvuzoreMedia::initTestCase()
{
    const QString site = BrennixTest::workingFolder() + QStringLiteral("/site.json");
    QVERIFY(BrennixTest::writeFile(site, siteJson()));
    // The site has to be known before the server is created, as the login is checked against its
    // users.
    QCOMPARE(ZyCSetSiteFile(QFile::encodeName(site).constData()), 0);
    // Stores the session handle where GetServer reads it.
    QCOMPARE(ZyCCreateServer(&SessionApp::server, "http://127.0.0.1:9000/longpolling", "admin", "Admin#1", 0), 0);
    // Noon, so that the date is the same in every time zone's local time.
    CZyTime::SetClock([] { return QDateTime(QDate(2023, 4, 5), QTime(12, 0), Qt::LocalTime).toUTC(); });
}

void tst_VADEvuzoreMedia::cleanupTestCase()
{
    // Gives up the fixed clock, which the date folder of the snapshot paths depends on.
    CZyTime::SetClock(nullptr);
    ZyCDestroyServer(SessionApp::server);
    // Cleared so that GetServer doesn't hand out a destroyed session.
    SessionApp::server = nullptr;
}

// Runs before each data row, so that a format or folder set by one row doesn't reach the next.
void tst_VADEvuzoreMedia::init()
{
    ZyCConfiguration* config = ZyCConfiguration::GetZyCConfig();
    config->GetFileOption().videopath = QStringLiteral("/srv/video");
    config->GetFileOption().imgpath = QStringLiteral("/srv/pics");
    // By the rows below, a record format of 3 gives mp4, 2 avi and 1 dav; a picture format of 0
    // gives jpg and 1 bmp.
    config->GetVideoOption().recfmt = 3;
    config->GetVideoOption().picfmt = 1;
    // Differs from the live format on purpose: a playback file that ends in mp4 would have used
    // the wrong setting.
    config->GetPlaybackOption().recfmt = 1;
}

void tst_VADEvuzoreMedia::saveFileName_data()
{
    QTest::addColumn<uint>("device");
    QTest::addColumn<uint>("channel");
    QTest::addColumn<int>("stream");
    QTest::addColumn<bool>("isVideo");
    QTest::addColumn<bool>("playback");
    QTest::addColumn<bool>("suffix");
    QTest::addColumn<int>("liveFormat");
    QTest::addColumn<int>("pictureFormat");
    QTest::addColumn<QString>("name");

    // The name is device, channel, stream, date and time: "Gate:1" becomes "Gate-1", channel 3
    // becomes "03" and stream 0 "00".
    QTest::newRow("live mp4") << 1u << 3u << 0 << true << false << true << 3 << 1 << "Gate-1-03-00-20230405-060708.mp4";
    QTest::newRow("no suffix") << 1u << 3u << 0 << true << false << false << 3 << 1 << "Gate-1-03-00-20230405-060708";
    // A format without a known suffix gives the name alone, not an empty string.
    QTest::newRow("unknown format") << 1u << 3u << 0 << true << false << true << 0 << 1 << "Gate-1-03-00-20230405-060708";
    QTest::newRow("live avi") << 1u << 3u << 2 << true << false << true << 2 << 1 << "Gate-1-03-02-20230405-060708.avi";
    // The live format is 3, yet the suffix is dav, which comes from the playback option set in
    // init().
    QTest::newRow("playback format") << 1u << 3u << 0 << true << true << true << 3 << 1 << "Gate-1-03-00-20230405-060708.dav";
    QTest::newRow("jpg") << 1u << 3u << 0 << false << false << true << 3 << 0 << "Gate-1-03-00-20230405-060708.jpg";
    // Pictures take the picture format for playback too.
    QTest::newRow("bmp") << 1u << 3u << 0 << false << true << true << 3 << 1 << "Gate-1-03-00-20230405-060708.bmp";
    QTest::newRow("other picture format") << 1u << 3u << 0 << false << false << true << 3 << 2
                                          << "Gate-1-03-00-20230405-060708";
    // Two digits are the least width, not a limit: 123 is kept whole.
    QTest::newRow("three-digit channel") << 1u << 123u << 1 << true << false << false << 3 << 1
                                         << "Gate-1-123-01-20230405-060708";
    QTest::newRow("unknown device") << 99u << 3u << 0 << true << false << true << 3 << 1 << "";
    // "../" turns into three underscores and the control character into a fourth, so the name
    // stays within one folder.
    QTest::newRow("name leaving the folder") << 3u << 0u << 0 << true << false << false << 3 << 1
                                             << "___etc_x-00-00-20230405-060708";
    // "%2" must come out unchanged. If the name were filled in with chained arg() calls, it could
    // be taken for a placeholder and replaced.
    QTest::newRow("percent and dot kept") << 4u << 0u << 0 << true << false << false << 3 << 1
                                          << "Cam %2 .-00-00-20230405-060708";
}

void tst_VADEvuzoreMedia::saveFileName()
{
    QFETCH(uint, device);
    QFETCH(uint, channel);
    QFETCH(int, stream);
    QFETCH(bool, isVideo);
    QFETCH(bool, playback);
    QFETCH(bool, suffix);
    QFETCH(int, liveFormat);
    QFETCH(int, pictureFormat);
    QFETCH(QString, name);
    video().recfmt = liveFormat;
    video().picfmt = pictureFormat;
    CZyTime time = sampleTime();
    QCOMPARE(VADEvuzore::getSaveFileName(device, channel, streamType(stream), &time, isVideo, playback, suffix), name);
}

void tst_VADEvuzoreMedia::saveFileNameOfNothing()
{
    // A CZyTime that was never set counts as no time, just like the null pointer.
    CZyTime unset;
    QCOMPARE(VADEvuzore::getSaveFileName(1, 3, STREAM_AUTO, nullptr, true, false, true), QString());
    QCOMPARE(VADEvuzore::getSaveFileName(1, 3, STREAM_AUTO, &unset, true, false, true), QString());
    // A null group item gives an empty name too.
    QCOMPARE(VADEvuzore::getSaveFileName(nullptr, &unset, true, false, true), QString());
    CZyTime time = sampleTime();
    void* server = SessionApp::server;
    SessionApp::server = nullptr;
    const QString withoutSession = VADEvuzore::getSaveFileName(1, 3, STREAM_AUTO, &time, true, false, true);
    // The session is put back before the comparison, because a failing QCOMPARE leaves the
    // function and the later tests would then run without a session.
    SessionApp::server = server;
    QCOMPARE(withoutSession, QString());
}

void tst_VADEvuzoreMedia::saveFileNameOfGroupItem()
{
    IVMSDataGRPVideoItem* item = IVMSDataGRPVideoItem::CreateObject();
    item->SetDevID(1);
    // The site has no channel 7 on this device. The number goes into the name without a lookup, as
    // "07", and STREAM_SUB appears as "02".
    item->SetChannel(7);
    item->SetStream(STREAM_SUB);
    CZyTime time = sampleTime();
    QCOMPARE(VADEvuzore::getSaveFileName(item, &time, true, false, true), QStringLiteral("Gate-1-07-02-20230405-060708.mp4"));
    item->Release();
}

void tst_VADEvuzoreMedia::localRecordPath_data()
{
    QTest::addColumn<uint>("device");
    QTest::addColumn<uint>("channel");
    QTest::addColumn<QString>("path");
    QTest::newRow("no device") << 0u << 0u << "/srv/video/LocalRecord";
    // In folder names the colon stays, unlike in the file names above.
    QTest::newRow("device") << 1u << 0u << "/srv/video/LocalRecord/Gate:1";
    // This device has its alternative name switched on, so the folder takes that one and not
    // "Lobby".
    QTest::newRow("alternative name") << 2u << 0u << "/srv/video/LocalRecord/Lobby & Hall?";
    // The channel is given by its id, 101. The four characters "/../" become four underscores, so
    // the name can't add folder levels.
    QTest::newRow("channel name leaving the folder") << 1u << 101u << "/srv/video/LocalRecord/Gate:1/North____cam";
    // A channel is found by its id alone, and the device level is simply left out.
    QTest::newRow("channel without device") << 0u << 102u << "/srv/video/LocalRecord/Lane";
    // Unknown ids leave out their folders; the path stays usable and is not empty.
    QTest::newRow("unknown ids") << 99u << 999u << "/srv/video/LocalRecord";
    QTest::newRow("device name leaving the folder") << 3u << 0u << "/srv/video/LocalRecord/___etc_x";
}

void tst_VADEvuzoreMedia::localRecordPath()
{
    QFETCH(uint, device);
    QFETCH(uint, channel);
    QFETCH(QString, path);
    QCOMPARE(VADEvuzore::GetPreviewLocalRecordPath(device, channel), path);
}

void tst_VADEvuzoreMedia::snapshotPath_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("device");
    QTest::addColumn<uint>("channel");
    QTest::addColumn<QString>("path");
    // A kind other than 0, 1 and 2 gets no folder of its own. The date comes from the clock fixed
    // in initTestCase.
    QTest::newRow("other kind") << 5 << 0u << 0u << "2023-04-05/";
    QTest::newRow("preview") << 0 << 0u << 0u << "preview/2023-04-05/";
    // The channel folder is the number 5, not the id 102 and not the name "Lane" that the record
    // path uses.
    QTest::newRow("playback with device and channel number") << 1 << 1u << 102u << "playback/Gate:1/5/2023-04-05/";
    QTest::newRow("record, unknown ids") << 2 << 99u << 999u << "record/2023-04-05/";
}

void tst_VADEvuzoreMedia::snapshotPath()
{
    QFETCH(int, kind);
    QFETCH(uint, device);
    QFETCH(uint, channel);
    QFETCH(QString, path);
    QCOMPARE(VADEvuzore::GetSnapshotPath(kind, device, channel), path);
}

void tst_VADEvuzoreMedia::saveUrl_data()
{
    QTest::addColumn<bool>("record");
    QTest::addColumn<uint>("device");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("address");
    QTest::newRow("snapshot bmp") << false << 0u << 1 << "D:/pics"
                                  << "filew://local/type=pic&format=bmp&pathname=D:/pics/preview/2023-04-05/";
    QTest::newRow("snapshot jpg of a device") << false << 1u << 0 << "/p"
                                              << "filew://local/type=pic&format=jpg&pathname=/p/preview/Gate:1/2023-04-05/";
    // With an unknown format the type and format parts are both left out, while the path still
    // follows.
    QTest::newRow("snapshot, other format") << false << 0u << 4 << "/p" << "filew://local&pathname=/p/preview/2023-04-05/";
    // Record addresses carry a size and have no slash at the end; snapshot addresses have the
    // slash and no size.
    QTest::newRow("record mp4") << true << 1u << 3 << "/v"
                                << "filew://local/type=rec&format=mp4&size=500&pathname=/v/LocalRecord/Gate:1";
    QTest::newRow("record dav") << true << 0u << 1 << "/v" << "filew://local/type=rec&format=dav&size=500&pathname=/v/LocalRecord";
    QTest::newRow("record, other format") << true << 0u << 7 << "/v" << "filew://local&size=500&pathname=/v/LocalRecord";
    // "&" and "?" would end the path within the address, so they are written as %26 and %3F.
    // Slashes, colons and spaces stay as they are.
    QTest::newRow("name cutting the address") << true << 2u << 2 << "/v"
                                              << "filew://local/type=rec&format=avi&size=500&pathname=/v/LocalRecord/Lobby %26 Hall%3F";
    // The configured folder is escaped as well: "=" becomes %3D and "%" becomes %25.
    QTest::newRow("folder cutting the address") << false << 0u << 0 << "/a=b%c"
                                                << "filew://local/type=pic&format=jpg&pathname=/a%3Db%25c/preview/2023-04-05/";
}

void tst_VADEvuzoreMedia::saveUrl()
{
    QFETCH(bool, record);
    QFETCH(uint, device);
    QFETCH(int, format);
    QFETCH(QString, folder);
    QFETCH(QString, address);
    // Records read videopath and recfmt, snapshots imgpath and picfmt. Only the pair that belongs
    // to the row is set; the other keeps its value from init().
    if (record) {
        video().recfmt = format;
        ZyCConfiguration::GetZyCConfig()->GetFileOption().videopath = folder;
    } else {
        video().picfmt = format;
        ZyCConfiguration::GetZyCConfig()->GetFileOption().imgpath = folder;
    }
    QCOMPARE(VADEvuzore::getSaveUrl(record, device, 0), address);
}

void tst_VADEvuzoreMedia::resolutionByIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "D1";
    QTest::newRow("8") << 8 << "4MP LiteS";
    QTest::newRow("17") << 17 << "WUSXGA";
    QTest::newRow("27") << 27 << "4M(2592x1520)";
    QTest::newRow("31") << 31 << "720P";
    // The numbers 32 and 33 are gaps without a name, 34 is the last one tested that has one, and
    // values outside the range give an empty string.
    QTest::newRow("32") << 32 << "";
    QTest::newRow("33") << 33 << "";
    QTest::newRow("34") << 34 << "12M";
    QTest::newRow("35") << 35 << "";
    QTest::newRow("-1") << -1 << "";
}

void tst_VADEvuzoreMedia::resolutionByIndex()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(VADEvuzore::GetResolutionRatio(index), name);
}

void tst_VADEvuzoreMedia::resolutionBySize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QByteArray>("custom");
    QTest::addColumn<QString>("name");
    QTest::newRow("1080P") << 1920 << 1080 << 0 << QByteArray() << "1080P";
    // A size without a name is written out as width x height, so the result is not empty.
    QTest::newRow("no name") << 1366 << 768 << 0 << QByteArray() << "1366x768";
    QTest::newRow("960H of 928") << 928 << 576 << 0 << QByteArray() << "960H";
    QTest::newRow("5M Lite") << 1280 << 1944 << 0 << QByteArray() << "5M Lite";
    // The same size is called "4M(2592x1520)" by index 27 above, so names by index and names by
    // size have to be kept apart.
    QTest::newRow("4:3 of 2592x1520") << 2592 << 1520 << 0 << QByteArray() << "4M(4:3)";
    QTest::newRow("5M of 2592x1944") << 2592 << 1944 << 0 << QByteArray() << "5M(4:3)";
    // This size has three names, and the variant picks one of them. Variant 3 has none and falls
    // back to the plain size.
    QTest::newRow("2560x1440 variant 0") << 2560 << 1440 << 0 << QByteArray() << "4M(16:9)";
    QTest::newRow("2560x1440 variant 1") << 2560 << 1440 << 1 << QByteArray() << "4M(NRT)";
    QTest::newRow("2560x1440 variant 2") << 2560 << 1440 << 2 << QByteArray() << "4M(RT)";
    QTest::newRow("2560x1440 variant 3") << 2560 << 1440 << 3 << QByteArray() << "2560x1440";
    QTest::newRow("1080P Lite by default") << 960 << 1080 << 0 << QByteArray() << "1080P Lite";
    // The installation's custom.ini can replace this name; without the entry the built-in "1080P
    // Lite" is used.
    QTest::newRow("1080P Lite as installed") << 960 << 1080 << 0 << QByteArray("[mresolution]\n1080plite=Half HD\n")
                                             << "Half HD";
}

void tst_VADEvuzoreMedia::resolutionBySize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, variant);
    QFETCH(QByteArray, custom);
    QFETCH(QString, name);
    const QString file = BrennixTest::workingFolder() + QStringLiteral("/custom.ini");
    // Removes the file of an earlier row, so that the rows without custom text see the built-in
    // names.
    QFile::remove(file);
    if (!custom.isEmpty())
        QVERIFY(BrennixTest::writeFile(file, custom));
    QCOMPARE(VADEvuzore::GetResolutionRatio(width, height, variant), name);
}

void tst_VADEvuzoreMedia::defaultWndSplit_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // The expected value is the smallest split above low, or high itself when there is none up to
    // high. From 10 to 20 that is 13; from 10 to 12 no split lies between, so it is 12.
    QTest::addColumn<int>("split");
    QTest::newRow("none between") << 10 << 12 << 12;
    QTest::newRow("13") << 10 << 20 << 13;
    QTest::newRow("equal") << 5 << 5 << 5;
    // With low above high nothing can lie between, and the answer is again high.
    QTest::newRow("low above high") << 7 << 6 << 6;
    QTest::newRow("256") << 129 << 300 << 256;
    QTest::newRow("above every split") << 257 << 300 << 300;
    QTest::newRow("from 1") << 0 << 64 << 1;
}

void tst_VADEvuzoreMedia::defaultWndSplit()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, split);
    // The conversion gives QCOMPARE two values of one type.
    QCOMPARE(int(VADEvuzore::getDefaultWndSplit(low, high)), split);
}

void tst_VADEvuzoreMedia::gigabytes_data()
{
    QTest::addColumn<int>("gigabytes");
    QTest::addColumn<quint64>("bytes");
    QTest::newRow("0") << 0 << quint64(0);
    QTest::newRow("1") << 1 << (quint64(1) << 30);
    QTest::newRow("3") << 3 << (quint64(3) << 30);
    // The shift has to be done in 64 bits: INT_MAX gigabytes are nearly 2^61 bytes, which quint64
    // still holds.
    QTest::newRow("largest") << INT_MAX << (quint64(INT_MAX) << 30);
    // A negative count gives 0 and not the huge number that a conversion to unsigned would make of
    // it.
    QTest::newRow("negative") << -1 << quint64(0);
}

void tst_VADEvuzoreMedia::gigabytes()
{
    QFETCH(int, gigabytes);
    QFETCH(quint64, bytes);
    QCOMPARE(VADEvuzore::getGBtoByte(gigabytes), bytes);
}

void tst_VADEvuzoreMedia::digitChannel_data()
{
    QTest::addColumn<bool>("mask");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("digital");
    // The mask device has bits 1, 33 and 63; the range device 4 <= channel < 8.
    QTest::newRow("mask bit 1") << true << 1 << true;
    QTest::newRow("mask bit 33") << true << 33 << true;
    QTest::newRow("mask bit 63") << true << 63 << true;
    QTest::newRow("mask bit 2") << true << 2 << false;
    // 65 is beyond the 64 bits. A shift that wrapped round at 64 would look at bit 1, which is
    // set, and wrongly answer true.
    QTest::newRow("mask channel 65") << true << 65 << false;
    // In the same way -1 would wrap round to bit 63, which is set too.
    QTest::newRow("mask negative") << true << -1 << false;
    QTest::newRow("range below") << false << 3 << false;
    QTest::newRow("range first") << false << 4 << true;
    QTest::newRow("range last") << false << 7 << true;
    // The upper bound 8 is no longer part of the range, while the lower bound 4 is.
    QTest::newRow("range bound") << false << 8 << false;
    QTest::newRow("range negative") << false << -1 << false;
}

void tst_VADEvuzoreMedia::digitChannel()
{
    QFETCH(bool, mask);
    QFETCH(int, channel);
    QFETCH(bool, digital);
    IVMSDataDEV* device = IVMSDataDEV::CreateObject();
    // This ability decides between mask and range. The device carries both, so using the wrong one
    // shows: channel 1 is only in the mask, channel 4 only in the range.
    device->SetSupport(IVMSDataDEV::AbilityDigitalMask, mask);
    device->SetDigitalMask((1ull << 1) | (1ull << 33) | (1ull << 63));
    device->SetDigitalRange(4, 8);
    QCOMPARE(VADEvuzore::CheckIsDigitChannel(device, channel), digital);
    device->Release();
    // Without a device no channel is digital.
    QCOMPARE(VADEvuzore::CheckIsDigitChannel(nullptr, channel), false);
}

void tst_VADEvuzoreMedia::displaySetUp_data()
{
    QTest::addColumn<int>("videoratio");
    QTest::addColumn<bool>("smart");
    // How often the display scale is set on the player: once for a known code, not at all for an
    // unknown one.
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("ratio");
    QTest::newRow("fill") << 0 << false << 1 << 0 << 1.0f;
    // Mode 1 goes with a fixed ratio, here 16:9; the modes 0 and 2 are passed with 1.0.
    QTest::newRow("16:9") << 1 << true << 1 << 1 << 16.0f / 9.0f;
    QTest::newRow("4:3") << 2 << false << 1 << 1 << 4.0f / 3.0f;
    QTest::newRow("the picture's own") << 3 << true << 1 << 2 << 1.0f;
    // With no call made, the player still reports its initial mode 0 and ratio 1.0.
    QTest::newRow("unknown code") << 4 << false << 0 << 0 << 1.0f;
    QTest::newRow("negative code") << -1 << true << 0 << 0 << 1.0f;
}

void tst_VADEvuzoreMedia::displaySetUp()
{
    QFETCH(int, videoratio);
    QFETCH(bool, smart);
    QFETCH(int, calls);
    QFETCH(int, mode);
    QFETCH(float, ratio);
    // The test double is set up before the player is created, as it records the calls that are
    // counted below.
    ZyPlayerTestDouble player;
    void* handle = nullptr;
    QCOMPARE(ZyPlayerCreate(&handle, 0, 0), 0);
    video().videoratio = videoratio;
    video().smartreg = smart;
    VADEvuzore::SetDisplayScale(handle);
    VADEvuzore::SetShowSmart(handle);
    QCOMPARE(player.CountCalls(ZyPlayerTestDouble::SetDisplayScale), calls);
    // Start values that no row expects, so that a result which was never filled in can't pass.
    int shownMode = -1;
    float shownRatio = 0;
    QVERIFY(player.GetDisplayScale(handle, &shownMode, &shownRatio));
    QCOMPARE(shownMode, mode);
    QCOMPARE(shownRatio, ratio);
    const auto smartCalls = player.Calls(ZyPlayerTestDouble::EnableShowSmart);
    // The smart display is set in every row, also when it is off: the player then gets an explicit
    // 0.
    QCOMPARE(int(smartCalls.size()), 1);
    QCOMPARE(smartCalls.front().argument, smart ? 1 : 0);
    ZyPlayerClose(handle);
    QCOMPARE(ZyPlayerDelete(handle), 0);
}

void tst_VADEvuzoreMedia::noDisplaySetUpWithoutPlayer()
{
    ZyPlayerTestDouble player;
    VADEvuzore::SetDisplayScale(nullptr);
    VADEvuzore::SetShowSmart(nullptr);
    // With a null handle the player library must not be called at all, not even with null.
    QVERIFY(player.Calls().empty());
}

// The tests run on SessionApp, so that the utility finds the session through its GetServer.
BRENNIX_TEST_MAIN_WITH(SessionApp, tst_VADEvuzoreMedia)
#include "tst_vadevuzoremedia.moc"
