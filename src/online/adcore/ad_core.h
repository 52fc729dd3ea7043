/// The house adverts: the loader that fetches the units of this app's channel and reports impressions, the parser of
/// the service's answer, the centre that shows a unit's advert when its place is offered, and the analytics filter
/// that reshapes impression events for the backends that take parameters. Main thread only.
#pragma once

#include "online/adcore/ads.h"
#include "online/adcore/states_provider.h"
#include "online/json_document.h"
#include "platform/analytics/analytics_component.h"

#include <functional>
#include <map>

namespace Orvane::Service::AdCore {

using AdUnits = std::map<std::string, AdUnit, std::less<>>;
/// The action is none when the user left the advert without choosing one.
using AdActionCompletionHandler = std::function<void(std::shared_ptr<const IAd> ad, const AdAction* action)>;

namespace QueryDetails {
// NOLINTBEGIN(readability-identifier-naming): the advert service's own names for its queries
extern const std::string ChannelDetails;
extern const std::string StartAdImpressionDetails;
extern const std::string FinishAdImpressionDetails;
// NOLINTEND(readability-identifier-naming)
} // namespace QueryDetails

namespace AdParser {
/// None without a units array. A unit that cannot be read is left out, with a line in the log.
std::optional<AdUnits> ParseAdUnits(const Json& node);
} // namespace AdParser

class AdLoader {
public:
    explicit AdLoader(std::shared_ptr<IStatesProvider> statesProvider);

    /// With the new table, which is none for an answer without units.
    Engine::Event<const std::optional<AdUnits>&> AdUnitsUpdated;

    void FillAdUnits();
    void StartAdImpression(const IAd& ad);
    void FinishAdImpression(const IAd& ad, const AdAction* action);
    static void PrintAllAdUnits(const std::vector<AdUnit>& units);

private:
    std::string _channelId;
    std::vector<std::string> _adUnitIds;
    std::shared_ptr<IStatesProvider> _statesProvider;
    Engine::Connection _statesUpdated;
    /// Answers must not outlive the loader.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class IInterfaceProvider {
public:
    virtual ~IInterfaceProvider() = default;

    /// Each answers whether the advert is on screen, and then the handler is called once.
    virtual bool ShowTextAd(std::shared_ptr<const TextAd> ad, AdActionCompletionHandler completionHandler) = 0;
    virtual bool ShowImageAd(std::shared_ptr<const ImageAd> ad, AdActionCompletionHandler completionHandler) = 0;
    virtual bool ShowVideoAd(std::shared_ptr<const VideoAd> ad, AdActionCompletionHandler completionHandler) = 0;
};

class AnalyticsFilter final : public Metrics::IAnalyticsFilter {
public:
    bool ShouldSkipEvent(Metrics::AnalyticsComponentType, std::string_view, std::string_view) override { return false; }
    std::optional<ParameterEvent> TuneParameters(Metrics::AnalyticsComponentType type, std::string_view category,
                                                 std::string_view action, std::string_view label) override;
};

class AdCoreCenter {
public:
    /// How long the app must have been away before its return fetches the adverts again.
    static constexpr std::chrono::minutes REFRESH_AFTER{10};
    /// Fetches asked for by an expired advert or a return are at most this often.
    static constexpr std::chrono::minutes REFETCH_SPACING{1};

    AdCoreCenter(std::shared_ptr<IStatesProvider> statesProvider, IInterfaceProvider& interfaceProvider);

    std::shared_ptr<const IAd> Ad(std::string_view adUnitId) const;
    template <class T>
    std::shared_ptr<const T> Ad(std::string_view adUnitId) const {
        return std::dynamic_pointer_cast<const T>(Ad(adUnitId));
    }
    bool HasExpiredAds() const;
    bool TryToShowAd(const std::string& adUnitIdentifier);
    void StartAd(const std::string& adUnitIdentifier, const IAd& ad);
    void FinishAd(const std::string& adUnitIdentifier, const IAd& ad, const AdAction* action);
    void ApplicationPaused(bool pauseStatus);

private:
    void Refetch();

    std::unique_ptr<AdLoader> _loader;
    Engine::Connection _unitsUpdated;
    IInterfaceProvider& _interfaceProvider;
    std::optional<AdUnits> _adUnits;
    std::optional<std::chrono::system_clock::time_point> _pauseTime, _lastRefetch;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orvane::Service::AdCore
