/*
 * Works out directions, angles and gradual motion for vectors. Vector2 hands its work to Vector3
 * with z at 0, so degenerate input is handled once, in Vector3::Normalized. Slerp takes its turn
 * from Quaternion, which in turn uses Vector3::Angle.
 */
#include "engine/base/vector.h"

#include "engine/base/quaternion.h"

#include <algorithm>

namespace Engine {

Vector2 Vector2::Normalized() const {
    return Vector3::From(*this).Normalized().XY();
}

float Vector2::Angle(Vector2 a, Vector2 b) {
    return Vector3::Angle(Vector3::From(a), Vector3::From(b));
}

Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    // An infinite or NaN length gives zero too, so callers need to test for one value only.
    return length > 0 && std::isfinite(length) ? *this / length : Vector3{};
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    a = a.Normalized();
    b = b.Normalized();
    if (a == Zero() || b == Zero())
        return 0;
    // Unlike acos of the dot product, atan2 needs no clamping and stays precise near 0 and 180.
    return std::atan2(Cross(a, b).Magnitude(), Dot(a, b)) * Mathf::RAD_TO_DEG;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onto) {
    const Vector3 direction = onto.Normalized();
    return direction * Dot(v, direction);
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    // A zero vector has no direction to turn, so only the straight blend is left.
    if (a == Zero() || b == Zero())
        return Lerp(a, b, t);
    const Quaternion turn = Quaternion::Slerp({}, Quaternion::FromToRotation(a, b), t);
    // Halfway from X of length 2 to Y of length 4 lies a vector at 45 degrees, of length 3.
    return turn * a.Normalized() * Mathf::Lerp(a.Magnitude(), b.Magnitude(), t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    // The distance test prevents overshooting and returns the target exactly.
    return Distance(current, target) <= maxDistance ? target : current + (target - current).Normalized() * maxDistance;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

} // namespace Engine
