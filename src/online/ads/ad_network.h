/// What an ad network's client library gives the app: interstitials made for one ad unit each, which load with a
/// plain request (no targeting, keywords or test devices) and report back through a listener. A phone host supplies
/// one; the desktop has none, so no advert is ever made there.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Orvane::Service {

class INetworkInterstitial {
public:
    /// Called on the main thread, never after the interstitial is destroyed.
    struct Listener {
        std::function<void()> loaded, opening, closed, leavingApplication;
        std::function<void(const std::string& message)> failedToLoad;
    };

    /// Destroying it releases the network's advert.
    virtual ~INetworkInterstitial() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    virtual std::unique_ptr<INetworkInterstitial> CreateInterstitial(const std::string& adUnit,
                                                                     INetworkInterstitial::Listener listener) = 0;
};

} // namespace Orvane::Service
