#include "core/lifecycle/dispatcher.h"

#include "engine/base/log.h"

#include <mutex>

namespace Orvane {
namespace {

// Not members, because a worker may still add while the dispatcher is being destroyed. Empty between runs.
std::mutex actionsMutex;
std::vector<std::function<void()>> actions;

} // namespace

bool Dispatcher::IsInstanceExist() {
    if (HasInstance())
        return true;
    if (!IsDestroyed())
        Engine::Log::Error("Instance of Dispatcher hasn't been created. Call Dispatcher.Instance.Ensure() in main "
                           "thread to use Add method");
    return false;
}

void Dispatcher::Add(std::function<void()> action) {
    if (!IsInstanceExist())
        return;
    const std::lock_guard lock(actionsMutex);
    if (HasInstance())
        actions.push_back(std::move(action));
}

void Dispatcher::Add(Engine::Routine routine) {
    Add([routine = std::make_shared<Engine::Routine>(std::move(routine))] {
        if (Dispatcher* dispatcher = Instance())
            dispatcher->StartRoutine(std::move(*routine));
    });
}

void Dispatcher::Update() {
    {
        const std::lock_guard lock(actionsMutex);
        _running.swap(actions);
    }
    for (const auto& action : _running)
        Engine::Log::Guarded("A dispatched action", action);
    _running.clear();
}

void Dispatcher::OnDestroy() {
    Singleton::OnDestroy();
    // Declared first, so what the actions captured is released outside the lock.
    std::vector<std::function<void()>> dropped;
    const std::lock_guard lock(actionsMutex);
    if (!HasInstance())
        dropped.swap(actions);
}

} // namespace Orvane
