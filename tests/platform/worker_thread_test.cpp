/*
 * Exercises a thread that can be started again, told to stop, woken from a sleep and joined, and
 * its two ways of handing work to the GUI thread: synchronize, which waits, and post, which does
 * not. The tests run on the GUI thread and give the worker's body as a lambda to TestWorker. Work
 * handed over runs only while the GUI thread processes events, so a test that needs it pumps the
 * queue before it joins.
 */
#include "platform/WorkerThread.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

namespace {
using namespace std::chrono_literals;

class TestWorker : public WorkerThread
{
  public:
    explicit TestWorker(std::function<void(TestWorker&)> body) : body_(std::move(body)) {}
    // The thread has to end here, in the derived class: after this destructor body_ is destroyed,
    // and a running execute would still be using it.
    ~TestWorker() override { stopAndJoin(); }

  protected:
    void execute() override { body_(*this); }

  private:
    std::function<void(TestWorker&)> body_;
};

// Runs the GUI thread's queue until done() holds; false after a generous guard.
bool pumpUntil(const std::function<bool()>& done)
{
    // The limit turns a call that never arrives into a failed check instead of a hanging run.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

TEST(WorkerThread, RunsExecuteAndJoins)
{
    std::atomic<bool> ran{false};
    TestWorker worker([&](TestWorker&) { ran = true; });
    EXPECT_FALSE(worker.running());
    worker.start();
    worker.join();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(worker.running());
    // A body that returns by itself does not count as terminated; that flag tells of a stop
    // request.
    EXPECT_FALSE(worker.terminated());
}

TEST(WorkerThread, CanBeStartedAgainAfterItEnded)
{
    std::atomic<int> runs{0};
    TestWorker worker([&](TestWorker&) { ++runs; });
    worker.start();
    worker.join();
    worker.start();
    worker.join();
    EXPECT_EQ(runs, 2);
}

TEST(WorkerThread, TerminateCutsALongSleepShort)
{
    // The starting value -1 means that the body never got past its sleep, which keeps that case
    // apart from 0 for a sleep cut short and 1 for one that ran its full time.
    std::atomic<int> slept{-1};
    TestWorker worker([&](TestWorker& self) { slept = self.sleepMs(600000) ? 1 : 0; });
    worker.start();
    EXPECT_TRUE(worker.running());
    worker.terminate();
    EXPECT_TRUE(worker.terminated());
    worker.join(); // would hang for ten minutes if the sleep ignored the stop
    EXPECT_EQ(slept, 0);
    EXPECT_FALSE(worker.running());
}

TEST(WorkerThread, ShortSleepRunsOutWithoutStop)
{
    std::atomic<int> slept{-1};
    TestWorker worker([&](TestWorker& self) { slept = self.sleepMs(5) ? 1 : 0; });
    worker.start();
    worker.join();
    EXPECT_EQ(slept, 1);
}

TEST(WorkerThread, ExecuteSeesItsStopToken)
{
    std::atomic<bool> sawStop{false};
    TestWorker worker([&](TestWorker& self) {
        // The token and terminated() have to report the same stop: the loop ends on the one, and
        // the other is read right after it.
        const std::stop_token stop = self.stopToken();
        while (!stop.stop_requested())
            self.sleepMs(1);
        sawStop = self.terminated();
    });
    worker.start();
    worker.stopAndJoin();
    EXPECT_TRUE(sawStop);
}

TEST(WorkerThread, SynchronizeRunsOnTheGuiThreadAndWaits)
{
    std::atomic<bool> finished{false};
    // These are plain variables, without locks: synchronize orders the accesses between the two
    // threads, and the join comes before the final checks.
    bool result = false;
    Qt::HANDLE ranOn = nullptr;
    int value = 0;
    TestWorker worker([&](TestWorker& self) {
        result = self.synchronize([&] {
            ranOn = QThread::currentThreadId();
            value = 42;
        });
        // synchronize has waited: the value is visible here without further locking.
        if (value == 42)
            value = 43;
        finished = true;
    });
    worker.start();
    // The worker is waiting for this thread to run its call, so joining before pumping would leave
    // each waiting for the other.
    ASSERT_TRUE(pumpUntil([&] { return finished.load(); }));
    worker.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(ranOn, QThread::currentThreadId());
    EXPECT_EQ(value, 43);
}

TEST(WorkerThread, SynchronizeStoppedBeforeTheGuiRanItNeverRunsIt)
{
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    TestWorker worker([&](TestWorker& self) { result = self.synchronize([&] { ran = true; }) ? 1 : 0; });
    worker.start();
    // The GUI thread is busy (not pumping) while the stop comes.
    worker.terminate();
    // The queue is not pumped before this join, so it can return only because the stop also
    // releases a waiting synchronize.
    worker.join();
    EXPECT_EQ(result, 0);
    QCoreApplication::processEvents(); // the queued call arrives late and must do nothing
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);
}

TEST(WorkerThread, SynchronizeAfterStopDoesNothing)
{
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    TestWorker worker([&](TestWorker& self) {
        // The body holds back until the stop has been requested, so synchronize starts with it
        // already set and must return false without queuing work that runs later.
        while (!self.terminated())
            self.sleepMs(1);
        result = self.synchronize([&] { ran = true; }) ? 1 : 0;
    });
    worker.start();
    worker.stopAndJoin();
    QCoreApplication::processEvents();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(ran);
}

TEST(WorkerThread, SynchronizeOnTheGuiThreadRunsAtOnce)
{
    TestWorker worker([](TestWorker&) {});
    bool ran = false;
    // The worker was never started. On the GUI thread the call has to run directly, as queuing it
    // and waiting would block the very thread that should run it.
    EXPECT_TRUE(worker.synchronize([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST(WorkerThread, PostKeepsOrder)
{
    constexpr int Count = 500;
    // No lock is needed, since the posted calls append on the GUI thread and the checks read there
    // too.
    std::vector<int> seen;
    std::atomic<bool> posted{false};
    TestWorker worker([&](TestWorker&) {
        for (int i = 0; i < Count; ++i)
            WorkerThread::post([&seen, i] { seen.push_back(i); });
        posted = true;
    });
    worker.start();
    // Both conditions matter: posted tells that the worker has queued everything, and the size
    // tells that the calls have run.
    ASSERT_TRUE(pumpUntil([&] { return posted && int(seen.size()) == Count; }));
    worker.join();
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(seen[size_t(i)], i);
}

TEST(WorkerThread, PostToAGoneContextIsDropped)
{
    // A raw pointer lets the test delete the context between posting and pumping.
    auto* context = new QObject;
    bool ran = false;
    bool ranOnLive = false;
    QObject live;
    WorkerThread::post([&] { ran = true; }, context);
    // This call is queued after the one for the deleted context, so once it has run, the earlier
    // one has had its turn and was dropped.
    WorkerThread::post([&] { ranOnLive = true; }, &live);
    delete context;
    ASSERT_TRUE(pumpUntil([&] { return ranOnLive; }));
    EXPECT_FALSE(ran);
}

TEST(WorkerThread, DestructorStopsAndJoins)
{
    // Declared outside the block so that it outlives the worker, which still writes to it while
    // being destroyed. Finding it set proves that the destructor cut the ten-minute sleep and
    // waited for the body to finish.
    std::atomic<bool> ended{false};
    {
        TestWorker worker([&](TestWorker& self) {
            self.sleepMs(600000);
            ended = true;
        });
        worker.start();
    }
    EXPECT_TRUE(ended);
}
} // namespace
