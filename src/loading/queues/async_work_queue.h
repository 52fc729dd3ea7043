/// Runs asynchronous works one after another on the main thread: each gets a completion to call, on any thread, and
/// the next starts at the dispatcher's run after that. A work that throws is logged and skipped.
#pragma once

#include "engine/base/handle.h"
#include "loading/queues/cancelable.h"

#include <deque>
#include <functional>
#include <memory>

namespace Orvane {

using AsyncAction = std::function<void(std::function<void()> complete)>;
using AsyncWork = QueuedWork<AsyncAction>;

class AsyncWorkQueue : public Engine::Tracked {
public:
    static AsyncWorkQueue& MainQueue();

    /// Null for an empty action.
    std::shared_ptr<AsyncWork> EnqueueWork(AsyncAction action);
    /// Starts the next work unless one is running.
    void ProcessNextWork();
    /// Drops every work that has not started.
    void Clear() { _works.clear(); }
    bool IsProcessing() const { return _isProcessing; }

private:
    void Finish(unsigned workId);

    std::deque<std::shared_ptr<AsyncWork>> _works;
    bool _isProcessing = false;
    /// Tells the running work's completion from a late or repeated one.
    unsigned _workId = 0;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeAsyncWorkQueueParts();

} // namespace Orvane
