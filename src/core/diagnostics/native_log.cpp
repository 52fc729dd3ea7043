/*
 * Passes lines to the engine's log and keeps a table of tag colours for the run.
 * MakeNativeLogParts makes that table, so it comes before the two colour functions.
 */
#include "core/diagnostics/native_log.h"

#include "engine/base/log.h"
#include "engine/runtime/application.h"

namespace Orvane::NativeLog {
namespace {

struct Tags {
    // The transparent comparison lets TagColor look up a string_view without building a string.
    std::map<std::string, Engine::Color, std::less<>> registeredTagColors;
};

} // namespace

void Log(std::string_view text) {
    Engine::Log::Write(Engine::Log::Level::Info, text);
}

void Log(std::string_view /*tag*/, std::string_view text) {
    Log(text);
}

void LogError(std::string_view text) {
    Engine::Log::Write(Engine::Log::Level::Error, text);
}

void RegisterTagColor(std::string_view tag, Engine::Color color) {
    // Registering a tag again replaces its colour.
    Engine::Application::Service<Tags>().registeredTagColors[std::string(tag)] = color;
}

std::optional<Engine::Color> TagColor(std::string_view tag) {
    const auto& colors = Engine::Application::Service<Tags>().registeredTagColors;
    const auto found = colors.find(tag);
    return found != colors.end() ? std::optional(found->second) : std::nullopt;
}

void MakeNativeLogParts() {
    Engine::Application::Make<Tags>();
}

} // namespace Orvane::NativeLog
