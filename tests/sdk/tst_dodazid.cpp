// Record library: reference counts through the containers and the
// hierarchy, JSON round trips, the copy modes, schedules and the log sink.

#include "support/BrennixTest.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "sdk/deruvi/IZyJsonNode.h"
#include "sdk/dodazid/DODAzid.h"

#include "HeldRecord.h"

namespace {

// The caller gets the only reference, a count of 1, and must give it back with Release or hand the
// record to Held. Adding it to a container does not pass that reference on, because the container
// takes one of its own.
IVMSDataCHN* channel(unsigned int id, const char* name)
{
    IVMSDataCHN* record = IVMSDataCHN::CreateObject();
    record->SetID(id);
    record->SetName(name);
    return record;
}

// The node takes its own reference on the record, so the caller still has to release the one it
// holds. A null record is allowed and gives a node without data.
IVMSDataHIR* node(IVMSData* record)
{
    IVMSDataHIR* hir = IVMSDataHIR::CreateObject();
    hir->SetData(record);
    return hir;
}

// One record of each type with every field of its own set.
IVMSData* filledRecord(unsigned int type)
{
    // The caller owns the single reference to the result. A type without a case below still gets
    // the id and the name, so recordRoundTrip can check 42 and the name for each type in its
    // table.
    IVMSData* record = IVMSData::CreateByType(type);
    record->SetID(42);
    // The bytes c3 a9 are UTF-8 for an accented e, which makes each JSON round trip carry text
    // beyond ASCII. The hex escape ends at the s. A letter from a to f right after it would be
    // read as part of the escape.
    record->SetName("Gate \xc3\xa9st");
    switch (type) {
    case VMS_TYPE_DEVICE: {
        auto* device = static_cast<IVMSDataDEV*>(record);
        device->SetAltName("NVR-1");
        device->SetUseAltName(true);
        // This is the only ability switched on here. deviceAbilitiesAndNames relies on that when
        // it expects 6 to be supported and 5 not.
        device->SetSupport(IVMSDataDEV::AbilityDigitalMask, true);
        // The highest and the lowest bit are both set, so the value needs all 64 bits. A path
        // through a double, which keeps 53 significant bits, would lose the low bit.
        device->SetDigitalMask(0x8000000000000001ull);
        device->SetDigitalRange(4, 12);
        device->SetAddress("192.0.2.1");
        device->SetPort(37777);
        device->SetVideoChnCount(16);
        device->SetAlarmInCount(4);
        break;
    }
    case VMS_TYPE_DEVICE_VIDEO: {
        auto* chn = static_cast<IVMSDataCHN*>(record);
        chn->SetDevID(3);
        chn->SetChannel(5);
        chn->SetStreamURL("sim://gate?ids=1");
        break;
    }
    case VMS_TYPE_GROUP: {
        auto* group = static_cast<IVMSDataGRP*>(record);
        IVMSDataGRPVideoItem* video = IVMSDataGRPVideoItem::CreateObject();
        video->SetID(101);
        video->SetName("Lobby");
        video->SetDevID(1);
        video->SetChannel(2);
        video->SetStream(2);
        // AddItem takes its own reference. The Release after it gives back the creator's, which
        // leaves the group as the sole owner of the item.
        group->AddItem(video);
        video->Release();
        IVMSDataGRPAlarmInItem* alarm = IVMSDataGRPAlarmInItem::CreateObject();
        alarm->SetID(151);
        group->AddItem(alarm);
        alarm->Release();
        break;
    }
    case VMS_TYPE_USER: {
        auto* user = static_cast<IVMSDataUSR*>(record);
        // passwordNeverInJson searches the JSON for this exact text and copyModes expects it after
        // a copy, so all three places must change together.
        user->SetPwd("s3cret-Pa55");
        user->SetAccountType(IVMSDataUSR::AccountAdministrator);
        user->SetLoginTime("2026-12-27 13:05:09");
        user->GetAuthority() = {0, 2, 15};
        break;
    }
    case VMS_TYPE_SCHEDULE:
        // The arguments are day, start second and duration in seconds. This segment runs on day 1
        // from 01:00:00 to 01:10:00, and the next one fills the whole of day 6 with 86400 seconds.
        static_cast<IVMSDataSCH*>(record)->Add(1, 3600, 600);
        static_cast<IVMSDataSCH*>(record)->Add(6, 0, 86400);
        break;
    case VMS_TYPE_PANEL_GRID: {
        auto* grid = static_cast<IVMSDataPanelGrid*>(record);
        grid->SetStreamURL("sim://gate?ids=2");
        grid->SetStream(IVMSDataPanelGrid::StreamSub);
        grid->SetChanID(101);
        grid->SetDevID(1);
        grid->m_bEnable = 0;
        grid->m_nGroupID = 7;
        grid->m_nChannel = 3;
        grid->m_bListen = 1;
        grid->m_nCurStream = 2;
        grid->m_nBitrate = 2048;
        break;
    }
    case VMS_TYPE_PANEL_LAYOUT: {
        auto* layout = static_cast<IVMSDataPanelLayout*>(record);
        layout->SetWidth(4);
        layout->SetHeight(4);
        layout->SetLayoutID(13);
        // The first cell gives two values and leaves the others to their defaults, while the
        // second gives all four. Both forms therefore pass through the JSON round trip.
        layout->SetCoord({{0, 0}, {1, 1, 2, 2}});
        break;
    }
    case VMS_TYPE_VIEW: {
        auto* view = static_cast<IVMSDataPanelVIEW*>(record);
        // The view already has a layout and a grid list of its own. They are filled in place, so
        // there is no extra reference to release for either.
        view->GetLayout()->SetWidth(2);
        view->GetLayout()->SetHeight(2);
        view->GetLayout()->SetCoord({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        // The recursion goes one level deep, since the panel grid case creates no further record.
        IVMSData* grid = filledRecord(VMS_TYPE_PANEL_GRID);
        view->GetGrids()->Add(grid);
        grid->Release();
        break;
    }
    case VMS_TYPE_MAP_NODE:
        static_cast<IVMSDataEMAPNode*>(record)->SetMapID(3);
        break;
    case VMS_TYPE_CRUISE_ITEM:
        static_cast<IVMSDataCruiseScheduleItem*>(record)->SetViewID(2);
        static_cast<IVMSDataCruiseScheduleItem*>(record)->SetDuration(30);
        break;
    default:
        break;
    }
    return record;
}

// One captured call of the log sink. The byte arrays copy the text, so a line can be checked after
// the sink call has returned and its pointers may no longer be valid.
struct Line
{
    int module;
    int level;
    QByteArray origin;
    QByteArray text;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. The tests share no records: each builds its own, mostly through the
// helpers above, and must end with none alive.
class tst_DODAzid : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function, and once per row for tests with data. A failing
    // check returns early from its test, so records held by raw pointers then stay alive and make
    // the count here fail too. Held avoids that.
    void cleanup();

    void containerReferences_data();
    void containerReferences();
    void containersRefuseWhatTheyCannotHold();
    void containersFollowEveryEdit_data();
    void containersFollowEveryEdit();
    void listFillsArrayInOrder();
    void hierarchyReferencesAndParents();
    void hierarchyRefusesCycles();
    void hierarchyReplacesRecordsBelow();
    void groupItemsFollowIds();
    void copiesOwnTheirParts();

    void recordRoundTrip_data();
    void recordRoundTrip();
    void passwordNeverInJson();
    void loadKeepsStateOnBadText_data();
    void loadKeepsStateOnBadText();
    void hierarchyRoundTrip();

    void copyModes();
    void scheduleMergesSegments_data();
    void scheduleMergesSegments();
    void deviceAbilitiesAndNames();

    void logSinkGetsLines();
    void logSinkSwapWhileLogging();
};

void tst_DODAzid::cleanup()
{
    // Every test gives back every reference it took.
    QCOMPARE(IVMSSerializable::GetLiveTotal(), 0);
}

// Both containers run through the same body by way of their common base, so the list and the array
// are held to the same return values and reference counts.
void tst_DODAzid::containerReferences_data()
{
    QTest::addColumn<bool>("list");
    QTest::newRow("list") << true;
    QTest::newRow("array") << false;
}

void tst_DODAzid::containerReferences()
{
    QFETCH(bool, list);
    // The two casts give both branches one type. A list pointer and an array pointer have no
    // common type that the conditional operator could choose by itself.
    IVMSCollection* items = list ? static_cast<IVMSCollection*>(IVMSList::CreateObject())
                                 : static_cast<IVMSCollection*>(IVMSArray::CreateObject());
    IVMSDataCHN* a = channel(1, "a");
    IVMSDataCHN* b = channel(2, "b");
    IVMSDataCHN* c = channel(3, "c");
    QCOMPARE(IVMSDataCHN::GetLiveCount(), 3);
    QCOMPARE(a->GetRef(), 1L);

    QCOMPARE(items->Add(a), 0);
    QCOMPARE(items->Add(b), 1);
    QCOMPARE(a->GetRef(), 2L);
    // A unique add of a record already held returns the index of the existing entry and takes no
    // second reference.
    QCOMPARE(items->Add(a, true), 0); // unique: already there
    QCOMPARE(a->GetRef(), 2L);

    // Replace returns the index of the entry it changed. The old record loses the container's
    // reference, from 2 to 1, and the new one gains it, from 1 to 2.
    QCOMPARE(items->Replace(a, c), 0);
    QCOMPARE(a->GetRef(), 1L);
    QCOMPARE(c->GetRef(), 2L);
    QCOMPARE(items->GetDataByIndex(0), c);
    QCOMPARE(items->Replace(a, b), -1); // a is gone

    // The record c now fills both places, and each entry counts: one reference of the test's own
    // plus two entries makes 3.
    QCOMPARE(items->Set(1, c), 0);
    QCOMPARE(b->GetRef(), 1L);
    QCOMPARE(c->GetRef(), 3L);
    // Setting a record over itself must leave it with the same count. Giving the old reference
    // back before taking the new one would be dangerous if the entry held the last one.
    QCOMPARE(items->Set(1, c), 0); // the same record again changes nothing
    QCOMPARE(c->GetRef(), 3L);

    // Only one of the two entries of c goes, so its count falls from 3 to 2 and one entry is left.
    QCOMPARE(items->Delete(0), 0);
    QCOMPARE(c->GetRef(), 2L);
    QCOMPARE(items->Delete(5), -1);
    items->Add(a);
    // The third argument puts b at the front. The order is now b, c, a, which is why the search
    // for id 1, the id of a, gives index 2.
    items->Add(b, false, true);
    QCOMPARE(items->GetDataByIndex(0), b);
    QCOMPARE(items->FindByID(1), 2);
    // Delete takes either an index or a record, and the cast makes the record form explicit. The 0
    // it returns means success and is not a position: the random script below expects 0 wherever
    // the entry was.
    QCOMPARE(items->Delete(static_cast<IVMSData*>(b)), 0);
    QCOMPARE(b->GetRef(), 1L);

    items->Clear();
    QCOMPARE(items->GetCount(), 0);
    QCOMPARE(a->GetRef(), 1L);
    QCOMPARE(c->GetRef(), 1L);

    // The container gives its references back when it goes.
    items->Add(a);
    items->Add(b);
    items->Release();
    QCOMPARE(a->GetRef(), 1L);
    QCOMPARE(b->GetRef(), 1L);
    a->Release();
    b->Release();
    c->Release();
    QCOMPARE(IVMSDataCHN::GetLiveCount(), 0);
    QCOMPARE(IVMSList::GetLiveCount() + IVMSArray::GetLiveCount(), 0);
}

void tst_DODAzid::containersRefuseWhatTheyCannotHold()
{
    Held<IVMSArray> array(IVMSArray::CreateObject());
    Held<IVMSDataCHN> a(channel(1, "a"));
    QCOMPARE(array->Add(nullptr), -1);
    // Set only overwrites an existing entry. Index 0 of an empty array is refused, and the array
    // does not grow.
    QCOMPARE(array->Set(0, a.p), -1);
    array->Add(a.p);
    QCOMPARE(array->Set(0, nullptr), -1);
    QCOMPARE(array->Replace(a.p, nullptr), -1);
    QCOMPARE(array->Get(0), a.p);
    QCOMPARE(array->Get(-1), nullptr);
    QCOMPARE(array->Get(1), nullptr);
    // One reference belongs to the test and one to the array's single entry. The refused calls in
    // between took none and gave none back.
    QCOMPARE(a->GetRef(), 2L);
}

void tst_DODAzid::containersFollowEveryEdit_data()
{
    // Edits in runs (where the sequence is cheap) and scattered, with the
    // record index built before the edits or only afterwards, with records
    // held more than once.
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("indexFirst");
    // Five scripts with two index settings each make ten rows. The script names are compared as
    // text in the test, and a name not matched there runs the random script.
    const QStringList scripts{QStringLiteral("top-down"), QStringLiteral("bottom-up"), QStringLiteral("front"),
                              QStringLiteral("permute"), QStringLiteral("random")};
    for (const QString& script : scripts) {
        QTest::newRow(qPrintable(script + QStringLiteral(", index first"))) << script << true;
        QTest::newRow(qPrintable(script + QStringLiteral(", index later"))) << script << false;
    }
}

void tst_DODAzid::containersFollowEveryEdit()
{
    QFETCH(QString, script);
    QFETCH(bool, indexFirst);
    // A pool of records, each with one reference of the test's own; the
    // array must always hold what the plain vector holds, find the first
    // entry of each record and hold one reference per entry.
    std::vector<IVMSDataCHN*> pool;
    for (unsigned int id = 0; id < 24; ++id)
        pool.push_back(channel(id, "r"));
    // A failing check returns from the test at once. The destructor still gives the pool's
    // references back then, so cleanup does not report a leak on top of the real failure.
    struct PoolGuard
    {
        std::vector<IVMSDataCHN*>& records;
        ~PoolGuard()
        {
            for (IVMSDataCHN* record : records)
                record->Release();
        }
    } guard{pool};
    std::vector<IVMSData*> expected;
    Held<IVMSArray> array(IVMSArray::CreateObject());
    // Compares the array with the plain vector in full: size, order, the first index of each pool
    // record and its reference count. A check that fails in here leaves only this lambda, so the
    // caller has to ask whether the test has failed.
    const auto verify = [&](int step) {
        QCOMPARE(array->GetCount(), int(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(array->Get(int(i)) == expected[i], qPrintable(QStringLiteral("step %1, entry %2").arg(step).arg(i)));
        for (IVMSDataCHN* record : pool) {
            const auto it = std::find(expected.begin(), expected.end(), record);
            const int first = it == expected.end() ? -1 : int(it - expected.begin());
            QCOMPARE(array->Find(record), first);
            // Each entry holds one reference, duplicates included, and the pool holds one more.
            // After the initial fill each record has five entries and a count of 6.
            QCOMPARE(record->GetRef(), long(1 + std::count(expected.begin(), expected.end(), record)));
        }
    };
    // Applies the same addition to the array and to the vector. An edit made to just one of them
    // would show up as a mismatch at the next verify.
    const auto append = [&](IVMSData* record, bool front) {
        array->Add(record, false, front);
        expected.insert(front ? expected.begin() : expected.end(), record);
    };
    // 120 entries from 24 records put each record in five times, 24 places apart. Searches by
    // record therefore have to pick the first of several entries.
    for (int i = 0; i < 120; ++i)
        append(pool[size_t(i) % pool.size()], false);
    // The lookup result does not matter. The call makes the array build its record index now, so
    // the edits that follow have to keep it correct. Otherwise the first lookup comes only with a
    // later check or edit.
    if (indexFirst)
        array->Find(pool[0]);

    // A fixed seed gives the same edits on each run, so a failure at a given step can be repeated.
    quint32 seed = 7;
    // A small number generator that relies on 32-bit unsigned wraparound. The shift drops the low
    // bits, which repeat after short periods in such generators. From seed 7 the state becomes
    // 3429651764, shifted 13397077, so next(24) gives 13. The bound must not be 0, so the callers
    // check for an empty array first.
    const auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(bound));
    };
// A macro rather than a function, because its return has to leave the test itself. Without it the
// script would run on with an array and a vector that no longer agree.
#define VERIFY_STEP(n)                                                                                                 \
    do {                                                                                                               \
        verify(n);                                                                                                     \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)
    int step = 0;
    if (script == QLatin1String("top-down") || script == QLatin1String("bottom-up")) {
        const bool top = script == QLatin1String("top-down");
        while (!expected.empty()) {
            // One script removes the first entry each time and the other the last, so the two runs
            // work on opposite ends of the sequence.
            const int at = top ? 0 : int(expected.size()) - 1;
            QCOMPARE(array->Delete(at), 0);
            expected.erase(expected.begin() + at);
            // A full comparison is costly, so it runs at every seventh deletion. Of 120 deletions
            // the last one checked is number 119, and the final verify after the scripts covers
            // the empty array.
            if (++step % 7 == 0)
                VERIFY_STEP(step);
        }
    } else if (script == QLatin1String("front")) {
        // Each round adds two entries at the front and removes one at a random place, so the array
        // grows by one per round, from 120 to 180 entries.
        for (int i = 0; i < 60; ++i) {
            append(pool[size_t(next(int(pool.size())))], true);
            const int at = next(int(expected.size()));
            array->Delete(at);
            expected.erase(expected.begin() + at);
            append(pool[size_t(i) % pool.size()], true);
            VERIFY_STEP(++step);
        }
    } else if (script == QLatin1String("permute")) {
        // A reversal written entry by entry, as a sort writes its rows.
        std::vector<IVMSData*> order(expected.rbegin(), expected.rend());
        // Halfway through, records are held more or less often than at either end. After the first
        // write record 23 has six entries and record 0 has four, and both the counts and the first
        // positions must come right again at the end.
        for (size_t i = 0; i < order.size(); ++i) {
            QCOMPARE(array->Set(int(i), order[i]), 0);
            expected[i] = order[i];
        }
        VERIFY_STEP(++step);
    } else {
        // The step counter is also the loop counter, so a failure message names the round. Each
        // round picks a record first and then one of six edits.
        for (; step < 600; ++step) {
            IVMSDataCHN* record = pool[size_t(next(int(pool.size())))];
            const int size = int(expected.size());
            switch (next(6)) {
            case 0:
                append(record, next(2) == 0);
                break;
            case 1:
                if (size > 0) {
                    const int at = next(size);
                    array->Delete(at);
                    expected.erase(expected.begin() + at);
                }
                break;
            case 2: {
                // Removing by record takes out the first matching entry only, and later duplicates
                // stay. The vector does the same through the iterator.
                const auto it = std::find(expected.begin(), expected.end(), record);
                QCOMPARE(array->Delete(static_cast<IVMSData*>(record)), it == expected.end() ? -1 : 0);
                if (it != expected.end())
                    expected.erase(it);
                break;
            }
            case 3:
                if (size > 0) {
                    const int at = next(size);
                    array->Set(at, record);
                    expected[size_t(at)] = record;
                }
                break;
            case 4: {
                IVMSDataCHN* old = pool[size_t(next(int(pool.size())))];
                const auto it = std::find(expected.begin(), expected.end(), old);
                // Only the first entry of the old record changes. Both picks can be the same
                // record; that still returns 0 and leaves everything as it was.
                QCOMPARE(array->Replace(old, record), it == expected.end() ? -1 : 0);
                if (it != expected.end())
                    *it = record;
                break;
            }
            default:
                // C++ does not fix which of the two compared expressions runs first, and the
                // result is the same either way. If Find runs first it misses a new record and the
                // size is used; if Add runs first, Find gives that same position.
                QCOMPARE(array->Add(record, true), array->Find(record) >= 0 ? array->Find(record) : int(expected.size()));
                if (std::find(expected.begin(), expected.end(), record) == expected.end())
                    expected.push_back(record);
                break;
            }
            VERIFY_STEP(step);
        }
    }
#undef VERIFY_STEP
    // Covers edits after the last check inside a script. The -1 marks this final check in a
    // failure message.
    verify(-1);
    // Clearing must give back one reference per entry, so each record is left with the pool's
    // reference alone, however often it was held.
    array->Clear();
    for (IVMSDataCHN* record : pool)
        QCOMPARE(record->GetRef(), 1L);
}

void tst_DODAzid::listFillsArrayInOrder()
{
    Held<IVMSList> list(IVMSList::CreateObject());
    for (unsigned int id = 1; id <= 3; ++id) {
        // Held gives the creator's reference back at the end of each round, which leaves the list
        // as the only owner.
        Held<IVMSDataCHN> record(channel(id, "x"));
        list->Add(record.p);
    }
    Held<IVMSArray> array(IVMSArray::CreateObject());
    Held<IVMSDataCHN> stale(channel(9, "stale"));
    array->Add(stale.p);
    // The arguments are the target, the first index to copy and whether to append. Without append
    // the old content goes first, so the stale record loses the array's reference. The result is
    // the number of records copied.
    QCOMPARE(list->Get(array.p, 0, false), 3);
    QCOMPARE(array->GetCount(), 3);
    QCOMPARE(stale->GetRef(), 1L);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(array->Get(i), list->GetDataByIndex(i));
        QCOMPARE(array->Get(i)->GetRef(), 2L); // the creator gave its own back: list and array
    }
    // Starting at index 2 copies just the third record. It is appended to the three already there,
    // which makes four entries.
    QCOMPARE(list->Get(array.p, 2, true), 1);
    QCOMPARE(array->GetCount(), 4);
    QCOMPARE(list->Get(nullptr), -1);
}

void tst_DODAzid::hierarchyReferencesAndParents()
{
    Held<IVMSDataHIR> root(IVMSDataHIR::CreateObject());
    IVMSDataCHN* record = channel(7, "seven");
    IVMSDataHIR* first = node(record);
    IVMSDataHIR* second = node(nullptr);
    QCOMPARE(record->GetRef(), 2L);
    // A node without a parent has no position, and -1 says so.
    QCOMPARE(first->GetHIRIndex(), -1);

    QCOMPARE(root->AppendChild(first), 0);
    QCOMPARE(root->AppendChild(second), 1);
    QCOMPARE(first->GetRef(), 2L);
    QCOMPARE(first->GetParent(), root.p);
    QCOMPARE(second->GetHIRIndex(), 1);
    QCOMPARE(root->Child(1), second);
    QCOMPARE(root->GetChildrenCount(), 2);

    // Replacing through the child list moves the parent link too.
    IVMSDataHIR* third = node(nullptr);
    // The child list belongs to its node, so an edit made directly on it must keep the parent
    // links right as well. The new child takes over the index of the old one.
    QCOMPARE(root->GetChildren()->Replace(second, third), 0);
    QCOMPARE(second->GetParent(), nullptr);
    QCOMPARE(second->GetRef(), 1L);
    QCOMPARE(third->GetParent(), root.p);
    QCOMPARE(third->GetHIRIndex(), 1);
    QCOMPARE(root->ReplaceChild(third, second), 0);
    QCOMPARE(third->GetParent(), nullptr);

    QCOMPARE(root->DeleteChild(first), 0);
    QCOMPARE(first->GetParent(), nullptr);
    QCOMPARE(first->GetRef(), 1L);
    QCOMPARE(root->DeleteChild(first), -1);

    // A child that outlives its parent loses the link.
    IVMSDataHIR* parent = IVMSDataHIR::CreateObject();
    parent->AppendChild(first);
    parent->Release();
    QCOMPARE(first->GetParent(), nullptr);
    QCOMPARE(first->GetRef(), 1L);

    // The root holds second and third at this point. Clear has to cut both parent links and give
    // both references back.
    root->AppendChild(third);
    root->Clear();
    QCOMPARE(root->GetChildrenCount(), 0);
    QCOMPARE(second->GetParent(), nullptr);
    QCOMPARE(third->GetRef(), 1L);

    // Setting null gives the record's reference back at once, while the node itself stays alive.
    first->SetData(nullptr);
    QCOMPARE(record->GetRef(), 1L);
    record->Release();
    first->Release();
    second->Release();
    third->Release();
    QCOMPARE(IVMSDataHIR::GetLiveCount(), 1); // the root
}

// Parents hold references to their children, so a cycle would keep its own counts above zero and
// never be freed. A walk up or down the tree would not end either.
void tst_DODAzid::hierarchyRefusesCycles()
{
    Held<IVMSDataHIR> root(IVMSDataHIR::CreateObject());
    Held<IVMSDataHIR> child(IVMSDataHIR::CreateObject());
    Held<IVMSDataHIR> grandChild(IVMSDataHIR::CreateObject());
    root->AppendChild(child.p);
    child->AppendChild(grandChild.p);
    QCOMPARE(root->AppendChild(root.p), -1);
    // The root is two levels above this node, so looking at the direct parent is not enough: the
    // check has to cover the whole chain upwards.
    QCOMPARE(grandChild->AppendChild(root.p), -1);
    // The same rule holds when the child list is used directly and AppendChild is passed by.
    QCOMPARE(grandChild->GetChildren()->Add(child.p), -1);
    Held<IVMSDataCHN> record(channel(1, "not a node"));
    // A child list accepts hierarchy nodes only. A plain record belongs in a node's data.
    QCOMPARE(root->GetChildren()->Add(record.p), -1);
    QCOMPARE(root->GetRef(), 1L);
}

void tst_DODAzid::hierarchyReplacesRecordsBelow()
{
    Held<IVMSDataHIR> root(IVMSDataHIR::CreateObject());
    Held<IVMSDataCHN> old(channel(1, "old"));
    Held<IVMSDataCHN> fresh(channel(1, "new"));
    Held<IVMSDataHIR> a(node(old.p));
    Held<IVMSDataHIR> b(node(nullptr));
    Held<IVMSDataHIR> c(node(old.p));
    root->AppendChild(a.p);
    root->AppendChild(b.p);
    b->AppendChild(c.p);
    // One reference is the test's own, and the nodes a and c hold one each.
    QCOMPARE(old->GetRef(), 3L);
    // Given records instead of nodes, ReplaceChild swaps the data in the whole tree below and
    // returns the number of nodes changed. Here that is a, directly below the root, and c, one
    // level deeper under b, which has no data itself.
    QCOMPARE(root->ReplaceChild(old.p, fresh.p), 2);
    QCOMPARE(a->GetData(), fresh.p);
    QCOMPARE(c->GetData(), fresh.p);
    QCOMPARE(old->GetRef(), 1L);
    QCOMPARE(fresh->GetRef(), 3L);
    QCOMPARE(root->ReplaceChild(old.p, nullptr), -1);
}

void tst_DODAzid::groupItemsFollowIds()
{
    Held<IVMSDataGRP> group(IVMSDataGRP::CreateObject());
    group->SetID(5);
    IVMSDataGRPVideoItem* video = IVMSDataGRPVideoItem::CreateObject();
    video->SetID(101);
    IVMSDataGRPAlarmInItem* alarm = IVMSDataGRPAlarmInItem::CreateObject();
    alarm->SetID(151);
    QCOMPARE(group->AddItem(video), 0);
    // Both calls return 0 although the group already holds an item, so the result means success
    // and is no running index.
    QCOMPARE(group->AddItem(alarm), 0);
    QCOMPARE(group->AddItem(nullptr), -1);
    // Adding an item writes the group's id into it, which is why the group gets its id before the
    // items go in.
    QCOMPARE(video->GetGroupID(), 5u);
    QCOMPARE(video->GetRef(), 2L);
    QCOMPARE(group->GetItemCount(VMS_TYPE_GROUP_VIDEO), 1);
    QCOMPARE(group->GetItemCount(VMS_TYPE_GROUP_ALARMIN), 1);
    QCOMPARE(group->GetItemCount(VMS_TYPE_DEVICE), 0);
    QCOMPARE(group->GetItem(VMS_TYPE_GROUP_VIDEO, 101), video);
    // Items are looked up by type and id together, so the video id 101 is not found among the
    // alarm inputs.
    QCOMPARE(group->GetItem(VMS_TYPE_GROUP_ALARMIN, 101), nullptr);
    QCOMPARE(group->GetItemByIndex(VMS_TYPE_GROUP_ALARMIN, 0), alarm);
    QCOMPARE(group->GetVideoChnIDs().GetCount(), 1);
    QCOMPARE(group->GetAlarmInIDs().Get(0), 151u);

    // The same id again replaces the item there.
    IVMSDataGRPVideoItem* again = IVMSDataGRPVideoItem::CreateObject();
    again->SetID(101);
    QCOMPARE(group->AddItem(again), 0);
    QCOMPARE(group->GetItemCount(VMS_TYPE_GROUP_VIDEO), 1);
    // The replaced item loses the group's reference and is kept alive only by the test's own.
    QCOMPARE(video->GetRef(), 1L);

    QCOMPARE(group->RemoveItem(VMS_TYPE_GROUP_VIDEO, 101), 0);
    QCOMPARE(group->RemoveItem(VMS_TYPE_GROUP_VIDEO, 101), -1);
    // The id list follows the items, so removing the last video item empties it as well.
    QCOMPARE(group->GetVideoChnIDs().GetCount(), 0);
    QCOMPARE(again->GetRef(), 1L);
    video->Release();
    again->Release();
    alarm->Release();
}

void tst_DODAzid::copiesOwnTheirParts()
{
    Held<IVMSData> view(filledRecord(VMS_TYPE_VIEW));
    // Duplicate returns a new record with a single reference that belongs to the caller. It comes
    // back as the base type, so the cast relies on the source being a view.
    Held<IVMSDataPanelVIEW> copy(static_cast<IVMSDataPanelVIEW*>(view->Duplicate()));
    auto* original = static_cast<IVMSDataPanelVIEW*>(view.p);
    QCOMPARE(copy->GetRef(), 1L);
    QVERIFY(copy->GetLayout() != original->GetLayout());
    QVERIFY(copy->GetGrids()->Get(0) != original->GetGrids()->Get(0));
    // Different objects with equal text show a deep copy. The width changed next must then stay at
    // 2 in the original, as filledRecord set it.
    QCOMPARE(copy->ToJsonString(), original->ToJsonString());
    copy->GetLayout()->SetWidth(9);
    QCOMPARE(original->GetLayout()->GetWidth(), 2);

    Held<IVMSData> group(filledRecord(VMS_TYPE_GROUP));
    Held<IVMSDataGRP> groupCopy(static_cast<IVMSDataGRP*>(group->Duplicate()));
    QVERIFY(groupCopy->GetItem(VMS_TYPE_GROUP_VIDEO, 101) != static_cast<IVMSDataGRP*>(group.p)->GetItem(VMS_TYPE_GROUP_VIDEO, 101));
    QCOMPARE(groupCopy->GetVideoChnIDs().GetCount(), 1);

    // A hierarchy copy gets its own children and shares the records.
    Held<IVMSDataHIR> root(IVMSDataHIR::CreateObject());
    Held<IVMSDataCHN> record(channel(3, "three"));
    Held<IVMSDataHIR> child(node(record.p));
    root->AppendChild(child.p);
    Held<IVMSDataHIR> rootCopy(root->Duplicate());
    QCOMPARE(rootCopy->GetChildrenCount(), 1);
    QVERIFY(rootCopy->Child(0) != child.p);
    QCOMPARE(rootCopy->Child(0)->GetParent(), rootCopy.p);
    // The record is shared on purpose, so several trees can show the same camera. A change to it
    // is seen through both the original and the copy.
    QCOMPARE(rootCopy->Child(0)->GetData(), record.p);
    QCOMPARE(rootCopy->GetParent(), nullptr);
}

void tst_DODAzid::recordRoundTrip_data()
{
    QTest::addColumn<unsigned int>("type");
    // The list is kept by hand, so a new record type is tested only once it is added here.
    // Hierarchy nodes are left out because hierarchyRoundTrip covers them.
    const unsigned int types[] = {VMS_TYPE_DEVICE, VMS_TYPE_DEVICE_VIDEO, VMS_TYPE_DEVICE_ALARMIN, VMS_TYPE_GROUP,
                                  VMS_TYPE_GROUP_VIDEO, VMS_TYPE_GROUP_ALARMIN, VMS_TYPE_USER, VMS_TYPE_SCHEDULE,
                                  VMS_TYPE_PANEL_LAYOUT, VMS_TYPE_VIEW, VMS_TYPE_PANEL_GRID, VMS_TYPE_MAP,
                                  VMS_TYPE_MAP_NODE, VMS_TYPE_CRUISE, VMS_TYPE_CRUISE_ITEM};
    for (unsigned int type : types)
        QTest::newRow(QByteArray::number(type).constData()) << type;
}

void tst_DODAzid::recordRoundTrip()
{
    QFETCH(unsigned int, type);
    Held<IVMSData> record(filledRecord(type));
    QCOMPARE(record->GetType(), type);
    const std::string text = record->ToJsonString();
    QVERIFY(!text.empty());

    Held<IVMSData> read(IVMSData::CreateByType(type));
    QVERIFY(read->LoadJsonString(text));
    QCOMPARE(read->GetID(), 42u);
    QCOMPARE(QString::fromUtf8(read->GetName().GetText()), QString::fromUtf8("Gate \xc3\xa9st"));
    // Writing the read record again and comparing the text checks all the fields the JSON carries,
    // without naming them for each type. It also requires a stable order of the fields.
    QCOMPARE(read->ToJsonString(), text);

    // The other forms give the same text.
    CZyString zyText;
    QVERIFY(record->ToJsonString(zyText));
    QCOMPARE(zyText.str(), text);
    IZyJsonNode node;
    std::string viaNode;
    // This form fills the caller's node as well as the string. The node is then loaded directly,
    // so reading works without parsing text again.
    QVERIFY(record->ToJsonString(&node, viaNode));
    QCOMPARE(viaNode, text);
    Held<IVMSData> fromNode(IVMSData::CreateByType(type));
    QVERIFY(fromNode->LoadFrom(node));
    QCOMPARE(fromNode->ToJsonString(), text);
}

void tst_DODAzid::passwordNeverInJson()
{
    Held<IVMSData> user(filledRecord(VMS_TYPE_USER));
    const std::string text = user->ToJsonString();
    QVERIFY(text.find("s3cret-Pa55") == std::string::npos);

    // Nor does text bring one in.
    Held<IVMSDataUSR> read(IVMSDataUSR::CreateObject());
    // The load succeeds although the text has two password keys. They are ignored and do not cause
    // a refusal.
    QVERIFY(read->LoadJsonString(std::string(R"({"id":1,"name":"x","password":"p","pwd":"p"})")));
    QVERIFY(read->GetPwd().IsEmpty());

    // Access keys stay out as well.
    Held<IVMSDataPanelGrid> grid(IVMSDataPanelGrid::CreateObject());
    grid->SetAccessKey("1234567890123456");
    QVERIFY(grid->ToJsonString().find("1234567890123456") == std::string::npos);
}

void tst_DODAzid::loadKeepsStateOnBadText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("loads");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("malformed") << QByteArray("{\"name\":") << false;
    // The text is valid JSON, but its type is not that of a device, so the record must refuse it
    // and keep its own name.
    QTest::newRow("other type") << QByteArray(R"({"type":769,"name":"group"})") << false;
    QTest::newRow("array") << QByteArray("[1,2]") << false;
    // Fields absent from the text keep their values: the port changes to 81 while the name stays
    // as it was.
    QTest::newRow("partial") << QByteArray(R"({"port":81})") << true;
}

void tst_DODAzid::loadKeepsStateOnBadText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, loads);
    Held<IVMSData> device(filledRecord(VMS_TYPE_DEVICE));
    QCOMPARE(device->LoadJsonString(text.toStdString()), loads);
    QCOMPARE(QByteArray(device->GetName().GetText()), QByteArray("Gate \xc3\xa9st"));
    QCOMPARE(static_cast<IVMSDataDEV*>(device.p)->GetPort(), loads ? 81 : 37777);
}

void tst_DODAzid::hierarchyRoundTrip()
{
    Held<IVMSDataHIR> root(IVMSDataHIR::CreateObject());
    root->SetName("root");
    Held<IVMSData> group(filledRecord(VMS_TYPE_GROUP));
    Held<IVMSDataHIR> groupNode(node(group.p));
    groupNode->SetPlayState(2);
    root->AppendChild(groupNode.p);
    // Each leaf and its record are released by the test at the end of the round and live on
    // through the tree. The group node ends up with two children in the order 101, 102.
    for (unsigned int id : {101u, 102u}) {
        Held<IVMSDataCHN> record(channel(id, "cam"));
        Held<IVMSDataHIR> leaf(node(record.p));
        leaf->SetViewState(1);
        groupNode->AppendChild(leaf.p);
    }
    Held<IVMSDataHIR> textNode(IVMSDataHIR::CreateObject());
    textNode->SetName("no record");
    root->AppendChild(textNode.p);

    const std::string text = root->ToJsonString();
    Held<IVMSDataHIR> read(IVMSDataHIR::CreateObject());
    QVERIFY(read->LoadJsonString(text));
    QCOMPARE(read->ToJsonString(), text);
    QCOMPARE(read->GetChildrenCount(), 2);
    IVMSDataHIR* readGroup = read->Child(0);
    QCOMPARE(readGroup->GetParent(), read.p);
    QCOMPARE(readGroup->GetPlayState(), 2);
    // The record inside a node is created from the type in the text, and its own items come with
    // it. The group's single video item is separate from the two child nodes.
    QCOMPARE(readGroup->GetData()->GetType(), unsigned(VMS_TYPE_GROUP));
    QCOMPARE(static_cast<IVMSDataGRP*>(readGroup->GetData())->GetItemCount(VMS_TYPE_GROUP_VIDEO), 1);
    QCOMPARE(readGroup->GetChildrenCount(), 2);
    QCOMPARE(readGroup->Child(1)->GetData()->GetID(), 102u);
    QCOMPARE(readGroup->Child(1)->GetHIRIndex(), 1);
    QCOMPARE(readGroup->Child(1)->GetViewState(), 1);
    QCOMPARE(read->Child(1)->GetData(), nullptr);
    // A node without a record shows its own name as its text.
    QCOMPARE(QByteArray(read->Child(1)->GetText()), QByteArray("no record"));

    // Lists carry records of mixed types.
    Held<IVMSList> list(IVMSList::CreateObject());
    list->Add(group.p);
    list->Add(root.p);
    Held<IVMSList> readList(IVMSList::CreateObject());
    // The list writes the type of each entry, so one list can bring back a group and a whole
    // hierarchy in the order they were added.
    QVERIFY(readList->LoadJsonString(list->ToJsonString()));
    QCOMPARE(readList->GetCount(), 2);
    QCOMPARE(readList->GetDataByIndex(1)->GetType(), unsigned(VMS_TYPE_HIERARCHY));
    QCOMPARE(readList->ToJsonString(), list->ToJsonString());
}

void tst_DODAzid::copyModes()
{
    Held<IVMSData> source(filledRecord(VMS_TYPE_USER));
    auto* from = static_cast<IVMSDataUSR*>(source.p);
    Held<IVMSDataUSR> target(IVMSDataUSR::CreateObject());
    target->SetID(7);

    QCOMPARE(target->Copy(from, IVMSData::CopyKeepID), 0);
    QCOMPARE(target->GetID(), 7u);
    // Copying in memory takes the password along, although JSON never carries it.
    QCOMPARE(QByteArray(target->GetPwd().GetText()), QByteArray("s3cret-Pa55"));
    QVERIFY(target->HasAuthority(15));
    QCOMPARE(target->Copy(from), 0);
    QCOMPARE(target->GetID(), 42u);
    // The reference count belongs to the object and is not copied. Taking it over from the source
    // would break ownership.
    QCOMPARE(target->GetRef(), 1L);

    // Fill-empty keeps what is set and takes the rest.
    Held<IVMSDataUSR> partial(IVMSDataUSR::CreateObject());
    partial->SetName("mine");
    QCOMPARE(partial->Copy(from, IVMSData::CopyFillEmpty), 0);
    QCOMPARE(QByteArray(partial->GetName().GetText()), QByteArray("mine"));
    // An id of 0, which a new record has, counts as empty and is filled from the source.
    QCOMPARE(partial->GetID(), 42u);
    QCOMPARE(partial->GetAuthority().size(), size_t(3));
    QCOMPARE(QByteArray(partial->GetPwd().GetText()), QByteArray("s3cret-Pa55"));
    partial->SetPwd("own");
    partial->Copy(from, IVMSData::CopyFillEmpty);
    QCOMPARE(QByteArray(partial->GetPwd().GetText()), QByteArray("own"));

    Held<IVMSDataDEV> device(IVMSDataDEV::CreateObject());
    // Records copy only from their own type. A user, a null pointer and a mode value of 3 are all
    // refused with -1.
    QCOMPARE(device->Copy(from), -1);
    QCOMPARE(device->Copy(nullptr), -1);
    QCOMPARE(target->Copy(from, 3), -1);

    // Clear gives a new record's state back.
    target->Clear();
    QCOMPARE(target->GetID(), 0u);
    QVERIFY(target->GetPwd().IsEmpty());
    QVERIFY(target->GetAuthority().empty());
    QCOMPARE(target->GetType(), unsigned(VMS_TYPE_USER));
}

void tst_DODAzid::scheduleMergesSegments_data()
{
    QTest::addColumn<QList<QList<int>>>("added");    // day, start, duration
    QTest::addColumn<QList<QList<int>>>("expected"); // start, duration of day 2
    QTest::addColumn<int>("refused");
    QTest::newRow("apart, out of order") << QList<QList<int>>{{2, 7200, 60}, {2, 0, 60}}
                                         << QList<QList<int>>{{0, 60}, {7200, 60}} << 0;
    // The first segment covers 100 to 200 and the second 150 to 250. Together they give one from
    // 100 to 250, so the duration is 150 and not the sum of 200.
    QTest::newRow("overlapping") << QList<QList<int>>{{2, 100, 100}, {2, 150, 100}}
                                 << QList<QList<int>>{{100, 150}} << 0;
    // A segment that starts exactly where another ends is joined to it, so no two neighbours are
    // left with a gap of zero between them.
    QTest::newRow("touching") << QList<QList<int>>{{2, 0, 60}, {2, 60, 60}} << QList<QList<int>>{{0, 120}} << 0;
    // The last segment runs from 5 to 45 and meets all three earlier ones, 0 to 10, 20 to 30 and
    // 40 to 50. One insertion has to absorb them all into 0 to 50.
    QTest::newRow("bridging three") << QList<QList<int>>{{2, 0, 10}, {2, 20, 10}, {2, 40, 10}, {2, 5, 40}}
                                    << QList<QList<int>>{{0, 50}} << 0;
    // The end would be 87000, past the 86400 seconds of a day. The rest is cut off and not carried
    // into the next day, which leaves 400 seconds.
    QTest::newRow("cut at midnight") << QList<QList<int>>{{2, 86000, 1000}} << QList<QList<int>>{{86000, 400}} << 0;
    // Day 7 is past the last day, as days run from 0 to 6. A start of 86400 is already the end of
    // the day, and a duration of 0 covers nothing.
    QTest::newRow("refused") << QList<QList<int>>{{7, 0, 60}, {2, 86400, 1}, {2, 10, 0}} << QList<QList<int>>{} << 3;
}

void tst_DODAzid::scheduleMergesSegments()
{
    QFETCH(QList<QList<int>>, added);
    QFETCH(QList<QList<int>>, expected);
    QFETCH(int, refused);
    Held<IVMSDataSCH> schedule(IVMSDataSCH::CreateObject());
    int refusals = 0;
    for (const QList<int>& segment : added) {
        if (schedule->Add(unsigned(segment[0]), unsigned(segment[1]), unsigned(segment[2])) != 0)
            ++refusals;
    }
    QCOMPARE(refusals, refused);
    QList<QList<int>> got;
    for (const IVMSDataSCH::Segment& segment : schedule->GetSegments(2))
        got.append({int(segment.start), int(segment.duration)});
    QCOMPARE(got, expected);
    // Asking about a day that does not exist gives a count of 0.
    QCOMPARE(schedule->GetCount(9), 0);
}

void tst_DODAzid::deviceAbilitiesAndNames()
{
    Held<IVMSData> record(filledRecord(VMS_TYPE_DEVICE));
    auto* device = static_cast<IVMSDataDEV*>(record.p);
    QVERIFY(device->IsSupport(6));
    QVERIFY(!device->IsSupport(5));
    QVERIFY(!device->IsSupport(40));
    QCOMPARE(QByteArray(device->GetDisplayName().GetText()), QByteArray("NVR-1"));
    // The alternative name stays stored, but with the flag off the display name falls back to the
    // record's own name.
    device->SetUseAltName(false);
    QCOMPARE(QByteArray(device->GetDisplayName().GetText()), QByteArray("Gate \xc3\xa9st"));
    // The whole 64-bit mask survives JSON.
    Held<IVMSDataDEV> read(IVMSDataDEV::CreateObject());
    QVERIFY(read->LoadJsonString(device->ToJsonString()));
    QCOMPARE(read->GetDigitalMask(), 0x8000000000000001ull);
    QCOMPARE(read->GetDigitalFirst(), uint16_t(4));
    QCOMPARE(read->GetDigitalBound(), uint16_t(12));
}

void tst_DODAzid::logSinkGetsLines()
{
    QList<Line> lines;
    // The sink writes to a local list by reference, so the previous sink must be put back before
    // this function ends.
    VMSDBG_Sink previous = VMSDBG_SetSink([&lines](int module, int level, const char* origin, const char* text) {
        lines.append({module, level, origin, text});
    });
    // Percent signs inside an argument must come through unchanged. A second pass of formatting
    // over the finished text would read %s and %n as instructions and access arguments that are
    // not there.
    const char* outside = "100% %s %n";
    VMSDBG_Printf_f(32767, 2, "ZyCSmtp::OnReadyRead", "reply: %s (%d)", outside, 550);
    // The line is 5000 characters long and reaches the sink cut to 4095. The null origin arrives
    // as empty text.
    VMSDBG_Printf_f(32767, 1, nullptr, "%s", std::string(5000, 'x').c_str());
    // A null format produces no line at all, which is why three calls leave two entries.
    VMSDBG_Printf_f(32767, 1, "x", nullptr);
    VMSDBG_SetSink(previous);

    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].module, 32767);
    QCOMPARE(lines[0].level, 2);
    QCOMPARE(lines[0].origin, QByteArray("ZyCSmtp::OnReadyRead"));
    QCOMPARE(lines[0].text, QByteArray("reply: 100% %s %n (550)"));
    QCOMPARE(lines[1].origin, QByteArray());
    QCOMPARE(lines[1].text.size(), 4095);

    // The default sink writes a Qt debug line with level and origin.
    QTest::ignoreMessage(QtDebugMsg, "[VMSDBG 32767/1] DURID::VideoPanel::RelocateGrid: grid 3");
    VMSDBG_Printf_f(32767, 1, "DURID::VideoPanel::RelocateGrid", "grid %d", 3);
}

void tst_DODAzid::logSinkSwapWhileLogging()
{
    // The logger threads and the sinks use these counters at the same time, so they are atomic.
    // They are declared before the threads and must outlive them.
    std::atomic<bool> stop{false};
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    VMSDBG_Sink previous = VMSDBG_SetSink([&first](int, int, const char*, const char*) { ++first; });
    std::vector<std::thread> loggers;
    for (int i = 0; i < 4; ++i) {
        // The thread number is captured by value because the loop changes it and then ends, while
        // the stop flag has to be shared and is captured by reference.
        loggers.emplace_back([&stop, i] {
            while (!stop)
                VMSDBG_Printf_f(32767, 1, "tst_DODAzid::logger", "line of thread %d", i);
        });
    }
    // Waiting for 100 lines makes sure the threads are really logging when the sink is swapped.
    while (first < 100)
        QThread::yieldCurrentThread();
    VMSDBG_SetSink([&second](int, int, const char*, const char*) { ++second; });
    // No call of the first sink runs once the swap has returned.
    const int seen = first;
    // A hundred lines through the second sink show that logging goes on after the swap, and they
    // give a late call of the first sink time to appear.
    while (second < 100)
        QThread::yieldCurrentThread();
    // The threads are stopped and joined before the previous sink returns and the locals go, so no
    // logger can touch a counter that no longer exists.
    stop = true;
    for (std::thread& logger : loggers)
        logger.join();
    VMSDBG_SetSink(previous);
    QCOMPARE(first.load(), seen);
}

// The generated moc code is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
BRENNIX_TEST_MAIN_CORE(tst_DODAzid)
#include "tst_dodazid.moc"
