/// What a backend of Analytics does, and what a filter may do to the events on their way there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Metrics {

/// Names and values, in order.
using Parameters = std::vector<std::pair<std::string, std::string>>;

enum class AnalyticsComponentType { Google, Flurry, Debug };

class IAnalyticsComponent {
public:
    virtual ~IAnalyticsComponent() = default;

    /// An empty label is none. `useScreenAsParameter` is the caller's wish that the event carry the screen shown;
    /// the backends here add the screen, or not, by their own rules.
    virtual void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                          std::optional<std::int64_t> value, bool useScreenAsParameter) = 0;
    virtual void LogEvent(std::string_view category, const Parameters& parameters) = 0;
    virtual void LogEventBegin(std::string_view category, const Parameters& parameters) = 0;
    virtual void LogEventEnd(std::string_view category, const Parameters& parameters) = 0;
    virtual void LogError(std::string_view message, bool isFatal) = 0;
    virtual void LogScreen(std::string_view name) = 0;
    virtual void ApplicationPaused(bool pause) = 0;
    virtual void ApplicationQuitting() = 0;
    virtual AnalyticsComponentType ComponentType() const = 0;
};

class IAnalyticsFilter {
public:
    struct ParameterEvent {
        std::string category;
        Parameters parameters;
    };

    virtual ~IAnalyticsFilter() = default;

    virtual bool ShouldSkipEvent(AnalyticsComponentType type, std::string_view category, std::string_view action) = 0;
    /// What that backend gets in place of the event; none leaves it alone.
    virtual std::optional<ParameterEvent> TuneParameters(AnalyticsComponentType type, std::string_view category,
                                                         std::string_view action, std::string_view label) = 0;
    virtual void Destroy() {}
};

} // namespace Orvane::Metrics
