/// One interstitial made of several, in order of preference. All of them load side by side; a show takes the first
/// that is ready. An advert that failed or was shown is marked, and the next Refresh rebuilds it, since an
/// interstitial shows only once. The waterfall does not own its adverts, which must outlive it.
#pragma once

#include "online/ads/interstitial_ad.h"

#include <map>
#include <optional>
#include <vector>

namespace Orvane::Service {

class InterstitialWaterfall final : public IInterstitialAd {
public:
    explicit InterstitialWaterfall(std::vector<IInterstitialAd*> ads);

    /// With the unit id of the advert that was shown.
    Engine::Event<const std::string&> OnShowAd;

    const std::vector<IInterstitialAd*>& Ads() const { return _ads; }
    /// No value for an advert that is not here.
    std::optional<bool> IsFailed(const IInterstitialAd& ad) const;

    /// Rebuilds the marked adverts.
    void Refresh() override;
    /// Requests every unmarked advert that is neither loaded nor requested.
    void LoadAd() override;
    bool IsLoaded() const override;
    bool IsRequested() const override { return true; }
    bool IsPerforming() const override;
    /// Of the first loaded advert; empty when none is.
    std::string AdUnit() const override;
    void Show() override { Show(std::string()); }
    /// The first loaded advert of that unit, or of any unit when it is empty.
    void Show(const std::string& adUnit);
    void Show(IInterstitialAd* adToShow);
    /// Keeps the list and the marks.
    void Destroy() override;
    std::string_view Kind() const override { return "InterstitialWaterfall"; }

private:
    std::vector<IInterstitialAd*> _ads;
    std::map<const IInterstitialAd*, bool> _fails;
    std::vector<Engine::Connection> _connections;
};

} // namespace Orvane::Service
