/// A camera flight: from wherever the camera is to a new framing, in a fixed time. It only computes; the scene's
/// per-frame step hands its values to the rig.
#pragma once

#include "engine/base/event.h"
#include "engine/base/quaternion.h"

#include <optional>

namespace Orvane::Skyloom {

struct CameraPose;

struct FlightPlan {
    /// Radians.
    float alpha = 0, theta = 0;
    float distance = 1;
    /// The scale of the planets' orbits in the orrery.
    float totalMultiplier = 1;
    Engine::Vector3 up = Engine::Vector3::Up();
    float seconds = 2;
    /// Keeps the view on the target all the way, instead of swinging round to it.
    bool lookAtAim = false;
    /// The angles and the rotation arrive at half time.
    bool fastRotation = false;
};

class CameraAnimator {
public:
    struct Frame {
        float alpha = 0, theta = 0, distance = 1, totalMultiplier = 1;
        Engine::Vector3 up = Engine::Vector3::Up();
        Engine::Quaternion rotation;
    };

    /// Raised when a flight ends or is stopped.
    Engine::Event<> OnStopAnimation;

    void StartAnimation(const CameraPose& from, float totalMultiplier, const FlightPlan& plan);
    /// Advances to the present; the flight ends when its time is up.
    void AnimationStep();
    /// Goes on from where the camera was put, and still arrives on time.
    void RestartAnimation(const CameraPose& from);
    /// Ends the flight where it is.
    void StopAnimation();
    /// Ends it with its progress complete and the orbits at their final scale.
    void StopAnimationImmediately();

    bool Pending() const { return _startTime.has_value(); }
    /// The share of the flight's time that has passed.
    float Progress() const { return _progress; }
    const Frame& Current() const { return _current; }

private:
    void SetCurrentFrame(const CameraPose& from, float totalMultiplier);
    void SetAnimationCoef(float share);

    FlightPlan _plan;
    Frame _start, _current;
    float _endAlpha = 0;
    std::optional<double> _startTime;
    double _restartTime = 0;
    float _progress = 0;
};

} // namespace Orvane::Skyloom
