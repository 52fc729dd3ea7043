/// Decides whether and how a full-screen advert is shown at a named place of the app. The remote ad rules list, for
/// each place, its ad units in order of preference; each place gets a waterfall over their adverts, and the rule
/// centre may hold a place back early in a run or skip a chance. A show happens at once, through the countdown
/// panel, or through a routine that waits before and after the advert. Every step goes to analytics.
///
/// Nothing at all is read, loaded or shown while the support predicate answers false; only the mean session length
/// is kept. Main thread.
#pragma once

#include "engine/scene/component.h"
#include "online/ads/ad_center.h"
#include "online/ads/ad_network.h"
#include "online/ads/google_interstitial_ad.h"
#include "online/ads/interstitial_waterfall.h"

#include <memory>
#include <optional>

namespace Orvane::Service {

class InterstitialsController : public Engine::Tracked {
public:
    /// Engine preference of the mean session length, in seconds.
    // NOLINTNEXTLINE(readability-identifier-naming): the preference's own name for its key
    static constexpr const char* mediumSessionKey = "MediumSession";
    static constexpr float DEFAULT_SESSION_LENGTH = 60;
    /// How long a quit waits for an advert request that does not end, in seconds.
    static constexpr double QUIT_WAIT = 5;

    struct AdUnit {
        enum class Types : std::int32_t { GOOGLE = 0, OGURY = 1, ENGINE = 2, INMOBI = 3 };

        Types Type = Types::GOOGLE;
        /// The network's ad-unit id.
        std::string ID;
        /// For logs and analytics; may be empty.
        std::string Name;
        /// Shown through the countdown panel.
        bool UsePanel = false;

        /// The name and the panel do not count.
        bool operator==(const AdUnit& other) const { return Type == other.Type && ID == other.ID; }
    };

    struct AdInfo {
        std::string adID;
        /// In waterfall order.
        std::vector<AdUnit> adUnits;
        /// Times the rule centre held the place back.
        int delayed = 0;
        /// Times a show started.
        int shown = 0;

        bool operator==(const AdInfo& other) const { return adID == other.adID && adUnits == other.adUnits; }
    };

    struct Settings {
        /// None answers false.
        std::function<bool()> IsSupported;
        std::function<void()> OnBeforeAdShow;
        /// Seconds.
        float TimeoutBeforeAd = 1;
        std::function<void()> OnAfterAdShow;
        float TimeoutAfterAd = 0;
        /// Runs the delayed show; without one an advert shows at once.
        Engine::Handle<Engine::Component> Caller;
        /// Opens the countdown panel for a place and unit.
        std::function<void(InterstitialsController&, const std::string& adId, const std::string& adUnit)> OpenAdPanel;
        /// Makes the adverts of "google" units; there is none on the desktop. It must outlive the controller.
        IAdNetwork* Network = nullptr;
    };

    /// Never supported.
    InterstitialsController();
    explicit InterstitialsController(Settings settings);
    InterstitialsController(const InterstitialsController&) = delete;
    InterstitialsController& operator=(const InterstitialsController&) = delete;

    /// Asked anew at each read.
    bool AdSupported() const { return _settings.IsSupported && _settings.IsSupported(); }
    const Settings& GetSettings() const { return _settings; }
    const AdCenter* Center() const { return _adCenter.get(); }
    const std::map<std::string, AdInfo>& AdInfos() const { return _adInfos; }
    /// Null for a place that has none yet.
    const InterstitialWaterfall* Waterfall(const std::string& adId) const;

    /// Rebuilds the places from the rules when some place changed.
    void LoadInfos();
    void RequestInterstitials();
    void RequestInterstitial(const std::string& adId);
    /// Null for a type that this build has no network for.
    IInterstitialAd* GetOrCreateAd(AdUnit::Types type, const std::string& adUnit);

    bool CanShowAd(const std::string& adID);
    void TryToShowInterstitial(const std::string& adID);
    /// A unit of the place, or with an empty one the first loaded.
    void TryToShowInterstitial(const std::string& adID, const std::string& adUnit, bool immediately);
    /// Without asking the rules: for the countdown panel's button.
    void ShowInterstitialForced(const std::string& adID, const std::string& adUnit, bool immediately);
    /// Empty when the place has no loaded advert.
    std::string LoadedAdUnit(const std::string& adID) const;

    /// No advert request is under way.
    bool CanBeDestroyed() const;
    /// Holds a quit back while an advert loads, for at most QUIT_WAIT after the first quit it refused.
    bool AdQuitCheck();
    void SaveSessionLength() const;
    /// Saves the session length and releases every advert; a second call does nothing.
    void Destroy();

    Engine::Event<> OnAdClosed;

private:
    void CreateAdCenter();
    bool CanShowAd(AdInfo& info);
    std::unique_ptr<InterstitialWaterfall> CreateWaterfall(const AdInfo& info);
    void ReportShow(const std::string& adId, const std::string& shownUnit) const;
    InterstitialWaterfall* FindWaterfall(const std::string& adId) const;
    Engine::Routine ShowAdRoutine(std::string adId);

    std::unique_ptr<AdCenter> _adCenter;
    Settings _settings;
    std::map<std::string, AdInfo> _adInfos;
    /// Before the waterfalls, which refer to these adverts and so must go first.
    std::map<std::string, std::unique_ptr<IInterstitialAd>> _adUnitToAd;
    std::map<std::string, std::unique_ptr<InterstitialWaterfall>> _interstitials;
    Engine::Connection _rulesUpdated;
    std::optional<double> _quitHeldSince;
    bool _destroyed = false;
};

} // namespace Orvane::Service
