/*
 * Keeps one worker thread that sleeps on a condition variable and calls a stored callback when the
 * period runs out or a trigger arrives. Owner and thread meet only in the shared State, under its
 * mutex. Its flags act as events: Trigger and the stop path raise them and notify, and ThreadProc
 * lowers them as it acts. SetCallback must come before Start, which refuses to run without a
 * callback.
 */
#include "platform/PeriodicWorker.h"

namespace tw {

CPeriodicWorker::CPeriodicWorker(std::chrono::milliseconds stopTimeout)
    : stopTimeout_(stopTimeout)
    , state_(std::make_shared<State>())
{
}

CPeriodicWorker::~CPeriodicWorker()
{
    Kill();
}

void CPeriodicWorker::SetCallback(Callback callback, intptr_t userValue, int period)
{
    std::lock_guard lock(state_->mutex);
    state_->callback = std::move(callback);
    state_->userValue = userValue;
    state_->period = period;
}

bool CPeriodicWorker::Start()
{
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->callback)
            return false;
        if (thread_.joinable()) {
            state_->paused = false;
            return true;
        }
    }
    // The lock above is released first because CreateEvents takes the same non-recursive mutex.
    // The events must be open before the thread exists, or its first wait would end it.
    if (!CreateEvents())
        return false;
    try {
        thread_ = std::thread(&CPeriodicWorker::ThreadProc, state_);
    } catch (const std::system_error&) {
        CloseEvents();
        return false;
    }
    return true;
}

bool CPeriodicWorker::IsRunning() const
{
    std::lock_guard lock(state_->mutex);
    // A thread that ended by its repeat count stays joinable until joined, so the open events tell
    // whether its loop is live.
    return thread_.joinable() && state_->eventsOpen;
}

bool CPeriodicWorker::Stop()
{
    if (!thread_.joinable())
        return true;
    // After a time-out the stop signal stays raised, so the thread ends after its current callback
    // and a later Stop can join it.
    if (!SignalStopAndWait())
        return false;
    thread_.join();
    CloseEvents();
    return true;
}

void CPeriodicWorker::Kill()
{
    if (!thread_.joinable())
        return;
    if (SignalStopAndWait())
        thread_.join();
    else
        thread_.detach(); // it holds its own share of the state and ends when its callback returns
    CloseEvents();
}

void CPeriodicWorker::Reset()
{
    // The old state is closed before it is replaced: the detached thread still holds it and would
    // otherwise go on calling back.
    CloseEvents();
    if (thread_.joinable())
        thread_.detach(); // its next wait finds the events closed and ends it
    state_ = std::make_shared<State>();
    state_->period = 0;
}

void CPeriodicWorker::Trigger()
{
    std::lock_guard lock(state_->mutex);
    if (!state_->eventsOpen)
        return;
    state_->triggerSignal = true;
    state_->changed.notify_all();
}

void CPeriodicWorker::SetPaused(bool paused)
{
    std::lock_guard lock(state_->mutex);
    state_->paused = paused;
}

bool CPeriodicWorker::Paused() const
{
    std::lock_guard lock(state_->mutex);
    return state_->paused;
}

void CPeriodicWorker::SetPeriod(int period)
{
    std::lock_guard lock(state_->mutex);
    state_->period = period;
}

int CPeriodicWorker::Period() const
{
    std::lock_guard lock(state_->mutex);
    return state_->period;
}

void CPeriodicWorker::SetRepeatCount(int count)
{
    std::lock_guard lock(state_->mutex);
    state_->repeatCount = count;
}

int CPeriodicWorker::RepeatCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->repeatCount;
}

bool CPeriodicWorker::Busy() const
{
    std::lock_guard lock(state_->mutex);
    return state_->busy;
}

bool CPeriodicWorker::CreateEvents()
{
    std::lock_guard lock(state_->mutex);
    state_->eventsOpen = true;
    state_->stopSignal = false;
    state_->triggerSignal = false;
    state_->finished = false;
    return true;
}

void CPeriodicWorker::CloseEvents()
{
    std::lock_guard lock(state_->mutex);
    state_->eventsOpen = false;
    state_->stopSignal = false;
    state_->triggerSignal = false;
    state_->changed.notify_all();
}

bool CPeriodicWorker::SignalStopAndWait()
{
    std::unique_lock lock(state_->mutex);
    if (state_->eventsOpen)
        state_->stopSignal = true;
    state_->changed.notify_all();
    // The wait releases the mutex, which the thread needs to finish. A thread that has already
    // ended left finished set, so this returns at once.
    return state_->changed.wait_for(lock, stopTimeout_, [this] { return state_->finished; });
}

void CPeriodicWorker::ThreadProc(std::shared_ptr<State> state)
{
    std::unique_lock lock(state->mutex);
    int cycles = 0;
    auto callBack = [&] {
        if (!state->callback)
            return;
        // Both are copied under the lock, so SetCallback may replace them during the call. The
        // mutex is free while the callback runs, so the owner can trigger, pause or signal stop
        // meanwhile.
        Callback callback = state->callback;
        const intptr_t userValue = state->userValue;
        state->busy = true;
        lock.unlock();
        callback(userValue);
        lock.lock();
        state->busy = false;
    };
    for (;;) {
        auto signalled = [&] { return !state->eventsOpen || state->stopSignal || state->triggerSignal; };
        bool woken;
        // The period is read afresh for each wait; SetPeriod wakes nobody, so a change counts from
        // the next one.
        if (state->period < 0) {
            state->changed.wait(lock, signalled);
            woken = true;
        } else {
            woken = state->changed.wait_for(lock, std::chrono::milliseconds(state->period), signalled);
        }
        if (!state->eventsOpen)
            break; // the events were closed under the wait: a failed wait
        if (woken && state->stopSignal) {
            state->stopSignal = false;
            break;
        }
        if (woken) {
            // Triggers raised during a callback merge into one further call. It ignores the pause,
            // and the full period starts again after it.
            state->triggerSignal = false;
            callBack();
            continue;
        }
        if (state->paused)
            continue;
        callBack();
        ++cycles;
        if (state->repeatCount >= 0 && cycles >= state->repeatCount)
            break;
    }
    state->eventsOpen = false;
    state->stopSignal = false;
    state->triggerSignal = false;
    state->finished = true;
    state->changed.notify_all();
}

} // namespace tw
