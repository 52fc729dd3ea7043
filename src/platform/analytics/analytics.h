/// The one sink for usage events. It hands each report to every backend; once the app is quitting, reports are
/// ignored. Main thread only.
#pragma once

#include "core/lifecycle/singleton.h"
#include "platform/analytics/analytics_component.h"

namespace Orvane::Metrics {

class Analytics final : public Singleton<Analytics> {
public:
    Analytics();

    /// The only form that passes the filters. `useScreenAsParameter` is handed on to the backends with the event.
    static void LogEvent(std::string_view category, std::string_view action, std::string_view label = {},
                         bool useScreenAsParameter = false);
    static void LogEvent(std::string_view category, const Parameters& parameters);
    static void LogEventWithValue(std::string_view category, std::string_view action, std::string_view label,
                                  std::int64_t value, bool useScreenAsParameter = false);
    /// The two ends of a timed event.
    static void LogEventBegin(std::string_view category, const Parameters& parameters);
    static void LogEventEnd(std::string_view category, const Parameters& parameters);
    static void LogScreen(std::string_view name);
    static void LogError(std::string_view message, bool isFatal);
    static void LogError(const std::exception& exception, bool isFatal) { LogError(exception.what(), isFatal); }
    static void ApplicationPaused(bool pause);
    static void ApplicationQuitting();

    /// A backend that is there already is not added again; a filter is.
    void AddAnalytics(std::shared_ptr<IAnalyticsComponent> component);
    void AddFilter(std::shared_ptr<IAnalyticsFilter> filter) { _analyticsFilters.push_back(std::move(filter)); }

    /// After each event, but not after a screen or an error.
    Engine::Event<> OnLogEvent;

private:
    using Delivery = std::function<void(IAnalyticsComponent&)>;

    /// Answers whether there was anybody to deliver to.
    static bool Deliver(const Delivery& delivery);
    static void DeliverEvent(const Delivery& delivery);
    void ApplyFilter(IAnalyticsComponent& component, std::string_view category, std::string_view action,
                     std::string_view label, bool useScreenAsParameter);

    void OnPause(bool paused) override { ApplicationPaused(paused); }
    void OnQuit() override { ApplicationQuitting(); }
    void OnDestroy() override;

    std::vector<std::shared_ptr<IAnalyticsComponent>> _components;
    std::vector<std::shared_ptr<IAnalyticsFilter>> _analyticsFilters;
};

} // namespace Orvane::Metrics
