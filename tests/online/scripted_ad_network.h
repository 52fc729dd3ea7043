/// An ad network whose adverts load, fail, open and close when a test says so.
#pragma once

#include "online/ads/ad_network.h"

#include <algorithm>
#include <vector>

namespace Testing {

class ScriptedAdNetwork final : public Orvane::Service::IAdNetwork {
public:
    class Interstitial final : public Orvane::Service::INetworkInterstitial {
    public:
        Interstitial(ScriptedAdNetwork& network, std::string unit, Listener listener)
            : unit(std::move(unit)), _network(network), _listener(std::move(listener)) {}
        ~Interstitial() override { std::erase(_network.live, this); }

        void Load() override { _network.requests.push_back(unit); }
        bool IsLoaded() const override { return _loaded; }
        void Show() override {
            _loaded = false;
            _network.shown.push_back(unit);
            _listener.opening();
        }

        void Loads() {
            _loaded = true;
            _listener.loaded();
        }
        void Fails() { _listener.failedToLoad("No fill"); }
        /// Is no longer ready, as a network's advert can be after an hour.
        void Expires() { _loaded = false; }
        void Closes() { _listener.closed(); }

        const std::string unit;

    private:
        ScriptedAdNetwork& _network;
        Listener _listener;
        bool _loaded = false;
    };

    std::unique_ptr<Orvane::Service::INetworkInterstitial>
    CreateInterstitial(const std::string& adUnit, Orvane::Service::INetworkInterstitial::Listener listener) override {
        ++made;
        auto interstitial = std::make_unique<Interstitial>(*this, adUnit, std::move(listener));
        live.push_back(interstitial.get());
        return interstitial;
    }

    /// The newest live advert of the unit; throws when there is none.
    Interstitial& Live(std::string_view unit) {
        const auto found =
            std::ranges::find_if(live.rbegin(), live.rend(), [&](const Interstitial* ad) { return ad->unit == unit; });
        if (found == live.rend())
            throw std::runtime_error("no live advert of " + std::string(unit));
        return **found;
    }

    int made = 0;
    std::vector<Interstitial*> live;
    /// Unit ids, in the order of the calls.
    std::vector<std::string> requests, shown;
};

} // namespace Testing
