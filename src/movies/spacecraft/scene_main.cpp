/*
 * Runs a spacecraft scene from opening to leaving. OnCreate finds the cameras and makes the stars
 * if they are wanted; Start saves the render settings in force, applies the scene's own and fades
 * the splash picture away. OnEnable and OnDisable follow the external screen, and OnDisable also
 * gives the saved settings back. CloseForm fades the splash in and loads the solar system when the
 * fade ends. Two flags guard this: _applied allows a restore only after a save, and _closing lets
 * the scene close just once.
 */
#include "movies/spacecraft/scene_main.h"

#include "core/device/orientation_lock.h"
#include "core/lifecycle/launch_by_url.h"
#include "engine/base/log.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "movies/spacecraft/control_camera.h"
#include "movies/spacecraft/landed_camera_control.h"
#include "movies/spacecraft/scene_interface.h"
#include "platform/embedding/circle_progress_indicator.h"
#include "render/external/external_screen_manager.h"
#include "render/graphics_utils.h"
#include "render/points/gl_point_renderer.h"
#include "scene/scene_layers.h"
#include "views/info/info_provider.h"

using namespace Engine;

namespace Orvane::Skyloom::Spacecraft {
namespace {

/// The scene that a spacecraft scene goes back to.
constexpr std::string_view SOLAR_SYSTEM_SCENE = "Skyloom";
/// The star camera sees the main camera's place shrunk by this much, so that the stars stay at infinity.
constexpr float STAR_SPACE_SCALE = 1e-10f;

TexturePtr Splash() {
    return Texture::Load("InterfaceTextures/skyloom" + lib::Utils::ScreenProportionsAndOrientation());
}

Camera* CameraNamed(std::string_view path) {
    SceneObject* object = Scene::Find(path);
    return object ? object->GetComponent<Camera>() : nullptr;
}

} // namespace

void ZKL_SceneMain::OnCreate() {
    OrientationLock::DisablePortrait_IOS();
    if (SceneObject* rig = Scene::Find("/CameraManager"))
        _sceneCameraManager = rig->GetComponent<SceneCameraManager>();
    _mainCamera = CameraNamed("/CameraManager/MainCamera");
    _starsCamera = CameraNamed("/CameraManager/StarsCamera");
    if (DrawStars) {
        if (Camera* stars = _starsCamera.Get())
            MakeStars(*stars);
        else
            Log::Warning("Draw stars with no star camera");
    }
    // Only cameras that were found are listed. Routing to the external screen and back goes
    // through this list, so a camera missing from it keeps its target.
    if (_mainCamera)
        camerasForExternalScreen.push_back(_mainCamera);
    if (_starsCamera)
        camerasForExternalScreen.push_back(_starsCamera);
}

void ZKL_SceneMain::MakeStars(Camera& stars) {
    pointsManager.LoadStars();
    pointsManager.ApplyTextures(false);
    auto& points = stars.Object().AddComponent<GLPointRenderer>();
    *points.ListPointsData = pointsManager.AllPoints1;
}

void ZKL_SceneMain::Start() {
    Time::SetTargetFrameRate(60);
    if (const SceneInfoObject* info = infoObject.Get()) {
        InfoProvider::Instance().SetInfoObject(info);
        if (SceneInterface* ui = overlay.Get())
            ui->UpdateDynamicLabel(info->Title());
    }
    // Saved before the scene's own settings are applied; the other way round, OnDisable would
    // restore the scene's settings instead of the earlier ones. The flag set below tells it that
    // there is something to restore.
    _previous = RenderSettings::Current();
    RenderSettings::Apply(settings);
    Lightmaps::Set(lightmaps);
    _applied = true;
    Platform::CircleProgressIndicator::Show(false);
    // Back may have been pressed in the frame that built the scene, before this: the fade that closes it is kept,
    // since taking it over would drop what it does at its end and leave the scene open for good.
    if (_closing)
        return;
    // Starts fully covered at 1 and clears to 0. The callback captures nothing, so it does not
    // depend on this object still being there when the fade ends.
    CameraFade::Add(1, Splash()).FadeTo(0, OPENING_FADE_SECONDS, [] {
        Log::Info("Load scene end");
        CameraFade::Remove();
    });
}

void ZKL_SceneMain::OnEnable() {
    _screenChanged = ExternalScreenManager::ExternalScreenChanged().Connect(
        [this](bool hasExternaScreen) { OnScreenChanged(hasExternaScreen); });
    // A screen connected before the scene was enabled is taken up here, without waiting for the
    // next change.
    if (ExternalScreenManager::HasExternalTexture())
        OnScreenConnected();
}

void ZKL_SceneMain::OnDisable() {
    _screenChanged.Disconnect();
    OnScreenDisconnected();
    // The device's presenter outlives the scene: it must not hold a texture that the scene drew into.
    if (Camera* device = ExternalScreenManager::DeviceCamera(); device && device->target.texture)
        device->target = RenderTarget::Display(0);
    lightmaps.clear();
    // Before Start has run, _previous holds nothing saved and must not replace the settings in
    // force. The exchange clears the flag as it reads it, so a second disable does not restore
    // again.
    if (std::exchange(_applied, false)) {
        RenderSettings::Apply(_previous);
        Lightmaps::Clear();
    }
}

// The provider is cleared only while it still holds this scene's subject; one set by somebody else
// since then stays.
void ZKL_SceneMain::OnDestroy() {
    // The panel must not keep asking a subject that is gone.
    if (InfoProvider::Instance().InfoObject() == infoObject.Get())
        InfoProvider::Instance().SetInfoObject(nullptr);
}

void ZKL_SceneMain::OnScreenChanged(bool hasExternaScreen) {
    if (hasExternaScreen)
        OnScreenConnected();
    else
        OnScreenDisconnected();
}

void ZKL_SceneMain::OnScreenConnected() {
    const RenderTexturePtr screen = ExternalScreenManager::ExternalTexture();
    if (CamerasEffectsManager* effects = effectsManager.Get())
        effects->ContentOutputRenderTexture = screen;
    for (const auto& handle : camerasForExternalScreen)
        if (Camera* camera = handle.Get())
            camera->target = RenderTarget(screen);
}

// OnDisable calls this too, whether or not a screen was ever connected, so it must work with
// nothing to undo.
void ZKL_SceneMain::OnScreenDisconnected() {
    for (const auto& handle : camerasForExternalScreen)
        if (Camera* camera = handle.Get())
            camera->target = RenderTarget();
    if (CamerasEffectsManager* effects = effectsManager.Get())
        effects->ContentOutputRenderTexture = nullptr;
}

void ZKL_SceneMain::InfoAppear(bool appear) {
    if (!appear)
        return;
    // Set again at each opening and before the panel is shown, so that the panel finds this
    // subject even if the provider was given another one since Start.
    if (const SceneInfoObject* info = infoObject.Get())
        InfoProvider::Instance().SetInfoObject(info);
    if (SceneInterface* ui = overlay.Get())
        ui->ShowInfoPanel();
}

void ZKL_SceneMain::OnTarget() {
    // The orbiting control goes first if both are set; with neither, the button does nothing.
    if (ControlCamera* orbit = orbitControl.Get())
        orbit->MoveToStartPosition();
    else if (LandedCameraControl* landed = landedControl.Get())
        landed->MoveToStartPosition();
}

void ZKL_SceneMain::LateUpdate() {
    const Camera* main = _mainCamera.Get();
    if (Camera* stars = _starsCamera.Get(); stars && main) {
        // Only the position is shrunk: a main camera 1000 units out puts the star camera at
        // 0.0000001. Rotation and field of view are taken unchanged, so the stars turn and zoom
        // with the picture.
        stars->Object().SetPosition(main->Object().Position() * STAR_SPACE_SCALE);
        stars->Object().SetRotation(main->Object().Rotation());
        stars->fieldOfView = main->fieldOfView;
    }
}

// Only the return from a pause counts, and only when a launch URL names a planet; the scene then
// closes with its usual fade.
void ZKL_SceneMain::OnPause(bool paused) {
    if (!paused && LaunchByURL::LaunchURLplanetName())
        CloseForm();
}

void ZKL_SceneMain::CloseForm() {
    // Later calls, such as a second press during the fade, stop here instead of starting the fade
    // over.
    if (std::exchange(_closing, true))
        return;
    // Goes on from the fade now on screen: closing while the opening fade stands at 0.4 runs from
    // 0.4 to 1 without a jump, and from 0 when there is none. The new fade also replaces the
    // opening one's end callback, which would have removed the fade.
    CameraFade* fade = CameraFade::Current();
    CameraFade::Add(fade ? fade->Amount() : 0, Splash()).FadeTo(1, CLOSING_FADE_SECONDS, Bind(*this, [this] {
                                                                    CloseFormComplete();
                                                                }));
}

void ZKL_SceneMain::CloseFormComplete() {
    Scene::Load(std::string(SOLAR_SYSTEM_SCENE));
}

} // namespace Orvane::Skyloom::Spacecraft
