/// Brings the selected body into view, by a flight or at once. In the orrery it also grows the moons of the new
/// system out of their planet, folds those of the old one away, and rescales the planets' orbits to suit.
#pragma once

#include "scene/core/camera/camera_peers.h"

#include <vector>

namespace Orvane::Skyloom {

class Planet;
struct FlightPlan;

class CameraFraming {
public:
    explicit CameraFraming(const CameraPeers& scene) : _scene(scene) {}

    /// Call it once the selection has changed; `previous` may be null.
    void SelectPlanetAndMoveCamera(const Planet* previous, bool animated);
    void MoveCameraToAlphaThetaDistance(float alpha, float theta, float distance, bool lookAtCenter);
    /// The opening flight, from outside the galaxy.
    void FlyIn();
    /// Fits the rig's distance limits to the selected body.
    void UpdateDistanceLimits() const;

    /// Steps a running flight, and answers whether there was one.
    bool Step();
    /// Hands the rig the values of the last step.
    void ApplyFlight();
    /// Completes the rescaling of a flight in the orrery, and ends it.
    void FinishOrreryFlight();
    /// Once the orrery has come into view, turns the camera a little round the selected body if a body's disc
    /// would otherwise lie under one of the interface's controls.
    void ClearControlsOnArrival() { _clearControls = true; }

    /// The scale of the planets' orbits in the orrery.
    float TotalMultiplier = 1;

private:
    void Fly(const FlightPlan& plan);
    void Jump(const FlightPlan& plan);
    void ChooseBodiesToRescale(const Planet& main, const Planet* previous);
    void AnimateSatellites(float progress, float totalMultiplier);
    void CleanAnimationLists();
    void TurnClearOfControls();

    const CameraPeers& _scene;
    std::vector<Planet*> _animateOnSatellites, _animateOffSatellites, _animateMainPlanets;
    bool _clearControls = false;
};

} // namespace Orvane::Skyloom
