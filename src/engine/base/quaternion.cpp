/*
 * Makes, blends and measures rotations, leaving the axis-angle, matrix and slerp arithmetic to
 * glm. Results come back through FromGlm, which normalizes them, so a degenerate one turns into
 * the identity. Euler and FromToRotation rest on AngleAxis, and LookRotation falls back on
 * FromToRotation when its two directions do not span a plane.
 */
#include "engine/base/quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

// The constructor of glm takes w first, while Quaternion holds it last.
glm::quat ToGlm(Quaternion q) {
    return {q.w, q.x, q.y, q.z};
}

Quaternion FromGlm(glm::quat q) {
    return Quaternion{q.x, q.y, q.z, q.w}.Normalized();
}

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    axis = axis.Normalized();
    if (axis == Vector3::Zero())
        return {};
    return FromGlm(glm::angleAxis(degrees * Mathf::DEG_TO_RAD, ToGlm(axis)));
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
           AngleAxis(degrees.z, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    const Vector3 side = Vector3::Cross(up.Normalized(), forward);
    // Forward and up are parallel, or one of them is zero, so up cannot fix the roll. The bound is
    // on the square: a side shorter than 1e-6.
    if (side.SqrMagnitude() < 1e-12f)
        return FromToRotation(Vector3::Forward(), forward);
    const Vector3 top = Vector3::Cross(forward, side).Normalized();
    return FromGlm(glm::quat_cast(glm::mat3(ToGlm(Vector3::Cross(top, forward)), ToGlm(top), ToGlm(forward))));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    from = from.Normalized();
    to = to.Normalized();
    Vector3 axis = Vector3::Cross(from, to);
    // Opposite directions have a zero cross product, yet need a half turn about some perpendicular
    // axis. Crossing with X gives one unless `from` is itself close to X, when Y serves: from +Z
    // to -Z the axis is Y.
    if (axis.SqrMagnitude() < 1e-12f && Vector3::Dot(from, to) < 0)
        axis = Vector3::Cross(from, std::abs(from.x) < 0.9f ? Vector3::Right() : Vector3::Up());
    return AngleAxis(Vector3::Angle(from, to), axis);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), Mathf::Clamp01(t)));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation. Flipping b when the dot product is
    // negative blends along the shorter way.
    return FromGlm(glm::lerp(ToGlm(a), ToGlm(b) * Mathf::Sign(Dot(a, b)), Mathf::Clamp01(t)));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = Inverse(a) * b;
    // The absolute w keeps the result within 0..180, and atan2 stays precise for small turns,
    // where acos would not.
    return 2 * std::atan2(Vector3{turn.x, turn.y, turn.z}.Magnitude(), std::abs(turn.w)) * Mathf::RAD_TO_DEG;
}

Vector3 Quaternion::EulerAngles() const {
    const Vector3 right = *this * Vector3::Right();
    const Vector3 forward = *this * Vector3::Forward();
    const float level = std::hypot(forward.x, forward.z);
    Vector3 radians{std::atan2(-forward.y, level), std::atan2(-right.z, right.x), 0};
    // Looking straight up or down, turns about Y and Z share one axis. Then Z stays 0 and Y, read
    // from the right axis above, takes the whole turn.
    if (level > 1e-4f) {
        radians.y = std::atan2(forward.x, forward.z);
        radians.z = std::atan2(right.y, (*this * Vector3::Up()).y);
    }
    // Adding 360 first lifts negative angles: -90 becomes 270, while 30 goes to 390 and back to
    // 30.
    const auto wrap = [](float angle) { return std::fmod(angle * Mathf::RAD_TO_DEG + 360, 360.0f); };
    return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (!(length > 0) || !std::isfinite(length))
        return {};
    return {x / length, y / length, z / length, w / length};
}

} // namespace Engine
