/// Collects the usage events with a category, action and label, as "category action label", and whether each asked
/// for the screen to go with it. Hand it to Analytics::AddAnalytics.
#pragma once

#include "platform/analytics/analytics_component.h"

#include <string>
#include <vector>

namespace Testing {

class RecordedUsage final : public Orvane::Metrics::IAnalyticsComponent {
public:
    void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                  std::optional<std::int64_t>, bool useScreenAsParameter) override {
        events.push_back(std::string(category) + " " + std::string(action) + " " + std::string(label));
        withScreen.push_back(useScreenAsParameter);
    }
    void LogEvent(std::string_view, const Orvane::Metrics::Parameters&) override {}
    void LogEventBegin(std::string_view, const Orvane::Metrics::Parameters&) override {}
    void LogEventEnd(std::string_view, const Orvane::Metrics::Parameters&) override {}
    void LogError(std::string_view, bool) override {}
    void LogScreen(std::string_view) override {}
    void ApplicationPaused(bool) override {}
    void ApplicationQuitting() override {}
    Orvane::Metrics::AnalyticsComponentType ComponentType() const override {
        return Orvane::Metrics::AnalyticsComponentType::Debug;
    }

    std::vector<std::string> events;
    std::vector<bool> withScreen;
};

} // namespace Testing
