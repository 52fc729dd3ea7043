/*
 * Passes permission checks and requests to the host and announces the answers through one event
 * kept for the run. MakeAndroidPermissionsParts has to run before that event is used.
 */
#include "platform/android_permissions.h"

#include "core/lifecycle/dispatcher.h"

namespace Orvane::AndroidPermissions {
namespace {

struct State {
    Engine::Event<RequestCode, Result> answered;
};

} // namespace

bool HasPermissions(Engine::Permissions::Names permissions) {
    return Engine::Host::Current().permissions->Has(permissions);
}

void RequestPermissions(Engine::Permissions::Names permissions, RequestCode code) {
    // The code is captured by value because this call has returned by the time the queued answer
    // is raised.
    Engine::Host::Current().permissions->Request(
        permissions, [code](Result result) { Dispatcher::Add([=] { OnPermissionResult().Raise(code, result); }); });
}

Engine::Event<RequestCode, Result>& OnPermissionResult() {
    return Engine::Application::Service<State>().answered;
}

void MakeAndroidPermissionsParts() {
    Engine::Application::Make<State>();
}

} // namespace Orvane::AndroidPermissions
