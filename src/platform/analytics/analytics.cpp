/*
 * Passes usage reports to a list of backends, in the order they were added. The static calls wrap
 * a report in a lambda and hand it to Deliver, which runs it on each backend before returning, so
 * the lambdas can capture arguments by reference. Events go through DeliverEvent, which also
 * notifies listeners; screens, errors and lifecycle calls use Deliver directly. Filters can drop
 * or rewrite a plain event separately for each backend.
 */
#include "platform/analytics/analytics.h"

#include "platform/analytics/flurry_analytics_component.h"
#include "platform/analytics/google_analytics_component.h"

#include <algorithm>

namespace Orvane::Metrics {

Analytics::Analytics()
    : _components{std::make_shared<FlurryAnalyticsComponent>(), std::make_shared<GoogleAnalyticsComponent>()} {}

void Analytics::LogEvent(std::string_view category, std::string_view action, std::string_view label,
                         bool useScreenAsParameter) {
    DeliverEvent([&](IAnalyticsComponent& component) {
        Instance()->ApplyFilter(component, category, action, label, useScreenAsParameter);
    });
}

void Analytics::LogEvent(std::string_view category, const Parameters& parameters) {
    DeliverEvent([&](IAnalyticsComponent& component) { component.LogEvent(category, parameters); });
}

void Analytics::LogEventWithValue(std::string_view category, std::string_view action, std::string_view label,
                                  std::int64_t value, bool useScreenAsParameter) {
    DeliverEvent([&](IAnalyticsComponent& component) {
        component.LogEvent(category, action, label, value, useScreenAsParameter);
    });
}

void Analytics::LogEventBegin(std::string_view category, const Parameters& parameters) {
    DeliverEvent([&](IAnalyticsComponent& component) { component.LogEventBegin(category, parameters); });
}

void Analytics::LogEventEnd(std::string_view category, const Parameters& parameters) {
    DeliverEvent([&](IAnalyticsComponent& component) { component.LogEventEnd(category, parameters); });
}

void Analytics::LogScreen(std::string_view name) {
    Deliver([&](IAnalyticsComponent& component) { component.LogScreen(name); });
}

void Analytics::LogError(std::string_view message, bool isFatal) {
    Deliver([&](IAnalyticsComponent& component) { component.LogError(message, isFatal); });
}

void Analytics::ApplicationPaused(bool pause) {
    Deliver([&](IAnalyticsComponent& component) { component.ApplicationPaused(pause); });
}

void Analytics::ApplicationQuitting() {
    Deliver([](IAnalyticsComponent& component) { component.ApplicationQuitting(); });
}

// Compares pointers, so two separate objects of the same backend class both stay and both receive
// every report. Null must not be passed, as Deliver dereferences each entry.
void Analytics::AddAnalytics(std::shared_ptr<IAnalyticsComponent> component) {
    if (std::ranges::find(_components, component) == _components.end())
        _components.push_back(std::move(component));
}

bool Analytics::Deliver(const Delivery& delivery) {
    // Tested before Instance() is reached, so a late report returns false here and DeliverEvent
    // leaves the singleton alone too.
    if (IsDestroyed() || Engine::Scene::IsQuitting())
        return false;
    // A backend must not call AddAnalytics from inside a delivery: push_back may reallocate the
    // vector being walked.
    for (const auto& component : Instance()->_components)
        delivery(*component);
    return true;
}

// Raises once per event after the last backend, not once per backend, and even if filters dropped
// the event for all of them.
void Analytics::DeliverEvent(const Delivery& delivery) {
    if (Deliver(delivery))
        Instance()->OnLogEvent.Raise();
}

void Analytics::ApplyFilter(IAnalyticsComponent& component, std::string_view category, std::string_view action,
                            std::string_view label, bool useScreenAsParameter) {
    const AnalyticsComponentType type = component.ComponentType();
    // Every filter may veto before any may rewrite: if the first would tune an event and the
    // second skips it, this backend gets nothing, while the others are still asked separately.
    for (const auto& filter : _analyticsFilters)
        if (filter->ShouldSkipEvent(type, category, action))
            return;
    for (const auto& filter : _analyticsFilters)
        if (const auto tuned = filter->TuneParameters(type, category, action, label)) {
            // The first rewrite wins and later filters are not consulted; useScreenAsParameter is
            // not passed on in this form.
            component.LogEvent(tuned->category, tuned->parameters);
            return;
        }
    component.LogEvent(category, action, label, std::nullopt, useScreenAsParameter);
}

void Analytics::OnDestroy() {
    for (const auto& filter : _analyticsFilters)
        filter->Destroy();
    Singleton::OnDestroy();
}

} // namespace Orvane::Metrics
