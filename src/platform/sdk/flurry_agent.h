/// Stands for the Flurry service's client: its calls go to the journal "flurry".
#pragma once

#include "platform/analytics/analytics_component.h"
#include "platform/sdk/journal.h"

namespace Orvane {

class FlurryAgent {
public:
    using Parameters = Metrics::Parameters;

    static FlurryAgent& Instance();

    void onStartSession(std::string_view apiKey, std::string_view appVersion);
    void onEndSession() { Write("endSession"); }
    void logEvent(std::string_view eventId, const Parameters& parameters = {}) { Write("event", eventId, parameters); }
    void beginLogEvent(std::string_view eventId, const Parameters& parameters) { Write("begin", eventId, parameters); }
    void endLogEvent(std::string_view eventId, const Parameters& parameters) { Write("end", eventId, parameters); }
    void setReportLocation(bool reportLocation) { Write("reportLocation", reportLocation ? "true" : "false"); }
    void onError(std::string_view errorId, std::string_view message, const std::exception& exception);
    void onPageView() { Write("pageView"); }
    void setUserID(std::string_view userId) { Write("user", userId); }
    void setAge(int age) { Write("age", std::to_string(age)); }

private:
    void Write(std::string_view type, std::string_view name = {}, const Parameters& parameters = {});

    Journal _journal{"flurry"};
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeFlurryAgentParts();

} // namespace Orvane
