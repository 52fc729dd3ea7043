/*
 * Keeps numbers and text in the engine's main preferences and passes word of a changed key on to
 * listeners. Doubles travel as text through the string functions, while integers go through the
 * store's integer calls, so a key has to be read as the kind it was written as. Writes here do not
 * flush the store.
 */
#include "core/state/cloud_manager.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/runtime/application.h"

namespace Orvane {

using Engine::Preferences;

CloudManager& CloudManager::Instance() {
    return Engine::Application::Service<CloudManager>();
}

CloudManager::CloudManager() {
    Engine::Log::Info("CloudManager configured");
}

void CloudManager::UpdateValueForKey(std::string_view key) {
    Engine::Log::Info("CloudManager.UpdateValueForKey(string) {}", key);
    OnValueChanged.Raise(key);
}

// A missing key and text that is no number both fail to parse and give the fallback. HasKey tells
// them apart, so that only the second is logged.
double CloudManager::ReadLocalKeyDoubleValue(std::string_view key, double fallback) {
    const auto value = Engine::Strings::Parse<double>(Preferences::Main().GetString(key));
    if (!value && Preferences::Main().HasKey(key))
        Engine::Log::Warning("The stored value of \"{}\" is not a number", key);
    return value.value_or(fallback);
}

double CloudManager::ReadCloudKeyDoubleValue(std::string_view key, double fallback) {
    return ReadLocalKeyDoubleValue(key, fallback);
}

// A double that needs more than 15 digits comes back rounded: 0.30000000000000004 is stored as
// "0.3".
void CloudManager::WriteDoubleValue(std::string_view key, double value) {
    WriteStringValue(key, fmt::format("{:.15G}", value));
}

int CloudManager::ReadLocalKeyIntegerValue(std::string_view key, int fallback) {
    return Preferences::Main().GetInt(key, fallback);
}

void CloudManager::WriteIntegerValue(std::string_view key, int value) {
    Preferences::Main().SetInt(key, value);
}

std::string CloudManager::ReadLocalKeyStringValue(std::string_view key, std::string_view fallback) {
    return Preferences::Main().GetString(key, fallback);
}

std::string CloudManager::ReadCloudKeyStringValue(std::string_view key, std::string_view fallback) {
    return ReadLocalKeyStringValue(key, fallback);
}

void CloudManager::WriteStringValue(std::string_view key, std::string_view value) {
    Preferences::Main().SetString(key, value);
}

// Raises this component's own event with the argument unchanged; OnValueChanged of CloudManager is
// a separate event.
bool CloudHandler::OnMessage(std::string_view name, std::string_view argument) {
    if (name != "UpdateValueForKey")
        return false;
    OnUpdatedValue.Raise(argument);
    return true;
}

void MakeCloudManagerParts() {
    Engine::Application::Make<CloudManager>();
}

} // namespace Orvane
