/*
 * Drives a ranked list of adverts as if it were one: loads go to those that can take one, and a
 * show picks the first that is ready. A mark per advert links the steps: a failure or a show sets
 * it, LoadAd passes over marked adverts, and Refresh rebuilds them and clears it, so Refresh has
 * to come before LoadAd.
 */
#include "online/ads/interstitial_waterfall.h"

#include "engine/base/log.h"

#include <algorithm>

namespace Orvane::Service {

InterstitialWaterfall::InterstitialWaterfall(std::vector<IInterstitialAd*> ads) : _ads(std::move(ads)) {
    for (IInterstitialAd* ad : _ads) {
        // An advert listed twice is connected once; otherwise its events would be passed on twice.
        if (!_fails.emplace(ad, false).second)
            continue;
        // The event is held by reference, so it is this object's own that gets raised; the sender
        // stays the inner advert.
        const auto passOn = [](Engine::Event<IInterstitialAd&>& event) {
            return [&event](IInterstitialAd& sender) { event.Raise(sender); };
        };
        _connections.push_back(ad->OnAdLoaded.Connect(passOn(OnAdLoaded)));
        _connections.push_back(ad->OnAdOpening.Connect(passOn(OnAdOpening)));
        _connections.push_back(ad->OnAdClosed.Connect(passOn(OnAdClosed)));
        _connections.push_back(ad->OnAdLeavingApplication.Connect(passOn(OnAdLeavingApplication)));
        _connections.push_back(
            ad->OnAdFailedToLoad.Connect([this](IInterstitialAd& sender, const InterstitialAdFailedToLoadEventArgs&) {
                if (const auto mark = _fails.find(&sender); mark != _fails.end())
                    mark->second = true;
            }));
    }
}

std::optional<bool> InterstitialWaterfall::IsFailed(const IInterstitialAd& ad) const {
    const auto mark = _fails.find(&ad);
    return mark == _fails.end() ? std::nullopt : std::optional(mark->second);
}

void InterstitialWaterfall::Refresh() {
    for (IInterstitialAd* ad : _ads)
        if (bool& failed = _fails[ad]; failed) {
            ad->Refresh();
            failed = false;
        }
}

void InterstitialWaterfall::LoadAd() {
    std::vector<IInterstitialAd*> toLoad;
    for (IInterstitialAd* ad : _ads)
        if (!_fails[ad] && !ad->IsLoaded() && !ad->IsRequested() && !std::ranges::count(toLoad, ad))
            toLoad.push_back(ad);
    Engine::Log::Info("ADS: loading {} ads", toLoad.size());
    // The list is settled before the first request, so an advert that reports back at once cannot
    // alter this round.
    for (IInterstitialAd* ad : toLoad)
        ad->LoadAd();
}

bool InterstitialWaterfall::IsLoaded() const {
    return std::ranges::any_of(_ads, [](const IInterstitialAd* ad) { return ad->IsLoaded(); });
}

bool InterstitialWaterfall::IsPerforming() const {
    return std::ranges::any_of(_ads, [](const IInterstitialAd* ad) { return ad->IsPerforming(); });
}

std::string InterstitialWaterfall::AdUnit() const {
    // The same choice that Show makes with an empty unit, so the answer names the advert that
    // would be shown now.
    const auto loaded = std::ranges::find_if(_ads, [](const IInterstitialAd* ad) { return ad->IsLoaded(); });
    return loaded == _ads.end() ? std::string() : (*loaded)->AdUnit();
}

void InterstitialWaterfall::Show(const std::string& adUnit) {
    const auto chosen = std::ranges::find_if(
        _ads, [&](const IInterstitialAd* ad) { return ad->IsLoaded() && (adUnit.empty() || ad->AdUnit() == adUnit); });
    Show(chosen == _ads.end() ? nullptr : *chosen);
}

void InterstitialWaterfall::Show(IInterstitialAd* adToShow) {
    if (!adToShow)
        return;
    const std::string unit = adToShow->AdUnit();
    Engine::Log::Info("ADS: Ad {} {} showing.", adToShow->Kind(), unit);
    adToShow->Show();
    // A shown advert is spent, so it carries the same mark as a failed one until the next Refresh.
    _fails[adToShow] = true;
    OnShowAd.Raise(unit);
}

void InterstitialWaterfall::Destroy() {
    for (IInterstitialAd* ad : _ads)
        ad->Destroy();
}

} // namespace Orvane::Service
