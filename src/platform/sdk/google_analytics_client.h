/// Stands for the Google Analytics client: it queues hits, and dispatches them to the journal "google-analytics".
#pragma once

#include "platform/sdk/journal.h"

#include <vector>

namespace Orvane {

class GoogleAnalyticsClient {
public:
    struct Configuration {
        std::string trackingCode, productName, bundleIdentifier, bundleVersion;
        bool enableAdId = false;
    };

    /// Queues the launch hit.
    explicit GoogleAnalyticsClient(const Configuration& configuration);
    ~GoogleAnalyticsClient();

    void LogEvent(std::string_view category, std::string_view action, std::string_view label, std::int64_t value);
    void LogException(std::string_view description, bool isFatal);
    void LogScreen(std::string_view name);
    void StopSession();
    /// A full queue does this by itself.
    void DispatchHits();

private:
    void Queue(nlohmann::ordered_json hit);

    Journal _journal{"google-analytics"};
    std::vector<nlohmann::ordered_json> _hits;
};

} // namespace Orvane
