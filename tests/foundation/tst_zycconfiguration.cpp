// The configuration holder: one holder however many threads ask first, none
// of them seeing it before its first load has finished; the change signal's
// commits (who, what, how often); setters that neither save nor commit;
// copies that share the signal and outlive the holder; a fresh holder after
// Teardown.
#include "support/BrennixTest.h"

#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"
#include "foundation/ZyCConfiguration.h"
#include "sdk/deruvi/IZyCallback.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The file that the holder's records are loaded from and saved to. init() rewrites it before each
// test.
QString configPath()
{
    return BrennixTest::applicationFolder() + QStringLiteral("/PageConfig.ini");
}

// Gives an empty array when the file cannot be opened, which looks the same as an empty file; the
// callers compare two snapshots for equality.
QByteArray fileBytes()
{
    QFile file(configPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One call received by an observer, with its arguments exactly as they came, so that tests can
// check them after the commit. The pointers are only compared, not followed.
struct Commit
{
    CZyObject* sender;
    unsigned code;
    void* arg1;
    void* arg2;
};

// An observer in the member-procedure form.
class Recorder : public CZyObject
{
public:
    // Runs on whichever thread commits, hence the lock around the list.
    int OnChange(CZyObject* sender, unsigned code, void* arg1, void* arg2)
    {
        std::lock_guard<std::mutex> lock(mutex);
        commits.push_back({sender, code, arg1, arg2});
        return 0;
    }
    // Returns a copy of the codes made under the lock, in order of arrival, so the caller can
    // compare it while nothing is held.
    std::vector<unsigned> codes()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<unsigned> result;
        for (const Commit& c : commits)
            result.push_back(c.code);
        return result;
    }
    std::mutex mutex;
    std::vector<Commit> commits;
};

// Detach() is given the same object and procedure as Attach(); building the procedure in one place
// keeps the two calls alike.
ZyObjectProc recorderProc()
{
    return ZyProc(&Recorder::OnChange);
}

// The plain-function form of an observer. Its context is an atomic counter, so several callbacks
// on several threads can share one, and the counter must live as long as any of them is attached.
int countingProc(void* context, CZyObject*, unsigned, void*, void*)
{
    static_cast<std::atomic<int>*>(context)->fetch_add(1);
    return 0;
}

// The protected destructor keeps clients from deleting the holder; a copy
// needs a class of its own.
class HolderCopy : public ZyCConfiguration
{
public:
    explicit HolderCopy(const ZyCConfiguration& other)
        : ZyCConfiguration(other)
    {
    }
    ~HolderCopy() = default;
};

} // namespace

// Exercises the one shared ZyCConfiguration holder against a small PageConfig.ini. init() drops
// the holder left by the previous test and writes the file, so the first GetZyCConfig() of each
// test loads known values: framerate 12 and three previewtb entries. Observers are attached to the
// holder, an action is taken, and the commits they got are compared by code: 1 after a load, 2
// after a save, 0x10000 plus the number for a switch. The holder lives on past the end of a test,
// so observers on the stack are detached before they go out of scope.
class tst_ZyCConfiguration : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstCallFromManyThreads();
    void attachFromManyThreads();

    void commitsOfSaveAndLoad();
    void announcements_data();
    void announcements();
    void attachAndDetachResults();
    void detachInsideACommit();
    void setterNeitherSavesNorCommits();
    void copyOutlivesTheHolder();
    void teardownLoadsAfresh();
    void failedSaveOfOneRecordIsReported();
    void appSettingsAreNotTheRecordsFile();
};

void tst_ZyCConfiguration::init()
{
    ZyCConfiguration::Teardown();
    QVERIFY(BrennixTest::writeFile(configPath(), "[VideoOption]\nframerate=12\n[ToolbarOption]\npreviewtb=1 2 3\n"));
}

// Removes the directory that failedSaveOfOneRecordIsReported() puts in the file's place; otherwise
// the next init() could not write the file. In the other tests the path is a regular file, on
// which rmdir() fails and changes nothing.
void tst_ZyCConfiguration::cleanup()
{
    QDir(BrennixTest::applicationFolder()).rmdir(QStringLiteral("PageConfig.ini"));
}

void tst_ZyCConfiguration::firstCallFromManyThreads()
{
    // Repeated so that the threads meet in every order; the sanitizer build
    // runs it too.
    const int asked = qEnvironmentVariableIntValue("BRENNIX_STRESS_ROUNDS");
    // An unset, unreadable or non-positive variable falls back to 200 rounds.
    const int rounds = asked > 0 ? asked : 200;
    const int threads = 8;
    for (int round = 0; round < rounds; ++round) {
        // Without this only the first round would create a holder; the others would merely find
        // it.
        ZyCConfiguration::Teardown();
        std::atomic<int> waiting{threads};
        // The vectors get their full size before any thread starts. Each thread then writes only
        // its own slot, so no lock is needed, and the slots are read after the joins.
        std::vector<ZyCConfiguration*> seen(threads, nullptr);
        std::vector<int> framerates(threads, 0);
        std::vector<int> previewCounts(threads, 0);
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i) {
            workers.emplace_back([&, i]() {
                // A starting gate: each thread counts itself in and spins until all eight have
                // arrived, so that their first calls come as close together as possible.
                waiting.fetch_sub(1);
                while (waiting.load() > 0)
                    std::this_thread::yield();
                // Half of them reach the holder through a record's report.
                if (i % 2) {
                    ZyC::PlaybackOption playback;
                    playback.Load(false);
                }
                ZyCConfiguration* holder = ZyCConfiguration::GetZyCConfig();
                seen[i] = holder;
                framerates[i] = holder->GetVideoOption().framerate;
                previewCounts[i] = holder->GetToolBarOption().previewtb.size();
            });
        }
        // All threads are joined before anything is checked. A failed QCOMPARE returns from the
        // slot, and destroying a thread that is still joinable would end the program.
        for (std::thread& worker : workers)
            worker.join();
        for (int i = 0; i < threads; ++i) {
            QCOMPARE(seen[i], seen[0]);
            // The last record loaded and one loaded early: no thread got a
            // holder whose first load had not finished.
            QCOMPARE(framerates[i], 12);
            QCOMPARE(previewCounts[i], 3);
        }
        // A later call from the main thread must get the same holder and not create another.
        QCOMPARE(ZyCConfiguration::GetZyCConfig(), seen[0]);
    }
}

// Attaches eight callbacks while commits are already running on other threads, to show that the
// observer list can grow during a commit.
void tst_ZyCConfiguration::attachFromManyThreads()
{
    ZyCConfiguration* holder = ZyCConfiguration::GetZyCConfig();
    const int threads = 8;
    std::atomic<int> calls{0};
    // All callbacks exist before the first thread starts, so the vector does not move while the
    // threads index it. They stay alive until they have been detached below.
    std::vector<std::unique_ptr<IZyCallback>> callbacks;
    for (int i = 0; i < threads; ++i)
        callbacks.emplace_back(new IZyCallback(&calls, &countingProc));
    std::atomic<bool> stop{false};
    // -99 is none of the results that Attach() gives in these tests, so a slot that was not
    // written cannot pass for a success.
    std::vector<int> attachResults(threads, -99);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&, i]() {
            attachResults[i] = holder->Attach(callbacks[i].get());
            while (!stop.load())
                holder->OnConfigUpdated();
        });
    }
    // Committing here while the others attach and commit.
    while (calls.load() < threads * 10)
        holder->OnConfigLoaded();
    stop.store(true);
    for (std::thread& worker : workers)
        worker.join();
    for (int i = 0; i < threads; ++i) {
        QCOMPARE(attachResults[i], 0);
        QCOMPARE(holder->Detach(callbacks[i].get()), 0);
    }
    // With the workers ended and all eight callbacks detached, one more commit must leave the
    // counter as it was.
    const int before = calls.load();
    holder->OnConfigLoaded();
    QCOMPARE(calls.load(), before);
}

// Saving or loading the whole holder commits once per record, seven times in all, to each
// observer. The commits have arrived by the time the call returns, so they are compared straight
// away.
void tst_ZyCConfiguration::commitsOfSaveAndLoad()
{
    ZyCConfiguration* holder = ZyCConfiguration::GetZyCConfig();
    Recorder first;
    Recorder second;
    QCOMPARE(holder->Attach(&first, recorderProc()), 0);
    QCOMPARE(holder->Attach(&second, recorderProc()), 0);

    QCOMPARE(holder->Serialize(), 0);
    // The parentheses matter: (7, 2) is seven elements of value 2, where braces would make the two
    // elements 7 and 2.
    QCOMPARE(first.codes(), std::vector<unsigned>(7, 2));
    QCOMPARE(second.codes(), std::vector<unsigned>(7, 2));
    for (const Commit& c : first.commits) {
        QCOMPARE(c.sender, nullptr);
        // The holder's address travels as a void pointer in arg1, while the sender stays null. An
        // observer has to take the holder from arg1.
        QCOMPARE(c.arg1, static_cast<void*>(holder));
        QCOMPARE(c.arg2, nullptr);
    }
    first.commits.clear();
    second.commits.clear();

    QCOMPARE(holder->Syncronize(), 0);
    QCOMPARE(first.codes(), std::vector<unsigned>(7, 1));
    QCOMPARE(second.codes(), std::vector<unsigned>(7, 1));
    first.commits.clear();

    // A record that is not the holder's own reports through it all the same.
    ZyC::VideoOption copy = holder->GetVideoOption();
    QCOMPARE(copy.Save(), 0);
    QCOMPARE(copy.Load(true), 0);
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
    // between the braces.
    QCOMPARE(first.codes(), (std::vector<unsigned>{2, 1}));
    QCOMPARE(first.commits.back().arg1, static_cast<void*>(holder));

    holder->Detach(&first, recorderProc());
    holder->Detach(&second, recorderProc());
}

// The column "which" picks the call: 0 is loaded, 1 is updated, 3 switches to 3 and 2 switches to
// 0. The switch number is added to 0x10000, so even a switch to 0 cannot be mistaken for the codes
// 1 and 2.
void tst_ZyCConfiguration::announcements_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<uint>("code");
    QTest::newRow("loaded") << 0 << 1u;
    QTest::newRow("updated") << 1 << 2u;
    QTest::newRow("switch to 3") << 3 << 0x10003u;
    QTest::newRow("switch to 0") << 2 << 0x10000u;
}

void tst_ZyCConfiguration::announcements()
{
    QFETCH(int, which);
    QFETCH(uint, code);
    ZyCConfiguration* holder = ZyCConfiguration::GetZyCConfig();
    Recorder recorder;
    holder->Attach(&recorder, recorderProc());
    if (which == 0)
        holder->OnConfigLoaded();
    else if (which == 1)
        holder->OnConfigUpdated();
    else
        holder->OnSwitchConfig(which == 3 ? 3 : 0);
    // Detached before the comparisons, since a failed one returns early and the holder would keep
    // a pointer to a recorder that is gone.
    holder->Detach(&recorder, recorderProc());
    QCOMPARE(recorder.codes(), std::vector<unsigned>{code});
    // front() needs at least one commit, which the comparison above has established.
    QCOMPARE(recorder.commits.front().arg1, static_cast<void*>(holder));
}

// Results of the callback form: 0 for success, -1 for a null callback, -2 for one that is already
// attached, -3 for detaching one that is not. The counter shows that the refused second Attach()
// added no second entry: one commit makes one call, and one Detach() ends them.
void tst_ZyCConfiguration::attachAndDetachResults()
{
    ZyCConfiguration* holder = ZyCConfiguration::GetZyCConfig();
    std::atomic<int> calls{0};
    IZyCallback callback(&calls, &countingProc);
    QCOMPARE(holder->Attach(&callback), 0);
    QCOMPARE(holder->Attach(&callback), -2);
    QCOMPARE(holder->Attach(nullptr), -1);
    holder->OnConfigUpdated();
    QCOMPARE(calls.load(), 1);
    QCOMPARE(holder->Detach(&callback), 0);
    QCOMPARE(holder->Detach(&callback), -3);
    holder->OnConfigUpdated();
    QCOMPARE(calls.load(), 1);
}

// The observer detaches itself during its first call. Serialize() makes seven commits, so a count
// of 1 shows that the list may change in the middle of a commit and that the change already holds
// for the next one.
void tst_ZyCConfiguration::detachInsideACommit()
{
    ZyCConfiguration* holder = ZyCConfiguration::GetZyCConfig();
    struct SelfDetaching
    {
        ZyCConfiguration* holder = nullptr;
        IZyCallback callback;
        int calls = 0;
    } observer;
    // Context and procedure are set before Attach(), so that no commit can meet a half-prepared
    // callback.
    observer.holder = holder;
    observer.callback.SetContext(&observer);
    observer.callback.SetProcedure([](void* context, CZyObject*, unsigned, void*, void*) {
        auto* self = static_cast<SelfDetaching*>(context);
        ++self->calls;
        return self->holder->Detach(&self->callback);
    });
    QCOMPARE(holder->Attach(&observer.callback), 0);
    QCOMPARE(holder->Serialize(), 0);
    QCOMPARE(observer.calls, 1);
}

void tst_ZyCConfiguration::setterNeitherSavesNorCommits()
{
    ZyCConfiguration* holder = ZyCConfiguration::GetZyCConfig();
    // Taken after GetZyCConfig(), so that whatever the first load does is over before the
    // snapshot.
    const QByteArray before = fileBytes();
    Recorder recorder;
    holder->Attach(&recorder, recorderProc());
    ZyC::PlaybackOption playback;
    playback.recfmt = 2;
    playback.priorplay = 60;
    holder->SetPlaybackOption(playback);
    ZyC::CommonOption common;
    // The page is set through the pointer that GetLastRun() returns and is read back below along
    // the same path from the holder's own record.
    common.GetLastRun()->SetCurrentPage(42);
    holder->SetCommonOption(common);
    QCOMPARE(holder->GetPlaybackOption().recfmt, 2);
    QCOMPARE(holder->GetPlaybackOption().priorplay, 60);
    QCOMPARE(holder->GetCommonOption().GetLastRun()->GetCurrentPage(), 42);
    QVERIFY(recorder.commits.empty());
    QCOMPARE(fileBytes(), before);

    // Saving is a separate step on the record. Only now does the file change, and a fresh
    // IniSettings reads 60 back from it, which shows that the setter's value is what gets written.
    QCOMPARE(holder->GetPlaybackOption().Save(), 0);
    QVERIFY(fileBytes() != before);
    QCOMPARE(IniSettings(configPath()).text(QStringLiteral("PlaybackOption/priorplay")), QStringLiteral("60"));
    holder->Detach(&recorder, recorderProc());
}

// The callback is attached to the holder only, yet commits made through the copy reach it, both
// before and after the holder is torn down.
void tst_ZyCConfiguration::copyOutlivesTheHolder()
{
    ZyCConfiguration* holder = ZyCConfiguration::GetZyCConfig();
    std::atomic<int> calls{0};
    IZyCallback callback(&calls, &countingProc);
    holder->Attach(&callback);
    {
        // The inner scope ends the copy while the callback and its counter still exist.
        HolderCopy copy(*holder);
        QCOMPARE(copy.GetVideoOption().framerate, 12);
        copy.OnSwitchConfig(1);
        QCOMPARE(calls.load(), 1);
        // The pointer in "holder" must not be used past this line; the remaining calls go through
        // the copy.
        ZyCConfiguration::Teardown();
        // The copy still holds the signal the holder made.
        copy.OnConfigLoaded();
        QCOMPARE(calls.load(), 2);
        QCOMPARE(copy.Detach(&callback), 0);
    }
}

void tst_ZyCConfiguration::teardownLoadsAfresh()
{
    ZyCConfiguration* holder = ZyCConfiguration::GetZyCConfig();
    QCOMPARE(holder->GetVideoOption().framerate, 12);
    // Section and key are written in another case than in init(), so reading 7 later also shows
    // that names are matched without regard to case. The toolbar section is left out on purpose of
    // the last check.
    QVERIFY(BrennixTest::writeFile(configPath(), "[videooption]\nFrameRate=7\n"));
    // The file already says 7, but an existing holder does not look at it again by itself.
    QCOMPARE(ZyCConfiguration::GetZyCConfig()->GetVideoOption().framerate, 12);
    ZyCConfiguration::Teardown();
    QCOMPARE(ZyCConfiguration::GetZyCConfig()->GetVideoOption().framerate, 7);
    // The entry is missing from the new file, so the list must be empty and not still hold the
    // three values of the former holder.
    QVERIFY(ZyCConfiguration::GetZyCConfig()->GetToolBarOption().previewtb.isEmpty());
}

void tst_ZyCConfiguration::failedSaveOfOneRecordIsReported()
{
    ZyCConfiguration* holder = ZyCConfiguration::GetZyCConfig();
    QFile::remove(configPath());
    // A directory under the file's name makes every attempt to write the file fail, whatever
    // rights the user running the test has.
    QVERIFY(QDir(BrennixTest::applicationFolder()).mkdir(QStringLiteral("PageConfig.ini")));
    // Each ignoreMessage() covers one warning, and Qt Test fails the test if an expected one does
    // not come. Seven of them therefore demand that all seven records are tried, even after the
    // first has failed.
    for (int record = 0; record < 7; ++record)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("PageConfig.ini")));
    QCOMPARE(holder->Serialize(), -1);
}

// The addresses are compared, as both calls must return the same QSettings object and not two over
// one file. Its file must be another than PageConfig.ini, which belongs to the records.
void tst_ZyCConfiguration::appSettingsAreNotTheRecordsFile()
{
    QSettings& settings = ZyCConfiguration::GetZyCConfig()->GetAppSettings();
    QCOMPARE(&settings, &VADEvuzore::instance()->GetAppSettings());
    QVERIFY(settings.fileName() != configPath());
}

BRENNIX_TEST_MAIN_CORE(tst_ZyCConfiguration)
#include "tst_zycconfiguration.moc"
