/// The interstitial of a "google" ad unit, over the network that the host supplies for that type. The network's
/// advert is made at construction and after each Refresh; once shown or failed it must be refreshed before loading.
#pragma once

#include "online/ads/ad_network.h"
#include "online/ads/interstitial_ad.h"

namespace Orvane::Service {

class GoogleInterstitialAd final : public IInterstitialAd {
public:
    /// The network must outlive the advert.
    GoogleInterstitialAd(IAdNetwork& network, std::string adUnit);
    /// The network's advert reports to this very object.
    GoogleInterstitialAd(const GoogleInterstitialAd&) = delete;
    GoogleInterstitialAd& operator=(const GoogleInterstitialAd&) = delete;

    void Refresh() override { Create(); }
    /// Does nothing once destroyed, until refreshed.
    void LoadAd() override;
    bool IsLoaded() const override { return _ad && _ad->IsLoaded(); }
    bool IsRequested() const override { return _ad && _isRequested; }
    bool IsPerforming() const override { return _ad && _isRequested && !_hasFailed && !_ad->IsLoaded(); }
    std::string AdUnit() const override { return _adUnit; }
    void Show() override;
    /// Keeps the flags.
    void Destroy() override { _ad.reset(); }
    std::string_view Kind() const override { return "GoogleInterstitialAd"; }

private:
    void Create();

    IAdNetwork& _network;
    std::string _adUnit;
    std::unique_ptr<INetworkInterstitial> _ad;
    bool _isRequested = false;
    bool _hasFailed = false;
};

} // namespace Orvane::Service
