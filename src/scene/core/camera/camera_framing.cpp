#include "scene/core/camera/camera_framing.h"

#include "scene/bodies/building/body_tree.h"
#include "scene/bodies/planet.h"
#include "scene/core/body_selection.h"
#include "scene/core/camera/camera_animator.h"
#include "scene/core/camera/camera_manager.h"
#include "scene/core/camera/camera_motion.h"
#include "scene/core/camera/controls_clearance.h"
#include "scene/core/view_modes.h"

#include <utility>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// The farthest the camera turns to clear the controls: beyond, the view would no longer be the one asked for.
constexpr float MOST_CLEARING_TURN = 40 * Mathf::DEG_TO_RAD;
constexpr float CLEARING_SECONDS = 1;

} // namespace

void CameraFraming::SelectPlanetAndMoveCamera(const Planet* previous, bool animated) {
    CameraManager& rig = _scene.Rig();
    const Planet& body = *_scene.SelectedPlanet();
    const Planet& main = body.MainPlanet();
    const Planet* previousMain = previous ? &previous->MainPlanet() : nullptr;
    const bool orrery = _scene.CurrentState() == SceneState::OrreryMode;

    // A body of another system has not been placed yet, so its planet stands in for it.
    const bool fromAfar = (&main != &body && &main != previousMain) || body.IsStar();
    const bool viaMain = fromAfar && (orrery || body.IsArtificialSatellite());
    const Vector3 offset = rig.MainCameraTransform().Position() - (viaMain ? main : body).LastPosition();
    UpdateDistanceLimits();
    rig.Distance = offset == Vector3::Zero() ? rig.OptimalDistance() : offset.Magnitude();
    rig.SetAlphaTheta(offset);

    FlightPlan plan{.alpha = rig.Alpha,
                    .distance = rig.OptimalDistance(),
                    .totalMultiplier = TotalMultiplier,
                    .seconds = viaMain ? 3.0f : 2.0f,
                    .lookAtAim = previous == &body,
                    .fastRotation = !orrery};
    if (orrery) {
        plan.theta = rig.HalfFieldOfView();
        plan.totalMultiplier = main.BaseGlobalMultiplier();
        plan.seconds = body.IsArtificialSatellite() && previousMain != _scene.bodies.earth ? 2 : 1;
        ChooseBodiesToRescale(main, previous);
        // A view put back as it was saved is left as it was.
        _clearControls = animated;
    }
    if (animated)
        Fly(plan);
    else
        Jump(plan);
}

void CameraFraming::MoveCameraToAlphaThetaDistance(float alpha, float theta, float distance, bool lookAtCenter) {
    Fly({.alpha = alpha,
         .theta = theta,
         .distance = distance,
         .totalMultiplier = TotalMultiplier,
         .lookAtAim = lookAtCenter});
}

void CameraFraming::FlyIn() {
    CameraManager& rig = _scene.Rig();
    const Vector3 target = _scene.SelectedPlanet()->LastPosition();
    UpdateDistanceLimits();
    rig.Distance = CameraManager::MAX_CAMERA_DISTANCE;
    rig.Alpha = std::atan2(target.x, target.z) + Mathf::PI / 2;
    rig.Theta = 0;
    Fly({.alpha = rig.Alpha,
         .distance = rig.OptimalDistance(),
         .totalMultiplier = TotalMultiplier,
         .up = rig.MainUp,
         .seconds = 5,
         .lookAtAim = true});
}

void CameraFraming::UpdateDistanceLimits() const {
    if (const Planet* body = _scene.SelectedPlanet())
        _scene.Rig().UpdateDistanceLimits(body->MinCameraDistanceToPlanet(), body->Radius(),
                                          body->IsArtificialSatellite() ? 1.5f : 1.0f);
}

bool CameraFraming::Step() {
    CameraAnimator& flight = _scene.flight;
    const bool flying = flight.Pending();
    flight.AnimationStep();
    UpdateDistanceLimits();
    if (flying)
        AnimateSatellites(flight.Progress(), flight.Current().totalMultiplier);
    else
        CleanAnimationLists();
    if (!flying && std::exchange(_clearControls, false) && _scene.CurrentState() == SceneState::OrreryMode)
        TurnClearOfControls();
    return flying;
}

void CameraFraming::TurnClearOfControls() {
    CameraManager& rig = _scene.Rig();
    const Planet& selected = *_scene.SelectedPlanet();
    std::vector<ScreenDisc> discs;
    for (const Planet* body : _scene.bodies.AllPlanets())
        if (body != &selected && !body->IsStar() && body->IsAnySurfaceVisible())
            discs.push_back({body->LastPosition(), body->DrawnRadius()});
    const float turn = Skyloom::TurnClearOfControls(rig.MainCamera(), selected.LastPosition(), discs,
                                                    _scene.captionObstacles, MOST_CLEARING_TURN);
    if (turn != 0)
        Fly({.alpha = rig.Alpha + turn,
             .theta = rig.Theta,
             .distance = rig.Distance,
             .totalMultiplier = TotalMultiplier,
             .up = rig.MainUp,
             .seconds = CLEARING_SECONDS,
             .lookAtAim = true});
}

void CameraFraming::ApplyFlight() {
    CameraManager& rig = _scene.Rig();
    const CameraAnimator::Frame& frame = _scene.flight.Current();
    rig.Alpha = frame.alpha;
    rig.Theta = frame.theta;
    rig.Distance = frame.distance;
    rig.MainRotation = frame.rotation;
    rig.MainUp = frame.up;
    TotalMultiplier = frame.totalMultiplier;
    Quaternion& aside = _scene.motion.QAddRotation;
    aside = Quaternion::Slerp(aside, {}, _scene.flight.Progress());
}

void CameraFraming::FinishOrreryFlight() {
    CameraAnimator& flight = _scene.flight;
    if (!flight.Pending() || _scene.CurrentState() != SceneState::OrreryMode)
        return;
    flight.StopAnimationImmediately();
    TotalMultiplier = flight.Current().totalMultiplier;
    AnimateSatellites(1, TotalMultiplier);
    CleanAnimationLists();
}

void CameraFraming::Fly(const FlightPlan& plan) {
    _scene.flight.StartAnimation(_scene.Rig(), TotalMultiplier, plan);
}

void CameraFraming::Jump(const FlightPlan& plan) {
    CameraManager& rig = _scene.Rig();
    rig.Theta = plan.theta;
    rig.Distance = plan.distance;
    rig.MainUp = plan.up;
    _scene.motion.QAddRotation = {};
    TotalMultiplier = plan.totalMultiplier;
    AnimateSatellites(1, TotalMultiplier);
    CleanAnimationLists();
}

void CameraFraming::ChooseBodiesToRescale(const Planet& main, const Planet* previous) {
    const Planet* sun = _scene.bodies.sun;
    if (&main != sun)
        for (Planet* moon : main.Children())
            if (moon->GlobalMultiplier() != 1)
                _animateOnSatellites.push_back(moon);
    if (previous && previous != sun && &previous->MainPlanet() != &main)
        _animateOffSatellites = previous->MainPlanet().Children();
    for (Planet* body : _scene.bodies.AllPlanets())
        if (body->IsMainPlanet() && body->GlobalMultiplier() != main.BaseGlobalMultiplier())
            _animateMainPlanets.push_back(body);
}

void CameraFraming::AnimateSatellites(float progress, float totalMultiplier) {
    for (Planet* body : _animateOnSatellites)
        body->SetGlobalMultiplier(body->IsArtificialSatellite() ? std::min(1.0f, 4 * progress) : progress);
    for (Planet* body : _animateOffSatellites)
        body->SetGlobalMultiplier(1 - progress);
    for (Planet* body : _animateMainPlanets)
        body->SetGlobalMultiplier(totalMultiplier);
}

void CameraFraming::CleanAnimationLists() {
    _animateOnSatellites.clear();
    _animateOffSatellites.clear();
    _animateMainPlanets.clear();
}

} // namespace Orvane::Skyloom
