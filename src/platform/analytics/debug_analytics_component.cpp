/*
 * Turns each report into text and hands it to NativeLog in a single call. Nothing is kept between
 * calls, so reports may come in any order.
 */
#include "platform/analytics/debug_analytics_component.h"

#include "core/diagnostics/native_log.h"

#include <fmt/core.h>

namespace Orvane::Metrics {

void DebugAnalyticsComponent::LogEvent(std::string_view category, std::string_view action, std::string_view label,
                                       std::optional<std::int64_t> value, bool) {
    std::string line = fmt::format("Analytics.event: category: {} action: {}", category, action);
    // The value is written only beside a label: label "Mars" with value 3 ends the line with "
    // label: Mars value: 3", while an empty label leaves the 3 out too.
    if (!label.empty()) {
        line += fmt::format(" label: {}", label);
        if (value)
            line += fmt::format(" value: {}", *value);
    }
    NativeLog::Log(line);
}

void DebugAnalyticsComponent::LogEvent(std::string_view category, const Parameters& parameters) {
    // The line break puts the pairs on a second row of the same log call, as in "[a : 1] [b : 2]
    // ".
    std::string line = fmt::format("Analytics.event: category: {} params: \n", category);
    for (const auto& [key, value] : parameters)
        line += fmt::format("[{} : {}] ", key, value);
    NativeLog::Log(line);
}

void DebugAnalyticsComponent::LogError(std::string_view message, bool isFatal) {
    NativeLog::Log(fmt::format("Analytics.error: {} isFatal: {}", message, isFatal ? "True" : "False"));
}

void DebugAnalyticsComponent::LogScreen(std::string_view name) {
    NativeLog::Log(fmt::format("Analytics.screen: {}", name));
}

} // namespace Orvane::Metrics
