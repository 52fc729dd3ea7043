/// A full-screen advert of some ad network, as the app sees it: it is requested, loads or fails, is shown once, and
/// must then be rebuilt before it can load again. Main thread; events are raised in the call that caused them.
#pragma once

#include "engine/base/event.h"

#include <string>

namespace Orvane::Service {

struct InterstitialAdFailedToLoadEventArgs {
    /// The network's own words.
    std::string Message;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;

    /// Each with the advert that raised it.
    Engine::Event<IInterstitialAd&> OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
    Engine::Event<IInterstitialAd&, const InterstitialAdFailedToLoadEventArgs&> OnAdFailedToLoad;

    /// Rebuilds the advert so that it can be loaded again.
    virtual void Refresh() = 0;
    virtual void LoadAd() = 0;
    /// Ready to show.
    virtual bool IsLoaded() const = 0;
    virtual bool IsRequested() const = 0;
    /// A request is under way.
    virtual bool IsPerforming() const = 0;
    /// The network's ad-unit id; empty where there is none.
    virtual std::string AdUnit() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    /// The class, for logs.
    virtual std::string_view Kind() const = 0;
};

/// The engine maker's network, which this app has no account with: it never loads, so a waterfall passes over it.
class EngineInterstitialAd final : public IInterstitialAd {
public:
    explicit EngineInterstitialAd(std::string adUnit) : _adUnit(std::move(adUnit)) {}

    void Refresh() override {}
    void LoadAd() override {}
    bool IsLoaded() const override { return false; }
    bool IsRequested() const override { return true; }
    bool IsPerforming() const override { return false; }
    std::string AdUnit() const override { return _adUnit; }
    void SetAdUnit(std::string adUnit) { _adUnit = std::move(adUnit); }
    void Show() override {}
    void Destroy() override {}
    std::string_view Kind() const override { return "EngineInterstitialAd"; }

private:
    std::string _adUnit;
};

} // namespace Orvane::Service
