/// Stateless numeric helpers. Angles are radians unless a name says Deg; space is the scene's (left-handed, Y up).
#pragma once

#include "engine/base/color.h"
#include "mathlib/numeric/quaterniond.h"

#include <array>
#include <numbers>
#include <span>

namespace Orvane::MathLib::MathEx {

inline constexpr double PI = std::numbers::pi;
inline constexpr double TWO_PI = 2 * PI;
inline constexpr double DEG_TO_RAD = 0.017453292519943295;
inline constexpr double RAD_TO_DEG = 57.29577951308232;

/// Never negative for a positive `b`.
double Remainder(double a, double b);
int Remainder(int a, int b);
float CircleRemainder(float a, float period = float(TWO_PI));
double CircleRemainder(double a, double period = TWO_PI);
/// Wraps into (-pi, pi].
double toPI(double angle);
/// The upper limit wins when the limits are inverted; NaN stays NaN.
constexpr double clamp(double x, double minValue, double maxValue) {
    const double raised = x < minValue ? minValue : x;
    return raised > maxValue ? maxValue : raised;
}
constexpr double clamp01(double x) {
    return clamp(x, 0, 1);
}
/// Lets `value` pass `min` or `max` ever more slowly, but never `min2` or `max2`. A limit of 0 does not give.
double ClampRubber(double value, double min, double max, double min2, double max2);

/// One step towards `target`. True only when the value was there already: the step that arrives answers false.
bool go_to(float& value, float target, float speed);
bool go_to(double& value, double target, double speed);
/// As go_to, with a step of `speed` times the remaining distance, the latter taken as at least `minDistance`.
bool go_to_advanced(float& value, float target, float speed, float minDistance);
/// These two answer true on the step that arrives. `speed` must point at the target.
bool go_to(Engine::Vector3& value, Engine::Vector3 target, Engine::Vector3 speed);
bool go_to(Engine::Color& value, Engine::Color target, float step);

struct LonLat {
    double lon = 0, lat = 0;
};

/// Longitude runs from +X towards +Z.
Vector3D LonLatRadToDecart(double lon, double lat);
Vector3D LonLatDegToDecart(double lon, double lat);
LonLat DecartToLonLatRad(Vector3D v);
LonLat DecartToLonLatDeg(Vector3D v);
Engine::Vector2 DecartToLonLatRad(Engine::Vector3 v);
Engine::Vector2 DecartToLonLatDeg(Engine::Vector3 v);
/// Longitude runs from +Z towards -X.
LonLat OldDecartToLonLatRad(Vector3D v);
Engine::Vector2 OldDecartToLonLatDeg(Engine::Vector3 v);

Vector3D TransformPoint(Vector3D point, Vector3D position, QuaternionD rotation, Vector3D lossyScale);
Vector3D InverseTransformPoint(Vector3D point, Vector3D position, QuaternionD rotation, Vector3D lossyScale);
constexpr float SqrDistance(Engine::Vector3 a, Engine::Vector3 b) {
    return (a - b).SqrMagnitude();
}
inline float Distance(Engine::Vector3 a, Engine::Vector3 b) {
    return Engine::Vector3::Distance(a, b);
}
inline void normalize(Engine::Vector2& v) {
    v = v.Normalized();
}

/// Where the lines from `eye` touch a sphere, as offsets from its centre; NaN when `eye` is inside. They lie in the
/// plane that holds `side`, the first one on its side.
std::array<Engine::Vector3, 2> CircleTangents(Engine::Vector3 centre, Engine::Vector3 eye, Engine::Vector3 side,
                                              float radius);
Engine::Vector3 CircleTangent(Engine::Vector3 centre, Engine::Vector3 eye, Engine::Vector3 side, float radius);
/// The same in the plane that holds the Z axis, the first one towards +Z.
std::array<Engine::Vector3, 2> CircleTangent(Engine::Vector3 eye, Engine::Vector3 centre, float radius,
                                             float sqrRadius);

/// How far the forward axis of `rotation` is tilted above the navigator's horizontal plane, in (-pi, pi].
double RotationLiftOverHorizont(QuaternionD rotation, QuaternionD navigatorRotation);

/// The cubic Hermite curve from `x0` at time 0 to `x1` at `duration`, with slopes per unit of time.
double Spline(double x0, double x1, double slope0, double slope1, double duration, double t);
/// `value` is clamped to the old range first.
float RemapToRange(float value, float oldMin, float oldMax, float min, float max);
double RemapToRange(double value, double oldMin, double oldMax, double min, double max);
/// Piecewise linear, constant beyond the ends. `xs` ascends, is not empty and is as long as `ys`.
float Interpolate(float value, std::span<const float> xs, std::span<const float> ys);
/// Uniform in -1..1.
float SRandomValue();

} // namespace Orvane::MathLib::MathEx
