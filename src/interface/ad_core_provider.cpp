/*
 * Passes place names from the alert manager to an advert centre and shows the centre's text
 * adverts as alerts. OnCreate builds the interface provider before the centre, which is handed a
 * reference to it. While there is no centre, TryToShow and OnPause do nothing.
 */
#include "interface/ad_core_provider.h"

#include "ui/alerts/alert.h"

namespace Orvane::Service::AdCore {

bool OrvaneInterfaceProvider::ShowTextAd(std::shared_ptr<const TextAd> ad,
                                         AdActionCompletionHandler completionHandler) {
    const std::vector<AdAction>& actions = ad->Actions();
    // The alert takes an OK title and an optional cancel title, so it has room for two actions at
    // most.
    if (actions.empty() || actions.size() > 2)
        return false;
    const std::optional<std::string_view> cancel =
        actions.size() == 2 ? std::optional<std::string_view>(actions[1].Title) : std::nullopt;
    return _alertManager.ShowAlert("adcore", ad->Title, ad->Text, actions[0].Title, cancel, true,
                                   [ad, completionHandler = std::move(completionHandler)](const std::string& answer) {
                                       // The captured advert keeps its action list alive, so the
                                       // pointer handed to the handler is valid during the call.
                                       completionHandler(ad, ButtonAdAction(answer, ad->Actions()));
                                   });
}

const AdAction* OrvaneInterfaceProvider::ButtonAdAction(std::string_view buttonName,
                                                        const std::vector<AdAction>& actions) {
    if (actions.empty())
        return nullptr;
    if (buttonName == Interface::Alert::BUTTON_OK)
        return &actions[0];
    // With a single action, cancel means that action too; a name other than these two gives null.
    if (buttonName == Interface::Alert::BUTTON_CANCEL)
        return &actions[actions.size() >= 2 ? 1 : 0];
    return nullptr;
}

} // namespace Orvane::Service::AdCore

using namespace Orvane::Service::AdCore;

void AdCoreProvider::OnCreate() {
    const std::shared_ptr<StatesProvider>& states = StatesProvider::Published();
    // Without an advert server nothing is asked for.
    if (!states || states->ServerUrl().empty() || !_alertManager)
        return;
    // Declared before the centre in the class, so it is also destroyed after it.
    _interfaceProvider = std::make_unique<OrvaneInterfaceProvider>(*_alertManager);
    _adCoreCenter = std::make_unique<AdCoreCenter>(states, *_interfaceProvider);
    _alertManager->TryToShow.Connect(*this, [this](const std::string& place) { TryToShow(place); });
}

void AdCoreProvider::TryToShow(const std::string& identifier) {
    if (_adCoreCenter)
        _adCoreCenter->TryToShowAd(identifier);
}

void AdCoreProvider::OnPause(bool paused) {
    if (_adCoreCenter)
        _adCoreCenter->ApplicationPaused(paused);
}
