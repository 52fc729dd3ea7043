/*
 * Turns drags, pinches and the wheel into eased turns and distances, and places the camera from
 * them late in each frame. The input handlers move the targets of two rotators, one for the
 * direction to the camera and one for its up, and of the distance, then restart their timing with
 * Update; LateUpdate reads the values reached so far. With `rotateWithObject` the rotators work in
 * the target's axes, so directions pass through Local on the way in and World on the way out.
 */
#include "movies/spacecraft/control_camera.h"

#include "engine/host/screen.h"
#include "engine/physics/physics.h"
#include "movies/spacecraft/scene_interface.h"
#include "scene/core/input/scene_gestures.h"

#include <cmath>

using namespace Engine;

namespace Orvane::Skyloom::Spacecraft {

Quaternion Vector3Rotator::CurrentRotation() {
    // The spline's value is the share of the turn already made: at 0.5 a turn of 90 degrees has
    // reached 45.
    return Quaternion::Slerp(Quaternion::Identity(), _targetRotation, _spline.GetValue());
}

void Vector3Rotator::SetCurrentVector(Vector3 v) {
    _startVector = v;
    // Once the spline has reached 1 the rest of the turn is the identity, so the current vector is
    // then exactly `v`.
    _targetRotation = Quaternion::Slerp(Quaternion::Identity(), _targetRotation, 1 - _spline.GetValue());
}

void Vector3Rotator::SmoothRotate(Quaternion q) {
    const bool turning = _spline.IsActive();
    const float progress = _spline.GetValue();
    // The start moves on before the target rotation is replaced, since it needs the old one. Half
    // way through a turn of 90 degrees, 10 more about the same axis move the start by 45 and leave
    // 55 to go, with no jump.
    _startVector = Quaternion::Slerp(Quaternion::Identity(), _targetRotation, progress) * _startVector;
    _targetRotation = turning ? q * Quaternion::Slerp(Quaternion::Identity(), _targetRotation, 1 - progress) : q;
}

bool ControlCamera::CalcOrthoAndAngle(Vector2 previous, Vector2 current, float pss, Vector3& axis, float& angle) {
    const auto turn = SceneGestures::Trackball(previous, current, Screen::Size(), pss);
    // Without a turn `axis` and `angle` are left as they were, so the caller must test the result
    // first.
    if (!turn)
        return false;
    axis = turn->ortho;
    angle = turn->angle;
    return true;
}

namespace {

/// The first collider that the segment from `from` to `to` crosses.
std::optional<PhysicsHit> Crossed(Vector3 from, Vector3 to) {
    const Vector3 along = to - from;
    const float length = along.Magnitude();
    // Two equal points have no direction to divide out, and count as crossing nothing.
    return length > 0 ? Physics::RayCast(from, along / length, length) : std::nullopt;
}

} // namespace

Vector3 ControlCamera::CheckCameraCollision(Vector3 oldPosition, Vector3, Vector3 wanted, Vector3 prevWanted,
                                            float radius) {
    const float moved = Vector3::Distance(wanted, prevWanted);
    const auto inTheWay = Crossed(oldPosition, wanted);
    // If the wanted place moved by 3 and is 10 away, the camera goes 6; if it is 4 away, the
    // camera goes all 4.
    if (!inTheWay)
        return Vector3::MoveTowards(oldPosition, wanted, std::min(2 * moved, Vector3::Distance(wanted, oldPosition)));

    const Vector3 way = moved > 0.00001f ? (wanted - prevWanted) / moved : Vector3::Zero();
    const Vector3 ahead = oldPosition + way;
    // `way` has length 1, so this looks one unit ahead. Failing that, a longer ray's hit counts if
    // its plane lies within `radius` of that point: with a dot of 0.5, a hit 3 beyond it is 1.5
    // from the plane.
    std::optional<PhysicsHit> surface = Crossed(oldPosition, ahead);
    if (!surface && way != Vector3::Zero())
        if (const auto hit = Physics::RayCast(oldPosition, way))
            if (std::abs(Vector3::Dot(way, hit->normal)) * Vector3::Distance(hit->point, ahead) < radius)
                surface = hit;
    if (!surface)
        return inTheWay->point + inTheWay->normal * radius;
    // Taking out the part along the normal leaves the motion along the surface; a head-on approach
    // leaves nothing, and the camera just stands `radius` off.
    const Vector3 slide = way - surface->normal * Vector3::Dot(way, surface->normal);
    const Vector3 candidate = surface->point + surface->normal * radius +
                              (slide.SqrMagnitude() > 0 ? slide.Normalized() : Vector3::Zero()) * moved;
    return Crossed(oldPosition, candidate) ? oldPosition : candidate;
}

Vector3 ControlCamera::World(Vector3 direction) const {
    const SceneObject* target = targetTransform.Get();
    return rotateWithObject && target ? target->TransformDirection(direction) : direction;
}

Vector3 ControlCamera::Local(Vector3 direction) const {
    const SceneObject* target = targetTransform.Get();
    return rotateWithObject && target ? target->InverseTransformDirection(direction) : direction;
}

void ControlCamera::Start() {
    const float d = std::clamp(startCameraDistance, minDistance, maxDistance);
    targetCameraRotator.SetCurrentVector(startDir);
    cameraUpRotator.SetCurrentVector(startUp);
    // Current and target are set alike, so that the scene opens without an eased zoom.
    cameraDistance.SetCurrent(d);
    cameraDistance.SetTarget(d);
    SceneObject* target = targetTransform.Get();
    SceneObject* camera = cameraTransform.Get();
    if (!target || !camera)
        return;
    camera->SetPosition(target->Position() + World(startDir) * d);
    camera->LookAt(target->Position(), World(startUp));
    // The first LateUpdate measures the turn of the up from this direction.
    prevTargetToCameraDir = Local((camera->Position() - target->Position()).Normalized());
}

void ControlCamera::OnMove(Vector2 pos, Vector2 delta) {
    Vector3 axis;
    float angle = 0;
    const SceneObject* camera = cameraTransform.Get();
    if (!camera || !CalcOrthoAndAngle(pos - delta, pos, 1, axis, angle))
        return;
    // The axis comes in the camera's own axes and goes through the world into those of the
    // rotators.
    const Vector3 turnAxis = Local(camera->TransformDirection(axis));
    if (!landedObject) {
        targetCameraRotator.SmoothRotate(Quaternion::AngleAxis(angle, turnAxis));
        targetCameraRotator.Update();
        return;
    }
    // The trackball's turn, taken apart into a turn about the up, which keeps the horizon, and a tilt about the
    // camera's right, which stops short of the poles; the roll that a drag at the ball's rim would add is left out.
    const Vector3 up = cameraUpRotator.CurrentVector().Normalized(), right = Local(camera->Right());
    // The limit is applied to where the running turn will end, not to where it is now, so quick
    // drags add up without passing a pole.
    const Vector3 from = targetCameraRotator.TargetVector().Normalized();
    const Vector3 tilted = Quaternion::AngleAxis(angle * Vector3::Dot(turnAxis, right), right) * from;
    // A tilt past a pole would turn the heading round: it stops at the pole's margin instead.
    const auto heading = [&](Vector3 v) { return v - up * Vector3::Dot(v, up); };
    // Opposite headings mean that the tilt crossed a pole: 5 degrees from it, a tilt of 10 would
    // come down on the far side. The pole itself is passed on instead, and comes back one margin
    // short of it on the old heading.
    const Vector3 limited =
        Vector3::Dot(heading(tilted), heading(from)) > 0
            ? ShortOfThePoles(tilted, up, heading(from))
            : ShortOfThePoles(up * (Vector3::Dot(tilted, up) > 0 ? 1.0f : -1.0f), up, heading(from));
    // A turn about the up leaves the height alone, so the limit still holds after it.
    const Vector3 to = Quaternion::AngleAxis(angle * Vector3::Dot(turnAxis, up), up) * limited;
    targetCameraRotator.SmoothRotate(Quaternion::FromToRotation(from, to));
    targetCameraRotator.Update();
}

Vector3 ControlCamera::ShortOfThePoles(Vector3 direction, Vector3 up, Vector3 fallback) {
    const float most = std::sin((90 - POLE_MARGIN) * Mathf::DEG_TO_RAD);
    // With both vectors of length 1 this is the sine of the elevation, which the limit of 89
    // degrees keeps within about 0.99985 either way.
    const float height = Vector3::Dot(direction, up);
    Vector3 across = direction - up * height;
    if (across.SqrMagnitude() < 1e-12f)
        across = fallback - up * Vector3::Dot(fallback, up);
    if (across.SqrMagnitude() < 1e-12f)
        return direction;
    const float sine = std::clamp(height, -most, most);
    // The horizontal part is rebuilt to fit the limited height, so that the result has length 1
    // again.
    return across.Normalized() * std::sqrt(1 - sine * sine) + up * sine;
}

void ControlCamera::OnMove2(const Interface::FingerPair& pos, const Interface::FingerPair& delta) {
    const Vector2 d = pos[0] - pos[1];
    // Taking each finger's own movement back gives the line between them before this event.
    const Vector2 e = d - delta[0] + delta[1];
    const float s = d.Magnitude(), sPrevious = e.Magnitude();
    if (s == 0 || sPrevious == 0)
        return;
    const Vector2 dn = d / s, en = e / sPrevious;
    // The cross product of two unit vectors is the sine of the angle between them.
    const float twist = Mathf::Asin(en.x * dn.y - en.y * dn.x);
    const float v = std::abs(s - sPrevious), w = std::abs(s * 2 * twist);
    // Pinch and twist are compared in pixels, and the pinch is tried first. With the fingers 200
    // apart, a twist of 0.05 radians weighs 20: a spread changed by 12 zooms, one changed by 6
    // turns the view.
    if (v > 0.5f * w) {
        Zoom(s - sPrevious);
    } else if (w > 0.5f * v && rotateWithObject) {
        if (const SceneObject* camera = cameraTransform.Get()) {
            cameraUpRotator.SmoothRotate(
                Quaternion::AngleAxis(-2 * twist * Mathf::RAD_TO_DEG, Local(camera->Forward())));
            cameraUpRotator.Update();
        }
    }
}

// The desktop's wheel counts notches; each stands for a short pinch.
void ControlCamera::OnWheel(float delta) {
    Zoom(delta * WHEEL_NOTCH);
}

void ControlCamera::Zoom(float by) {
    // Steps count from the target, not from the distance reached, so that quick ones add up. With
    // a coefficient of 1, spreading the fingers by 20 brings a target of 50 down to 30.
    cameraDistance.SetTarget(std::clamp(cameraDistance.Target() - by * zoomCoeficient, minDistance, maxDistance));
    cameraDistance.Update();
}

// Taps belong to the overlay, which hides and shows itself; this control lies under it and takes every touch.
void ControlCamera::OnBegin(Vector2 pos) {
    if (SceneInterface* ui = overlay.Get())
        ui->OnBegin(pos);
}

void ControlCamera::OnClick(Vector2 pos) {
    if (SceneInterface* ui = overlay.Get())
        ui->OnClick(pos);
}

void ControlCamera::OnEnd() {
    if (SceneInterface* ui = overlay.Get())
        ui->OnEnd();
}

void ControlCamera::MoveTo(Vector3 dir, Vector3 up, float distance) {
    targetCameraRotator.SmoothRotate(Quaternion::FromToRotation(targetCameraRotator.CurrentVector(), dir));
    targetCameraRotator.Update();
    cameraUpRotator.SmoothRotate(Quaternion::FromToRotation(cameraUpRotator.CurrentVector(), up));
    cameraUpRotator.Update();
    cameraDistance.SetTarget(std::clamp(distance, minDistance, maxDistance));
    cameraDistance.Update();
}

void ControlCamera::LateUpdate() {
    Layout(nullptr);
    const SceneObject* target = targetTransform.Get();
    SceneObject* camera = cameraTransform.Get();
    if (!target || !camera)
        return;
    const Vector3 centre = target->Position();
    Vector3 toCamera = targetCameraRotator.CurrentVector();
    // On its way between two places short of a pole, a turn may pass nearer to it.
    if (landedObject)
        toCamera = ShortOfThePoles(toCamera.Normalized(), cameraUpRotator.CurrentVector().Normalized(),
                                   Local(-camera->Forward()));
    const Vector3 p = centre + World(toCamera) * cameraDistance.Current();
    const Vector3 n = Local((p - centre).Normalized());
    const bool carryUp = !landedObject && cameraUpRotator.IsComplete();
    // The up makes the same turn as the direction made since the last frame, so an orbit over the
    // top does not flip the picture. An up that is still easing is left to finish.
    if (carryUp)
        cameraUpRotator.Rotate(Quaternion::FromToRotation(prevTargetToCameraDir, n));
    camera->SetPosition(p);
    camera->LookAt(centre, World(cameraUpRotator.CurrentVector()));
    // LookAt squares the up with the line of sight; keeping that result stops small errors from
    // adding up over the frames.
    if (carryUp)
        cameraUpRotator.SetCurrentVector(Local(camera->Up()));
    // Stored even when the up was not carried, so that carrying resumes with one frame's turn and
    // not with all that was missed.
    prevTargetToCameraDir = n;
}

} // namespace Orvane::Skyloom::Spacecraft
