/*
 * Wraps one network interstitial, passing its reports on as events with this object as sender and
 * tracking whether a load was asked for and whether it failed. Both flags start over with each new
 * network advert.
 */
#include "online/ads/google_interstitial_ad.h"

namespace Orvane::Service {

GoogleInterstitialAd::GoogleInterstitialAd(IAdNetwork& network, std::string adUnit)
    : _network(network), _adUnit(std::move(adUnit)) {
    Create();
}

void GoogleInterstitialAd::Create() {
    _isRequested = false;
    _hasFailed = false;
    // The old advert is released before the next is made; the assignment alone would let the two
    // overlap.
    _ad.reset();
    _ad = _network.CreateInterstitial(_adUnit, {.loaded = [this] { OnAdLoaded.Raise(*this); },
                                                .opening = [this] { OnAdOpening.Raise(*this); },
                                                .closed = [this] { OnAdClosed.Raise(*this); },
                                                .leavingApplication = [this] { OnAdLeavingApplication.Raise(*this); },
                                                .failedToLoad =
                                                    [this](const std::string& message) {
                                                        // Set before the event, so a listener asking
                                                        // IsPerforming already gets false.
                                                        _hasFailed = true;
                                                        OnAdFailedToLoad.Raise(*this, {message});
                                                    }});
}

void GoogleInterstitialAd::LoadAd() {
    if (!_ad)
        return;
    _isRequested = true;
    _hasFailed = false;
    _ad->Load();
}

void GoogleInterstitialAd::Show() {
    if (_ad)
        _ad->Show();
}

} // namespace Orvane::Service
