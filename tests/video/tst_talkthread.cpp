#include "support/BrennixTest.h"

#include "LiveFixtures.h"

#include "foundation/VADEvuzore.h"
#include "sdk/durodo/DuRodo.h"

#include <QFile>
#include <QSignalSpy>

#include <memory>

using namespace DURID;
using namespace LiveFixtures;

namespace {

const std::string kDoor = "sim://door?ids=1";
const std::string kTalk = "sim://door";

// A live cell showing the door camera, its key in the record.
struct Talker
{
    explicit Talker(const char* key = "op:door-key") : host(PreviewGrid4)
    {
        cell = host.cell(0);
        Held<IVMSDataPanelGrid> record(makeRecord(kDoor, IVMSDataPanelGrid::StreamMain, key));
        cell->SetGridData(record.p);
    }
    ~Talker()
    {
        player.Release(TD::TalkStart);
        player.Release(TD::TalkStop);
    }
    TD player;
    LiveHost<> host;
    VideoGrid* cell;
};

QStringList talks(const TD& player)
{
    QStringList out;
    for (const TD::Record& record : player.Calls()) {
        if (record.call == TD::TalkStart)
            out << QStringLiteral("start ") + QString::fromStdString(record.address);
        else if (record.call == TD::TalkStop)
            out << QStringLiteral("stop ") + QString::fromStdString(record.address);
    }
    return out;
}

} // namespace

class tst_TalkThread : public QObject
{
    Q_OBJECT
private slots:
    void refusedRequests_data();
    void refusedRequests();
    void secondStartIsBusy();
    void stopWinsOverRunningStart();
    void forceStopAfterStart();
    void stopsAreNeverLost();
    void keys_data();
    void keys();
    void resultsReported();
    void workerLivesWithTheCells();
    void startsAndStopsRace();
};

void tst_TalkThread::refusedRequests_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("address");

    QTest::newRow("empty address") << QString::fromStdString(kDoor) << "";
    // The access key goes to the record's own device only.
    QTest::newRow("another device") << QString::fromStdString(kDoor) << "sim://gate";
    QTest::newRow("another device, same name in the path") << "rtsp://10.1.1.5/door?ids=1" << "rtsp://10.1.1.6/door";
    QTest::newRow("a cell without a channel") << "" << "sim://door";
}

void tst_TalkThread::refusedRequests()
{
    QFETCH(QString, record);
    QFETCH(QString, address);
    Talker talker;
    Held<IVMSDataPanelGrid> channel(makeRecord(record.toStdString(), 1, "op:door-key"));
    talker.cell->SetGridData(channel.p);
    QCOMPARE(talker.cell->StartTalk(address.toStdString()), int(VideoGrid::TalkFailed));
    QCOMPARE(VideoGrid::GetTalkState(), TalkIdle);
    QCoreApplication::processEvents();
    QCOMPARE(talker.player.CountCalls(TD::TalkStart), 0);
}

void tst_TalkThread::secondStartIsBusy()
{
    Talker talker;
    talker.player.Hold(TD::TalkStart);
    QCOMPARE(talker.cell->StartTalk(kTalk), int(VideoGrid::TalkAccepted));
    QVERIFY(talker.player.WaitBlocked(TD::TalkStart));
    QCOMPARE(talker.cell->StartTalk(kTalk), int(VideoGrid::TalkBusy));
    QCOMPARE(VideoGrid::GetTalkState(), TalkStartRequested);
    talker.player.Release(TD::TalkStart);
    QTRY_COMPARE(VideoGrid::GetTalkState(), TalkIdle);
    QCOMPARE(talker.player.CountCalls(TD::TalkStart), 1);
    // Idle again: the next start is taken.
    QCOMPARE(talker.cell->StartTalk(kTalk), int(VideoGrid::TalkAccepted));
    QTRY_COMPARE(talker.player.CountCalls(TD::TalkStart), 2);
}

void tst_TalkThread::stopWinsOverRunningStart()
{
    Talker talker;
    talker.player.Hold(TD::TalkStart);
    QCOMPARE(talker.cell->StartTalk(kTalk), int(VideoGrid::TalkAccepted));
    QVERIFY(talker.player.WaitBlocked(TD::TalkStart));
    // The operator lets go of the button while the device still answers the
    // start: the stop is kept and runs right after it.
    QCOMPARE(talker.cell->StopTalk(kTalk), int(VideoGrid::TalkAccepted));
    QCOMPARE(VideoGrid::GetTalkState(), TalkStopRequested);
    talker.player.Release(TD::TalkStart);
    QTRY_COMPARE(VideoGrid::GetTalkState(), TalkIdle);
    QCOMPARE(talks(talker.player), (QStringList{"start sim://door", "stop sim://door"}));
}

void tst_TalkThread::forceStopAfterStart()
{
    Talker talker;
    talker.player.Hold(TD::TalkStart);
    talker.player.Hold(TD::TalkStop);
    QCOMPARE(talker.cell->StartTalk(kTalk), int(VideoGrid::TalkAccepted));
    QVERIFY(talker.player.WaitBlocked(TD::TalkStart));
    QCOMPARE(talker.cell->StopTalkForce("sim://lobby"), int(VideoGrid::TalkAccepted));
    talker.player.Release(TD::TalkStart);
    QVERIFY(talker.player.WaitBlocked(TD::TalkStop));
    QCOMPARE(VideoGrid::GetTalkState(), TalkStopRequested);
    talker.player.Release(TD::TalkStop);
    QTRY_COMPARE(VideoGrid::GetTalkState(), TalkIdle);
    QCOMPARE(talks(talker.player), (QStringList{"start sim://door", "stop sim://lobby"}));
}

void tst_TalkThread::stopsAreNeverLost()
{
    Talker talker;
    LiveHost<> other(PreviewGrid4);
    Held<IVMSDataPanelGrid> gate(makeRecord("sim://gate?ids=1"));
    other.cell(0)->SetGridData(gate.p);
    talker.player.Hold(TD::TalkStop);
    QCOMPARE(talker.cell->StopTalk(kTalk), int(VideoGrid::TalkAccepted));
    QVERIFY(talker.player.WaitBlocked(TD::TalkStop));
    QCOMPARE(other.cell(0)->StopTalk("sim://gate"), int(VideoGrid::TalkAccepted));
    QCOMPARE(other.cell(0)->StopTalk("sim://yard"), int(VideoGrid::TalkAccepted));
    // A start while stops wait is refused, not put over them.
    QCOMPARE(talker.cell->StartTalk(kTalk), int(VideoGrid::TalkBusy));
    talker.player.Release(TD::TalkStop);
    QTRY_COMPARE(VideoGrid::GetTalkState(), TalkIdle);
    QCOMPARE(talks(talker.player), (QStringList{"stop sim://door", "stop sim://gate", "stop sim://yard"}));
}

void tst_TalkThread::keys_data()
{
    QTest::addColumn<QString>("recordKey");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the record's key") << "op:door-key"
                                      << "op:door-key";
    QTest::newRow("the installation's key") << ""
                                            << "2718281828459045";
}

void tst_TalkThread::keys()
{
    QFETCH(QString, recordKey);
    QFETCH(QString, expected);
    const QString custom = BrennixTest::workingFolder() + QStringLiteral("/custom.ini");
    QVERIFY(BrennixTest::writeFile(custom, "[Device]\nAccessKey="
                                               + VADEvuzore::EncryptStringEx(QStringLiteral("2718281828459045")).toUtf8()
                                               + "\n"));
    Talker talker(recordKey.toUtf8().constData());
    QCOMPARE(talker.cell->StartTalk(kTalk), int(VideoGrid::TalkAccepted));
    QTRY_COMPARE(talker.player.CountCalls(TD::TalkStart), 1);
    const QByteArray key = expected.toUtf8();
    QVERIFY(talker.player.TalkKeysEqual(kTalk, key, key, key));
    QFile::remove(custom);
}

void tst_TalkThread::resultsReported()
{
    Talker talker;
    QSignalSpy results(talker.cell, &VideoGrid::SignalTalkResult);
    QCOMPARE(talker.cell->StartTalk(kTalk), int(VideoGrid::TalkAccepted));
    QTRY_COMPARE(results.count(), 1);
    QCOMPARE(results.last(), (QList<QVariant>{1, 0}));
    QTRY_COMPARE(VideoGrid::GetTalkState(), TalkIdle);

    talker.player.SetResult(TD::TalkStart, ZY_PLAYER_E_OFFLINE);
    QCOMPARE(talker.cell->StartTalk(kTalk), int(VideoGrid::TalkAccepted));
    QTRY_COMPARE(results.count(), 2);
    QCOMPARE(results.last(), (QList<QVariant>{1, int(ZY_PLAYER_E_OFFLINE)}));
    QTRY_COMPARE(VideoGrid::GetTalkState(), TalkIdle);

    QCOMPARE(talker.cell->StopTalk(kTalk), int(VideoGrid::TalkAccepted));
    QTRY_COMPARE(results.count(), 3);
    QCOMPARE(results.last(), (QList<QVariant>{0, 0}));
}

void tst_TalkThread::workerLivesWithTheCells()
{
    TD player;
    auto first = std::make_unique<LiveHost<>>(PreviewGrid4);
    auto second = std::make_unique<LiveHost<>>(PreviewGrid1);
    Held<IVMSDataPanelGrid> door(makeRecord(kDoor));
    second->cell(0)->SetGridData(door.p);

    // One panel goes; the other still talks.
    first.reset();
    QCOMPARE(second->cell(0)->StartTalk(kTalk), int(VideoGrid::TalkAccepted));
    QTRY_COMPARE(player.CountCalls(TD::TalkStart), 1);
    QTRY_COMPARE(VideoGrid::GetTalkState(), TalkIdle);
    // The last cell goes: the talk still open is stopped with the worker.
    second.reset();
    QCOMPARE(talks(player), (QStringList{"start sim://door", "stop sim://door"}));

    // A new cell brings a new worker.
    LiveHost<> third(PreviewGrid1);
    third.cell(0)->SetGridData(door.p);
    QCOMPARE(third.cell(0)->StartTalk(kTalk), int(VideoGrid::TalkAccepted));
    QTRY_COMPARE(player.CountCalls(TD::TalkStart), 2);
}

void tst_TalkThread::startsAndStopsRace()
{
    Talker talker;
    // The operator presses and lets go as fast as the events come: every
    // start that was taken is followed by a stop of the same device.
    int accepted = 0;
    for (int i = 0; i < 400; ++i) {
        if (talker.cell->StartTalk(kTalk) == VideoGrid::TalkAccepted)
            ++accepted;
        talker.cell->StopTalk(kTalk);
        if (i % 50 == 0)
            QCoreApplication::processEvents();
    }
    QTRY_COMPARE(VideoGrid::GetTalkState(), TalkIdle);
    const QStringList calls = talks(talker.player);
    QVERIFY(accepted > 0);
    QVERIFY(!calls.isEmpty());
    QCOMPARE(calls.last(), QStringLiteral("stop sim://door"));
    int open = 0;
    for (const QString& call : calls) {
        open += call.startsWith(QLatin1String("start")) ? 1 : 0;
        if (call.startsWith(QLatin1String("stop")))
            open = 0;
        QVERIFY(open <= 1);
    }
    QCOMPARE(talker.player.CountCalls(TD::TalkStop), 400);
}

BRENNIX_TEST_MAIN(tst_TalkThread)
#include "tst_talkthread.moc"
