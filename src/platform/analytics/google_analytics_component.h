/// Reports to Google Analytics, which knows neither parameter events nor timed ones.
#pragma once

#include "platform/analytics/analytics_component.h"
#include "platform/sdk/google_analytics_client.h"

namespace Orvane::Metrics {

// Passes the calls on to one client and keeps nothing itself, the screen name included.
class GoogleAnalyticsComponent final : public IAnalyticsComponent {
public:
    GoogleAnalyticsComponent();

    void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                  std::optional<std::int64_t> value, bool) override {
        // A missing value is sent as 0, so the two can't be told apart in the reports. An empty
        // label is passed on as it is.
        _client.LogEvent(category, action, label, value.value_or(0));
    }
    // Parameter events and timed ones are dropped without a trace; an event meant for this backend
    // has to come through the overload with an action.
    void LogEvent(std::string_view, const Parameters&) override {}
    void LogEventBegin(std::string_view, const Parameters&) override {}
    void LogEventEnd(std::string_view, const Parameters&) override {}
    void LogError(std::string_view message, bool isFatal) override { _client.LogException(message, isFatal); }
    void LogScreen(std::string_view name) override { _client.LogScreen(name); }
    void ApplicationPaused(bool pause) override;
    void ApplicationQuitting() override;
    AnalyticsComponentType ComponentType() const override { return AnalyticsComponentType::Google; }

private:
    GoogleAnalyticsClient _client;
};

} // namespace Orvane::Metrics
