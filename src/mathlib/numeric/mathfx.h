/// Helpers on the engine's single-precision types. Angles are radians unless a name says otherwise.
#pragma once

#include "engine/base/matrix4x4.h"
#include "engine/base/random.h"

#include <optional>

namespace Orvane::MathLib::Mathfx {

constexpr Engine::Quaternion Conjugate(Engine::Quaternion q) {
    return Engine::Quaternion::Inverse(q);
}
/// The same rotation with the X axis mirrored: from a right-handed frame to the scene's.
constexpr Engine::Quaternion Rh2Lh2(Engine::Quaternion q) {
    return {q.x, -q.y, -q.z, q.w};
}
constexpr Engine::Quaternion Rh2LhAndConjugate(Engine::Quaternion q) {
    return Conjugate(Rh2Lh2(q));
}
/// As Rh2Lh2, through Euler angles; the quaternion may come out negated.
Engine::Quaternion Rh2Lh(Engine::Quaternion q);
Engine::Quaternion QuaternionFromMatrix(const Engine::Matrix4x4& m);

/// `value` is not clamped.
constexpr double Lerp(double start, double end, float value) {
    return value * end + (1.0 - value) * start;
}
/// The lower limit wins when the limits are inverted.
constexpr double Clamp(double v, double min, double max) {
    return v < min ? min : v > max ? max : v;
}
/// Without clamping.
constexpr float remap_to_range(float value, float oldMin, float oldMax, float min, float max) {
    return (value - oldMin) / (oldMax - oldMin) * (max - min) + min;
}
constexpr bool SameSign(float a, float b) {
    return a * b >= 0;
}
/// In [min, max), on a grid of 100,000 steps.
float RandomNumber(Engine::Random& random, float min, float max);

/// `fromAngle`, moved by whole turns to within half a turn of `toAngle`.
float CorrectFromAngle(float fromAngle, float toAngle);
/// The signed shortest turn, in -pi..pi.
float CorrectFromAngle2(float fromAngle, float toAngle);
/// `toAngle`, moved by one turn when the shorter way from `fromAngle` crosses zero.
float FindNearestAngle(float fromAngle, float toAngle);
/// 1 or -1: the direction of the shortest turn.
int RotateDirection(float fromAngle, float toAngle);
/// The mean along the shorter arc; `coef` is the weight of `a1`.
float RecalcMediumAngleInDegrees(float a1, float a2, float coef);
/// One step of a spring whose time shrinks with the relative gap, and which snaps within 1 %. True only when the
/// value was at its target already.
bool SmoothDamp(float& value, float target, float& speed, float time, float deltaTime);

Engine::Vector3 TransformPoint(Engine::Vector3 point, Engine::Vector3 position, Engine::Quaternion rotation,
                               Engine::Vector3 lossyScale);
Engine::Vector3 InverseTransformPoint(Engine::Vector3 point, Engine::Vector3 position, Engine::Quaternion rotation,
                                      Engine::Vector3 lossyScale);

/// Where the segments p1-p2 and p3-p4 cross; none for parallel ones (F. Antonio, Graphics Gems III, IV.6).
std::optional<Engine::Vector2> LineIntersection(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3,
                                                Engine::Vector2 p4);
inline bool FasterLineSegmentIntersection(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3,
                                          Engine::Vector2 p4) {
    return LineIntersection(p1, p2, p3, p4).has_value();
}

} // namespace Orvane::MathLib::Mathfx
