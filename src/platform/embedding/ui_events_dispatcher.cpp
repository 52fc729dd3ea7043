#include "platform/embedding/ui_events_dispatcher.h"

#include "engine/runtime/application.h"

namespace Orvane::Platform {

Engine::Event<>& UIEventsDispatcher::applicationDidBecomeActive() {
    struct State {
        Engine::Event<> becameActive;
    };
    return Engine::Application::Service<State>().becameActive;
}

std::unique_ptr<UIEventsDispatcher> UIEventsDispatcher::TmpDispatcher() {
    return std::make_unique<NullUIEventsDispatcher>();
}

} // namespace Orvane::Platform
