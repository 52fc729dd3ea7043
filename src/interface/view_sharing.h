/// Shares a picture of the scene, without the interface, and tells the user what became of it.
#pragma once

#include "ui/alerts/alert_manager.h"

namespace Orvane::Skyloom {

class SolarSystem;

class ViewSharing final : public Engine::Component {
public:
    /// The picture is taken through the solar system's cameras.
    ViewSharing(Interface::AlertManager& alerts, SolarSystem& scene);

    /// With the store links of the settings "links.iosStore" and "links.androidStore", where they are set.
    static std::string FormatSharingMessage();
    void DirectShare();

private:
    void OnCreate() override;
    void ShowAlertDelayed(std::string type, std::string title, std::string text);

    Engine::Handle<Interface::AlertManager> _alerts;
    Engine::Handle<SolarSystem> _scene;
};

} // namespace Orvane::Skyloom
