/// Brings work from any thread to the main thread. Actions run in the order added, in the dispatcher's next update;
/// one that throws is logged and the rest still run.
#pragma once

#include "core/lifecycle/singleton.h"

namespace Orvane {

class Dispatcher final : public Singleton<Dispatcher> {
public:
    /// `Dispatcher::Instance()->Ensure()` says that the point of the call is to make the instance.
    void Ensure() const {}
    /// Logs an error when the dispatcher has not been made yet. Any thread.
    static bool IsInstanceExist();

    /// Both from any thread. Without a dispatcher the work is dropped.
    static void Add(std::function<void()> action);
    /// The routine starts on the dispatcher, and so survives scene loads.
    static void Add(Engine::Routine routine);

private:
    void Update() override;
    void OnDestroy() override;

    std::vector<std::function<void()>> _running;
};

} // namespace Orvane
