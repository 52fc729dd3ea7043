/*
 * Sets up the Google client once from the build's identifiers and tells it when to send its hits:
 * as the app pauses and as it quits.
 */
#include "platform/analytics/google_analytics_component.h"

#include "core/lifecycle/versions.h"
#include "platform/build_identifiers.h"

namespace Orvane::Metrics {

GoogleAnalyticsComponent::GoogleAnalyticsComponent()
    : _client({.trackingCode = GoogleAnalyticsIdentifier::ID(),
               .productName = std::string(AppIdentifier::PRODUCT_NAME),
               .bundleIdentifier = Versions::BundleId(),
               .bundleVersion = ReportedVersion(),
               .enableAdId = GoogleAnalyticsIdentifier::EnableIDFA()}) {}

void GoogleAnalyticsComponent::ApplicationPaused(bool pause) {
    if (pause)
        _client.DispatchHits();
}

void GoogleAnalyticsComponent::ApplicationQuitting() {
    // Stopping comes before the dispatch, so that a hit queued by the stop can still go out.
    _client.StopSession();
    _client.DispatchHits();
}

} // namespace Orvane::Metrics
