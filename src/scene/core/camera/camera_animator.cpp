#include "scene/core/camera/camera_animator.h"

#include "engine/scene/time.h"
#include "scene/core/camera/camera_manager.h"

using namespace Engine;

namespace Orvane::Skyloom {

void CameraAnimator::StartAnimation(const CameraPose& from, float totalMultiplier, const FlightPlan& plan) {
    _plan = plan;
    _startTime = Time::Now();
    _progress = 0;
    SetCurrentFrame(from, totalMultiplier);
}

void CameraAnimator::RestartAnimation(const CameraPose& from) {
    if (Pending())
        SetCurrentFrame(from, _current.totalMultiplier);
}

// The rig wraps its longitude, so the shorter way round is found anew at every restart.
void CameraAnimator::SetCurrentFrame(const CameraPose& from, float totalMultiplier) {
    _start = _current = {from.Alpha, from.Theta, from.Distance, totalMultiplier, from.MainUp, from.MainRotation};
    _endAlpha = from.Alpha + std::remainder(_plan.alpha - from.Alpha, 2 * Mathf::PI);
    _restartTime = Time::Now();
}

void CameraAnimator::AnimationStep() {
    if (!Pending())
        return;
    const double now = Time::Now();
    const double endTime = *_startTime + _plan.seconds;
    const bool arrived = now >= endTime;
    _progress = arrived ? 1 : float((now - *_startTime) / _plan.seconds);
    SetAnimationCoef(arrived ? 1 : float((now - _restartTime) / (endTime - _restartTime)));
    if (arrived)
        StopAnimation();
}

void CameraAnimator::StopAnimation() {
    _startTime.reset();
    OnStopAnimation.Raise();
}

void CameraAnimator::StopAnimationImmediately() {
    _progress = 1;
    _current.totalMultiplier = _plan.totalMultiplier;
    StopAnimation();
}

void CameraAnimator::SetAnimationCoef(float share) {
    const auto look = [](float alpha, float theta, Vector3 up) {
        return Quaternion::LookRotation(CameraManager::LookAtCenter(alpha, theta), up);
    };
    const float turnShare = _plan.fastRotation ? 2 * share : share;
    _current.alpha = Mathf::SmoothStep(_start.alpha, _endAlpha, turnShare);
    _current.theta = Mathf::SmoothStep(_start.theta, _plan.theta, turnShare);
    _current.distance = std::exp(Mathf::SmoothStep(std::log(_start.distance), std::log(_plan.distance), share));
    _current.totalMultiplier = Mathf::SmoothStep(_start.totalMultiplier, _plan.totalMultiplier, share);
    _current.up = Quaternion::Slerp({}, Quaternion::FromToRotation(_start.up, _plan.up), share) * _start.up;
    _current.rotation = _plan.lookAtAim
                            ? look(_current.alpha, _current.theta, _current.up)
                            : Quaternion::Slerp(_start.rotation, look(_endAlpha, _plan.theta, _plan.up), turnShare);
}

} // namespace Orvane::Skyloom
