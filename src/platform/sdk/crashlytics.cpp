/*
 * Writes exception reports to a journal, each with the key values set so far. One mutex covers
 * both the keys and the writing, so a report never sees a half-made change.
 */
#include "platform/sdk/crashlytics.h"

#include "engine/runtime/application.h"

#include <nlohmann/json.hpp>

namespace Orvane {

Crashlytics* Crashlytics::Instance() {
    // The same flag and default as in MakeCrashlyticsParts, so the service is asked for only in a
    // run that made it.
    const bool enabled = Engine::Host::Current().settings.Flag("crashReports", true);
    return enabled ? &Engine::Application::Service<Crashlytics>() : nullptr;
}

void Crashlytics::SetKeyValue(const std::string& key, std::string value) {
    const std::lock_guard lock(_mutex);
    // A repeated key keeps only its latest value.
    _keys[key] = std::move(value);
}

void Crashlytics::RecordCustomException(std::string_view name, std::string_view reason, std::string_view stackTrace) {
    const std::lock_guard lock(_mutex);
    _journal.Write({{"name", name}, {"reason", reason}, {"stackTrace", stackTrace}, {"keys", _keys}});
}

void MakeCrashlyticsParts() {
    // Only a run that sends crash reports keeps their journal.
    if (Engine::Host::Current().settings.Flag("crashReports", true))
        Engine::Application::Make<Crashlytics>();
}

} // namespace Orvane
