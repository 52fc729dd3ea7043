/*
 * Moves the camera round the selected body by easing recorded requests over several frames. Turn,
 * roll, zoom and the like only store a target and stamp a timer; AdvanceChannels later takes the
 * requests up. A rotation channel applies a growing part of its turn to a snapshot of where it
 * began, so rounding does not pile up from frame to frame. Turning writes the rig's position, up
 * vector and angles together, because other steps start again from the angles. The fling, the
 * orbit and the springs stand back while the channel that drives the same value is running.
 */
#include "scene/core/camera/camera_motion.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "mathlib/numeric/math_ex.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_animator.h"
#include "scene/core/camera/camera_manager.h"

using namespace Engine;
using namespace Orvane::MathLib;

namespace Orvane::Skyloom {
namespace {

// A held right mouse button counts as a finger, so the springs and the fling wait for it too.
bool AnyFingerDown() {
    return Input::TouchCount() > 0 || Input::IsHeld(MouseButton::Right);
}

/// The larger the body on screen, the further the view may turn before it is lost.
float AsideLimit(float screenSize) {
    if (screenSize >= 2)
        return 80;
    // A size of 0.5 gives 14.5 degrees and one of 1.5 gives 27.5; both ranges give 15 at size 1,
    // so they join there.
    return screenSize < 1 ? MathEx::RemapToRange(screenSize, 0.0f, 1.0f, 14.0f, 15.0f)
                          : MathEx::RemapToRange(screenSize, 1.0f, 2.0f, 15.0f, 40.0f);
}

} // namespace

// Composes with a request that is still waiting, so several in one frame add up. Once the channel
// has taken the last one up, the new increment stands alone, because Advance adds the unfinished
// rest itself.
void CameraMotion::RotationChannel::Ask(Quaternion increment) {
    target = timer.IsUpdated() ? increment * target : increment;
    timer.Stamp(Time::Now());
}

// Both flags are read before PhysicalCalc, since they describe the timer as the frame found it.
// `apply` must set the state from the snapshot, not turn the current state further, because it
// receives the whole turn so far.
template <class Snapshot, class Apply>
void CameraMotion::RotationChannel::Advance(Snapshot takeSnapshot, Apply apply) {
    const bool running = timer.IsActive();
    const bool asked = timer.IsUpdated();
    if (!running && !asked)
        return;
    const float progress = timer.PhysicalCalc(Time::Now());
    if (!running) {
        end = target;
        takeSnapshot();
    }
    const Quaternion applied = Quaternion::Slerp({}, end, progress);
    apply(applied);
    if (running && asked) {
        // Folds the new request into what is left and starts again from here. With 10 degrees
        // under way, 4 applied and 5 more asked for, the end becomes 5 + 10 - 4 = 11 from a start
        // already at 4, which is 15 in all. The snapshot must follow `apply`, or those 4 degrees
        // would be lost.
        end = (target * end * Quaternion::Inverse(applied)).Normalized();
        takeSnapshot();
    }
}

CameraManager& CameraMotion::Rig() const {
    return _scene.Rig();
}

void CameraMotion::LookAside(Quaternion increment) {
    const Quaternion predicted = _aside.timer.IsActive() ? increment * _aside.end * _asideStart : increment;
    const float excess = Quaternion::Angle({}, predicted) - _asideLimit;
    // Within the limit the whole increment passes. With a limit of 40 the fade spans 61 degrees: a
    // predicted angle of 70.5 leaves half, squared to a quarter of the increment, and from 101 on
    // nothing passes. The added 1 keeps the divisor above zero when the limit is 0.
    const float give = 1 - Mathf::Clamp01(excess / (1.5f * _asideLimit + 1));
    _aside.Ask(Quaternion::Slerp({}, increment, give * give));
}

void CameraMotion::Zoom(double distanceIncrement) {
    _zoomTarget = distanceIncrement;
    _zoomTimer.Stamp(Time::Now());
}

double CameraMotion::ZoomDestination() const {
    // `_zoomEnd` is a change of distance, not a distance, so it is added to the start.
    return _zoomTimer.IsActive() ? _zoomStart + _zoomEnd : Rig().Distance;
}

void CameraMotion::Fling(Vector3 axis, float degreesPerFrame) {
    // Has to come first, since it clears the axis and angle that are set below.
    StopCameraMovement();
    const float sense = Mathf::Sign(axis.y);
    // Flipping the axis and the angle together leaves the rotation as it was.
    fling.axis = axis * sense;
    fling.angle = degreesPerFrame * sense;
    fling.on = true;
    _flingJustStarted = true;
    // ApplyFling waits while a turn is running, so an unfinished one is dropped to let the fling
    // start at once.
    _turn.timer.Reset();
}

void CameraMotion::SetActionKindToMove(bool isMove) {
    // The exchange stores the new kind and returns when it equals the old one, so repeated calls
    // cost nothing.
    if (std::exchange(_actionIsZoom, !isMove) == !isMove)
        return;
    CameraManager& rig = Rig();
    if (_scene.CurrentState() != SceneState::InfoScreen)
        rig.MainPosition = rig.UpdatedPosition;
    const Vector3 offset = rig.MainPosition - _scene.SelectedCentre();
    // A camera at the very centre has no direction to take angles from, so the old angles and
    // distance stay.
    if (offset == Vector3::Zero())
        return;
    rig.SetAlphaTheta(offset);
    rig.Distance = offset.Magnitude();
}

void CameraMotion::StopCameraMovement() {
    fling.angle = 0;
    fling.axis = {};
    // In the orrery a flight also rescales the orbits, which must not be left half way.
    if (_scene.flight.Pending() && _scene.CurrentState() != SceneState::OrreryMode)
        _scene.flight.StopAnimation();
}

void CameraMotion::StopAutoMove() {
    SetActionKindToMove(false);
    fling.on = false;
}

void CameraMotion::Restore(const AutoRotation& savedFling, Quaternion addRotation) {
    for (AnimationTimeErmit* timer : {&_turn.timer, &_roll.timer, &_aside.timer, &_zoomTimer})
        timer->Reset();
    fling = savedFling;
    QAddRotation = addRotation;
    // A later change of kind would go back to where the camera stood before the view was applied.
    _actionIsZoom = !fling.on;
}

// The axis and the starting offset change together: the camera's own axis goes with its actual
// position, a world axis with the position that the angles describe. The distance is left alone,
// and the up vector turns too, so the view does not roll against the path.
void CameraMotion::RotateCamera(Vector3 axis, float angle, bool transformOrtho) {
    CameraManager& rig = Rig();
    const Vector3 centre = _scene.SelectedCentre();
    const Quaternion turn =
        Quaternion::AngleAxis(angle, transformOrtho ? rig.MainCameraTransform().TransformDirection(axis) : axis);
    const Vector3 offset = turn * (transformOrtho ? rig.MainPosition - centre : rig.PositionFromAlphaTheta());
    rig.MainPosition = centre + offset;
    rig.MainUp = (turn * rig.MainUp).Normalized();
    rig.SetAlphaTheta(offset);
}

void CameraMotion::SlowFling() {
    if (fling.angle == 0 || _turn.timer.IsActive())
        return;
    // The crawl keeps the sign of the fling: from -3 degrees a frame it slows to -0.1.
    const float crawl = AutoRotation::MIN_ANGLE_SPEED * Mathf::Sign(fling.angle);
    if (std::abs(fling.angle) > AutoRotation::MIN_ANGLE_SPEED) {
        fling.angle = Mathf::SmoothDamp(fling.angle, crawl, _flingSpeed, 1, Time::DeltaTime());
        SetActionKindToMove(true);
    }
    if (Mathf::Approximately(fling.angle, crawl)) {
        fling.angle = crawl;
        // Cleared so that the next fling does not begin with this one's leftover damping speed.
        _flingSpeed = 0;
    }
}

// The turn and the roll both write the up vector. The roll comes later, so its value stands while
// both run.
void CameraMotion::AdvanceChannels() {
    RecalcCameraOnMoveTarget();
    RecalcCameraOnZoomTarget();
    RecalcCameraOnSwirlTarget();
    RecalcCameraOnQAddTarget();
    RecalcCameraOnRotPlanetTarget();
}

void CameraMotion::RecalcCameraOnMoveTarget() {
    CameraManager& rig = Rig();
    const Vector3 centre = _scene.SelectedCentre();
    Vector3 offset = rig.MainPosition - centre;
    // The lambdas share `offset` by reference, so a snapshot taken after the turn was applied
    // holds the turned offset. It is relative to the centre, which is read again each time, so the
    // camera stays with a body that moves during the turn.
    _turn.Advance(
        [&] {
            _turnStartOffset = offset;
            _turnStartUp = rig.MainUp;
        },
        [&](Quaternion turn) {
            offset = turn * _turnStartOffset;
            rig.MainPosition = centre + offset;
            rig.MainUp = (turn * _turnStartUp).Normalized();
            rig.SetAlphaTheta(offset);
        });
}

void CameraMotion::RecalcCameraOnZoomTarget() {
    const bool running = _zoomTimer.IsActive();
    const bool asked = _zoomTimer.IsUpdated();
    if (!running && !asked)
        return;
    // The pull into the distance limits then starts from rest after the zoom.
    _distanceSpeed = 0;
    const float progress = _zoomTimer.PhysicalCalc(Time::Now());
    if (!running) {
        _zoomEnd = _zoomTarget;
        _zoomStart = Rig().Distance;
    }
    // A fast start can carry the curve past its end, and a long way in from afar that would be through the body.
    const double applied = _zoomEnd * Mathf::Clamp01(progress);
    Rig().Distance = float(_zoomStart + applied);
    if (running && asked) {
        // With a start of 100, an end of 40 and half of it applied, a further request of 10 gives
        // an end of 40 + 10 - 20 = 30 from a start of 120: still 150 in all.
        _zoomEnd += _zoomTarget - applied;
        _zoomStart += applied;
    }
}

void CameraMotion::RecalcCameraOnSwirlTarget() {
    _roll.Advance([&] { _rollStartUp = Rig().MainUp.Normalized(); },
                  [&](Quaternion roll) { Rig().MainUp = roll * _rollStartUp; });
}

void CameraMotion::RecalcCameraOnQAddTarget() {
    _aside.Advance([&] { _asideStart = QAddRotation; },
                   [&](Quaternion turn) { QAddRotation = (turn * _asideStart).Normalized(); });
}

void CameraMotion::RecalcCameraOnRotPlanetTarget() {
    Planet* body = _scene.SelectedPlanet();
    // Without a surface to read the starting rotation from, the channel is not advanced and a
    // request stays waiting.
    if (body && body->SurfaceTransform())
        _bodyTurn.Advance([&] { _bodyTurnStart = body->SurfaceTransform()->Rotation(); },
                          [&](Quaternion turn) { body->Info().RotatePlanetInInfo(turn * _bodyTurnStart); });
}

void CameraMotion::FollowOrbit(double days, double orbitPeriod) {
    // Dropping whole revolutions keeps the angle small enough for a float. A quarter of a period
    // gives -90 degrees, and so does one and a quarter. A zero period would divide by zero.
    if (orbitPeriod != 0 && !_turn.timer.IsActive() && !fling.on)
        RotateCamera(Vector3::Up(), float(-360 * std::fmod(days / orbitPeriod, 1.0)), false);
}

void CameraMotion::ApplySprings() {
    const Planet* body = _scene.SelectedPlanet();
    const SceneState state = _scene.CurrentState();
    // Set even while a finger is down, because LookAside uses it during the gesture. With nothing
    // selected the last limit stays.
    if (body)
        _asideLimit = state == SceneState::InfoScreen || state == SceneState::InfoAppear
                          ? 1
                          : AsideLimit(body->PlanetScreenSize());
    if (AnyFingerDown())
        return;
    if (!_zoomTimer.IsActive() && _scene.CanZoom())
        PullDistanceIntoLimits();
    if (!_aside.timer.IsActive())
        PullViewBackToBody();
}

void CameraMotion::PullDistanceIntoLimits() {
    CameraManager& rig = Rig();
    // Clamp returns a distance within the limits unchanged, so the exact comparison below is
    // enough to tell that there is nothing to pull.
    const float allowed = Mathf::Clamp(rig.Distance, rig.MinDistance(), rig.MaxDistance());
    if (allowed == rig.Distance)
        return;
    rig.Distance = Mathf::SmoothDamp(rig.Distance, allowed, _distanceSpeed, 0.5f, Time::DeltaTime());
    if (Mathf::Approximately(rig.Distance, allowed)) {
        rig.Distance = allowed;
        _distanceSpeed = 0;
    }
}

void CameraMotion::PullViewBackToBody() {
    const float angle = Quaternion::Angle({}, QAddRotation);
    if (angle <= _asideLimit)
        return;
    const float eased = Mathf::SmoothDamp(angle, _asideLimit, _asideSpeed, 0.6f, Time::DeltaTime());
    // The limit is never negative, so the angle is above zero here. Easing from 50 to 45 degrees
    // keeps 0.9 of the rotation about the same axis.
    QAddRotation = Quaternion::Slerp({}, QAddRotation, eased / angle);
}

void CameraMotion::FollowSpin(Quaternion spin) {
    // A running turn rebuilds the position and up vector from its snapshot, which would wipe out a
    // spin applied to the rig. The snapshot is turned instead, and the next Advance shows it.
    if (_turn.timer.IsActive()) {
        _turnStartOffset = spin * _turnStartOffset;
        _turnStartUp = spin * _turnStartUp;
        return;
    }
    CameraManager& rig = Rig();
    const Vector3 offset = spin * rig.PositionFromAlphaTheta();
    rig.MainPosition = _scene.SelectedCentre() + offset;
    rig.MainUp = (spin * rig.MainUp).Normalized();
    rig.SetAlphaTheta(offset);
}

void CameraMotion::ApplyFling() {
    if (!fling.on || fling.angle == 0 || _turn.timer.IsActive() || AnyFingerDown())
        return;
    if (std::exchange(_flingJustStarted, false)) {
        fling.axisToUpAngle = Vector3::Angle(fling.axis, Vector3::Up());
        fling.cameraUpToUpAngle = 0;
    }
    // The angle is per frame, so no frame time enters here.
    RotateCamera(fling.axis, fling.angle, true);
    SetActionKindToMove(true);
}

} // namespace Orvane::Skyloom
