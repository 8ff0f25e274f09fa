#pragma once
// Runs a callback on a worker thread every period (a given number of times or without limit) or at
// once when triggered, until stopped. The owner calls every operation from its own thread; the
// callback runs on the worker thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tw {

class CPeriodicWorker {
public:
    using Callback = std::function<void(intptr_t userValue)>;

    // The longest wait of Stop and Kill for the thread to end; tests may shorten it.
    explicit CPeriodicWorker(std::chrono::milliseconds stopTimeout = std::chrono::milliseconds(1000));
    // Ends the thread as Kill does.
    ~CPeriodicWorker();
    CPeriodicWorker(const CPeriodicWorker&) = delete;
    CPeriodicWorker& operator=(const CPeriodicWorker&) = delete;

    // Period in milliseconds; -1 waits without a time-out (only triggers call back).
    void SetCallback(Callback callback, intptr_t userValue, int period);
    // False without a callback. A worker that has a thread only has its pause cleared.
    bool Start();
    bool IsRunning() const;
    // True when the worker is idle afterwards; false when the thread did not end in time (it keeps
    // running and the call may be repeated).
    bool Stop();
    // Asks the thread to end and makes the worker idle at once. A thread still inside its callback
    // after the wait is let go: it ends by itself when the callback returns, never forcibly.
    void Kill();
    // Closes the events and returns every field to idle without waiting; a running thread then ends
    // at its next wait.
    void Reset();
    // Runs the callback once at once; triggered calls do not count as cycles.
    void Trigger();

    void SetPaused(bool paused);
    bool Paused() const;
    void SetPeriod(int period);
    int Period() const;
    // Cycles after which the thread ends; negative: unlimited.
    void SetRepeatCount(int count);
    int RepeatCount() const;
    bool Busy() const;

private:
    // What the thread shares with its owner; the thread keeps it alive after the owner lets go.
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool eventsOpen = false;
        bool stopSignal = false;
        bool triggerSignal = false;
        bool finished = false;
        bool paused = false;
        int period = -1;
        int repeatCount = -1;
        bool busy = false;
        Callback callback;
        intptr_t userValue = 0;
    };

    static void ThreadProc(std::shared_ptr<State> state);
    bool CreateEvents();
    void CloseEvents();
    // Signals stop and waits for the thread's end up to the stop time-out.
    bool SignalStopAndWait();

    std::chrono::milliseconds stopTimeout_;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

} // namespace tw
