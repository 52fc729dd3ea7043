/*
 * Keeps the became-active event for the run, which MakeUiEventsDispatcherParts must create before
 * anyone connects or raises, and hands out a dispatcher that ignores picture requests.
 */
#include "platform/embedding/ui_events_dispatcher.h"

#include "engine/runtime/application.h"

namespace Orvane::Platform {
namespace {

struct State {
    Engine::Event<> becameActive;
};

} // namespace

Engine::Event<>& UIEventsDispatcher::applicationDidBecomeActive() {
    return Engine::Application::Service<State>().becameActive;
}

std::unique_ptr<UIEventsDispatcher> UIEventsDispatcher::TmpDispatcher() {
    return std::make_unique<NullUIEventsDispatcher>();
}

void MakeUiEventsDispatcherParts() {
    Engine::Application::Make<State>();
}

} // namespace Orvane::Platform
