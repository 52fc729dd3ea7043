/*
 * Wraps, steps, converts and remaps numbers, angles and vectors without keeping state of its own.
 * The float and double forms of wrapping and stepping share one template each, so both follow the
 * same rules. Longitude and latitude are computed in double and narrowed to float at the end, and
 * the tangent functions all lead to TangentOffsets. Ranges and divisors are not checked, so
 * callers have to pass sensible ones.
 */
#include "mathlib/numeric/math_ex.h"

#include "engine/base/random.h"

#include <algorithm>

namespace Orvane::MathLib::MathEx {

using Engine::Vector2;
using Engine::Vector3;

namespace {

template <class Real>
Real PositiveRemainder(Real a, Real b) {
    // `b` has to be positive. For -30 and 360 the rest is 30 and the answer 330; a negative
    // multiple of `b` gives 0 instead of `b`.
    const Real rest = std::fmod(std::abs(a), b);
    return a >= 0 || rest == 0 ? rest : b - rest;
}

template <class Real>
bool StepTowards(Real& value, Real target, Real speed) {
    // True only if the value was at the target before the call: the step that arrives still
    // answers false, and the call after it true.
    if (value == target)
        return true;
    value = target > value ? std::min(value + speed, target) : std::max(value - speed, target);
    return false;
}

Vector2 Scaled(LonLat angles, double factor) {
    return {float(angles.lon * factor), float(angles.lat * factor)};
}

/// The tangent points lie in the plane of the line of sight and `away`, the first one on the side opposite to it.
std::array<Vector3, 2> TangentOffsets(Vector3D eyeToCentre, Vector3D away, double sqrRadius) {
    const double distance = eyeToCentre.Magnitude();
    const Vector3D sight = eyeToCentre.Normalized();
    const Vector3D normal = Vector3D::Cross(sight, Vector3D::Cross(sight, away)).Normalized();
    // With distance 5 and radius 3, the tangent points lie 1.8 from the centre towards the eye and
    // 2.4 to either side. The eye has to be outside the circle, or the root below is taken of a
    // negative number.
    const Vector3D along = sight * (-sqrRadius / distance);
    const Vector3D across = normal * (std::sqrt(sqrRadius * (distance * distance - sqrRadius)) / distance);
    return {(along + across).ToVector3(), (along - across).ToVector3()};
}

} // namespace

double Remainder(double a, double b) {
    return PositiveRemainder(a, b);
}

int Remainder(int a, int b) {
    // The sign of % follows the dividend: -1 % 12 is -1, which becomes 11.
    const int rest = a % b;
    return rest < 0 ? rest + b : rest;
}

float CircleRemainder(float a, float period) {
    return PositiveRemainder(a, period);
}

double CircleRemainder(double a, double period) {
    return PositiveRemainder(a, period);
}

double toPI(double angle) {
    // The result lies above -PI and up to PI: three quarters of a turn become minus one quarter,
    // while PI itself stays.
    const double rest = Remainder(angle, TWO_PI);
    return rest > PI ? rest - TWO_PI : rest;
}

double ClampRubber(double value, double min, double max, double min2, double max2) {
    const double limit = clamp(value, min, max);
    // The overshoot is measured relative to the limit, so a limit of 0 cannot stretch and stops
    // the value hard.
    if (limit == value || limit == 0)
        return limit;
    const double overshoot = value / limit - 1;
    // For 15 with limits 0 and 10, the overshoot 0.5 shrinks to 1/3 and the result is about 13.3.
    // Far beyond a limit, the result approaches twice that limit, unless `min2` or `max2` stops it
    // earlier.
    return clamp(limit * (overshoot / (std::abs(overshoot) + 1) + 1), min2, max2);
}

bool go_to(float& value, float target, float speed) {
    return StepTowards(value, target, speed);
}

bool go_to(double& value, double target, double speed) {
    return StepTowards(value, target, speed);
}

bool go_to_advanced(float& value, float target, float speed, float minDistance) {
    // The step is a share of the distance left, so the motion slows down on approach. Within
    // `minDistance` it stays constant, which lets the value arrive instead of creeping closer
    // forever.
    return StepTowards(value, target, std::max(minDistance, std::abs(value - target)) * speed);
}

bool go_to(Vector3& value, Vector3 target, Vector3 speed) {
    // `speed` is added as it stands, so the caller has to point it at the target; here only its
    // length counts. Unlike the scalar forms, the step that arrives answers true.
    const bool arrives = Vector3::Distance(target, value) <= speed.Magnitude();
    value = arrives ? target : value + speed;
    return arrives;
}

bool go_to(Engine::Color& value, Engine::Color target, float step) {
    const Engine::Vector4 way{target.r - value.r, target.g - value.g, target.b - value.b, target.a - value.a};
    const float length = std::sqrt(Engine::Vector4::Dot(way, way));
    // For a step of 0 or more, this also catches a length of 0 before the division below.
    if (step >= length) {
        value = target;
        return true;
    }
    const Engine::Vector4 move = way * (step / length);
    value = {value.r + move.x, value.g + move.y, value.b + move.z, value.a + move.w};
    return false;
}

Vector3D LonLatRadToDecart(double lon, double lat) {
    // The y axis points to latitude 90 degrees, x to longitude 0 and z to longitude 90.
    return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

Vector3D LonLatDegToDecart(double lon, double lat) {
    return LonLatRadToDecart(lon * DEG_TO_RAD, lat * DEG_TO_RAD);
}

LonLat DecartToLonLatRad(Vector3D v) {
    // Only ratios of the components matter, so the vector need not have unit length.
    return {std::atan2(v.z, v.x), std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z))};
}

LonLat DecartToLonLatDeg(Vector3D v) {
    const auto [lon, lat] = DecartToLonLatRad(v);
    return {lon * RAD_TO_DEG, lat * RAD_TO_DEG};
}

Vector2 DecartToLonLatRad(Vector3 v) {
    return Scaled(DecartToLonLatRad(Vector3D(v)), 1);
}

Vector2 DecartToLonLatDeg(Vector3 v) {
    return Scaled(DecartToLonLatRad(Vector3D(v)), RAD_TO_DEG);
}

LonLat OldDecartToLonLatRad(Vector3D v) {
    // Counts longitude from the z axis: it is the longitude of DecartToLonLatRad less a quarter
    // turn, up to whole turns.
    return {-std::atan2(v.x, v.z), DecartToLonLatRad(v).lat};
}

Vector2 OldDecartToLonLatDeg(Vector3 v) {
    return Scaled(OldDecartToLonLatRad(v), RAD_TO_DEG);
}

Vector3D TransformPoint(Vector3D point, Vector3D position, QuaternionD rotation, Vector3D lossyScale) {
    return rotation * Vector3D::Scale(point, lossyScale) + position;
}

Vector3D InverseTransformPoint(Vector3D point, Vector3D position, QuaternionD rotation, Vector3D lossyScale) {
    // Undoes the shift, the rotation and the scale in the reverse order of TransformPoint. The
    // conjugate is the inverse only of a unit quaternion, and no scale component may be 0.
    return Vector3D::Scale(QuaternionD::Conjugate(rotation) * (point - position),
                           {1 / lossyScale.x, 1 / lossyScale.y, 1 / lossyScale.z});
}

std::array<Vector3, 2> CircleTangents(Vector3 centre, Vector3 eye, Vector3 side, float radius) {
    // The results are offsets from the centre, not positions. The first one is on the side where
    // the point `side` lies.
    return TangentOffsets(centre - eye, centre - side, double(radius) * radius);
}

Vector3 CircleTangent(Vector3 centre, Vector3 eye, Vector3 side, float radius) {
    return CircleTangents(centre, eye, side, radius)[0];
}

std::array<Vector3, 2> CircleTangent(Vector3 eye, Vector3 centre, float radius, float sqrRadius) {
    // Takes the eye before the centre, unlike the overload above. Only `sqrRadius` sets the size;
    // `radius` merely scales a direction that is normalized later.
    return TangentOffsets(centre - eye, Vector3D::Back() * radius, sqrRadius);
}

double RotationLiftOverHorizont(QuaternionD rotation, QuaternionD navigatorRotation) {
    const QuaternionD relative = QuaternionD::Conjugate(navigatorRotation) * rotation;
    // Without roll, these are the sine and cosine of the pitch in the navigator's frame, so angles
    // beyond the vertical keep their size.
    return toPI(std::atan2((relative * Vector3D::Forward()).y, (relative * Vector3D::Up()).y));
}

double Spline(double x0, double x1, double slope0, double slope1, double duration, double t) {
    const double squared = duration * duration;
    // `t` runs from 0 to `duration`, not to 1, and the slopes are per unit of `t`. From 0 to 1
    // with flat ends and duration 2, the terms are 0.75 and -0.25, which gives 0.5 at `t` = 1.
    const double quadratic = 3 * (x1 - x0) / squared - slope1 / duration - 2 * slope0 / duration;
    const double cubic = (slope0 + slope1) / squared + 2 * (x0 - x1) / (squared * duration);
    return x0 + slope0 * t + t * t * quadratic + t * t * t * cubic;
}

float RemapToRange(float value, float oldMin, float oldMax, float min, float max) {
    // `min` may exceed `max` to reverse the direction: 15 from 10..20 onto 100..0 gives 50. The
    // old range must not be empty.
    return (max - min) * ((Engine::Mathf::Clamp(value, oldMin, oldMax) - oldMin) / (oldMax - oldMin)) + min;
}

double RemapToRange(double value, double oldMin, double oldMax, double min, double max) {
    return (max - min) * ((clamp(value, oldMin, oldMax) - oldMin) / (oldMax - oldMin)) + min;
}

float Interpolate(float value, std::span<const float> xs, std::span<const float> ys) {
    // Needs ascending `xs` and as many `ys`, at least one. The x before `next` is strictly below
    // the value, so repeated xs cannot lead to a division by zero.
    const size_t next = std::lower_bound(xs.begin(), xs.end(), value) - xs.begin();
    if (next == 0)
        return ys.front();
    if (next == xs.size())
        return ys.back();
    return RemapToRange(value, xs[next - 1], xs[next], ys[next - 1], ys[next]);
}

float SRandomValue() {
    // Stretches the range 0 to 1 onto -1 to 1.
    return Engine::Random::Shared().Value() * 2 - 1;
}

} // namespace Orvane::MathLib::MathEx
