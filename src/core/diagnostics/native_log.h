/// Ready-made lines for the engine's log. Any thread, except for the tag colours.
#pragma once

#include "engine/base/color.h"

#include <optional>
#include <string_view>

namespace Orvane::NativeLog {

void Log(std::string_view text);
/// The tag is for hosts whose log can show it; it is not part of the line.
void Log(std::string_view tag, std::string_view text);
void LogError(std::string_view text);

void RegisterTagColor(std::string_view tag, Engine::Color color);
std::optional<Engine::Color> TagColor(std::string_view tag);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeNativeLogParts();

} // namespace Orvane::NativeLog
