/// The orbiting camera of the spacecraft scenes: a full-screen control that turns a camera around its target with
/// drags, and brings it nearer or farther with pinches and the wheel, every change eased.
#pragma once

#include "mathlib/animation/hermite_spline.h"
#include "mathlib/animation/smooth_float.h"
#include "ui/control.h"

namespace Orvane::Skyloom::Spacecraft {

class SceneInterface;

/// A direction that turns smoothly through a rotation, along its spline.
class Vector3Rotator {
public:
    explicit Vector3Rotator(MathLib::HermiteSpline spline) : _spline(spline) {}

    Engine::Quaternion CurrentRotation();
    Engine::Vector3 CurrentVector() { return CurrentRotation() * _startVector; }
    /// Starts from `v`, keeping the part of the turn that is still to come.
    void SetCurrentVector(Engine::Vector3 v);
    /// Turns by `q` more, from where the direction is now; the caller then restarts the timing with Update.
    void SmoothRotate(Engine::Quaternion q);
    /// Turns the whole path at once.
    void Rotate(Engine::Quaternion q) { _startVector = q * _startVector; }
    void Update() { _spline.Change(); }
    bool IsComplete() const { return !_spline.IsActive(); }
    void Reset() { _spline.Reset(); }

    Engine::Quaternion TargetRotation() const { return _targetRotation; }
    void SetTargetRotation(Engine::Quaternion q) { _targetRotation = q; }
    Engine::Vector3 TargetVector() const { return _targetRotation * _startVector; }
    Engine::Vector3 StartVector() const { return _startVector; }
    void SetStartVector(Engine::Vector3 v) { _startVector = v; }

private:
    MathLib::HermiteSpline _spline;
    Engine::Quaternion _targetRotation;
    Engine::Vector3 _startVector;
};

class ControlCamera final : public Interface::Control {
public:
    /// The pixels of pinch that one notch of a mouse wheel stands for.
    static constexpr float WHEEL_NOTCH = 20;
    /// How near to straight above or below the target a camera that keeps its horizon may come, in degrees: as near as
    /// the walking camera may look up.
    static constexpr float POLE_MARGIN = 1;

    Engine::Handle<Engine::SceneObject> targetTransform, cameraTransform;
    /// The scene's overlay, handed over by the scene's builder: taps on the picture are its.
    Engine::Handle<SceneInterface> overlay;
    float minDistance = 1, maxDistance = 1000, startCameraDistance = 2;
    /// From the target to the camera, and the camera's up, at start; in the target's axes with `rotateWithObject`.
    Engine::Vector3 startDir{0, 0, 1}, startUp{1, 0, 0};
    float zoomCoeficient = 1;
    Vector3Rotator targetCameraRotator{MathLib::HermiteSpline(0.6f, 0.6f, 0.9f)};
    Vector3Rotator cameraUpRotator{MathLib::HermiteSpline(0.6f, 0.6f, 0.9f)};
    MathLib::SmoothFloat cameraDistance{MathLib::HermiteSpline(0.8f, 0.7f, 0.9f)};
    Engine::Vector3 prevTargetToCameraDir;
    /// The up vector does not follow the orbit: it stays the scene's up, and the camera keeps its horizon level. A
    /// sideways drag turns it about that up, and a drag up or down tilts it no nearer than `POLE_MARGIN` degrees to
    /// either pole, so that the world below never ends up overhead.
    bool landedObject = false;
    /// The camera turns with the target; only then does a twist turn the view.
    bool rotateWithObject = false;

    /// A trackball turn of the camera's screen: false for a drag of no length or one outside the ball.
    static bool CalcOrthoAndAngle(Engine::Vector2 previous, Engine::Vector2 current, float pss, Engine::Vector3& axis,
                                  float& angle);

    /// Where a camera at `oldPosition` that should go to `wanted` (last frame, `prevWanted`) may go without passing
    /// through a collider: straight on, at most twice as far as the wanted place moved, when nothing is in the way;
    /// else sliding `radius` off the surface that it meets along the way the wanted place moves, or staying where it
    /// is when the slide is blocked too; and with no such surface, `radius` off the first one between.
    static Engine::Vector3 CheckCameraCollision(Engine::Vector3 oldPosition, Engine::Vector3 targetPosition,
                                                Engine::Vector3 wanted, Engine::Vector3 prevWanted, float radius);

    void OnMove(Engine::Vector2 pos, Engine::Vector2 delta) override;
    void OnMove2(const Interface::FingerPair& pos, const Interface::FingerPair& delta) override;
    void OnWheel(float delta) override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnClick(Engine::Vector2 pos) override;
    void OnEnd() override;

    void MoveTo(Engine::Vector3 dir, Engine::Vector3 up, float distance);
    void MoveToStartPosition() { MoveTo(startDir, startUp, startCameraDistance); }

    float Distance() { return cameraDistance.Current(); }

private:
    void Start() override;
    void LateUpdate() override;

    /// Out of the target's axes, or into them, with `rotateWithObject`.
    Engine::Vector3 World(Engine::Vector3 direction) const;
    Engine::Vector3 Local(Engine::Vector3 direction) const;
    void Zoom(float by);
    /// The direction `direction` tilted no nearer the poles of `up` than `POLE_MARGIN`; `fallback` gives its heading
    /// when it points straight along `up`.
    static Engine::Vector3 ShortOfThePoles(Engine::Vector3 direction, Engine::Vector3 up, Engine::Vector3 fallback);
};

} // namespace Orvane::Skyloom::Spacecraft
