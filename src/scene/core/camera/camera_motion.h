/// Turns the increments that gestures ask for into smooth motion of the camera, and keeps that motion within its
/// limits. Each of five channels eases towards the sum of what it was given. Rotations are in degrees.
#pragma once

#include "engine/base/quaternion.h"
#include "scene/core/camera/animation_time_ermit.h"
#include "scene/core/camera/camera_peers.h"

namespace Orvane::Skyloom {

class CameraManager;

/// The turning that a fling leaves behind. It slows to a crawl but never stops by itself.
struct AutoRotation {
    static constexpr float MIN_ANGLE_SPEED = 0.1f;
    static constexpr float MAX_ANGLE_SPEED = 7;

    bool on = false;
    /// What `on` was when the user last touched the interface; the saved view keeps this one.
    bool previouslyOn = false;
    /// In the camera's own axes, never pointing down.
    Engine::Vector3 axis;
    /// Degrees a frame.
    float angle = 0;
    float axisToUpAngle = 0, cameraUpToUpAngle = 0;
};

class CameraMotion {
public:
    explicit CameraMotion(const CameraPeers& scene) : _scene(scene) {}

    /// Turns the camera about the body, in world axes.
    void Turn(Engine::Quaternion increment) { _turn.Ask(increment); }
    /// Rolls the camera about its line of sight.
    void Roll(Engine::Quaternion increment) { _roll.Ask(increment); }
    /// Turns the body itself, in the info view.
    void TurnBody(Engine::Quaternion increment) { _bodyTurn.Ask(increment); }
    /// Turns the view away from the body, in the camera's axes; ever less as the limit is passed.
    void LookAside(Engine::Quaternion increment);
    void Zoom(double distanceIncrement);
    /// The distance that the zoom is heading for.
    double ZoomDestination() const;
    void Fling(Engine::Vector3 axis, float degreesPerFrame);

    /// Whether the camera's present action changes its distance rather than turning it.
    bool ActionIsZoom() const { return _actionIsZoom; }
    /// On a change, takes up from where collision avoidance really left the camera.
    void SetActionKindToMove(bool isMove);
    /// Ends a fling and, outside the orrery, a flight.
    void StopCameraMovement();
    void StopAutoMove();
    /// Also ends the pull back into the distance limits.
    void StopZoomSpring() { _distanceSpeed = 0; }
    /// Drops whatever the gestures still had to do, and takes up a saved view's motion instead.
    void Restore(const AutoRotation& savedFling, Engine::Quaternion addRotation);
    /// About the selected body; `transformOrtho` takes the axis as the camera's own.
    void RotateCamera(Engine::Vector3 axis, float angle, bool transformOrtho);

    /// The steps of a frame, in their order.
    void SlowFling();
    void AdvanceChannels();
    /// Keeps the angle to the Sun while the selected system goes round it.
    void FollowOrbit(double days, double orbitPeriod);
    void ApplySprings();
    /// Carries the camera along with a satellite that has turned by `spin`.
    void FollowSpin(Engine::Quaternion spin);
    void ApplyFling();

    /// Composed on the camera's side of the rotation that looks at the body.
    Engine::Quaternion QAddRotation;
    AutoRotation fling;

private:
    struct RotationChannel {
        AnimationTimeErmit timer;
        /// What the last gesture asked for, and what the running transition applies to the snapshot.
        Engine::Quaternion target, end;

        void Ask(Engine::Quaternion increment);
        template <class Snapshot, class Apply>
        void Advance(Snapshot takeSnapshot, Apply apply);
    };

    CameraManager& Rig() const;
    void RecalcCameraOnMoveTarget();
    void RecalcCameraOnZoomTarget();
    void RecalcCameraOnSwirlTarget();
    void RecalcCameraOnQAddTarget();
    void RecalcCameraOnRotPlanetTarget();
    void PullDistanceIntoLimits();
    void PullViewBackToBody();

    const CameraPeers& _scene;
    RotationChannel _turn{AnimationTimeErmit(0.5f)};
    RotationChannel _roll{AnimationTimeErmit(0.4f)};
    RotationChannel _aside{AnimationTimeErmit(0.4f)};
    RotationChannel _bodyTurn{AnimationTimeErmit(0.4f)};
    AnimationTimeErmit _zoomTimer{0.4f};
    double _zoomTarget = 0, _zoomStart = 0, _zoomEnd = 0;

    Engine::Vector3 _turnStartOffset, _turnStartUp, _rollStartUp;
    Engine::Quaternion _asideStart, _bodyTurnStart;

    float _asideLimit = 0;
    float _distanceSpeed = 0, _asideSpeed = 0, _flingSpeed = 0;
    bool _actionIsZoom = true;
    bool _flingJustStarted = true;
};

} // namespace Orvane::Skyloom
