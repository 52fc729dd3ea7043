#include "loading/queues/async_work_queue.h"

#include "core/lifecycle/dispatcher.h"
#include "engine/base/log.h"

namespace Orvane {

AsyncWorkQueue& AsyncWorkQueue::MainQueue() {
    return Engine::Application::Service<AsyncWorkQueue>();
}

std::shared_ptr<AsyncWork> AsyncWorkQueue::EnqueueWork(AsyncAction action) {
    std::shared_ptr<AsyncWork> work;
    if (action)
        work = _works.emplace_back(std::make_shared<AsyncWork>(std::move(action)));
    ProcessNextWork();
    return work;
}

void AsyncWorkQueue::ProcessNextWork() {
    while (!_isProcessing && !_works.empty()) {
        const auto work = std::move(_works.front());
        _works.pop_front();
        if (work->IsCanceled())
            continue;

        // Set first, since the action may itself add work.
        _isProcessing = true;
        const auto finish = Engine::Bind(*this, [this, workId = ++_workId] { Finish(workId); });
        try {
            work->Action([finish] { Dispatcher::Add(finish); });
        } catch (const std::exception& error) {
            Engine::Log::Info("AsyncWorkQueue.ProcessNextWork: action crash: {}", error.what());
            _isProcessing = false;
        }
    }
}

void AsyncWorkQueue::Finish(unsigned workId) {
    if (workId != _workId)
        return;
    _isProcessing = false;
    ProcessNextWork();
}

void MakeAsyncWorkQueueParts() {
    Engine::Application::Make<AsyncWorkQueue>();
}

} // namespace Orvane
