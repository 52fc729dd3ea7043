/// The main script of a spacecraft scene: it lights the scene and fills its air while it is open and gives the
/// solar system's settings back when it closes, draws the stars behind it, sends its cameras to a second display,
/// runs the interface's input, and leads back to the solar system.
#pragma once

#include "engine/base/event.h"
#include "engine/graphics/camera.h"
#include "movies/spacecraft/render_settings.h"
#include "movies/spacecraft/scene_info_object.h"
#include "render/effects/cameras_effects_manager.h"
#include "scene/core/camera/scene_camera_manager.h"
#include "scene/sky/points_manager.h"
#include "ui/controls/button.h"

namespace Orvane::Skyloom::Spacecraft {

class ControlCamera;
class LandedCameraControl;
class SceneInterface;

class ZKL_SceneMain final : public Engine::Component {
public:
    /// Seconds of the fade to the splash picture when leaving, and of the fade from it when the scene opens.
    static constexpr float CLOSING_FADE_SECONDS = 1, OPENING_FADE_SECONDS = 0.8f;

    RenderSettings settings;
    bool DrawStars = false;
    Engine::Handle<SceneInfoObject> infoObject;
    /// The baked light maps, in slot order.
    std::vector<Engine::TexturePtr> lightmaps;
    /// Where a scene's camera would start from its subject; no scene reads them.
    float baseDistance = 50;
    Engine::Vector3 baseDirection;
    /// The scene's overlay and its close button, kept with the scene; the overlay itself answers the button.
    Engine::Handle<Engine::SceneObject> goUI;
    Engine::Handle<Interface::Button> closeButton;
    /// The overlay's controller, handed over with it by the scene's builder.
    Engine::Handle<SceneInterface> overlay;
    /// The scene's camera control, orbiting or on the ground, and the effects that draw its cameras: handed over by
    /// the scene's builder, which made them.
    Engine::Handle<ControlCamera> orbitControl;
    Engine::Handle<LandedCameraControl> landedControl;
    Engine::Handle<CamerasEffectsManager> effectsManager;

    /// The info panel shows the scene's subject.
    void InfoAppear(bool appear);
    /// Nothing: the info panel is shown by InfoAppear.
    void ShowInfo() {}
    /// The camera goes back to where it started.
    void OnTarget();
    /// Fades to the splash picture and loads the solar system.
    void CloseForm();
    void CloseFormComplete();

    const RenderSettings& PreviousSettings() const { return _previous; }
    Engine::Camera* StarsCamera() const { return _starsCamera.Get(); }

private:
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void LateUpdate() override;

    void MakeStars(Engine::Camera& stars);
    void OnScreenChanged(bool hasExternaScreen);
    void OnScreenConnected();
    void OnScreenDisconnected();

    Engine::Connection _screenChanged;
    RenderSettings _previous;
    bool _applied = false, _closing = false;
    SceneCameraManager* _sceneCameraManager = nullptr;
    Engine::Handle<Engine::Camera> _mainCamera, _starsCamera;
    // NOLINTBEGIN(readability-identifier-naming): the scene's own names, which its parts share
    PointsManager pointsManager;
    std::vector<Engine::Handle<Engine::Camera>> camerasForExternalScreen;
    // NOLINTEND(readability-identifier-naming)
};

} // namespace Orvane::Skyloom::Spacecraft
