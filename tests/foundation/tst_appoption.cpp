// The configuration records in "PageConfig.ini": values as an installer
// writes them by hand (any letter case, odd values), a round trip of every
// record, the alarm and last-run texts, the mail password at rest, shared
// last-run objects of copies, and files that cannot be read or written.
#include "support/BrennixTest.h"

#include "foundation/IVMSLastRun.h"
#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"
#include "foundation/ZyCConfiguration.h"
#include "sdk/deruvi/IZyCallback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>

namespace {

// Tests write their input to this path and read saved results back from it, so it has to name the
// same file that the records load and save.
QString configPath()
{
    return BrennixTest::applicationFolder() + QStringLiteral("/PageConfig.ini");
}

// Opens a new IniSettings on each call, so the checks see what a save left in the store and not
// what a record holds in memory.
QString rawValue(const QString& key)
{
    return IniSettings(configPath()).text(key);
}

// Joins the ids in list order without blanks, {1, 5, 0} giving "1,5,0". An empty list gives an
// empty text, which the "empty set" row of the last-run test relies on.
QString listText(const QList<int>& ids)
{
    QStringList parts;
    for (const int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// Turns a flag into text so that flags, numbers and lists can share the one "expected" column.
QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

using Loader = std::function<QString(bool, int*)>;

// Wraps a getter into a Loader. The record is built inside the returned function, so no row sees
// values left by an earlier one. The getter returns a QString by value because the record is gone
// once the loader returns.
template <class Record>
Loader field(std::function<QString(const Record&)> get)
{
    // The getter is captured by value: the loader is stored in a static table and outlives this
    // call.
    return [get](bool defaults, int* result) {
        Record record;
        *result = record.Load(defaults);
        // Reads the field whatever Load returned; the caller checks the result code on its own.
        return get(record);
    };
}

// Loads a fresh record of the field's kind and gives the field as text.
QString loadedField(const QString& name, bool defaults, int* result)
{
    using namespace ZyC;
    // Built on the first call and kept for later rows. Two record kinds have a member named
    // recfmt, so those keys carry a prefix to stay distinct.
    static const QHash<QString, Loader> fields{
        {"keeplogtime", field<CommonOption>([](const CommonOption& r) { return QString::number(r.keeplogtime); })},
        {"restorelast", field<CommonOption>([](const CommonOption& r) { return flagText(r.restorelast); })},
        {"openfullscreen", field<CommonOption>([](const CommonOption& r) { return QString::number(r.openfullscreen); })},
        {"previews", field<CommonOption>([](const CommonOption& r) { return QString::fromStdString(r.previews); })},
        {"videopath", field<FileSaveOption>([](const FileSaveOption& r) { return r.videopath; })},
        {"imgpath", field<FileSaveOption>([](const FileSaveOption& r) { return r.imgpath; })},
        {"playback.recfmt", field<PlaybackOption>([](const PlaybackOption& r) { return QString::number(r.recfmt); })},
        {"mergerate", field<PlaybackOption>([](const PlaybackOption& r) { return QString::number(r.mergerate); })},
        {"wheresearch", field<PlaybackOption>([](const PlaybackOption& r) { return QString::number(r.wheresearch); })},
        {"priorplay", field<PlaybackOption>([](const PlaybackOption& r) { return QString::number(r.priorplay); })},
        {"picfmt", field<VideoOption>([](const VideoOption& r) { return QString::number(r.picfmt); })},
        {"quality", field<VideoOption>([](const VideoOption& r) { return QString::number(r.quality); })},
        {"framerate", field<VideoOption>([](const VideoOption& r) { return QString::number(r.framerate); })},
        {"video.recfmt", field<VideoOption>([](const VideoOption& r) { return QString::number(r.recfmt); })},
        {"smartreg", field<VideoOption>([](const VideoOption& r) { return flagText(r.smartreg); })},
        {"alarm ids", field<AlarmOption>([](const AlarmOption& r) {
             // Reduces the alarms to their ids in stored order, enough to tell which key the list
             // came from.
             QList<int> ids;
             for (const CustomizeAlarm& alarm : r.alarms)
                 ids << alarm.id;
             return listText(ids);
         })},
        {"showonstartup", field<ToolbarOption>([](const ToolbarOption& r) { return flagText(r.showonstartup); })},
        {"previewtb", field<ToolbarOption>([](const ToolbarOption& r) { return listText(r.previewtb); })},
        {"playbacktb", field<ToolbarOption>([](const ToolbarOption& r) { return listText(r.playbacktb); })},
        {"encrypt", field<EmailOption>([](const EmailOption& r) { return QString::number(r.encrypt); })},
        {"ports", field<EmailOption>([](const EmailOption& r) {
             // value() gives 0 for a port with no entry, so the text cannot tell a missing port
             // from one stored as 0.
             return listText({r.ports.value(0), r.ports.value(1), r.ports.value(2)});
         })},
        {"subject", field<EmailOption>([](const EmailOption& r) { return QString::fromStdString(r.subject); })},
    };
    // An unknown name yields an empty function. The next line then returns a text that matches no
    // expected value and leaves *result as the caller set it, so a misspelt row fails.
    const Loader loader = fields.value(name);
    return loader ? loader(defaults, result) : QStringLiteral("no such field");
}

// Counts the holder's commits by code.
struct Observer
{
    // Attaches once all members are built and detaches before they are destroyed, so no commit
    // reaches a half-made object. The callback keeps the address of this object, so an Observer
    // must not be copied or moved.
    explicit Observer(ZyCConfiguration* holder)
        : holder(holder)
        , callback(this, &Observer::onCommit)
    {
        holder->Attach(&callback);
    }
    ~Observer() { holder->Detach(&callback); }
    // Static because the callback takes a plain function with a context pointer; the context is
    // the Observer handed over in the constructor. The codes are kept in order of arrival.
    static int onCommit(void* context, CZyObject*, unsigned code, void*, void*)
    {
        static_cast<Observer*>(context)->codes.append(code);
        return 0;
    }
    // Not owned. It has to outlive the observer, whose destructor still calls Detach on it.
    ZyCConfiguration* holder;
    IZyCallback callback;
    QList<unsigned> codes;
};

// Kept at namespace level because a Qt message handler is a plain function with no context to
// carry a target list. A test clears both lists before it installs the handler.
QList<QtMsgType> s_warningTypes;
QStringList s_warnings;

// Records messages of every type, not warnings alone, so a check on the size of the list also
// catches an unexpected debug line. Messages are not printed while this handler is installed.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    s_warningTypes.append(type);
    s_warnings.append(text);
}

} // namespace

// QtTest runs init() and cleanup() around each test and each data row, so no test depends on a
// file left by another. A slot with a "_data" partner runs once per row of it.
class tst_AppOption : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void handWrittenValues_data();
    void handWrittenValues();
    void everyRecordRoundTrips();
    void loadingTwiceGivesTheSameLists();

    void alarmText_data();
    void alarmText();
    void alarmNamesWithSeparatorsRoundTrip();
    void alarmSound_data();
    void alarmSound();
    void evaluateSound_data();
    void evaluateSound();
    void composeReceiver_data();
    void composeReceiver();

    void lastRunText_data();
    void lastRunText();
    void lastRunClearedWhenNotRestored();

    void passwordEncipheredAtRest();
    void olderPlainPasswordIsTakenAndEnciphered();
    void foreignCiphertextIsNoPassword();
    void fileCreatedForOwnerOnly();

    void copiesShareTheLastRun();
    void failedWriteIsReported();
    void unreadableFileKeepsTheRecord();
    void damagedFileKeepsWhatItCannotRead();
};

// Gives each row a start without a file, which the "absent" rows need. QFile::remove does not
// delete a folder, so that case is left to cleanup().
void tst_AppOption::init()
{
    QFile::remove(configPath());
}

// Two tests put a folder where the file belongs. Removing it here works even when a check failed
// and left the test early; rmdir does nothing to a regular file or a missing path.
void tst_AppOption::cleanup()
{
    QDir(BrennixTest::applicationFolder()).rmdir(QStringLiteral("PageConfig.ini"));
}

// An empty "file" column means that no file is written at all. The "defaults" column is the
// argument of Load and selects the stored defaults in place of the current settings.
void tst_AppOption::handWrittenValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<QString>("expected");

    const QString app = BrennixTest::applicationFolder();
    // A value outside the accepted ones falls back to the same 7 that a missing key gives, not to
    // the nearest valid number.
    QTest::newRow("keeplogtime out of range") << QByteArray("[CommonOption]\nkeeplogtime=9\n") << "keeplogtime" << false << "7";
    QTest::newRow("keeplogtime absent") << QByteArray() << "keeplogtime" << false << "7";
    QTest::newRow("keeplogtime other case") << QByteArray("[commonoption]\nKeepLogTime=3\n") << "keeplogtime" << false << "3";
    // "03" would equal 3 as a number, yet 7 is expected: the stored text itself has to match an
    // accepted code.
    QTest::newRow("codes compare as text") << QByteArray("[CommonOption]\nkeeplogtime=03\n") << "keeplogtime" << false << "7";
    QTest::newRow("restoreLast as written") << QByteArray("[CommonOption]\nrestoreLast=true\n") << "restorelast" << false << "true";
    QTest::newRow("openfullscreen") << QByteArray("[CommonOption]\nOpenFullScreen=2\n") << "openfullscreen" << false << "2";
    // The bytes stand unescaped in the file, so the reader has to take it as UTF-8.
    QTest::newRow("previews utf-8") << QByteArray("[CommonOption]\npreviews=\xd8\xaf\xd9\x88\n") << "previews" << false
                                    << QString::fromUtf8("\xd8\xaf\xd9\x88");
    // An empty path counts as missing and gives a folder beside the settings file; a path that is
    // set is taken as written.
    QTest::newRow("empty videopath") << QByteArray("[FileSaveOption]\nvideopath=\n") << "videopath" << false << app + "/Video";
    QTest::newRow("videopath") << QByteArray("[FileSaveOption]\nVideoPath=/srv/rec\n") << "videopath" << false << "/srv/rec";
    // The defaults group exists but lacks imgpath, so the fallback applies to each key and not to
    // the group as a whole.
    QTest::newRow("empty imgpath from defaults") << QByteArray("[DefaultFileSaveOption]\nvideopath=/x\n") << "imgpath" << true
                                                 << app + "/Picture";
    QTest::newRow("playback recfmt absent") << QByteArray() << "playback.recfmt" << false << "3";
    QTest::newRow("playback recfmt upper case") << QByteArray("[PLAYBACKOPTION]\nRECFMT=2\n") << "playback.recfmt" << false << "2";
    // The playback defaults come from a group called "DefaultPreviewOption". Renaming it to match
    // PlaybackOption would lose the values in existing files.
    QTest::newRow("playback defaults group") << QByteArray("[DefaultPreviewOption]\nrecfmt=1\n") << "playback.recfmt" << true << "1";
    QTest::newRow("mergerate out of range") << QByteArray("[PlaybackOption]\nmergerate=3\n") << "mergerate" << false << "2";
    QTest::newRow("wheresearch 5") << QByteArray("[PlaybackOption]\nwheresearch=5\n") << "wheresearch" << false << "1";
    // Zero is a valid choice here and must not be mistaken for a missing value, which would turn
    // it into the fallback 1.
    QTest::newRow("wheresearch 0") << QByteArray("[PlaybackOption]\nwheresearch=0\n") << "wheresearch" << false << "0";
    QTest::newRow("priorplay absent") << QByteArray() << "priorplay" << false << "3600";
    QTest::newRow("priorplay 1800") << QByteArray("[PlaybackOption]\npriorplay=1800\n") << "priorplay" << false << "1800";
    // 45 is a proper number but not an accepted one, so it becomes 3600, while 1800 above is kept.
    QTest::newRow("priorplay 45") << QByteArray("[PlaybackOption]\npriorplay=45\n") << "priorplay" << false << "3600";
    QTest::newRow("picfmt absent") << QByteArray() << "picfmt" << false << "1";
    QTest::newRow("picfmt 0") << QByteArray("[VideoOption]\nPicFmt=0\n") << "picfmt" << false << "0";
    QTest::newRow("quality 5") << QByteArray("[VideoOption]\nquality=5\n") << "quality" << false << "2";
    QTest::newRow("framerate absent") << QByteArray() << "framerate" << false << "30";
    QTest::newRow("framerate not a number") << QByteArray("[VideoOption]\nframerate=fast\n") << "framerate" << false << "30";
    // The two recfmt settings have different fallbacks: 0 for video, 3 for playback.
    QTest::newRow("video recfmt absent") << QByteArray() << "video.recfmt" << false << "0";
    QTest::newRow("video defaults group") << QByteArray("[DefaultVideoOption]\nsmartreg=true\n") << "smartreg" << true << "true";
    // Alarm defaults sit in the same group under a key of their own, unlike the records with a
    // separate defaults group. Both keys are present here, so reading the wrong one would give 1.
    QTest::newRow("alarm defaults key") << QByteArray("[AlarmOption]\nalarmfile=1/a/a.wav\ndefaultalarmfile=2/b/b.wav\n")
                                        << "alarm ids" << true << "2";
    QTest::newRow("alarm own key") << QByteArray("[alarmoption]\nAlarmFile=1/a/a.wav|3/c/c.wav\n") << "alarm ids" << false << "1,3";
    QTest::newRow("showonstartup absent") << QByteArray() << "showonstartup" << false << "true";
    // The file holds a backslash and a "t", not real tabs, so the reader has to unescape them
    // before splitting. The 12 is replaced by 8, not dropped, so the number of entries stays the
    // same.
    QTest::newRow("previewtb tabs") << QByteArray("[ToolbarOption]\npreviewtb=1\\t\\t5\\t\\t12\\t\\t\n") << "previewtb" << false
                                    << "1,5,8";
    // Blanks separate as well as tabs, and the double blank adds no empty entry. In this list 4
    // turns into 8 while 11 is kept.
    QTest::newRow("playbacktb spaces") << QByteArray("[ToolbarOption]\nplaybacktb=2 4  11\n") << "playbacktb" << false
                                       << "2,8,11";
    QTest::newRow("toolbar defaults group") << QByteArray("[DefaultToolbarOption]\npreviewtb=7 8\n") << "previewtb" << true
                                            << "7,8";
    QTest::newRow("encrypt 7") << QByteArray("[EmailOption]\nencrypt=7\n") << "encrypt" << false << "0";
    QTest::newRow("encrypt 2") << QByteArray("[EmailOption]\nEncrypt=2\n") << "encrypt" << false << "2";
    // Each port has its own key ending in its index. 70000 lies above 65535, the highest port
    // number, and reads as 0, the same as a port that is not set.
    QTest::newRow("ports in and out of range") << QByteArray("[EmailOption]\n%00=25\n%01=70000\n%02=0\n") << "ports" << false
                                               << "25,0,0";
    QTest::newRow("ports absent") << QByteArray() << "ports" << false << "0,0,0";
    QTest::newRow("ports from defaults") << QByteArray("[DefaultEmailOption]\n%02=465\n") << "ports" << true << "0,0,465";
    // The comma must stay part of one text. QSettings would split an unquoted value like this into
    // a list.
    QTest::newRow("subject with a comma") << QByteArray("[EmailOption]\nsubject=Alarm,camera 1\n") << "subject" << false
                                          << "Alarm,camera 1";
}

void tst_AppOption::handWrittenValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, field);
    QFETCH(bool, defaults);
    QFETCH(QString, expected);
    // With no bytes the file stays missing, and the load still has to succeed with 0 and deliver
    // the fallbacks.
    if (!file.isEmpty())
        QVERIFY(BrennixTest::writeFile(configPath(), file));
    // Neither 0 (success) nor -1 (failure), so a load that never ran cannot pass for either.
    int result = -2;
    QCOMPARE(loadedField(field, defaults, &result), expected);
    QCOMPARE(result, 0);
}

// Saves seven records into one file and loads each into a new object. Each save has to leave the
// groups of the others in place. Many values differ from the fallbacks pinned above, such as
// framerate 12 against 30, so a field that is not stored or not read shows up.
void tst_AppOption::everyRecordRoundTrips()
{
    ZyC::CommonOption common;
    common.keeplogtime = 4;
    common.runstartup = true;
    // Must be true for the pages set below to survive: with false, Save writes a cleared last run.
    common.restorelast = true;
    common.openfullscreen = 3;
    common.previews = "4x4";
    common.GetLastRun()->SetLastPages({3, 7, 12});
    common.GetLastRun()->SetCurrentPage(7);
    common.GetLastRun()->SetWinState(2);
    ZyC::FileSaveOption files;
    // The comma and the blank check that a path is stored as one text; imgpath below does the same
    // for letters outside ASCII.
    files.videopath = QStringLiteral("/srv/video, main");
    files.videoreg = QStringLiteral("daily");
    files.imgpath = QString::fromUtf8("/srv/\xd8\xb9\xda\xa9\xd8\xb3");
    files.imgreg = QStringLiteral("hourly");
    ZyC::PlaybackOption playback;
    playback.recfmt = 1;
    playback.mergerate = 0;
    playback.wheresearch = 0;
    playback.priorplay = 90;
    playback.zyrpriority = playback.offpreview = playback.smartrecord = true;
    ZyC::VideoOption video;
    video.picfmt = 0;
    video.videoratio = 2;
    video.quality = 1;
    video.framerate = 12;
    video.harddecoder = video.smartreg = true;
    video.recfmt = 2;
    ZyC::AlarmOption alarm;
    // The second entry has an empty name and a path with backslashes, so both the separators and
    // the escaping in the file are put to the test.
    alarm.alarms = {{4, "Door", "door.wav"}, {5, "", "C:\\sounds\\x.wav"}};
    ZyC::ToolbarOption toolbar;
    toolbar.showonstartup = false;
    toolbar.previewtb = {1, 5, 0};
    // Deliberately not ascending: the order of the buttons is part of the setting and must come
    // back unchanged.
    toolbar.playbacktb = {11, 2};
    ZyC::EmailOption mail;
    mail.smtpAddr = "smtp.example.org";
    mail.encrypt = 1;
    mail.ports = {{0, 25}, {1, 465}, {2, 587}};
    mail.sender = "cctv@example.org";
    mail.user = "cctv";
    // Holds a comma and a blank, and has to come back the same after being enciphered and
    // deciphered.
    mail.password = "p@ss, word";
    mail.subject = "Alarm = motion";
    mail.receiver[0] = "a@example.org";
    // Slot 1 stays empty, and on loading it must still be the empty one: the receivers keep their
    // positions and do not move up.
    mail.receiver[2] = "c@example.org";

    for (ZyC::AppOption* record : std::initializer_list<ZyC::AppOption*>{&common, &files, &playback, &video, &alarm,
                                                                          &toolbar, &mail})
        QCOMPARE(record->Save(), 0);

    // A new object, so the values below can come from the file alone and not from the record that
    // was saved.
    ZyC::CommonOption common2;
    QCOMPARE(common2.Load(false), 0);
    QCOMPARE(common2.keeplogtime, 4);
    QCOMPARE(common2.runstartup, true);
    QCOMPARE(common2.restorelast, true);
    QCOMPARE(common2.openfullscreen, 3u);
    QCOMPARE(common2.previews, std::string("4x4"));
    QCOMPARE(common2.GetLastRun()->GetLastPages(), (std::set<int>{3, 7, 12}));
    QCOMPARE(common2.GetLastRun()->GetCurrentPage(), 7);
    QCOMPARE(common2.GetLastRun()->GetWinState(), 2);

    ZyC::FileSaveOption files2;
    QCOMPARE(files2.Load(false), 0);
    QCOMPARE(files2.videopath, files.videopath);
    QCOMPARE(files2.videoreg, files.videoreg);
    QCOMPARE(files2.imgpath, files.imgpath);
    QCOMPARE(files2.imgreg, files.imgreg);

    ZyC::PlaybackOption playback2;
    QCOMPARE(playback2.Load(false), 0);
    QCOMPARE(playback2.recfmt, 1);
    QCOMPARE(playback2.mergerate, 0);
    QCOMPARE(playback2.wheresearch, 0);
    QCOMPARE(playback2.priorplay, 90);
    QVERIFY(playback2.zyrpriority && playback2.offpreview && playback2.smartrecord);

    ZyC::VideoOption video2;
    QCOMPARE(video2.Load(false), 0);
    QCOMPARE(video2.picfmt, 0);
    QCOMPARE(video2.videoratio, 2);
    QCOMPARE(video2.quality, 1);
    QCOMPARE(video2.framerate, 12);
    QVERIFY(video2.harddecoder && video2.smartreg);
    QCOMPARE(video2.recfmt, 2);

    ZyC::AlarmOption alarm2;
    QCOMPARE(alarm2.Load(false), 0);
    QCOMPARE(alarm2.alarms.size(), 2);
    QCOMPARE(alarm2.alarms.at(1).file, std::string("C:\\sounds\\x.wav"));

    ZyC::ToolbarOption toolbar2;
    QCOMPARE(toolbar2.Load(false), 0);
    QCOMPARE(toolbar2.showonstartup, false);
    QCOMPARE(toolbar2.previewtb, (QList<int>{1, 5, 0}));
    QCOMPARE(toolbar2.playbacktb, (QList<int>{11, 2}));

    ZyC::EmailOption mail2;
    QCOMPARE(mail2.Load(false), 0);
    QCOMPARE(mail2.smtpAddr, mail.smtpAddr);
    QCOMPARE(mail2.encrypt, 1);
    QCOMPARE(mail2.ports, mail.ports);
    QCOMPARE(mail2.sender, mail.sender);
    QCOMPARE(mail2.user, mail.user);
    QCOMPARE(mail2.password, mail.password);
    QCOMPARE(mail2.subject, mail.subject);
    QCOMPARE(mail2.receiver[0], mail.receiver[0]);
    QCOMPARE(mail2.receiver[1], std::string());
    QCOMPARE(mail2.receiver[2], mail.receiver[2]);

    // One key per setting, whatever spelling reads it.
    QCOMPARE(IniSettings(configPath()).childKeys(QStringLiteral("CommonOption")).filter(
                 QStringLiteral("restorelast"), Qt::CaseInsensitive).size(), 1);
    // The stored form puts two tabs after each id, the last one included. The "previewtb tabs" row
    // reads the same form, so the two have to change together.
    QCOMPARE(rawValue(QStringLiteral("ToolbarOption/previewtb")), QStringLiteral("1\t\t5\t\t0\t\t"));
}

// Load must replace the lists, not add to them. Without that, the second pass would turn previewtb
// into {1, 2, 1, 2} and leave two alarms.
void tst_AppOption::loadingTwiceGivesTheSameLists()
{
    QVERIFY(BrennixTest::writeFile(configPath(), "[ToolbarOption]\npreviewtb=1 2\nplaybacktb=3\n"
                                                 "[AlarmOption]\nalarmfile=1/a/a.wav\n[EmailOption]\n%01=465\n"));
    ZyC::ToolbarOption toolbar;
    ZyC::AlarmOption alarm;
    ZyC::EmailOption mail;
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(toolbar.Load(false), 0);
        QCOMPARE(alarm.Load(false), 0);
        QCOMPARE(mail.Load(false), 0);
    }
    QCOMPARE(toolbar.previewtb, (QList<int>{1, 2}));
    QCOMPARE(toolbar.playbacktb, (QList<int>{3}));
    QCOMPARE(alarm.alarms.size(), 1);
    // One port is in the file, but Load makes an entry for all three, and the second pass adds no
    // more.
    QCOMPARE(mail.ports.size(), 3);
}

// Stored entries are separated by "|" and their parts by "/", in the order id, name, file. The
// expected text uses "|" between parts and is only compared, never split again.
void tst_AppOption::alarmText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("entries"); // "id|name|file"

    QTest::newRow("one entry") << "4/Door/door.wav" << QStringList{"4|Door|door.wav"};
    QTest::newRow("empty name") << "5//x.wav" << QStringList{"5||x.wav"};
    // An id that is not a number becomes 0 and the entry stays, whereas an entry with fewer than
    // three parts is dropped as a whole (next row).
    QTest::newRow("id not a number") << "a/b/c" << QStringList{"0|b|c"};
    QTest::newRow("two parts dropped") << "1/x|2/y/z" << QStringList{"2|y|z"};
    QTest::newRow("blanks trimmed, empties skipped") << " | 2/y/z | " << QStringList{"2|y|z"};
    // The first two slashes separate; everything after the second belongs to the file, so an
    // absolute path gives a double slash here and needs no escaping.
    QTest::newRow("path with slashes survives") << "3/Siren//usr/share/sounds/siren.wav"
                                                << QStringList{"3|Siren|/usr/share/sounds/siren.wav"};
    QTest::newRow("path with backslashes") << "6/Bell/C:\\snd\\bell.wav" << QStringList{"6|Bell|C:\\snd\\bell.wav"};
    // Entries and parts are split before the escapes are resolved, otherwise the decoded "/" and
    // "|" would cut the name apart. Hex digits are accepted in either case: %2F and %7c.
    QTest::newRow("escaped name") << "7/A%2FB%7cC%25/x.wav" << QStringList{"7|A/B|C%|x.wav"};
    // A percent sign that starts none of the known escapes stays as it is, so hand-written names
    // need no escaping for it.
    QTest::newRow("other percent text kept") << "8/100%/x.wav" << QStringList{"8|100%|x.wav"};
    QTest::newRow("non-ascii") << QString::fromUtf8("9/\xd8\xaf\xd8\xb1/\xd8\xb1.wav")
                               << QStringList{QString::fromUtf8("9|\xd8\xaf\xd8\xb1|\xd8\xb1.wav")};
}

void tst_AppOption::alarmText()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, entries);
    {
        // The block ends the writing object before the record loads the same file.
        IniSettings ini(configPath());
        QVERIFY(ini.setValue(QStringLiteral("AlarmOption/alarmfile"), stored));
    }
    ZyC::AlarmOption alarm;
    // An entry already in the record has to disappear on loading; if it stayed, it would show up
    // in front of the expected ones.
    alarm.alarms = {{99, "stale", "stale.wav"}};
    QCOMPARE(alarm.Load(false), 0);
    QStringList loaded;
    // Name and file go into one arg() call, which fills both places in a single pass. With
    // separate calls, a name holding "%" and a digit could be taken for a place marker.
    for (const ZyC::CustomizeAlarm& a : alarm.alarms)
        loaded << QStringLiteral("%1|%2|%3").arg(a.id).arg(QString::fromStdString(a.name), QString::fromStdString(a.file));
    QCOMPARE(loaded, entries);
}

void tst_AppOption::alarmNamesWithSeparatorsRoundTrip()
{
    ZyC::AlarmOption alarm;
    // The name contains all three special characters: "/" and "|" would split the entry, and a
    // bare "%" could be read as the start of an escape.
    alarm.alarms = {{1, "In/Out | 50%", "/opt/sounds/in out.wav"}, {2, "Plain", "plain.wav"}};
    QCOMPARE(alarm.Save(), 0);
    ZyC::AlarmOption loaded;
    QCOMPARE(loaded.Load(false), 0);
    QCOMPARE(loaded.alarms.size(), 2);
    QCOMPARE(loaded.alarms.at(0).name, std::string("In/Out | 50%"));
    QCOMPARE(loaded.alarms.at(0).file, std::string("/opt/sounds/in out.wav"));
    QCOMPARE(loaded.alarms.at(1).name, std::string("Plain"));
    // Plain names are written as they are, for older readers.
    QVERIFY(rawValue(QStringLiteral("AlarmOption/alarmfile")).endsWith(QLatin1String("|2/Plain/plain.wav")));
}

// A bare name is placed under res/default/audio/, while a name with a slash or a backslash is
// returned unchanged. An empty file gives an empty text and not the bare folder. When two alarms
// share an id, the first wins.
void tst_AppOption::alarmSound_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("sound");
    QTest::newRow("bare name") << 4 << "res/default/audio/door.wav";
    QTest::newRow("path") << 5 << "/opt/s/siren.wav";
    QTest::newRow("backslash path") << 6 << "C:\\s\\bell.wav";
    QTest::newRow("empty file") << 7 << "";
    QTest::newRow("unknown id") << 8 << "";
    QTest::newRow("first of two") << 9 << "res/default/audio/first.wav";
}

void tst_AppOption::alarmSound()
{
    QFETCH(int, id);
    QFETCH(QString, sound);
    ZyC::AlarmOption alarm;
    alarm.alarms = {{4, "Door", "door.wav"}, {5, "", "/opt/s/siren.wav"}, {6, "", "C:\\s\\bell.wav"},
                    {7, "None", ""}, {9, "", "first.wav"}, {9, "", "second.wav"}};
    QCOMPARE(QString::fromStdString(alarm.GetAlarmSound(id)), sound);
}

// "entry" is the id of the alarm to sound. The code 0x3010002 shows the order of the rules: id 3
// is in the list and is returned, id 7 is not and gives 6, and id 0 leaves the choice to the code,
// which gives 1. Rows such as 0x1000007 and 0x1000008 mark where a range of codes ends.
void tst_AppOption::evaluateSound_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("entry");
    QTest::newRow("own entry") << 3 << 0x3010002 << 3;
    QTest::newRow("missing entry") << 7 << 0x3010002 << 6;
    QTest::newRow("0x1000001") << 0 << 0x1000001 << 5;
    QTest::newRow("0x1000007") << 0 << 0x1000007 << 5;
    QTest::newRow("0x1000008") << 0 << 0x1000008 << 6;
    QTest::newRow("0x2000001") << 0 << 0x2000001 << 3;
    QTest::newRow("0x3010001") << -1 << 0x3010001 << 2;
    QTest::newRow("0x3010002") << 0 << 0x3010002 << 1;
    QTest::newRow("0x3010004") << 0 << 0x3010004 << 2;
    QTest::newRow("0x3010006") << 0 << 0x3010006 << 6;
    QTest::newRow("0x3020000") << 0 << 0x3020000 << 6;
    QTest::newRow("0x3020003") << 0 << 0x3020003 << 2;
    QTest::newRow("0x3030001") << 0 << 0x3030001 << 4;
    QTest::newRow("0x303000B") << 0 << 0x303000B << 4;
    QTest::newRow("0x303000C") << 0 << 0x303000C << 6;
}

void tst_AppOption::evaluateSound()
{
    QFETCH(int, id);
    QFETCH(int, code);
    QFETCH(int, entry);
    ZyC::AlarmOption alarm;
    // Only id 3 exists, yet rows expect 5 or 4. The returned id is therefore no promise that the
    // list has such an entry.
    alarm.alarms = {{3, "Three", "three.wav"}};
    QCOMPARE(alarm.EvaluateSound(id, code), entry);
}

// Empty slots are skipped together with their separator, so the text never starts with ";" or
// holds two in a row.
void tst_AppOption::composeReceiver_data()
{
    QTest::addColumn<QStringList>("receivers");
    QTest::addColumn<QString>("joined");
    QTest::newRow("first empty") << QStringList{"", "b", "c"} << "b;c";
    QTest::newRow("middle empty") << QStringList{"a", "", "c"} << "a;c";
    QTest::newRow("all") << QStringList{"a", "b", "c"} << "a;b;c";
    QTest::newRow("none") << QStringList{"", "", ""} << "";
}

void tst_AppOption::composeReceiver()
{
    QFETCH(QStringList, receivers);
    QFETCH(QString, joined);
    ZyC::EmailOption mail;
    for (int i = 0; i < 3; ++i)
        mail.receiver[i] = receivers.at(i).toStdString();
    QCOMPARE(QString::fromStdString(mail.ComposeReceiver()), joined);
}

// A null "stored" means that the key is not written at all, which is not the same as an empty
// text.
void tst_AppOption::lastRunText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("winstate");
    // The record starts with pages {1}, current 1, window state 3.
    QTest::newRow("three pages") << R"({"opened":"3|7|12","current":7,"winstate":1})" << "3,7,12" << 7 << 1;
    // Parts without a number bring in page 0. The pages form a set, so they come out ascending and
    // without repeats: "5||x|2" gives 0, 2, 5.
    QTest::newRow("empty parts and a word") << R"({"opened":"5||x|2","current":2,"winstate":0})" << "0,2,5" << 2 << 0;
    QTest::newRow("empty set") << R"({"opened":"","current":0,"winstate":1})" << "" << 0 << 1;
    // A valid object without members empties the pages but leaves the current page and window
    // state alone. Text that is not a JSON object, as in the rows below, changes nothing.
    QTest::newRow("members missing") << R"({})" << "" << 1 << 3;
    QTest::newRow("malformed keeps the state") << R"({"opened":)" << "1" << 1 << 3;
    QTest::newRow("not an object keeps the state") << "5" << "1" << 1 << 3;
    QTest::newRow("absent keeps the state") << QString() << "1" << 1 << 3;
}

void tst_AppOption::lastRunText()
{
    QFETCH(QString, stored);
    QFETCH(QString, pages);
    QFETCH(int, current);
    QFETCH(int, winstate);
    if (!stored.isNull()) {
        IniSettings ini(configPath());
        QVERIFY(ini.setValue(QStringLiteral("CommonOption/lastrun"), stored));
    }
    ZyC::CommonOption common;
    // Sets a state that differs from what the rows store, so that a kept value can be told from a
    // loaded one.
    common.GetLastRun()->SetLastPages({1});
    common.GetLastRun()->SetCurrentPage(1);
    common.GetLastRun()->SetWinState(3);
    QCOMPARE(common.Load(false), 0);
    const std::set<int>& loaded = common.GetLastRun()->GetLastPages();
    QCOMPARE(listText(QList<int>(loaded.begin(), loaded.end())), pages);
    QCOMPARE(common.GetLastRun()->GetCurrentPage(), current);
    QCOMPARE(common.GetLastRun()->GetWinState(), winstate);
}

// With restorelast off, Save writes an empty page list, current page 0 and window state 1 in place
// of the 4, 5, page 5 and state 2 held here, so a later start finds nothing to restore.
void tst_AppOption::lastRunClearedWhenNotRestored()
{
    ZyC::CommonOption common;
    common.restorelast = false;
    common.GetLastRun()->SetLastPages({4, 5});
    common.GetLastRun()->SetCurrentPage(5);
    common.GetLastRun()->SetWinState(2);
    QCOMPARE(common.Save(), 0);
    QCOMPARE(rawValue(QStringLiteral("CommonOption/lastrun")), QStringLiteral(R"({"current":0,"opened":"","winstate":1})"));
    ZyC::CommonOption loaded;
    QCOMPARE(loaded.Load(false), 0);
    QVERIFY(loaded.GetLastRun()->GetLastPages().empty());
}

void tst_AppOption::passwordEncipheredAtRest()
{
    ZyC::EmailOption mail;
    mail.password = "S3cret!";
    QCOMPARE(mail.Save(), 0);
    QFile file(configPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Searches the whole file and not just the password key, so a plain copy under another name
    // would be caught as well.
    QVERIFY(!file.readAll().contains("S3cret!"));
    QString plain;
    // Deciphering the stored text shows that the password was really kept and not merely left out
    // of the file.
    QVERIFY(VADEvuzore::DecryptStringEx(rawValue(QStringLiteral("EmailOption/password")), plain));
    QCOMPARE(plain, QStringLiteral("S3cret!"));
}

// A stored text that does not look like ciphertext is taken as the password itself. The next save
// replaces it with the enciphered form, so such files are converted without the user's help.
void tst_AppOption::olderPlainPasswordIsTakenAndEnciphered()
{
    QVERIFY(BrennixTest::writeFile(configPath(), "[EmailOption]\npassword=older-plain\n"));
    ZyC::EmailOption mail;
    QCOMPARE(mail.Load(false), 0);
    QCOMPARE(mail.password, std::string("older-plain"));
    QCOMPARE(mail.Save(), 0);
    const QString stored = rawValue(QStringLiteral("EmailOption/password"));
    QVERIFY(stored != QLatin1String("older-plain"));
    QString plain;
    QVERIFY(VADEvuzore::DecryptStringEx(stored, plain));
    QCOMPARE(plain, QStringLiteral("older-plain"));
}

void tst_AppOption::foreignCiphertextIsNoPassword()
{
    // Hex blocks that do not decipher under this installation's key.
    const QByteArray foreign = "00112233445566778899AABBCCDDEEFF";
    QVERIFY(BrennixTest::writeFile(configPath(), "[EmailOption]\npassword=" + foreign + "\n"));
    s_warnings.clear();
    s_warningTypes.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    ZyC::EmailOption mail;
    // Must not survive the load: the password comes back empty, not as the old value and not as
    // the undeciphered text.
    mail.password = "in memory";
    const int result = mail.Load(false);
    // Restored before the first check, because a failing QCOMPARE leaves the function at once and
    // would otherwise leave the handler installed for later tests.
    qInstallMessageHandler(previous);
    // One value that cannot be deciphered does not fail the record; the other mail settings stay
    // usable, and a single warning reports the loss.
    QCOMPARE(result, 0);
    QCOMPARE(mail.password, std::string());
    QCOMPARE(s_warnings.size(), 1);
    QVERIFY(s_warnings.first().contains(QLatin1String("mail password")));
    // The warning names the setting but must not carry the stored text into the log.
    QVERIFY(!s_warnings.first().contains(QString::fromLatin1(foreign)));
}

void tst_AppOption::fileCreatedForOwnerOnly()
{
    ZyC::EmailOption mail;
    mail.password = "x";
    QCOMPARE(mail.Save(), 0);
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(configPath()).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also holds and leaves the permissions. 0600
    // lets the owner read and write and gives others nothing.
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    // Later writes replace the file and keep its mode.
    ZyC::VideoOption video;
    // Another kind of record writes the same file. If that write brought in a new file with
    // ordinary permissions, the mail password would become readable to others.
    QCOMPARE(video.Save(), 0);
    QCOMPARE(::stat(QFile::encodeName(configPath()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
}

void tst_AppOption::copiesShareTheLastRun()
{
    // Other objects may already be alive, so the checks compare against this count and not against
    // zero.
    const int live = IVMSSerializable::GetLiveTotal();
    {
        ZyC::CommonOption first;
        first.GetLastRun()->SetCurrentPage(9);
        ZyC::CommonOption copy(first);
        QCOMPARE(copy.GetLastRun(), first.GetLastRun());
        ZyC::CommonOption other;
        other = first;
        QCOMPARE(other.GetLastRun()->GetCurrentPage(), 9);
        // One object is left for three records. "other" had a last run of its own, which the
        // assignment must release, or the count would be live + 2.
        QCOMPARE(IVMSSerializable::GetLiveTotal(), live + 1);
        // Self-assignment while the record holds the only reference.
        ZyC::CommonOption alone;
        ZyC::CommonOption& same = alone;
        // An assignment that released the old object before taking the new one would destroy it
        // here, as no other record holds a reference.
        alone = same;
        alone.GetLastRun()->SetWinState(4);
        QCOMPARE(alone.GetLastRun()->GetWinState(), 4);
        ZyC::CommonOption moved(std::move(copy));
        QCOMPARE(moved.GetLastRun(), first.GetLastRun());
        first = std::move(moved);
        // The four holders are first, other, copy and moved: a record that was moved from still
        // keeps its reference, so moving acts like copying here.
        QCOMPARE(first.GetLastRun()->GetRef(), 4L);
    }
    // All records of the block are gone, so a count above the starting value means a reference was
    // not given back.
    QCOMPARE(IVMSSerializable::GetLiveTotal(), live);
}

void tst_AppOption::failedWriteIsReported()
{
    // A folder where the file should be: no write reaches it, even for root.
    QVERIFY(QDir(BrennixTest::applicationFolder()).mkdir(QStringLiteral("PageConfig.ini")));
    Observer observer(ZyCConfiguration::GetZyCConfig());
    ZyC::PlaybackOption playback;
    playback.recfmt = 2;
    // QtTest also fails the test if this warning does not appear, so the line both silences and
    // requires it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("PageConfig.ini")));
    QCOMPARE(playback.Save(), -1);
    // Observers hear of a commit only after the write succeeded; otherwise they would act on
    // settings that are not in the file.
    QVERIFY(observer.codes.isEmpty());

    QVERIFY(QDir(BrennixTest::applicationFolder()).rmdir(QStringLiteral("PageConfig.ini")));
    // The same record is saved again once the path is free: the failed attempt must not have
    // changed its values or blocked later saves. Just one commit, with code 2, is reported.
    QCOMPARE(playback.Save(), 0);
    QCOMPARE(observer.codes, (QList<unsigned>{2}));
    QCOMPARE(rawValue(QStringLiteral("PlaybackOption/recfmt")), QStringLiteral("2"));
}

// A path that exists but cannot be read is a failure, unlike a missing file, which loads the
// fallbacks and returns 0. The record keeps framerate 5 and does not drop to 30.
void tst_AppOption::unreadableFileKeepsTheRecord()
{
    QVERIFY(QDir(BrennixTest::applicationFolder()).mkdir(QStringLiteral("PageConfig.ini")));
    Observer observer(ZyCConfiguration::GetZyCConfig());
    ZyC::VideoOption video;
    video.framerate = 5;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not read.*PageConfig.ini")));
    QCOMPARE(video.Load(false), -1);
    QCOMPARE(video.framerate, 5);
    QVERIFY(observer.codes.isEmpty());
}

void tst_AppOption::damagedFileKeepsWhatItCannotRead()
{
    // Lines that hold no setting mean nothing to the records: everything
    // else loads, and a save keeps those lines as they stand.
    const QByteArray hand = "[VideoOption\nframerate=12\nnot a setting\n[ToolbarOption]\npreviewtb=3\n";
    QVERIFY(BrennixTest::writeFile(configPath(), hand));
    ZyC::VideoOption video;
    QCOMPARE(video.Load(false), 0);
    // The group header lacks its closing bracket but still opens the group: 12 is read from it and
    // not the fallback 30.
    QCOMPARE(video.framerate, 12);
    ZyC::ToolbarOption toolbar;
    QCOMPARE(toolbar.Load(false), 0);
    QCOMPARE(toolbar.previewtb, QList<int>{3});

    video.quality = 0;
    QCOMPARE(video.Save(), 0);
    QFile file(configPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Together with the next check this fixes where new settings may go: after framerate, ahead of
    // the stray line, or behind previewtb. The file content is printed when a check fails.
    QVERIFY2(saved.startsWith("[VideoOption\nframerate=12\n"), saved.constData());
    QVERIFY2(saved.contains("\nnot a setting\n[ToolbarOption]\npreviewtb=3\n"), saved.constData());
    QCOMPARE(toolbar.Load(false), 0);
    QCOMPARE(toolbar.previewtb, QList<int>{3});
    // Loading into a new record shows that the added quality is found again under the broken
    // header, next to the framerate that was there before.
    ZyC::VideoOption loaded;
    QCOMPARE(loaded.Load(false), 0);
    QCOMPARE(loaded.framerate, 12);
    QCOMPARE(loaded.quality, 0);
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included below it
// or the slots would have no meta-object code.
BRENNIX_TEST_MAIN_CORE(tst_AppOption)
#include "tst_appoption.moc"
