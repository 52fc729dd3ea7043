/// The overlay of a spacecraft scene: a close button, the title between its target and info buttons, and the info
/// panel. A tap on the picture hides the buttons, and the next touch brings them back.
#pragma once

#include "ui/containers/safe_zone_control.h"
#include "ui/controls/button.h"
#include "ui/controls/dynamic_label.h"
#include "ui/panels/panel_manager.h"

namespace Orvane::Skyloom::Spacecraft {

class ZKL_SceneMain;

/// What the overlay offers of its info panel.
class IInterfaceObject {
public:
    virtual void ShowInfoPanel() = 0;
    virtual void CloseInfoPanel() = 0;

protected:
    ~IInterfaceObject() = default;
};

class SceneInterface final : public Interface::Control, public IInterfaceObject {
public:
    /// Alpha per second of the buttons' fade.
    static constexpr float FADE_RATE = 2;

    Engine::Handle<Interface::Button> closeButton;
    Engine::Handle<Interface::DynamicLabel> _dynamicLabel;
    std::vector<Engine::Handle<Interface::Control>> controls;
    Engine::Handle<Interface::PanelManager> panelManager;
    Engine::Handle<Interface::SafeZoneControl> _safeZoneControl;
    /// The scene's main script, handed over by the scene's builder; its buttons act on it.
    Engine::Handle<ZKL_SceneMain> sceneMain;
    bool hideInterface = false;
    /// The touch under way has already shown the buttons, so it does not hide them.
    bool touchUsed = false;
    /// Kept for the scene; the info button opens the panel at once, so nothing waits on it.
    bool willOpenInfo = false;

    void ShowInfoPanel() override;
    void CloseInfoPanel() override;
    void UpdateDynamicLabel(std::string_view caption);
    void Close();
    void OnTargetClick();
    void OnInfoClick();
    void OnBackButtonPressed();

    void OnBegin(Engine::Vector2 pos) override;
    void OnClick(Engine::Vector2 pos) override;
    void OnEnd() override;

    static void RegisterTemplates();

private:
    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;
};

} // namespace Orvane::Skyloom::Spacecraft
