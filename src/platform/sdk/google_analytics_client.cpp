/*
 * Collects usage hits in memory and writes them to the journal in batches. The log methods only
 * build a JSON object; Queue stamps it with the time and calls DispatchHits once enough have
 * gathered.
 */
#include "platform/sdk/google_analytics_client.h"

#include "astronomy/time/date_time.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace Orvane {
namespace {

// The launch hit counts too, so without an earlier DispatchHits the nineteenth hit after
// construction sends off the first batch.
constexpr std::size_t MAX_QUEUED_HITS = 20;

} // namespace

GoogleAnalyticsClient::GoogleAnalyticsClient(const Configuration& configuration) {
    Queue({{"type", "launch"},
           {"trackingCode", KeyHint(configuration.trackingCode)},
           {"product", configuration.productName},
           {"bundle", configuration.bundleIdentifier},
           {"version", configuration.bundleVersion},
           {"adId", configuration.enableAdId}});
}

// Defined here because the header only forward-declares the JSON type, and destroying `_hits`
// needs it complete.
GoogleAnalyticsClient::~GoogleAnalyticsClient() = default;

void GoogleAnalyticsClient::LogEvent(std::string_view category, std::string_view action, std::string_view label,
                                     std::int64_t value) {
    Queue({{"type", "event"}, {"category", category}, {"action", action}, {"label", label}, {"value", value}});
}

void GoogleAnalyticsClient::LogException(std::string_view description, bool isFatal) {
    Queue({{"type", "exception"}, {"description", description}, {"fatal", isFatal}});
}

void GoogleAnalyticsClient::LogScreen(std::string_view name) {
    Queue({{"type", "screen"}, {"name", name}});
}

void GoogleAnalyticsClient::StopSession() {
    Queue({{"type", "stopSession"}});
}

void GoogleAnalyticsClient::DispatchHits() {
    // The queue is emptied before the first write, and the hits go out oldest first.
    for (nlohmann::ordered_json& hit : std::exchange(_hits, {}))
        _journal.Write(std::move(hit));
}

void GoogleAnalyticsClient::Queue(nlohmann::ordered_json hit) {
    // A hit keeps the time it happened, not the time its batch was written.
    hit["time"] = DateTime::UtcNow().UnixSeconds();
    _hits.push_back(std::move(hit));
    if (_hits.size() >= MAX_QUEUED_HITS)
        DispatchHits();
}

} // namespace Orvane
