/*
 * Turns each reporting call into one JSON record and hands it to the journal; all of them, with or
 * without parameters, end in Write.
 */
#include "platform/sdk/flurry_agent.h"

#include "engine/runtime/application.h"

#include <nlohmann/json.hpp>

namespace Orvane {

FlurryAgent& FlurryAgent::Instance() {
    return Engine::Application::Service<FlurryAgent>();
}

void FlurryAgent::onStartSession(std::string_view apiKey, std::string_view appVersion) {
    Write("startSession", appVersion, {{"key", KeyHint(apiKey)}});
}

void FlurryAgent::onError(std::string_view errorId, std::string_view message, const std::exception& exception) {
    Write("error", errorId, {{"message", std::string(message)}, {"exception", exception.what()}});
}

void FlurryAgent::Write(std::string_view type, std::string_view name, const Parameters& parameters) {
    nlohmann::ordered_json record{{"type", type}};
    // Empty parts leave no key behind: onPageView yields no "name", and "parameters" comes into
    // being only with the first parameter.
    if (!name.empty())
        record["name"] = name;
    for (const auto& [key, value] : parameters)
        record["parameters"][key] = value;
    _journal.Write(std::move(record));
}

void MakeFlurryAgentParts() {
    Engine::Application::Make<FlurryAgent>();
}

} // namespace Orvane
