/*
 * Sets up the main scene, then hands frames, touches, display changes and application events to
 * the collaborators that deal with them. OnCreate finds the camera rig and the animator, which
 * later methods use without asking whether they are there, so it has to run first; the bodies, the
 * sky and the display signals follow. The interface is optional and is looked up at the moment of
 * use. The info view's camera distance comes from InfoFraming, both when the window changes and
 * when the atlas is left.
 */
#include "scene/core/solar_system.h"

#include "core/device/orientation.h"
#include "core/device/orientation_lock.h"
#include "core/lifecycle/memory_warning_listener.h"
#include "core/state/states.h"
#include "engine/base/log.h"
#include "engine/host/screen.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "platform/embedding/external_functions.h"
#include "platform/embedding/ui_events_dispatcher.h"
#include "render/effects/cameras_effects_manager.h"
#include "render/effects/solar_fade_script.h"
#include "render/external/external_screen_manager.h"
#include "scene/bodies/atlas/poi_item_storage.h"
#include "scene/bodies/planet.h"
#include "scene/core/scene_opening.h"
#include "scene/core/time_machine_manager.h"
#include "scene/sky/star_labels.h"

#include <algorithm>
#include <utility>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// What outlasts one controller.
struct Lasting {
    // What CurrentSceneName returns until Show3dScene stores another name.
    std::string sceneName = "Scene4";
};

Lasting& TheLasting() {
    return Application::Service<Lasting>();
}

// A square screen counts as landscape.
bool IsPortrait() {
    return Screen::Width() < Screen::Height();
}

/// At launch the external display stays black while the app loads, and then fades in.
constexpr float EXTERNAL_BLACK_SECONDS = 1.5f, EXTERNAL_FADE_IN_SECONDS = 1;

void FadeInExternalScreen() {
    Camera* external = ExternalScreenManager::ExternalCamera();
    if (!external)
        return;
    SolarFadeScript* fade = external->Object().GetComponent<SolarFadeScript>();
    if (!fade)
        fade = &external->Object().AddComponent<SolarFadeScript>();
    fade->SetEnabled(true);
    fade->FadeSpaceOutImmediately();
    // The picture is already black when this first fade starts, so it serves as a 1.5-second wait;
    // its callback then sets 1 second and starts the fade that is seen.
    fade->animationTime = EXTERNAL_BLACK_SECONDS;
    // The callbacks hold a handle, since the script may be gone when a fade ends; the last one
    // switches it off.
    fade->FadeSpaceOutAnimated([fade = Handle(fade)](bool) {
        if (!fade)
            return;
        fade->animationTime = EXTERNAL_FADE_IN_SECONDS;
        fade->FadeSpaceInAnimated([fade](bool) {
            if (fade)
                fade->SetEnabled(false);
        });
    });
}

} // namespace

const std::string& SolarSystem::CurrentSceneName() {
    return TheLasting().sceneName;
}

void SolarSystem::OnCreate() {
    _live = true;
    _rig = Handle(Scene::Find("/CameraManager"))->GetComponent<CameraManager>();
    _animator = Handle(Scene::Find("/SolarAnimator"))->GetComponent<SolarAnimator>();
    _animator->SetScene(*this);
    // Once the controller is gone, the rig is told that planet mode is on.
    _rig->PlanetMode = [self = Handle(this)] { return !self || self->IsPlanetMode(); };
    _rig->SetZNear(10);
    // Recorded before the first change can arrive, which is then compared with the orientation the
    // scene began in.
    _wasPortrait = IsPortrait();
    Orientation::Instance()->OrientationChanged.Connect(*this, [this] { OnOrientationChanged(); });
    OrientationLock::DisablePortrait_IOS();

    SetMouseControl(true);
    POIItemStorage::FindOrCreateStorage();
    _bodies.Load(*Handle(_animator->Object().Find("planets")), _bodyContext);
    _sky.Load(*_rig);
    _bodies.LoadNamedStars();
    _selection.SetSinglePlanetMode(States::GetVersionType() != 0 ? States::GetVersionPlanet()
                                                                 : States::PlanetFixedName());
    // Needs the rig: with a display already attached, it calls the handler at once.
    ConnectDisplays();
}

void SolarSystem::ConnectDisplays() {
    // The interface draws its own red and cyan copies in the anaglyph.
    const auto reloadInterface = [this] {
        if (ISceneInterface* interface = _links.interface)
            interface->ReloadInterface();
    };
    // The signal carries no value: the anaglyph counts as on while the rig has a left camera for
    // it.
    _rig->StereoAnaglyphChanged.Connect(*this, [this, reloadInterface] {
        for (Planet* body : _bodies.AllPlanets())
            body->SetStereoModeAnaglyph(_rig->Stereo().LeftAnaglyphMainCamera() != nullptr);
        reloadInterface();
    });
    _rig->StereoTVChanged.Connect(*this, [this, reloadInterface](bool on) {
        for (Planet* body : _bodies.AllPlanets())
            body->SetStereoModeTV(on);
        reloadInterface();
    });
    States::OnDisplayModeChanged().Connect(*this, [this] { _rig->UpdateDisplayMode(); });
    ExternalScreenManager::ExternalScreenChanged().Connect(*this, [this](bool on) { OnExternalScreenChanged(on); });
    if (ExternalScreenManager::HasExternalTexture())
        OnExternalScreenChanged(true);
}

void SolarSystem::OnExternalScreenChanged(bool on) {
    CamerasEffectsManager* effects = CamerasEffectsManager::Instance();
    if (!on) {
        if (effects) {
            effects->ContentOutputRenderTexture = nullptr;
            effects->GetCustomContentRenderTexture = nullptr;
        }
        States::SetIsStereoTv(false);
        return;
    }
    if (effects) {
        effects->ContentOutputRenderTexture = ExternalScreenManager::ExternalTexture();
        // A function and not a texture, so that the mode is checked at each call: the left eye's
        // picture during stereo TV, null otherwise or once the rig is gone.
        effects->GetCustomContentRenderTexture = [rig = _rig] {
            return rig && rig->IsStereoTV() ? rig->Stereo().LeftEyeTexture() : nullptr;
        };
    }
    // A display plugged in after loading shows the scene without the fade.
    if (_links.IsLoading())
        FadeInExternalScreen();
}

void SolarSystem::OnApplicationDidBecomeActive() {
    using SSystem::ExternalFunctions;
    // Without a target, or when GoToObject fails, the stored mode stays as it is.
    if (const std::string target = ExternalFunctions::TargetPlanet(); !target.empty() && _selection.GoToObject(target))
        Preferences::Main().SetString("planetaryMode", "none");
    // A fixed name other than "none" leads to the alert and sets no mode here, unless a
    // planetarium launch is reported. Otherwise version type 0 applies the fixed name again,
    // "none" included, and other types are left alone.
    if (States::PlanetFixedName() != "none" && !ExternalFunctions::PlanetariumLaunch())
        ExternalFunctions::ShowSinglePlanetModeAlert();
    else if (States::GetVersionType() == 0)
        _selection.SetSinglePlanetMode(States::PlanetFixedName());
}

void SolarSystem::OnEnableImplOrvane() {
    _live = true;
    _sunEffects.Connect();
    // Called once by hand, for a body chosen before the signal is connected.
    OnApplicationDidBecomeActive();
    _activation =
        Platform::UIEventsDispatcher::applicationDidBecomeActive().Connect([this] { OnApplicationDidBecomeActive(); });
}

void SolarSystem::Start() {
    _rig->UpdateDisplayMode();
    StartRoutine(OpenScene(*this));
}

void SolarSystem::Update() {
    Layout(nullptr);
    FullScreen::CheckFullScreen();
    _hint.UpdateStereoInfo();
    if (SSystem::ExternalFunctions::HasMemoryWarning()) {
        Log::Info("Run garbage collector on MemoryWarning");
        MemoryWarningListener::Instance()->WarningCallback();
    }
    _motion.SlowFling();
    if (IsActiveAndEnabled()) {
        // The order matters: the info view's distance is corrected before the frame runs, and the
        // Sun's size on screen is judged after it, since the frame may move the camera.
        KeepInfoFraming();
        _frame.Run();
        _sunEffects.UpdateSunEffect();
    }
}

void SolarSystem::OnPause(bool paused) {
    if (!paused)
        _selection.SetSelectedPlanet(_bodies.GetPlanetByName(TakeLaunchName()), true);
}

void SolarSystem::OnDisableImplOrvane() {
    _activation.Disconnect();
    _sunEffects.Disconnect();
    _views.SaveStateToSettings();
    _live = false;
}

// Turning the screen changes which of its sides the body is fitted to; merely resizing a window does not.
void SolarSystem::KeepInfoFraming() {
    const Vector2 screen = Screen::Size();
    // The exchange stands first, so a new size is recorded even when a later condition returns,
    // and an unchanged size ends the work here. The test for a selected body also guards
    // InfoFraming, which dereferences it.
    if (std::exchange(_infoFramedFor, screen) == screen || CurrentState() != State::InfoScreen || !SelectedPlanet() ||
        SelectedPlanet()->IsAtlasOnTarget() || _animator->IsPlaying(Clips::INFO_CAMERA))
        return;
    const InfoFrame frame = InfoFraming();
    _rig->Distance = frame.distance;
    // The natural logarithm of Distance, written together with it so that the two agree: 1000
    // gives about 6.91.
    _rig->DistanceLn = std::log(frame.distance);
    _rig->InfoRotation = frame.yaw;
    _rig->InfoPitch = frame.pitch;
}

void SolarSystem::OnOrientationChanged() {
    // The info view frames its body anew for the new screen.
    if (std::exchange(_wasPortrait, IsPortrait()) != IsPortrait() && SelectedPlanet() &&
        CurrentState() != State::InfoScreen) {
        // The field of view is fixed vertically, so a narrower screen needs a greater distance.
        // Turning 2000 by 1000 into 1000 by 2000 doubles it, and turning back halves it, though
        // never below MinDistance.
        _rig->Distance =
            std::max(_rig->MinDistance(), _rig->Distance * float(Screen::Height()) / float(Screen::Width()));
        _rig->DistanceLn = std::log(_rig->Distance);
    }
    if (ISceneInterface* interface = _links.interface)
        interface->OnOrientationChanged();
}

void SolarSystem::OnBegin(Vector2) {
    ISceneInterface* interface = _links.interface;
    // Decided when the touch begins and remembered, so that its end still reaches the interface if
    // the view mode changes in between.
    _touchForInterface = interface && (IsPlanetMode() || interface->IsComingBack());
    if (_touchForInterface)
        interface->SolarSystemTouchBegin();
}

void SolarSystem::OnEnd() {
    if (ISceneInterface* interface = _links.interface;
        (std::exchange(_touchForInterface, false) || IsPlanetMode()) && interface)
        interface->SolarSystemTouchEnd();
}

void SolarSystem::OnClick(Vector2 pos) {
    // Away from the resting views the scene selects nothing, but a tap on the spot of a control that is coming back,
    // as the info panel closes and the camera flies back, is still the interface's.
    if (!IsPlanetMode()) {
        // Relies on the click arriving before OnEnd, which clears the flag.
        if (ISceneInterface* interface = _links.interface; interface && _touchForInterface)
            interface->SolarSystemClicked(pos);
        return;
    }
    // The scene's cameras draw into the external picture, of which the device shows a part.
    if (ExternalScreenManager::HasExternalTexture())
        pos = ExternalScreenManager::ConvertPosition(pos);
    _hint.CloseStereoInfo();
    // Bodies come first: the interface hears only of taps that selected none.
    if (_selection.SelectAt(pos))
        return;
    if (ISceneInterface* interface = _links.interface)
        interface->SolarSystemClicked(pos);
}

Vector3 SolarSystem::SelectedCentre() const {
    return SelectedPlanet() ? SelectedPlanet()->LastPosition() : Vector3{};
}

bool SolarSystem::CanZoom() const {
    return _cameraPeers.CanZoom();
}

bool SolarSystem::WantTimeMachine() const {
    return _rig->MainPosition.Magnitude() <= SOLAR_SYSTEM_SIZE && !(SelectedPlanet() && SelectedPlanet()->IsStar());
}

bool SolarSystem::IsSatellitesEnabled() const {
    return std::ranges::none_of(_bodies.earth->Children(), [](const Planet* body) {
        const double jd = TimeMachineManager::JD();
        return body->IsArtificialSatellite() && body->Trajectory().IsValid(jd) && body->IsInService(jd);
    });
}

SolarSystem::InfoFrame SolarSystem::InfoFraming() const {
    // Of the free area's narrower angle that the body's disc spans.
    constexpr float FILL = 0.9f;
    const Vector2 screen = Screen::Size();
    ISceneInterface* interface = _links.interface;
    // Without an interface the whole screen is free.
    const Rect free = interface ? interface->InfoFreeArea() : Rect{0, 0, screen.x, screen.y};
    // Pixels from the eye to the picture; the field of view is the vertical one.
    const float focal = screen.y / 2 * _rig->InverseTangent();
    // The middle and the half of the angle under which the eye sees a stretch of pixels from the screen's centre. An
    // off-centre sphere is drawn wider than a centred one, and this keeps its outline inside on each axis.
    const auto angles = [focal](float from, float to) {
        const float a = std::atan(from / focal), b = std::atan(to / focal);
        return std::pair{(a + b) / 2, (b - a) / 2};
    };
    // With 1000 pixels across, a focal length of 1000 and the free area from 0 to 600, the stretch
    // runs from -500 to 100: its middle lies at -0.182 radians and its half is 0.282. The yaw is
    // then about 10.4 degrees.
    const auto [across, halfWidth] = angles(free.x - screen.x / 2, free.XMax() - screen.x / 2);
    const auto [upwards, halfHeight] = angles(free.y - screen.y / 2, free.YMax() - screen.y / 2);
    // If the width is the narrower, a half of 0.282 gives a disc of 0.254, and dividing by its
    // sine puts the eye about 4 radii away. The lower bound keeps the sine above zero when the
    // free area shrinks to nothing; the distance then ends at about 1000 radii.
    const float disc = std::max(0.001f, FILL * std::min(halfWidth, halfHeight));
    // A nucleus or a model reaches past its radius, and is framed by what is drawn.
    return {.distance = SelectedPlanet()->DrawnRadius() / std::sin(disc),
            .yaw = -across * Mathf::RAD_TO_DEG,
            .pitch = upwards * Mathf::RAD_TO_DEG};
}

void SolarSystem::ShowInterior(bool on) const {
    if (Planet* body = SelectedPlanet())
        body->Info().ShowInterior(on);
}

void SolarSystem::ShowAtlas(bool on) {
    Planet* body = SelectedPlanet();
    if (!body)
        return;
    // Asked before ShowAtlas is called, which may change the answer.
    const bool leaving = body->IsAtlasOnTarget() && !on;
    body->Info().ShowAtlas(on);
    if (leaving)
        _animator->CameraInfoAnimation(*_rig, InfoDistance());
}

void SolarSystem::SelectPOI(int index) const {
    if (Planet* body = SelectedPlanet())
        body->Info().RotateToPOI(index);
}

void SolarSystem::CenterPlanet(float coefficient) const {
    // The rig's coefficient runs the other way: 0.25 here becomes 0.75 there, and anything above 1
    // becomes 0.
    _rig->InfoRotationCoefficient = Mathf::Clamp01(1 - coefficient);
}

void SolarSystem::UITouched() {
    // Keeps whether the camera was turning before this touch; a second touch in a row records
    // false.
    _motion.fling.previouslyOn = std::exchange(_motion.fling.on, false);
    _hint.CloseStereoInfo();
}

void SolarSystem::SetStarLabelActive(bool active) const {
    _rig->StarLabelCamera().Object().SetActive(active);
}

void SolarSystem::SetCaptionAlpha(float captionAlpha) {
    // The bodies fetch this value through their context, while the star labels, if there are any,
    // have to be given it.
    _captionAlpha = captionAlpha;
    if (StarLabels* labels = _sky.Labels())
        labels->InterfaceAlpha = captionAlpha;
}

void SolarSystem::Show3dScene(const std::string& sceneName) {
    States::SetDisplayMode(States::DisplayMode::Plain);
    States::Save();
    // The name is kept in the service, which outlasts this controller, because the scene loaded
    // next is SceneBlank and not the named one.
    TheLasting().sceneName = sceneName;
    Scene::Load("SceneBlank");
}

void MakeSolarSystemParts() {
    Engine::Application::Make<Lasting>();
}

} // namespace Orvane::Skyloom
