/// The root of the main scene, and the full-screen control behind the interface that receives whatever touches no
/// other. It owns the scene's collaborators, each with one job, and runs them in a fixed order once a frame.
#pragma once

#include "scene/bodies/building/body_tree.h"
#include "scene/core/body_selection.h"
#include "scene/core/camera/camera_animator.h"
#include "scene/core/camera/camera_framing.h"
#include "scene/core/camera/camera_manager.h"
#include "scene/core/camera/camera_motion.h"
#include "scene/core/hint_caption.h"
#include "scene/core/input/scene_gestures.h"
#include "scene/core/scene_frame.h"
#include "scene/core/scene_links.h"
#include "scene/core/solar_animator.h"
#include "scene/core/solar_body_context.h"
#include "scene/core/sun_effects.h"
#include "scene/core/view_keeper.h"
#include "scene/core/view_modes.h"
#include "scene/sky/deep_sky.h"
#include "ui/control.h"

namespace Orvane::Skyloom {

class SolarSystem final : public Interface::Control {
public:
    using State = SceneState;

    /// Its radius, in Earth radii.
    static constexpr float SOLAR_SYSTEM_SIZE = 15000000;

    /// The spacecraft scene that Show3dScene asked for last.
    static const std::string& CurrentSceneName();

    /// From its creation until it is disabled: the scene's controller is there for whoever holds it.
    bool IsLive() const { return _live; }

    /// What it knows of the layers above, which the builders of its scene fill.
    SceneLinks& Links() { return _links; }
    CameraManager& SolarCameraManager() const { return *_rig; }
    SolarAnimator& CurrentSolarAnimator() const { return *_animator; }
    BodyTree& Bodies() { return _bodies; }
    DeepSky& Sky() { return _sky; }
    BodySelection& Selection() { return _selection; }
    ViewModes& Modes() { return _modes; }
    ViewKeeper& Views() { return _views; }
    CameraMotion& Motion() { return _motion; }
    CameraAnimator& Flight() { return _flight; }
    CameraFraming& Framing() { return _framing; }
    HintCaption& Hint() { return _hint; }
    SunEffects& Sun() { return _sunEffects; }
    /// What the camera's collaborators are handed.
    const CameraPeers& CameraContext() const { return _cameraPeers; }

    Planet* SelectedPlanet() const { return _selection.SelectedPlanet(); }
    /// What the camera circles: the selected body's centre, or the origin.
    Engine::Vector3 SelectedCentre() const;
    State CurrentState() const { return _modes.CurrentState(); }
    bool IsPlanetMode() const { return _modes.IsPlanetMode(); }
    bool CanZoom() const;
    /// Whether a transition clip or a flight is under way.
    bool IsAnimating() const { return _animator->Animation().IsPlaying() || _flight.Pending(); }
    /// Whether time means anything from here: inside the solar system, and not at a star.
    bool WantTimeMachine() const;
    /// False while any satellite's orbit is known for the clock's date.
    bool IsSatellitesEnabled() const;
    /// From which the selected body is seen in the info view.
    /// Where the camera stands in the info view and how it turns from the body, so that the body fills most of what
    /// the panel leaves free and sits in its middle.
    struct InfoFrame {
        float distance = 0;
        /// Degrees about the view's up and right axes.
        float yaw = 0, pitch = 0;
    };
    InfoFrame InfoFraming() const;
    float InfoDistance() const { return InfoFraming().distance; }

    /// For the info view; they act on the selected body.
    void ShowInterior(bool on) const;
    void ShowAtlas(bool on);
    /// Turns the selected body's atlas feature of that index, in its feature table, to the camera.
    void SelectPOI(int index) const;
    /// 1 brings the body back to the middle of the screen, 0 leaves it aside for the panel.
    void CenterPlanet(float coefficient) const;

    /// The user has touched the interface: the camera stops turning.
    void UITouched();
    void SetStarLabelActive(bool active) const;
    /// The captions of bodies and stars fade with the interface.
    float CaptionAlpha() const { return _captionAlpha; }
    void SetCaptionAlpha(float captionAlpha);
    /// Where the interface covers the scene, in pixels from the screen's bottom-left corner: no caption is shown there.
    const std::vector<Engine::Rect>& CaptionObstacles() const { return _captionObstacles; }
    void SetCaptionObstacles(std::span<const Engine::Rect> obstacles) {
        _captionObstacles.assign(obstacles.begin(), obstacles.end());
    }
    const IBodyContext& BodyContext() const { return _bodyContext; }
    /// Leaves the solar system for a spacecraft scene.
    static void Show3dScene(const std::string& sceneName);
    /// Keeps the next frame from moving the camera with the body, after a jump to another date.
    void WaitForPlanetPositioning() { _frame.WaitForPlanetPositioning(); }

    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 delta) override { _gestures.OnMove(pos, delta); }
    void OnMoveRight(Engine::Vector2 pos, Engine::Vector2 delta) override { _gestures.OnMoveRight(pos, delta); }
    void OnMove2(const Interface::FingerPair& pos, const Interface::FingerPair& delta) override {
        _gestures.OnMove2(pos, delta);
    }
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 delta, float seconds) override {
        _gestures.OnSlide(pos, delta, seconds);
    }
    void OnWheel(float notches) override { _gestures.OnWheel(notches); }

private:
    void OnCreate() override;
    void OnEnableImplOrvane() override;
    void Start() override;
    void Update() override;
    void OnPause(bool paused) override;
    void OnDisableImplOrvane() override;

    void OnOrientationChanged();
    /// A window resized while the info view is open moves the panel's parts, and the body's frame with them.
    void KeepInfoFraming();
    /// Display modes and the external display.
    void ConnectDisplays();
    void OnExternalScreenChanged(bool on);
    /// An app that embeds this one may have chosen a body meanwhile.
    void OnApplicationDidBecomeActive();

    SceneLinks _links;
    Engine::Handle<CameraManager> _rig;
    Engine::Handle<SolarAnimator> _animator;
    SolarBodyContext _bodyContext{*this};
    BodyTree _bodies;
    DeepSky _sky;
    BodySelection _selection{*this};
    ViewModes _modes{*this};
    ViewKeeper _views{*this};
    /// Bound to members made after it: it only refers to them.
    CameraPeers _cameraPeers{_rig, _bodies, _selection, _modes, _flight, _motion, _captionObstacles};
    CameraMotion _motion{_cameraPeers};
    CameraAnimator _flight;
    CameraFraming _framing{_cameraPeers};
    SceneGestures _gestures{*this};
    SceneFrame _frame{*this};
    HintCaption _hint;
    SunEffects _sunEffects{_bodyContext, _bodies};
    float _captionAlpha = 1;
    std::vector<Engine::Rect> _captionObstacles;
    Engine::Connection _activation;
    bool _wasPortrait = false;
    bool _live = false;
    /// The touch under way is the interface's too.
    bool _touchForInterface = false;
    /// Pixels of the screen for which the info view's body was framed.
    Engine::Vector2 _infoFramedFor;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeSolarSystemParts();

} // namespace Orvane::Skyloom
