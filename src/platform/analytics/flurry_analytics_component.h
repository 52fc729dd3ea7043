/// Reports to Flurry, whose events have a name and parameters. All but the timed ones carry the current screen.
#pragma once

#include "platform/analytics/analytics_component.h"

namespace Orvane::Metrics {

class FlurryAnalyticsComponent final : public IAnalyticsComponent {
public:
    FlurryAnalyticsComponent();

    void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                  std::optional<std::int64_t> value, bool useScreenAsParameter) override;
    void LogEvent(std::string_view category, const Parameters& parameters) override;
    void LogEventBegin(std::string_view category, const Parameters& parameters) override;
    void LogEventEnd(std::string_view category, const Parameters& parameters) override;
    void LogError(std::string_view message, bool isFatal) override;
    void LogScreen(std::string_view name) override { _currentScreen = name; }
    void ApplicationPaused(bool pause) override;
    void ApplicationQuitting() override;
    AnalyticsComponentType ComponentType() const override { return AnalyticsComponentType::Flurry; }

private:
    std::string _currentScreen;
};

} // namespace Orvane::Metrics
