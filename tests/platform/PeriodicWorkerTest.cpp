/*
 * Drives a worker thread that calls back on a period or on a trigger, through starting, pausing,
 * stopping and letting go. The calls come from the worker's own thread, so the tests wait on
 * CallLog's condition variable or poll the worker's state. Each CallLog is declared before its
 * worker and so outlives it.
 */
#include "platform/PeriodicWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// Counts calls and lets a test wait for a count (the wait's bound only guards against a hang).
struct CallLog {
    // Guards both values below, which the worker's thread writes.
    std::mutex mutex;
    std::condition_variable changed;
    int calls = 0;
    intptr_t lastValue = 0;

    // The returned function holds a bare pointer to this log, so the log must stay alive as long
    // as calls can come.
    tw::CPeriodicWorker::Callback Callback()
    {
        return [this](intptr_t value) {
            std::lock_guard lock(mutex);
            ++calls;
            lastValue = value;
            changed.notify_all();
        };
    }
    // The count is the total since the log was made, not the number of new calls, and having gone
    // past it is enough.
    bool WaitFor(int count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return calls >= count; });
    }
    int Calls()
    {
        std::lock_guard lock(mutex);
        return calls;
    }
};

TEST(PeriodicWorker, StartNeedsACallback)
{
    tw::CPeriodicWorker worker;
    EXPECT_FALSE(worker.Start());
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(worker.Stop());
}

TEST(PeriodicWorker, WithoutPeriodOnlyTriggersCallBack)
{
    CallLog log;
    tw::CPeriodicWorker worker;
    // 42 is handed to each call; a period of -1 means no calls by time.
    worker.SetCallback(log.Callback(), 42, -1);
    ASSERT_TRUE(worker.Start());
    EXPECT_TRUE(worker.IsRunning());
    worker.Trigger();
    ASSERT_TRUE(log.WaitFor(1));
    // Waiting for the first call before triggering again keeps the count exact, even if two quick
    // triggers were to merge into one.
    worker.Trigger();
    ASSERT_TRUE(log.WaitFor(2));
    EXPECT_EQ(log.lastValue, 42);
    EXPECT_TRUE(worker.Stop());
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(log.Calls(), 2);
}

TEST(PeriodicWorker, RepeatCountEndsTheThreadAndStartDoesNotRestartIt)
{
    CallLog log;
    tw::CPeriodicWorker worker;
    worker.SetCallback(log.Callback(), 0, 1);
    worker.SetRepeatCount(3);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(log.WaitFor(3));
    while (worker.IsRunning()) // the thread ends by itself after its third cycle
        std::this_thread::yield();
    EXPECT_EQ(log.Calls(), 3);
    EXPECT_TRUE(worker.Start()); // only clears the pause: the thread handle is still held
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(worker.Stop());
    EXPECT_EQ(log.Calls(), 3);
    // Once idle, Start runs it again.
    ASSERT_TRUE(worker.Start());
    // Three calls from the first run plus three from this one: the repeat count applies afresh to
    // each run.
    ASSERT_TRUE(log.WaitFor(6));
    EXPECT_TRUE(worker.Stop());
}

TEST(PeriodicWorker, PauseHoldsTimeOutsButNotTriggers)
{
    CallLog log;
    tw::CPeriodicWorker worker;
    worker.SetCallback(log.Callback(), 0, 1);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(log.WaitFor(2));
    worker.SetPaused(true);
    // A call already under way when the pause is set may still finish, so the count is taken only
    // after it.
    while (worker.Busy())
        std::this_thread::yield();
    const int held = log.Calls();
    std::this_thread::sleep_for(50ms); // about fifty periods pass without a call
    EXPECT_EQ(log.Calls(), held);
    EXPECT_TRUE(worker.IsRunning());
    worker.Trigger();
    ASSERT_TRUE(log.WaitFor(held + 1));
    EXPECT_TRUE(worker.Start()); // clears the pause
    EXPECT_FALSE(worker.Paused());
    // One trigger explains one call; the other four can come only from the period running again.
    ASSERT_TRUE(log.WaitFor(held + 5));
    EXPECT_TRUE(worker.Stop());
}

TEST(PeriodicWorker, StopGivesUpOnACallbackThatDoesNotReturnAndMayBeRetried)
{
    std::mutex gate;
    // Held from the start, so the callback blocks on the gate until closed.unlock().
    std::unique_lock closed(gate);
    std::atomic<int> entered = 0;
    tw::CPeriodicWorker worker(20ms);
    worker.SetCallback([&](intptr_t) { ++entered; std::lock_guard wait(gate); }, 0, -1);
    ASSERT_TRUE(worker.Start());
    worker.Trigger();
    while (entered == 0)
        std::this_thread::yield();
    EXPECT_FALSE(worker.Stop());
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_TRUE(worker.Busy());
    closed.unlock();
    // After the unlock the thread still needs a moment to end, so one Stop may give up again; the
    // chain ends at the first success.
    EXPECT_TRUE(worker.Stop() || worker.Stop() || worker.Stop());
    EXPECT_FALSE(worker.IsRunning());
}

TEST(PeriodicWorker, KillLetsGoOfAStuckCallbackWithoutTerminatingIt)
{
    // The callback shares ownership of the gate and the flag because its thread goes on using them
    // after the worker is destroyed. entered is held by reference, since it is touched only before
    // the callback blocks.
    auto gate = std::make_shared<std::mutex>();
    std::unique_lock closed(*gate);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::atomic<int> entered = 0;
    {
        tw::CPeriodicWorker worker(20ms);
        worker.SetCallback([gate, finished, &entered](intptr_t) {
            ++entered;
            std::lock_guard wait(*gate);
            *finished = true;
        }, 0, -1);
        ASSERT_TRUE(worker.Start());
        worker.Trigger();
        while (entered == 0)
            std::this_thread::yield();
        worker.Kill();
        EXPECT_FALSE(worker.IsRunning());
        EXPECT_TRUE(worker.Stop()); // idle now
    }
    closed.unlock(); // the let-go thread finishes its callback and ends
    // Waits for the flag, so that the test does not end with the callback still blocked.
    while (!*finished)
        std::this_thread::yield();
}

TEST(PeriodicWorker, ResetReturnsToIdle)
{
    CallLog log;
    tw::CPeriodicWorker worker;
    worker.SetCallback(log.Callback(), 1, -1);
    worker.SetRepeatCount(5);
    ASSERT_TRUE(worker.Start());
    worker.Reset();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.Period(), 0);
    EXPECT_EQ(worker.RepeatCount(), -1);
    EXPECT_FALSE(worker.Start()); // the callback is gone too
}

} // namespace
