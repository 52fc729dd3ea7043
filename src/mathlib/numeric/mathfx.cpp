/*
 * Works on rotations, angles, points and segments in single precision and keeps no state: the
 * spring's speed lives with the caller. Three of the angle functions share two steps, the
 * difference of the wrapped angles and then a whole turn added when that exceeds half a turn.
 * Points are scaled, rotated and moved in that order, and brought back in reverse.
 */
#include "mathlib/numeric/mathfx.h"

#include "mathlib/numeric/math_ex.h"

#include <algorithm>

namespace Orvane::MathLib::Mathfx {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using MathEx::CircleRemainder;

namespace {

constexpr float HALF_TURN = Engine::Mathf::PI;
constexpr float TURN = 2 * HALF_TURN;

float WrappedDifference(float fromAngle, float toAngle) {
    return CircleRemainder(toAngle) - CircleRemainder(fromAngle);
}

/// What to add to a difference of wrapped angles to make it the shorter way round.
float TurnCorrection(float difference) {
    // In degrees, 10 to 350 differs by 340, so -360 is added and -20 remains. Exactly half a turn
    // keeps its sign.
    return std::abs(difference) <= HALF_TURN ? 0 : -std::copysign(TURN, difference);
}

} // namespace

// Mirroring X keeps turns about X and reverses those about Y and Z, so two negated angles are
// enough.
Quaternion Rh2Lh(Quaternion q) {
    const Vector3 euler = q.EulerAngles();
    return Quaternion::Euler(euler.x, -euler.y, -euler.z);
}

// Divides by the largest component, so half turns keep their axis (S. Shepperd, J. Guidance and Control 1, 1978).
Quaternion QuaternionFromMatrix(const Engine::Matrix4x4& m) {
    // For a pure rotation, each row is the quaternion times four times one component: w, x, y and
    // z in turn. Half a turn about Y makes the first row zero and the third {0, 4, 0, 0}.
    const Quaternion scaled[] = {
        {m(2, 1) - m(1, 2), m(0, 2) - m(2, 0), m(1, 0) - m(0, 1), 1 + m(0, 0) + m(1, 1) + m(2, 2)},
        {1 + m(0, 0) - m(1, 1) - m(2, 2), m(0, 1) + m(1, 0), m(0, 2) + m(2, 0), m(2, 1) - m(1, 2)},
        {m(0, 1) + m(1, 0), 1 - m(0, 0) + m(1, 1) - m(2, 2), m(1, 2) + m(2, 1), m(0, 2) - m(2, 0)},
        {m(0, 2) + m(2, 0), m(1, 2) + m(2, 1), 1 - m(0, 0) - m(1, 1) + m(2, 2), m(1, 0) - m(0, 1)}};
    const Quaternion q = std::ranges::max(scaled, {}, [](Quaternion c) { return Quaternion::Dot(c, c); }).Normalized();
    return q.w < 0 ? Quaternion{-q.x, -q.y, -q.z, -q.w} : q;
}

float RandomNumber(Engine::Random& random, float min, float max) {
    constexpr int STEPS = 100000;
    return (max - min) * float(random.Range(0, STEPS)) / STEPS + min;
}

// In degrees, 350 towards 10 has 20 ahead and 340 behind, so the result is 10 - 20 = -10.
float CorrectFromAngle(float fromAngle, float toAngle) {
    const float ahead = CircleRemainder(toAngle - fromAngle);
    const float behind = CircleRemainder(fromAngle - toAngle);
    return ahead < behind ? toAngle - ahead : toAngle + behind;
}

float CorrectFromAngle2(float fromAngle, float toAngle) {
    const float difference = WrappedDifference(fromAngle, toAngle);
    return difference + TurnCorrection(difference);
}

float FindNearestAngle(float fromAngle, float toAngle) {
    return toAngle + TurnCorrection(WrappedDifference(fromAngle, toAngle));
}

// Equal angles give -1.
int RotateDirection(float fromAngle, float toAngle) {
    return CorrectFromAngle2(fromAngle, toAngle) > 0 ? 1 : -1;
}

float RecalcMediumAngleInDegrees(float a1, float a2, float coef) {
    float r1 = CircleRemainder(a1 * Engine::Mathf::DEG_TO_RAD);
    float r2 = CircleRemainder(a2 * Engine::Mathf::DEG_TO_RAD);
    // Lifting one angle by a turn leaves the two at most half a turn apart. In degrees, 10 and 350
    // become 370 and 350, and a `coef` of 0.25 gives 355.
    if (r1 < r2)
        r1 += TURN;
    if (r1 - r2 > HALF_TURN)
        r2 += TURN;
    return CircleRemainder(r1 * coef + (1 - coef) * r2) * Engine::Mathf::RAD_TO_DEG;
}

// The step that snaps leaves `speed` as it was and answers false; the next call clears it and
// answers true.
bool SmoothDamp(float& value, float target, float& speed, float time, float deltaTime) {
    if (value == target) {
        speed = 0;
        return true;
    }
    const float gap = target == 0 ? value : std::abs(value - target) / std::max(std::abs(value), std::abs(target));
    value = gap > 0.01f ? Engine::Mathf::SmoothDamp(value, target, speed, gap * time, deltaTime) : target;
    return false;
}

Vector3 TransformPoint(Vector3 point, Vector3 position, Quaternion rotation, Vector3 lossyScale) {
    return rotation * Vector3::Scale(point, lossyScale) + position;
}

Vector3 InverseTransformPoint(Vector3 point, Vector3 position, Quaternion rotation, Vector3 lossyScale) {
    return Vector3::Scale(Quaternion::Inverse(rotation) * (point - position),
                          {1 / lossyScale.x, 1 / lossyScale.y, 1 / lossyScale.z});
}

std::optional<Vector2> LineIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    const Vector2 a = p2 - p1, b = p3 - p4, c = p1 - p3;
    const float denominator = a.y * b.x - a.x * b.y;
    const float alongFirst = b.y * c.x - b.x * c.y;
    const float alongSecond = a.x * c.y - a.y * c.x;
    // Compares each numerator with the denominator, of either sign, instead of dividing, so
    // parallel segments never cause a division by zero. Touching end points count as crossing.
    const auto within = [&](float n) { return n >= std::min(0.0f, denominator) && n <= std::max(0.0f, denominator); };
    if (denominator == 0 || !within(alongFirst) || !within(alongSecond))
        return std::nullopt;
    return p1 + a * alongFirst / denominator;
}

} // namespace Orvane::MathLib::Mathfx
