#include "loading/queues/background_work_queue.h"

#include "engine/base/log.h"
#include "engine/runtime/application.h"

namespace Orvane {

BackgroundWorkQueue& BackgroundWorkQueue::MainQueue() {
    return Engine::Application::Service<BackgroundWorkQueue>();
}

std::shared_ptr<BackgroundWork> BackgroundWorkQueue::EnqueueWork(std::function<void()> action) {
    if (!action)
        return nullptr;
    auto work = std::make_shared<BackgroundWork>(std::move(action));
    const std::lock_guard lock(_mutex);
    _works.push_back(work);
    if (!_threadIsActive.exchange(true))
        _thread = std::jthread([this] { ThreadCallback(); });
    return work;
}

void BackgroundWorkQueue::Clear() {
    const std::lock_guard lock(_mutex);
    _works.clear();
}

void BackgroundWorkQueue::ThreadCallback() {
    while (const auto work = TakeNext())
        if (!work->IsCanceled())
            Engine::Log::Guarded("BackgroundWorkQueue: Exception in work", work->Action);
}

std::shared_ptr<BackgroundWork> BackgroundWorkQueue::TakeNext() {
    const std::lock_guard lock(_mutex);
    if (_works.empty()) {
        _threadIsActive = false;
        return nullptr;
    }
    auto work = std::move(_works.front());
    _works.pop_front();
    return work;
}

void MakeBackgroundWorkQueueParts() {
    Engine::Application::Make<BackgroundWorkQueue>();
}

} // namespace Orvane
