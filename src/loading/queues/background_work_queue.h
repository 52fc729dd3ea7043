/// Runs blocking works one after another on a worker thread, which exists only while there is work. A work that
/// throws is logged. The queue is called on the main thread; destroying it waits for the work in progress.
#pragma once

#include "loading/queues/cancelable.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Orvane {

using BackgroundWork = QueuedWork<std::function<void()>>;

class BackgroundWorkQueue {
public:
    static BackgroundWorkQueue& MainQueue();

    ~BackgroundWorkQueue() { Clear(); }

    /// Null for an empty action.
    std::shared_ptr<BackgroundWork> EnqueueWork(std::function<void()> action);
    /// Drops every work that has not started.
    void Clear();
    bool IsProcessing() const { return _threadIsActive; }

private:
    void ThreadCallback();
    /// Null when the queue has run dry, which ends the worker's turn.
    std::shared_ptr<BackgroundWork> TakeNext();

    std::mutex _mutex;
    std::deque<std::shared_ptr<BackgroundWork>> _works;
    std::atomic<bool> _threadIsActive = false;
    std::jthread _thread;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeBackgroundWorkQueueParts();

} // namespace Orvane
