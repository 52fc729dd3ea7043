/// Writes every report as a line of the log. Add it with Analytics::AddAnalytics to watch the events.
#pragma once

#include "platform/analytics/analytics_component.h"

namespace Orvane::Metrics {

// Holds no state: the screen name is logged when it is reported and is not added to later events,
// and the `useScreenAsParameter` wish has no effect.
class DebugAnalyticsComponent final : public IAnalyticsComponent {
public:
    void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                  std::optional<std::int64_t> value, bool useScreenAsParameter) override;
    void LogEvent(std::string_view category, const Parameters& parameters) override;
    // Begin and end both go through the parameter overload, so a timed event shows up as two
    // "Analytics.event" entries with no mark of which is which and no duration.
    void LogEventBegin(std::string_view category, const Parameters& parameters) override {
        LogEvent(category, parameters);
    }
    void LogEventEnd(std::string_view category, const Parameters& parameters) override {
        LogEvent(category, parameters);
    }
    void LogError(std::string_view message, bool isFatal) override;
    void LogScreen(std::string_view name) override;
    // Pausing and quitting leave no line in the log.
    void ApplicationPaused(bool) override {}
    void ApplicationQuitting() override {}
    AnalyticsComponentType ComponentType() const override { return AnalyticsComponentType::Debug; }
};

} // namespace Orvane::Metrics
