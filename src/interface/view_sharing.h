/// Shares a picture of the scene, without the interface, and tells the user what became of it.
#pragma once

#include "ui/alerts/alert_manager.h"

namespace Orvane::Skyloom {

class ViewSharing final : public Engine::Component {
public:
    explicit ViewSharing(Interface::AlertManager& alerts) : _alerts(&alerts) {}

    /// With the store links of the settings "links.iosStore" and "links.androidStore", where they are set.
    static std::string FormatSharingMessage();
    void DirectShare();

private:
    void OnCreate() override;
    void ShowAlertDelayed(std::string type, std::string title, std::string text);

    Engine::Handle<Interface::AlertManager> _alerts;
};

} // namespace Orvane::Skyloom
