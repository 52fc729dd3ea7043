/*
 * Opens a Flurry session on construction and again on each resume, and closes it when the app
 * quits. Events with a category and an action are folded into a name with parameters, and errors
 * into an event named "Error"; both then pass through the parameter overload, the one place where
 * the current screen is added. Timed events go straight to the agent.
 */
#include "platform/analytics/flurry_analytics_component.h"

#include "platform/build_identifiers.h"
#include "platform/sdk/flurry_agent.h"

#include <fmt/core.h>

namespace Orvane::Metrics {
namespace {

void StartSession() {
    FlurryAgent::Instance().onStartSession(FlurryIdentifier::FlurryID(), ReportedVersion());
}

} // namespace

FlurryAnalyticsComponent::FlurryAnalyticsComponent() {
    FlurryAgent::Instance().setReportLocation(true);
    StartSession();
}

// The screen goes with every event once one is known, whatever the caller asks.
void FlurryAnalyticsComponent::LogEvent(std::string_view category, std::string_view action, std::string_view label,
                                        std::optional<std::int64_t> value, bool) {
    Parameters parameters;
    // The value depends on the label: "Menu", "Open", "Mars" and 3 become "Menu - Open" with Label
    // = Mars and Value = 3, but without a label the 3 is not sent.
    if (!label.empty()) {
        parameters.emplace_back("Label", label);
        if (value)
            parameters.emplace_back("Value", std::to_string(*value));
    }
    LogEvent(fmt::format("{} - {}", category, action), parameters);
}

void FlurryAnalyticsComponent::LogEvent(std::string_view category, const Parameters& parameters) {
    Parameters sent = parameters;
    if (!_currentScreen.empty()) {
        // The caller's own "Screen" gives way to the current one, so the name is not sent twice.
        // Until a screen is known, the caller's entry is left as it is.
        std::erase_if(sent, [](const auto& parameter) { return parameter.first == "Screen"; });
        sent.emplace_back("Screen", _currentScreen);
    }
    FlurryAgent::Instance().logEvent(category, sent);
}

void FlurryAnalyticsComponent::LogEventBegin(std::string_view category, const Parameters& parameters) {
    FlurryAgent::Instance().beginLogEvent(category, parameters);
}

void FlurryAnalyticsComponent::LogEventEnd(std::string_view category, const Parameters& parameters) {
    FlurryAgent::Instance().endLogEvent(category, parameters);
}

void FlurryAnalyticsComponent::LogError(std::string_view message, bool isFatal) {
    LogEvent("Error", {{"Message", std::string(message)}, {"IsFatal", isFatal ? "True" : "False"}});
}

// Only the return from a pause acts here; going into one does not end the session.
void FlurryAnalyticsComponent::ApplicationPaused(bool pause) {
    if (!pause)
        StartSession();
}

void FlurryAnalyticsComponent::ApplicationQuitting() {
    FlurryAgent::Instance().onEndSession();
}

} // namespace Orvane::Metrics
