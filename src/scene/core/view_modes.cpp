/*
 * Rescales the bodies for the proportional view or the orrery, and moves the scene between its
 * states. SetViewMode applies a mode at once, while ToggleViewMode and InfoAppear start a clip
 * whose end EndFinishedTransition detects by polling. _state is where the scene stands and _shown
 * what the bodies display; they differ during a transition, and Settle makes them equal again. The
 * mode is also stored in States, from which closing the info view learns where to return.
 */
#include "scene/core/view_modes.h"

#include "core/state/states.h"
#include "scene/bodies/parts/body_rings.h"
#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"
#include "scene/core/time_machine_manager.h"

namespace Orvane::Skyloom {
namespace {

// Starts from the real radius each time, so repeated calls do not add up: a real radius of 10 with
// a MultRadius of 3 gives 30 in the orrery, and 10 again outside it. The rings come after the
// radius because they are given the new one.
void Scale(Planet& body, bool orrery) {
    const float enlargement = orrery ? body.MultRadius() : 1;
    body.SetLocalMultiplier(orrery ? body.MultOrbit() : body.BaseMultOrbit());
    body.SetRadius(body.RealRadius() * enlargement);
    if (body.Rings())
        body.Rings()->Scale(enlargement, body.Radius());
    if (!orrery)
        body.SetGlobalMultiplier(1);
}

/// In the orrery only the system of the main planet is spread out; other moons fold onto their planets.
void Fold(Planet& body, const Planet& main) {
    // A natural moon of the main planet matches none of these branches and keeps the global
    // multiplier it has.
    if (body.IsMainPlanet())
        body.SetGlobalMultiplier(main.BaseGlobalMultiplier());
    else if (body.ParentPlanet() != &main)
        body.SetGlobalMultiplier(0);
    else if (body.IsArtificialSatellite())
        body.SetGlobalMultiplier(body.BaseGlobalMultiplier());
}

} // namespace

void ViewModes::SetViewMode(bool isOrrery) {
    if (!_scene.SelectedPlanet())
        return;
    const Planet& main = _scene.SelectedPlanet()->MainPlanet();
    _scene.Motion().StopZoomSpring();
    _scene.Framing().TotalMultiplier = main.BaseGlobalMultiplier();
    for (Planet* body : _scene.Bodies().AllPlanets()) {
        Scale(*body, isOrrery);
        if (isOrrery)
            Fold(*body, main);
    }
    for (Planet* star : _scene.Bodies().AllStars())
        Scale(*star, isOrrery);
    Settle(isOrrery);
    // This comes after the scaling, since it takes the camera's minimum distance from the selected
    // body's new radius.
    StoreViewMode(isOrrery);
}

void ViewModes::ToggleViewMode() {
    if (!_scene.SelectedPlanet())
        return;
    _scene.Motion().StopZoomSpring();
    _scene.Motion().StopCameraMovement();
    // In a transition or the info view the stored mode is written back unchanged, which still
    // refreshes the minimum distance.
    if (!IsPlanetMode()) {
        StoreViewMode(States::IsOrreryMode());
        return;
    }

    const bool orrery = _state == SceneState::ProportionalMode;
    _scene.Framing().FinishOrreryFlight();
    if (_scene.Selection().TheOnlyPlanet())
        _scene.Hint().ShowViewMode(orrery, _scene.CurrentSolarAnimator().Object());
    // EndFinishedTransition leaves this state as soon as the matching clip is not playing, so the
    // clip has to be started before its next call.
    _state = orrery ? SceneState::TurnOrreryOn : SceneState::TurnOrreryOff;
    if (orrery) {
        _scene.CurrentSolarAnimator().TurnOrreryOn(_scene);
        // The next flight starts its rescaling from this, and would make the planets jump if it were stale.
        _scene.Framing().TotalMultiplier = _scene.SelectedPlanet()->MainPlanet().BaseGlobalMultiplier();
    } else {
        _scene.CurrentSolarAnimator().TurnOrreryOff(_scene);
    }
    // The target mode is stored as the flight begins; the minimum distance is set again on
    // arrival, from the radius the body has then.
    StoreViewMode(orrery);
}

void ViewModes::InfoAppear(bool appear, Planet* page) {
    Planet* body = _scene.SelectedPlanet();
    if (!body || (!appear && _state != SceneState::InfoScreen))
        return;
    if (appear) {
        _scene.Links().InfoObjectChosen.Raise(page ? *page : *body);
        _scene.Motion().StopZoomSpring();
        _scene.Motion().StopCameraMovement();
        CameraManager& rig = _scene.SolarCameraManager();
        // Noted before the info animation starts, while the rig still holds the view being left.
        rig.PreviousAlpha = rig.Alpha;
        rig.PreviousTheta = rig.Theta;
        rig.PreviousDistance = rig.Distance;
        rig.PreviousUp = rig.MainUp;
    }
    _state = appear ? SceneState::InfoAppear : SceneState::InfoDisappear;
    _scene.CurrentSolarAnimator().InfoAnimation(_scene, appear);
    if (!appear)
        body->Info().CloseInfo();
    body->SetShowChild(!appear);
}

void ViewModes::PassMiddle(bool orrery) {
    // _state is left alone, so IsPlanetMode stays false until the clip has ended.
    _shown = orrery ? SceneState::OrreryMode : SceneState::ProportionalMode;
}

void ViewModes::EndFinishedTransition() {
    const SolarAnimator& animator = _scene.CurrentSolarAnimator();
    if ((_state == SceneState::TurnOrreryOn && !animator.IsPlaying(Clips::ORRERY_ON)) ||
        (_state == SceneState::TurnOrreryOff && !animator.IsPlaying(Clips::ORRERY_OFF))) {
        const bool orrery = _state == SceneState::TurnOrreryOn;
        Settle(orrery);
        if (orrery)
            _scene.Framing().ClearControlsOnArrival();
        _scene.Hint().CloseStereoInfo();
        _scene.SolarCameraManager().UpdateMinDistance(_scene.SelectedPlanet()->Radius());
    } else if (_state == SceneState::InfoAppear && !animator.IsPlaying(Clips::INFO_APPEAR)) {
        _state = SceneState::InfoScreen;
        if (ISceneInterface* interface = _scene.Links().interface)
            interface->ShowInfoPanel();
    } else if (_state == SceneState::InfoDisappear && !animator.IsPlaying(Clips::INFO_DISAPPEAR)) {
        Settle(States::IsOrreryMode());
        TimeMachineManager::Resume();
        _scene.SelectedPlanet()->SetShowChild(true);
    }
}

void ViewModes::Settle(bool orrery) {
    PassMiddle(orrery);
    _state = _shown;
}

void ViewModes::StoreViewMode(bool orrery) const {
    States::SetIsOrreryMode(orrery);
    States::Save();
    _scene.SolarCameraManager().UpdateMinDistance(_scene.SelectedPlanet()->Radius());
}

} // namespace Orvane::Skyloom
