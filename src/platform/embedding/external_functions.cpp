#include "platform/embedding/external_functions.h"

#include "engine/runtime/application.h"

namespace Orvane::SSystem {

std::unique_ptr<IExternalFunctions>& ExternalFunctions::Impl() {
    struct State {
        std::unique_ptr<IExternalFunctions> implementation = std::make_unique<ExternalFunctionsNull>();
    };
    return Engine::Application::Service<State>().implementation;
}

} // namespace Orvane::SSystem
