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
#include "scene/bodies/planet.h"
#include "scene/core/scene_links.h"
#include "scene/core/scene_opening.h"
#include "scene/core/time_machine_manager.h"
#include "scene/sky/star_labels.h"
#include "ui/hardware_input_manager.h"
#include "ui/mouse_manager.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// What outlasts one controller.
struct Lasting {
    Handle<SolarSystem> instance;
    std::string sceneName = "Scene4";
};

Lasting& TheLasting() {
    return Application::Service<Lasting>();
}

bool IsPortrait() {
    return Screen::Width() < Screen::Height();
}

} // namespace

SolarSystem* SolarSystem::Instance() {
    return TheLasting().instance;
}

Planet* SolarSystem::CurrentPlanet() {
    return Instance() ? Instance()->SelectedPlanet() : nullptr;
}

bool SolarSystem::PlanetModeOn() {
    return !Instance() || Instance()->IsPlanetMode();
}

bool SolarSystem::CameraAnimatorPending() {
    return Instance() && Instance()->_flight.Pending();
}

void SolarSystem::TryToToggleViewMode() {
    if (Instance())
        Instance()->_modes.ToggleViewMode();
}

const std::string& SolarSystem::CurrentSceneName() {
    return TheLasting().sceneName;
}

void SolarSystem::OnCreate() {
    TheLasting().instance = this;
    _rig = Handle(Scene::Find("/CameraManager"))->GetComponent<CameraManager>();
    _animator = Handle(Scene::Find("/SolarAnimator"))->GetComponent<SolarAnimator>();
    _rig->PlanetMode = [self = Handle(this)] { return !self || self->IsPlanetMode(); };
    _rig->SetZNear(10);
    _wasPortrait = IsPortrait();
    Orientation::Instance()->OrientationChanged.Connect(*this, [this] { OnOrientationChanged(); });
    OrientationLock::DisablePortrait_IOS();

    SetMouseControl(true);
    _bodies.Load(*Handle(_animator->Object().Find("planets")));
    _sky.Load(*_rig);
    _bodies.LoadNamedStars(_sky.StarColors());
    _selection.SetSinglePlanetMode(States::GetVersionType() != 0 ? States::GetVersionPlanet()
                                                                 : States::PlanetFixedName());
}

void SolarSystem::OnApplicationDidBecomeActive() {
    using SSystem::ExternalFunctions;
    if (const std::string target = ExternalFunctions::TargetPlanet(); !target.empty() && _selection.GoToObject(target))
        Preferences::Main().SetString("planetaryMode", "none");
    if (States::PlanetFixedName() != "none" && !ExternalFunctions::PlanetariumLaunch())
        ExternalFunctions::ShowSinglePlanetModeAlert();
    else if (States::GetVersionType() == 0)
        _selection.SetSinglePlanetMode(States::PlanetFixedName());
}

void SolarSystem::OnEnableImplOrvane() {
    TheLasting().instance = this;
    _sunEffects.Connect();
    OnApplicationDidBecomeActive();
    _activation =
        Platform::UIEventsDispatcher::applicationDidBecomeActive().Connect([this] { OnApplicationDidBecomeActive(); });
}

void SolarSystem::Start() {
    StartRoutine(OpenScene(*this));
}

void SolarSystem::Update() {
    Layout(nullptr);
    _hint.UpdateStereoInfo();
    if (SSystem::ExternalFunctions::HasMemoryWarning()) {
        Log::Info("Run garbage collector on MemoryWarning");
        MemoryWarningListener::Instance()->WarningCallback();
    }
    _motion.SlowFling();
    if (IsPlanetMode() || CurrentState() == State::InfoScreen) {
        Interface::MouseManager::PollInput();
        Interface::HardwareInputManager::PollInput();
    }
    if (IsActiveAndEnabled()) {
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
    TheLasting().instance = nullptr;
}

// Turning the screen changes which of its sides the body is fitted to; merely resizing a window does not.
void SolarSystem::OnOrientationChanged() {
    if (std::exchange(_wasPortrait, IsPortrait()) != IsPortrait() && SelectedPlanet()) {
        _rig->Distance =
            std::max(_rig->MinDistance(), _rig->Distance * float(Screen::Height()) / float(Screen::Width()));
        _rig->DistanceLn = std::log(_rig->Distance);
    }
    if (ISceneInterface* interface = SceneLinks::Get().interface)
        interface->OnOrientationChanged();
}

void SolarSystem::OnBegin(Vector2) {
    if (ISceneInterface* interface = SceneLinks::Get().interface; interface && IsPlanetMode())
        interface->SolarSystemTouchBegin();
}

void SolarSystem::OnEnd() {
    if (ISceneInterface* interface = SceneLinks::Get().interface; interface && IsPlanetMode())
        interface->SolarSystemTouchEnd();
}

void SolarSystem::OnClick(Vector2 pos) {
    if (!IsPlanetMode())
        return;
    _hint.CloseStereoInfo();
    if (_selection.SelectAt(pos))
        return;
    if (ISceneInterface* interface = SceneLinks::Get().interface)
        interface->SolarSystemClicked();
}

Vector3 SolarSystem::SelectedCentre() const {
    return SelectedPlanet() ? SelectedPlanet()->LastPosition() : Vector3{};
}

bool SolarSystem::CanZoom() const {
    return IsPlanetMode() || (SelectedPlanet() && SelectedPlanet()->IsAtlasOnTarget());
}

bool SolarSystem::WantTimeMachine() const {
    return _rig->MainPosition.Magnitude() <= SOLAR_SYSTEM_SIZE && !(SelectedPlanet() && SelectedPlanet()->IsStar());
}

bool SolarSystem::IsSatellitesEnabled() const {
    return std::ranges::none_of(_bodies.earth->Children(), [](const Planet* body) {
        return body->IsArtificialSatellite() && body->Trajectory().IsValid(TimeMachineManager::JD());
    });
}

float SolarSystem::InfoDistance() const {
    return _rig->GetDistanceToObjectByScreenSize(0.8f, SelectedPlanet()->Radius());
}

void SolarSystem::ShowInterior(bool on) const {
    if (Planet* body = SelectedPlanet())
        body->Info().ShowInterior(on);
}

void SolarSystem::ShowAtlas(bool on) {
    Planet* body = SelectedPlanet();
    if (!body)
        return;
    const bool leaving = body->IsAtlasOnTarget() && !on;
    body->Info().ShowAtlas(on);
    if (leaving)
        _animator->CameraInfoAnimation(*this, InfoDistance());
}

void SolarSystem::CenterPlanet(float coefficient) const {
    _rig->InfoRotationCoefficient = Mathf::Clamp01(1 - coefficient);
}

void SolarSystem::UITouched() {
    _motion.fling.previouslyOn = std::exchange(_motion.fling.on, false);
    _hint.CloseStereoInfo();
}

void SolarSystem::SetStarLabelActive(bool active) const {
    _rig->StarLabelCamera().SetEnabled(active);
}

void SolarSystem::SetCaptionAlpha(float captionAlpha) {
    _captionAlpha = captionAlpha;
    if (StarLabels* labels = _sky.Labels())
        labels->InterfaceAlpha = captionAlpha;
}

void SolarSystem::Show3dScene(const std::string& sceneName) {
    States::SetDisplayMode(States::DisplayMode::Plain);
    States::Save();
    TheLasting().sceneName = sceneName;
    Scene::Load("SceneBlank");
}

} // namespace Orvane::Skyloom
