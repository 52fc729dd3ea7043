/// Collects the usage events with a category, action and label, as "category action label". Hand it to
/// Analytics::AddAnalytics.
#pragma once

#include "platform/analytics/analytics_component.h"

#include <string>
#include <vector>

namespace Testing {

class RecordedUsage final : public Orvane::Metrics::IAnalyticsComponent {
public:
    void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                  std::optional<std::int64_t>) override {
        events.push_back(std::string(category) + " " + std::string(action) + " " + std::string(label));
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
};

} // namespace Testing
