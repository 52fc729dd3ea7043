/// The house adverts in the running app: a unit's text advert is shown as an alert when the alert manager offers the
/// unit's place, and the user's answer goes back to the advert service. It is there only when an advert server is
/// set.
#pragma once

#include "engine/scene/component.h"
#include "online/adcore/ad_core.h"
#include "ui/alerts/alert_manager.h"

namespace Orvane::Service::AdCore {

class OrvaneInterfaceProvider final : public IInterfaceProvider {
public:
    explicit OrvaneInterfaceProvider(Interface::AlertManager& alertManager) : _alertManager(alertManager) {}

    /// With one action an OK button, with two also a cancel button; any other number is not shown.
    bool ShowTextAd(std::shared_ptr<const TextAd> ad, AdActionCompletionHandler completionHandler) override;
    bool ShowImageAd(std::shared_ptr<const ImageAd>, AdActionCompletionHandler) override { return false; }
    bool ShowVideoAd(std::shared_ptr<const VideoAd>, AdActionCompletionHandler) override { return false; }

    /// The back key chooses none.
    static const AdAction* ButtonAdAction(std::string_view buttonName, const std::vector<AdAction>& actions);

private:
    Interface::AlertManager& _alertManager;
};

} // namespace Orvane::Service::AdCore

class AdCoreProvider final : public Engine::Component {
public:
    explicit AdCoreProvider(Orvane::Interface::AlertManager& alertManager) : _alertManager(&alertManager) {}

    void TryToShow(const std::string& identifier);
    const Orvane::Service::AdCore::AdCoreCenter* Center() const { return _adCoreCenter.get(); }

private:
    void OnCreate() override;
    void OnPause(bool paused) override;

    Engine::Handle<Orvane::Interface::AlertManager> _alertManager;
    std::unique_ptr<Orvane::Service::AdCore::OrvaneInterfaceProvider> _interfaceProvider;
    std::unique_ptr<Orvane::Service::AdCore::AdCoreCenter> _adCoreCenter;
};
