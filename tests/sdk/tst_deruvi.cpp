// Base library: times and the packed date word, message-queue threads,
// signals, JSON nodes, Base64, time-outs, zoom areas and the debug print.

#include "support/BrennixTest.h"

#include <atomic>
#include <climits>
#include <ctime>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/deruvi/CZyString.h"
#include "sdk/deruvi/CZyThread.h"
#include "sdk/deruvi/CZyTime.h"
#include "sdk/deruvi/CZyTimeout.h"
#include "sdk/deruvi/DeRUVI64.h"
#include "sdk/deruvi/IZyCallback.h"
#include "sdk/deruvi/IZyJsonNode.h"
#include "sdk/deruvi/IZySignal.h"
#include "sdk/deruvi/ZyPrintf.h"
#include "sdk/deruvi/ZyZoom.h"
#include "tests/sdk/Gate.h"

namespace {

// A gate a test thread waits at until the test opens it.
// A worker in the shape the talk and play workers use: a loop on the queue.
class LoopThread : public CZyThread
{
public:
    LoopThread() : CZyThread(nullptr, 0, 30) {}
    ~LoopThread() override { ThreadStop(); }

    std::vector<unsigned> seen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }
    std::atomic<int> passes{0};
    std::atomic<bool> endedByQuit{false};

protected:
    void OnThread() override
    {
        while (IsRunning()) {
            ZyMessage message;
            if (ZyGetMessage(message, 50)) {
                if (message.id == MessageQuit) {
                    endedByQuit = true;
                    return;
                }
                std::lock_guard<std::mutex> lock(m_mutex);
                m_seen.push_back(message.id * 1000 + unsigned(message.wParam));
            }
            ++passes;
        }
    }

private:
    std::mutex m_mutex;
    std::vector<unsigned> m_seen;
};

// A worker whose body runs once and ends, as the play worker's does.
class OneShotThread : public CZyThread
{
public:
    ~OneShotThread() override { ThreadStop(); }
    Gate gate;
    std::atomic<int> runs{0};

protected:
    void OnThread() override
    {
        gate.wait();
        ++runs;
    }
};

class Receiver : public CZyObject
{
public:
    int OnEvent(CZyObject* sender, unsigned code, void* a, void* b)
    {
        codes.push_back(code);
        lastA = a;
        lastB = b;
        lastSender = sender;
        if (action)
            action();
        return 0;
    }
    std::vector<unsigned> codes;
    void* lastA = nullptr;
    void* lastB = nullptr;
    CZyObject* lastSender = nullptr;
    std::function<void()> action;
};

int countingProc(void* context, CZyObject*, unsigned code, void*, void*)
{
    static_cast<std::vector<unsigned>*>(context)->push_back(code);
    return 0;
}

} // namespace

class tst_Deruvi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A zone with an offset and summer time, whatever the machine uses.
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        tzset();
        QCOMPARE(QDateTime(QDate(2026, 1, 1), QTime(12, 0)).offsetFromUtc(), 3600);
    }
    void cleanup()
    {
        CZyTime::SetClock(nullptr);
        CZyTimeout::SetClock(nullptr);
        ZySetPrintfSink(nullptr);
    }

    void timeDateWord_data();
    void timeDateWord();
    void timeDateWordInvalid();
    void timeIsoRoundTrip_data();
    void timeIsoRoundTrip();
    void timeIsoEnds_data();
    void timeIsoEnds();
    void timeIsoOutsideTheYears_data();
    void timeIsoOutsideTheYears();
    void timeIsoParse_data();
    void timeIsoParse();
    void timeClockAndAdd();

    void threadMessageLoop();
    void threadOneShotAndRestart();
    void threadQueueLimit();

    void signalCommitsToBothForms();
    void signalAttachDetachDuringCommit();
    void signalDetachWaitsForCallInFlight();
    void signalResults();

    void jsonRoundTrip();
    void jsonExchange();
    void jsonChildren();
    void jsonParse_data();
    void jsonParse();

    void base64_data();
    void base64();
    void base64AllBytes();
    void base64SizeThatDoesNotFit();
    void base64Invalid_data();
    void base64Invalid();

    void timeout();
    void zoomArea();
    void printfSink();
    void maskCredentials_data();
    void maskCredentials();
    void stringBasics();
};

void tst_Deruvi::timeDateWord_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<uint>("word");
    QTest::newRow("2026-12-27 13:05:09") << QDateTime(QDate(2026, 12, 27), QTime(13, 5, 9))
                                         << uint((26u << 26) | (12u << 22) | (27u << 17) | (13u << 12) | (5u << 6) | 9u);
    QTest::newRow("2000-01-01 00:00:00") << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0))
                                         << uint((1u << 22) | (1u << 17));
    QTest::newRow("2063-12-31 23:59:59") << QDateTime(QDate(2063, 12, 31), QTime(23, 59, 59))
                                         << uint((63u << 26) | (12u << 22) | (31u << 17) | (23u << 12) | (59u << 6) | 59u);
}

void tst_Deruvi::timeDateWord()
{
    QFETCH(QDateTime, time);
    QFETCH(uint, word);
    CZyTime value(time);
    QCOMPARE(value.GetDateWord(), word);
    CZyTime back(nullptr, word);
    QVERIFY(back.IsValid());
    QCOMPARE(back.ToQDateTime(), time);
    QCOMPARE(back.GetYear(), time.date().year());
    QCOMPARE(back.GetSecond(), time.time().second());
}

void tst_Deruvi::timeDateWordInvalid()
{
    QCOMPARE(CZyTime::PackDateWord(QDateTime(QDate(1999, 12, 31), QTime(23, 0))), 0u);
    QCOMPARE(CZyTime::PackDateWord(QDateTime(QDate(2064, 1, 1), QTime(0, 0))), 0u);
    QCOMPARE(CZyTime::PackDateWord(QDateTime()), 0u);
    CZyTime time;
    QVERIFY(!time.IsValid());
    // Month 13 is no date.
    QCOMPARE(time.SetDateWord((26u << 26) | (13u << 22) | (1u << 17)), -1);
    QVERIFY(!time.IsValid());
    CZyString text;
    QCOMPARE(time.BuildISO8601(&text), -1);
    QVERIFY(text.IsEmpty());
}

void tst_Deruvi::timeIsoRoundTrip_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::newRow("local with ms") << QDateTime(QDate(2026, 12, 27), QTime(13, 5, 9, 123), Qt::LocalTime);
    QTest::newRow("local midsummer") << QDateTime(QDate(2026, 7, 1), QTime(0, 0, 0), Qt::LocalTime);
    QTest::newRow("utc") << QDateTime(QDate(2030, 2, 28), QTime(23, 59, 59, 999), Qt::UTC);
}

void tst_Deruvi::timeIsoRoundTrip()
{
    QFETCH(QDateTime, time);
    CZyTime value(time);
    CZyString text;
    QCOMPARE(value.BuildISO8601(&text), 0);
    CZyTime back;
    QCOMPARE(back.ParseISO8601(text.GetText()), 0);
    QCOMPARE(back.ToMSecsSinceEpoch(), time.toMSecsSinceEpoch());
    QCOMPARE(back.GetDateWord(), value.GetDateWord());
    // Twice through gives the same text.
    CZyString again;
    back.BuildISO8601(&again);
    QCOMPARE(again.str(), text.str());
}

void tst_Deruvi::timeIsoEnds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("year 9999, negative offset") << QByteArray("9999-12-31T23:00:00-05:00");
    QTest::newRow("year 9999, late, far west") << QByteArray("9999-12-31T23:59:59.999-12:00");
    QTest::newRow("year 1, positive offset") << QByteArray("0001-01-01T00:00:00+05:00");
    QTest::newRow("year 1, early, far east") << QByteArray("0001-01-01T00:00:00.000+14:00");
    QTest::newRow("last moment in UTC") << QByteArray("9999-12-31T23:59:59.999Z");
    QTest::newRow("first moment in UTC") << QByteArray("0001-01-01T00:00:00Z");
    QTest::newRow("last moment, local") << QByteArray("9999-12-31T23:59:59.999");
    QTest::newRow("year 9999, positive offset") << QByteArray("9999-12-31T23:00:00+05:00");
}

void tst_Deruvi::timeIsoEnds()
{
    // Either the text is refused, or what is written of it reads back to the
    // same moment: never a time that can be written but not read again.
    QFETCH(QByteArray, text);
    const QDateTime before(QDate(2001, 2, 3), QTime(4, 5, 6));
    CZyTime time(before);
    if (time.ParseISO8601(text.constData()) != 0) {
        QCOMPARE(time.ToQDateTime(), before);
        return;
    }
    CZyString written;
    QCOMPARE(time.BuildISO8601(&written), 0);
    CZyTime back;
    QVERIFY2(back.ParseISO8601(written.GetText()) == 0, written.GetText());
    QCOMPARE(back.ToMSecsSinceEpoch(), time.ToMSecsSinceEpoch());
}

void tst_Deruvi::timeIsoOutsideTheYears_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::newRow("year 10000, local") << QDateTime(QDate(10000, 1, 1), QTime(4, 0), Qt::LocalTime);
    QTest::newRow("year 10000, UTC") << QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("1 BC") << QDateTime(QDate(-1, 12, 31), QTime(19, 0), Qt::UTC);
    QTest::newRow("year -4713") << QDateTime(QDate(-4713, 1, 2), QTime(0, 0), Qt::UTC);
}

void tst_Deruvi::timeIsoOutsideTheYears()
{
    QFETCH(QDateTime, time);
    CZyTime value(time);
    CZyString text("kept");
    QCOMPARE(value.BuildISO8601(&text), -1);
    QVERIFY(text.IsEmpty());
}

void tst_Deruvi::timeIsoParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("msecs");
    const qint64 utc = QDateTime(QDate(2026, 12, 27), QTime(13, 5, 9), Qt::UTC).toMSecsSinceEpoch();
    QTest::newRow("Z") << "2026-12-27T13:05:09Z" << true << utc;
    QTest::newRow("offset") << "2026-12-27T15:05:09+02:00" << true << utc;
    QTest::newRow("ms and Z") << "2026-12-27T13:05:09.250Z" << true << utc + 250;
    QTest::newRow("spaces around") << "  2026-12-27T13:05:09Z " << true << utc;
    QTest::newRow("garbage") << "yesterday" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("month 13") << "2026-13-27T13:05:09Z" << false << qint64(0);
}

void tst_Deruvi::timeIsoParse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, msecs);
    const QDateTime before(QDate(2001, 2, 3), QTime(4, 5, 6));
    CZyTime time(before);
    QCOMPARE(time.ParseISO8601(text.toUtf8().constData()), ok ? 0 : -1);
    QCOMPARE(time.ToMSecsSinceEpoch(), ok ? msecs : before.toMSecsSinceEpoch());
    // No offset means local time.
    CZyTime local;
    QCOMPARE(local.ParseISO8601("2026-12-27T13:05:09"), 0);
    QCOMPARE(local.ToQDateTime(), QDateTime(QDate(2026, 12, 27), QTime(13, 5, 9), Qt::LocalTime));
}

void tst_Deruvi::timeClockAndAdd()
{
    const QDateTime fixed(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    CZyTime::SetClock([fixed] { return fixed; });
    CZyTime now(nullptr, 0);
    QCOMPARE(now.FillCurrentTime(false), 0);
    QCOMPARE(now.ToQDateTime(), fixed.toLocalTime());
    QCOMPARE(now.ToQDateTime().timeSpec(), Qt::LocalTime);
    // The lock-out use: now plus 15 minutes, stored as text and read back.
    QCOMPARE(now.Add(900000), 0);
    CZyString text;
    now.BuildISO8601(&text);
    CZyTime stored;
    QCOMPARE(stored.ParseISO8601(text), 0);
    QCOMPARE(stored.ToMSecsSinceEpoch() - fixed.toMSecsSinceEpoch(), qint64(900000));
    CZyTime utc;
    utc.FillCurrentTime(true);
    QCOMPARE(utc.ToQDateTime(), fixed);
    CZyString readable;
    QCOMPARE(now.ToString(&readable, true), 0);
    QCOMPARE(readable.ToQString(), fixed.addMSecs(900000).toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));
    CZyTime unset;
    QCOMPARE(unset.Add(1), -1);
}

void tst_Deruvi::threadMessageLoop()
{
    LoopThread thread;
    QVERIFY(!thread.IsRunning());
    QCOMPARE(thread.ThreadStart(), 0);
    QVERIFY(thread.IsRunning());
    QCOMPARE(thread.ThreadStart(), -1); // still running: refused
    QCOMPARE(thread.PostMessage(7, 1), 0);
    QCOMPARE(thread.PostMessage(8, 2), 0);
    QTRY_COMPARE(thread.seen(), (std::vector<unsigned>{7001, 8002}));
    // The wait times out without messages, so the loop keeps passing.
    const int passes = thread.passes;
    QTRY_VERIFY(thread.passes > passes + 1);
    QCOMPARE(thread.ThreadStop(), 0);
    QVERIFY(!thread.IsRunning());
    QVERIFY(thread.endedByQuit || thread.passes > 0);
    // Posting to a stopped thread is harmless and a stop again is too.
    thread.PostMessage(9);
    QCOMPARE(thread.ThreadStop(), 0);
    // A new start begins with an empty queue.
    QCOMPARE(thread.ThreadStart(), 0);
    QTest::qWait(80);
    QCOMPARE(thread.seen(), (std::vector<unsigned>{7001, 8002}));
    thread.ThreadStop();
}

void tst_Deruvi::threadOneShotAndRestart()
{
    OneShotThread thread;
    QCOMPARE(thread.ThreadStart(), 0);
    QVERIFY(thread.IsRunning());
    QVERIFY(!thread.Wait(30));
    thread.gate.open();
    QVERIFY(thread.Wait(5000));
    // The body returned: the thread no longer runs and can start again.
    QVERIFY(!thread.IsRunning());
    QCOMPARE(thread.runs.load(), 1);
    QCOMPARE(thread.ThreadStart(), 0);
    QVERIFY(thread.Wait(5000));
    QCOMPARE(thread.runs.load(), 2);
}

void tst_Deruvi::threadQueueLimit()
{
    LoopThread thread; // not started: nothing takes the messages
    for (int i = 0; i < 30; ++i)
        QCOMPARE(thread.PostMessage(100 + i), 0);
    QCOMPARE(thread.PostMessage(200), -1);
}

void tst_Deruvi::signalCommitsToBothForms()
{
    IZySignal signal(0);
    Receiver receiver;
    std::vector<unsigned> callbackCodes;
    IZyCallback callback(&callbackCodes, countingProc);
    QCOMPARE(signal.Attach(&receiver, ZyProc(&Receiver::OnEvent)), 0);
    QCOMPARE(signal.Attach(&callback), 0);
    int holder = 0;
    QCOMPARE(signal.Commit(nullptr, 0x10003, &holder, nullptr), 2);
    QCOMPARE(receiver.codes, std::vector<unsigned>{0x10003});
    QCOMPARE(receiver.lastA, static_cast<void*>(&holder));
    QCOMPARE(receiver.lastB, static_cast<void*>(nullptr));
    QCOMPARE(callbackCodes, std::vector<unsigned>{0x10003});
    QCOMPARE(signal.Detach(&callback), 0);
    QCOMPARE(signal.Detach(&receiver, ZyProc(&Receiver::OnEvent)), 0);
    QCOMPARE(signal.Commit(nullptr, 2, nullptr, nullptr), 0);
    QCOMPARE(receiver.codes.size(), size_t(1));
}

void tst_Deruvi::signalAttachDetachDuringCommit()
{
    IZySignal signal(0);
    Receiver first, second, late;
    // The first observer detaches itself and the second, and attaches a third.
    first.action = [&] {
        QCOMPARE(signal.Detach(&first, ZyProc(&Receiver::OnEvent)), 0);
        QCOMPARE(signal.Detach(&second, ZyProc(&Receiver::OnEvent)), 0);
        QCOMPARE(signal.Attach(&late, ZyProc(&Receiver::OnEvent)), 0);
    };
    signal.Attach(&first, ZyProc(&Receiver::OnEvent));
    signal.Attach(&second, ZyProc(&Receiver::OnEvent));
    QCOMPARE(signal.Commit(nullptr, 1, nullptr, nullptr), 1);
    QCOMPARE(first.codes.size(), size_t(1));
    QVERIFY(second.codes.empty()); // detached before its turn
    QVERIFY(late.codes.empty());   // attached during the commit: from the next one on
    QCOMPARE(signal.Commit(nullptr, 2, nullptr, nullptr), 1);
    QCOMPARE(late.codes, std::vector<unsigned>{2});
    QCOMPARE(first.codes.size(), size_t(1));
}

void tst_Deruvi::signalDetachWaitsForCallInFlight()
{
    IZySignal signal(0);
    Gate inside, leave;
    std::atomic<int> calls{0};
    Receiver receiver;
    receiver.action = [&] {
        ++calls;
        inside.open();
        leave.wait();
    };
    signal.Attach(&receiver, ZyProc(&Receiver::OnEvent));
    std::thread committer([&] { signal.Commit(nullptr, 5, nullptr, nullptr); });
    inside.wait();
    std::atomic<bool> detached{false};
    std::thread detacher([&] {
        signal.Detach(&receiver, ZyProc(&Receiver::OnEvent));
        detached = true;
    });
    QTest::qWait(50);
    QVERIFY(!detached); // the call is still running
    leave.open();
    detacher.join();
    committer.join();
    QVERIFY(detached);
    QCOMPARE(signal.Commit(nullptr, 6, nullptr, nullptr), 0);
    QCOMPARE(calls.load(), 1);
}

void tst_Deruvi::signalResults()
{
    IZySignal signal(3);
    QCOMPARE(signal.GetId(), 3);
    Receiver receiver;
    QCOMPARE(signal.Attach(nullptr, ZyProc(&Receiver::OnEvent)), -1);
    QCOMPARE(signal.Attach(&receiver, ZyProc(&Receiver::OnEvent)), 0);
    QCOMPARE(signal.Attach(&receiver, ZyProc(&Receiver::OnEvent)), -2);
    QVERIFY(signal.IsAttached(&receiver, ZyProc(&Receiver::OnEvent)));
    QCOMPARE(signal.GetCount(), 1);
    QCOMPARE(signal.Detach(&receiver, ZyProc(&Receiver::OnEvent)), 0);
    QCOMPARE(signal.Detach(&receiver, ZyProc(&Receiver::OnEvent)), -3);
}

void tst_Deruvi::jsonRoundTrip()
{
    IZyJsonNode root;
    QVERIFY(root.IsEmpty());
    QVERIFY(root.Create());
    root.SetString("name", "Gate \"north\" – ü");
    root.SetInt64("big", Q_INT64_C(9007199254740991)); // the largest exact one
    root.SetInt("negative", -5);
    root.SetDouble("ratio", 1.5);
    root.SetBool("on", true);
    IZyJsonNode* list = root.GetChild("list", true);
    list->Append()->SetInt(1);
    list->Append()->SetString("two");
    list->Append()->GetChild("three", true)->SetNull();
    IZyJsonNode* empty = root.GetChild("emptyObject", true);
    empty->Create();

    const std::string text = root.ToJson();
    IZyJsonNode back;
    QVERIFY(back.Parse(text));
    QCOMPARE(back.ToJson(), text);
    QCOMPARE(QString::fromStdString(back.GetString("name", "")), QString::fromUtf8("Gate \"north\" – ü"));
    QCOMPARE(back.GetInt64("big", 0), Q_INT64_C(9007199254740991));
    QCOMPARE(back.GetInt("negative", 0), -5);
    QCOMPARE(back.GetDouble("ratio", 0), 1.5);
    QCOMPARE(back.GetBool("on", false), true);
    QCOMPARE(back.GetChild("list")->GetCount(), 3);
    QCOMPARE(back.GetChild("list")->GetAt(1)->GetString(), std::string("two"));
    QCOMPARE(back.GetChild("list")->GetAt(2)->GetChild("three")->GetType(), IZyJsonNode::Null);
    QVERIFY(back.GetChild("emptyObject")->IsObject());

    // A copy is deep.
    IZyJsonNode copy(back);
    copy.SetInt("negative", 7);
    QCOMPARE(back.GetInt("negative", 0), -5);
    QCOMPARE(copy.GetInt("negative", 0), 7);
}

void tst_Deruvi::jsonExchange()
{
    int type = 3;
    unsigned groupId = 4000000000u;
    std::string opened = "3|7|12";
    CZyString label("ü-label");
    bool flag = true;
    std::vector<unsigned> ids{5, 6, 7};
    std::vector<int> empty;
    IZyJsonNode node;
    QVERIFY(node.Exchange("type", type, true));
    QVERIFY(node.Exchange("groupId", groupId, true));
    QVERIFY(node.Exchange("opened", opened, true));
    QVERIFY(node.Exchange("label", label, true));
    QVERIFY(node.Exchange("flag", flag, true));
    QVERIFY(node.Exchange("value", ids, true));
    QVERIFY(node.Exchange("none", empty, true));
    QVERIFY(node.IsObject());
    QCOMPARE(QString::fromStdString(node.GetChild("none")->ToJson()), QString("[]"));

    IZyJsonNode read;
    QVERIFY(read.Parse(node.ToJson()));
    int type2 = 0;
    unsigned groupId2 = 0;
    std::string opened2;
    CZyString label2;
    bool flag2 = false;
    std::vector<unsigned> ids2;
    QVERIFY(read.Exchange("type", type2, false));
    QVERIFY(read.Exchange("groupId", groupId2, false));
    QVERIFY(read.Exchange("opened", opened2, false));
    QVERIFY(read.Exchange("label", label2, false));
    QVERIFY(read.Exchange("flag", flag2, false));
    QVERIFY(read.Exchange("value", ids2, false));
    QCOMPARE(type2, type);
    QCOMPARE(groupId2, groupId);
    QCOMPARE(opened2, opened);
    QVERIFY(label2.IsEqual(label));
    QCOMPARE(flag2, flag);
    QCOMPARE(ids2, ids);

    // Missing members and members of another kind leave the value alone.
    int untouched = 42;
    QVERIFY(!read.Exchange("missing", untouched, false));
    QVERIFY(!read.Exchange("opened", untouched, false));
    QCOMPARE(untouched, 42);
    std::string text = "keep";
    QVERIFY(!read.Exchange("type", text, false));
    QCOMPARE(text, std::string("keep"));
    // Reading never adds members.
    QVERIFY(!read.HasChild("missing"));
    // A node that already holds a value of another kind takes no members.
    IZyJsonNode number;
    number.SetInt(1);
    QVERIFY(!number.Create());
    QVERIFY(!number.Exchange("x", type, true));
}

void tst_Deruvi::jsonChildren()
{
    IZyJsonNode node;
    IZyJsonNode* child = nullptr;
    QVERIFY(!node.GetChild(child, "value", false));
    QVERIFY(child == nullptr);
    QVERIFY(node.IsEmpty());
    QVERIFY(node.GetChild(child, "value", true));
    QVERIFY(child && child->IsEmpty());
    // A member created but never given a value is not written.
    QCOMPARE(QString::fromStdString(node.ToJson()), QString("{}"));
    child->SetInt(9);
    QCOMPARE(QString::fromStdString(node.ToJson()), QString("{\"value\":9}"));
    QVERIFY(node.RemoveChild("value"));
    QVERIFY(!node.RemoveChild("value"));

    IZyJsonNode array;
    IZyJsonNode* third = array.GetAt(2, true);
    QVERIFY(third);
    third->SetString("c");
    QCOMPARE(array.GetCount(), 3);
    QCOMPARE(QString::fromStdString(array.ToJson()), QString("[null,null,\"c\"]"));
    QVERIFY(array.GetAt(3) == nullptr);
    QVERIFY(array.RemoveAt(0));
    QCOMPARE(array.GetCount(), 2);
    QVERIFY(array.GetChild("x") == nullptr);
}

void tst_Deruvi::jsonParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("type");
    QTest::newRow("object") << "{\"a\":1}" << true << int(IZyJsonNode::Object);
    QTest::newRow("array") << " [1, 2] " << true << int(IZyJsonNode::Array);
    QTest::newRow("number") << "3" << true << int(IZyJsonNode::Number);
    QTest::newRow("string") << "\"x\"" << true << int(IZyJsonNode::String);
    QTest::newRow("null") << "null" << true << int(IZyJsonNode::Null);
    QTest::newRow("truncated") << "{\"a\":" << false << 0;
    QTest::newRow("two values") << "1,2" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("trailing junk") << "{} x" << false << 0;
}

void tst_Deruvi::jsonParse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, type);
    IZyJsonNode node;
    node.SetString("before");
    QCOMPARE(node.Parse(text.toStdString()), ok);
    if (ok)
        QCOMPARE(int(node.GetType()), type);
    else
        QCOMPARE(node.GetString(), std::string("before"));
}

void tst_Deruvi::base64_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray() << QByteArray("");
    QTest::newRow("f") << QByteArray("f") << QByteArray("Zg==");
    QTest::newRow("fo") << QByteArray("fo") << QByteArray("Zm8=");
    QTest::newRow("foo") << QByteArray("foo") << QByteArray("Zm9v");
    QTest::newRow("foob") << QByteArray("foob") << QByteArray("Zm9vYg==");
    QTest::newRow("fooba") << QByteArray("fooba") << QByteArray("Zm9vYmE=");
    QTest::newRow("foobar") << QByteArray("foobar") << QByteArray("Zm9vYmFy");
    QTest::newRow("high bytes") << QByteArray("\xfb\xff\xbf", 3) << QByteArray("+/+/");
}

void tst_Deruvi::base64()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    char* out = nullptr;
    int length = -1;
    QCOMPARE(DeRUVI64Encode(&out, &length, bytes.constData(), bytes.size()), 0);
    QVERIFY(out);
    QCOMPARE(QByteArray(out), text);
    QCOMPARE(length, text.size());
    char* decoded = nullptr;
    int decodedLength = -1;
    QCOMPARE(DeRUVI64Decode(&decoded, &decodedLength, out, length), 0);
    QCOMPARE(QByteArray(decoded, decodedLength), bytes);
    DeRUVI64Free(out);
    DeRUVI64Free(decoded);
}

void tst_Deruvi::base64AllBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    char* out = nullptr;
    int length = 0;
    QCOMPARE(DeRUVI64Encode(&out, &length, bytes.constData(), bytes.size()), 0);
    QCOMPARE(QByteArray(out, length), bytes.toBase64());
    // Line breaks, as mail bodies carry them, are skipped.
    QByteArray wrapped = QByteArray(out, length);
    wrapped.insert(76, "\r\n");
    char* decoded = nullptr;
    int decodedLength = 0;
    QCOMPARE(DeRUVI64Decode(&decoded, &decodedLength, wrapped.constData(), -1), 0);
    QCOMPARE(QByteArray(decoded, decodedLength), bytes);
    DeRUVI64Free(out);
    DeRUVI64Free(decoded);
    QCOMPARE(DeRUVI64Encode(nullptr, &length, "a", 1), -1);
    QCOMPARE(DeRUVI64Encode(&out, &length, "a", -1), -1);
}

void tst_Deruvi::base64SizeThatDoesNotFit()
{
    // The text of more than DeRUVI64MaxEncodeLength bytes is past INT_MAX:
    // refused before a byte is read, never a success with a negative length.
    const char few[4] = {};
    char* out = nullptr;
    int length = 7;
    QCOMPARE(DeRUVI64Encode(&out, &length, few, DeRUVI64MaxEncodeLength + 1), -1);
    QCOMPARE(DeRUVI64Encode(&out, &length, few, INT_MAX), -1);
    QCOMPARE(out, nullptr);
    QCOMPARE(length, 7);
}

void tst_Deruvi::base64Invalid_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("bad character") << QByteArray("Zm9v!A==");
    QTest::newRow("missing padding") << QByteArray("Zm9vYg");
    QTest::newRow("data after padding") << QByteArray("Zg==Zg==");
    QTest::newRow("three pads") << QByteArray("Z===");
    QTest::newRow("stray bits") << QByteArray("Zh==");
}

void tst_Deruvi::base64Invalid()
{
    QFETCH(QByteArray, text);
    char* decoded = reinterpret_cast<char*>(1);
    int length = 5;
    QCOMPARE(DeRUVI64Decode(&decoded, &length, text.constData(), text.size()), -2);
    QVERIFY(decoded == nullptr);
    QCOMPARE(length, 0);
}

void tst_Deruvi::timeout()
{
    std::atomic<qint64> now{1000};
    CZyTimeout::SetClock([&now] { return now.load(); });
    CZyTimeout timeout(10000);
    QVERIFY(!timeout.IsTimeout());
    now += 9999;
    QVERIFY(!timeout.IsTimeout());
    QCOMPARE(timeout.Remaining(), qint64(1));
    now += 1;
    QVERIFY(timeout.IsTimeout());
    QCOMPARE(timeout.Remaining(), qint64(0));
    timeout.Refresh();
    QVERIFY(!timeout.IsTimeout());
    timeout.SetInterval(0);
    QVERIFY(timeout.IsTimeout());
}

void tst_Deruvi::zoomArea()
{
    ZyZoomArea area;
    // The whole 640 x 480 surface.
    QCOMPARE(ZyZoomCalcuZoom(&area, 0, 0, 639, 479, QPoint(0, 0), QPoint(639, 479)), 0);
    QCOMPARE(area.left, 0.0f);
    QCOMPARE(area.top, 0.0f);
    QCOMPARE(area.right, 1.0f);
    QCOMPARE(area.bottom, 1.0f);
    // One wheel notch toward the centre: (15, 11) sized 610 x 457.
    QCOMPARE(ZyZoomCalcuZoom(&area, 0, 0, 639, 479, QPoint(15, 11), QPoint(624, 467)), 0);
    QCOMPARE(area.left, float(15 / 640.0));
    QCOMPARE(area.top, float(11 / 480.0));
    QCOMPARE(area.right, float(625 / 640.0));
    QCOMPARE(area.bottom, float(468 / 480.0));
    // A surface that is not at the origin.
    QCOMPARE(ZyZoomCalcuZoom(&area, 100, 50, 199, 149, QPoint(150, 100), QPoint(199, 149)), 0);
    QCOMPARE(area.left, 0.5f);
    QCOMPARE(area.top, 0.5f);
    QCOMPARE(ZyZoomCalcuZoom(nullptr, 0, 0, 639, 479, QPoint(), QPoint()), -1);
    QCOMPARE(ZyZoomCalcuZoom(&area, 0, 0, -1, 479, QPoint(), QPoint()), -1);
    QCOMPARE(ZyZoomCalcuZoom(&area, 0, 0, 639, 479, QPoint(100, 0), QPoint(50, 10)), -1);
}

void tst_Deruvi::printfSink()
{
    std::vector<std::string> lines;
    ZySetPrintfSink([&lines](const char* line) { lines.emplace_back(line); });
    const char* outside = "%s%n%x";
    const std::string expected = "[onTimeSetting: Time=[%s%n%x,b],Min=[1,2]\n";
    QCOMPARE(ZyPrintf("[onTimeSetting: Time=[%s,%s],Min=[%d,%d]\n", outside, "b", 1, 2), int(expected.size()));
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(lines[0], expected);
    QCOMPARE(ZyPrintf(nullptr), -1);
}

void tst_Deruvi::stringBasics()
{
    CZyString text;
    QCOMPARE(text.GetText(), "");
    text.Format("%s-%02d", "cam", 7);
    QCOMPARE(text.str(), std::string("cam-07"));
    text.AppendFormat("/%d", 3);
    QCOMPARE(text.str(), std::string("cam-07/3"));
    QVERIFY(text.IsEqual("CAM-07/3", true));
    QVERIFY(!text.IsEqual("CAM-07/3"));
    QVERIFY(CZyString::IsEqual(nullptr, ""));
    QVERIFY(CZyString().IsEqual(nullptr));
    QCOMPARE(text.Find("07"), 4);
    QCOMPARE(text.Mid(4, 2).str(), std::string("07"));
    text.Empty(false);
    QVERIFY(text.IsEmpty());
    QCOMPARE(CZyString::FromQString(QString::fromUtf8("ü")).GetLength(), 2);
}

void tst_Deruvi::maskCredentials_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("masked");
    QTest::newRow("user and password") << QByteArray("open rtsp://admin:Secret@10.0.0.1:554/live failed")
                                       << QByteArray("open rtsp://10.0.0.1:554/live failed");
    QTest::newRow("question mark in the password") << QByteArray("http://admin:pa?ss@host:9000/longpolling")
                                                   << QByteArray("http://host:9000/longpolling");
    QTest::newRow("hash in the password") << QByteArray("sim://alice:pa#ss@Door") << QByteArray("sim://Door");
    QTest::newRow("at sign in the password") << QByteArray("rtsp://u:a@b@cam/x") << QByteArray("rtsp://cam/x");
    QTest::newRow("two addresses") << QByteArray("rtsp://a:b@one/ and http://c:d@two/")
                                   << QByteArray("rtsp://one/ and http://two/");
    QTest::newRow("password parameter") << QByteArray("http://cam/cgi?user=x&password=Secret&v=1")
                                        << QByteArray("http://cam/cgi?user=x&password=**&v=1");
    QTest::newRow("no credentials") << QByteArray("http://127.0.0.1:9000/longpolling")
                                    << QByteArray("http://127.0.0.1:9000/longpolling");
    QTest::newRow("at sign in the path only") << QByteArray("http://host/mail@box") << QByteArray("http://host/mail@box");
}

void tst_Deruvi::maskCredentials()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, masked);
    QCOMPARE(QByteArray::fromStdString(ZyMaskCredentials(text.toStdString())), masked);
}

BRENNIX_TEST_MAIN_CORE(tst_Deruvi)
#include "tst_deruvi.moc"
