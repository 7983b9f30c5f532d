// The plain lock: recursive for its owner, exclusive for everyone else, and
// TryEnter never waits.
#include "support/BrennixTest.h"

#include "foundation/CCriticalSection.h"

#include <chrono>
#include <future>

// Checks that the lock is recursive for the thread holding it and exclusive towards others.
// Attempts meant to come from a different thread go through std::async with std::launch::async,
// because the same call on the test's own thread would simply succeed as a re-entry. An entry,
// whether by Enter or a successful TryEnter, has to be paired with one Leave.
class tst_CCriticalSection : public QObject
{
    Q_OBJECT
private slots:
    void tryEnterHeldByOtherThread();
    void ownerMayEnterAgain();
    void enterWaitsForLeave();
};

namespace {

bool tryEnterElsewhere(MwTools::CCriticalSection& lock)
{
    return std::async(std::launch::async, [&lock]() {
        const bool entered = lock.TryEnter();
        if (entered)
            lock.Leave();
        return entered;
    }).get();
}

} // namespace

void tst_CCriticalSection::tryEnterHeldByOtherThread()
{
    MwTools::CCriticalSection lock;
    lock.Enter();
    QVERIFY(!tryEnterElsewhere(lock));
    lock.Leave();
    QVERIFY(tryEnterElsewhere(lock));
}

void tst_CCriticalSection::ownerMayEnterAgain()
{
    MwTools::CCriticalSection lock;
    lock.Enter();
    // A successful TryEnter counts as an entry like Enter does, so the depth runs 1, 2, 3 here.
    QVERIFY(lock.TryEnter());
    lock.Enter();
    lock.Leave();
    lock.Leave();
    // One Leave is still owed: the lock is not free yet.
    QVERIFY(!tryEnterElsewhere(lock));
    lock.Leave();
    QVERIFY(tryEnterElsewhere(lock));
}

void tst_CCriticalSection::enterWaitsForLeave()
{
    MwTools::CCriticalSection lock;
    lock.Enter();
    auto other = std::async(std::launch::async, [&lock]() {
        lock.Enter();
        lock.Leave();
    });
    QVERIFY(other.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout);
    lock.Leave();
    QVERIFY(other.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
}

BRENNIX_TEST_MAIN_CORE(tst_CCriticalSection)
#include "tst_ccriticalsection.moc"
