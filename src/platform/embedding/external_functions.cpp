/*
 * Keeps one implementation for the run, starting with the neutral one so that calls before Install
 * have an object to reach. MakeExternalFunctionsParts must come first.
 */
#include "platform/embedding/external_functions.h"

#include "engine/runtime/application.h"

namespace Orvane::SSystem {
namespace {

struct State {
    std::unique_ptr<IExternalFunctions> implementation = std::make_unique<ExternalFunctionsNull>();
};

} // namespace

std::unique_ptr<IExternalFunctions>& ExternalFunctions::Impl() {
    return Engine::Application::Service<State>().implementation;
}

void MakeExternalFunctionsParts() {
    Engine::Application::Make<State>();
}

} // namespace Orvane::SSystem
