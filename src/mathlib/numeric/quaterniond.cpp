/*
 * Builds, blends and takes apart rotations in double precision, going through the engine's
 * single-precision quaternion only for Euler angles in degrees. Directions become rotations either
 * by the half-angle form of two vectors or by way of three orthonormal axes, with a perpendicular
 * picked where the input leaves the axis open. Blending takes the relative rotation apart into
 * axis and angle, scales the angle and puts it together again, so its choice of arc rests on the
 * range of that angle.
 */
#include "mathlib/numeric/quaterniond.h"

#include "mathlib/numeric/math_ex.h"
#include "mathlib/numeric/vector4d.h"

#include <algorithm>

namespace Orvane::MathLib {
namespace {

/// Below this, what is left of two opposite unit vectors is rounding noise with no direction.
constexpr double OPPOSITE_TOLERANCE = 1e-12;

/// A unit vector at right angles to the non-zero `v`; +X for a vertical one.
Vector3D AnyPerpendicular(Vector3D v) {
    // The helper must not be parallel to `v`, or the cross product vanishes: X is used only when
    // it is not the larger of the x and y components.
    const Vector3D helper = std::abs(v.x) <= std::abs(v.y) ? Vector3D::Right() : Vector3D::Up();
    return Vector3D::Cross(Vector3D::Cross(v, helper), v).Normalized();
}

/// The rotation that takes the coordinate axes to three orthonormal vectors.
QuaternionD FromAxes(Vector3D right, Vector3D up, Vector3D forward) {
    // Each branch takes its root from a component that is large enough, which keeps `s` at 1 or
    // more and the division by it accurate. Half a turn about Y has a trace of -1 and reaches the
    // `up.y` branch, where `s` is 2 and the result is {0, 1, 0, 0}.
    if (const double trace = right.x + up.y + forward.z; trace > 0) {
        const double s = std::sqrt(trace + 1);
        const double k = 0.5 / s;
        return {(up.z - forward.y) * k, (forward.x - right.z) * k, (right.y - up.x) * k, s * 0.5};
    }
    if (right.x >= up.y && right.x >= forward.z) {
        const double s = std::sqrt(1 + right.x - up.y - forward.z);
        const double k = 0.5 / s;
        return {s * 0.5, (right.y + up.x) * k, (right.z + forward.x) * k, (up.z - forward.y) * k};
    }
    if (up.y > forward.z) {
        const double s = std::sqrt(1 + up.y - right.x - forward.z);
        const double k = 0.5 / s;
        return {(up.x + right.y) * k, s * 0.5, (forward.y + up.z) * k, (forward.x - right.z) * k};
    }
    const double s = std::sqrt(1 + forward.z - right.x - up.y);
    const double k = 0.5 / s;
    return {(forward.x + right.z) * k, (forward.y + up.z) * k, s * 0.5, (right.y - up.x) * k};
}

} // namespace

QuaternionD QuaternionD::AngleAxis(double angle, Vector3D axis) {
    // Written as a negation so that a NaN length gives the identity too.
    if (!(axis.Magnitude() > 0))
        return Identity();
    const Vector3D part = axis.Normalized() * std::sin(angle * 0.5);
    return {part.x, part.y, part.z, std::cos(angle * 0.5)};
}

QuaternionD QuaternionD::XRotation(double angle) {
    return {std::sin(angle * 0.5), 0, 0, std::cos(angle * 0.5)};
}

QuaternionD QuaternionD::YRotation(double angle) {
    return {0, std::sin(angle * 0.5), 0, std::cos(angle * 0.5)};
}

QuaternionD QuaternionD::ZRotation(double angle) {
    return {0, 0, std::sin(angle * 0.5), std::cos(angle * 0.5)};
}

QuaternionD QuaternionD::EulerRad(double pitch, double yaw, double roll) {
    return YRotation(yaw) * XRotation(pitch) * ZRotation(roll);
}

QuaternionD QuaternionD::EulerDeg(double pitch, double yaw, double roll) {
    return EulerRad(pitch * MathEx::DEG_TO_RAD, yaw * MathEx::DEG_TO_RAD, roll * MathEx::DEG_TO_RAD);
}

QuaternionD QuaternionD::FromToRotation(Vector3D from, Vector3D to) {
    // For unit vectors at an angle a, this has the length 2 cos(a/2) and, once normalized, turns
    // by exactly a. At a right angle it is a unit axis with w = 1, so dividing by the root of 2
    // gives the half angle of 45 degrees.
    const Vector4D halfway(Vector3D::Cross(from, to), Vector3D::Dot(from, to) + 1);
    const double norm = halfway.Magnitude();
    if (std::isnan(norm))
        return Identity();
    // Opposite vectors leave no axis, so half a turn about any perpendicular serves.
    if (norm < OPPOSITE_TOLERANCE) {
        const Vector3D axis = AnyPerpendicular(from);
        return {axis.x, axis.y, axis.z, 0};
    }
    return {halfway.x / norm, halfway.y / norm, halfway.z / norm, halfway.w / norm};
}

QuaternionD QuaternionD::LookRotation(Vector3D forward, Vector3D up) {
    if (forward.SqrMagnitude() == 0)
        return Identity();
    const Vector3D side = Vector3D::Cross(up, forward);
    // The test is relative to both lengths, so it measures the sine of the angle between them. A
    // zero `up` passes through the `<=` and gets a perpendicular as well.
    const bool alongUp = side.Magnitude() <= OPPOSITE_TOLERANCE * up.Magnitude() * forward.Magnitude();
    const Vector3D right = alongUp ? AnyPerpendicular(forward) : side.Normalized();
    return FromAxes(right, Vector3D::Cross(forward, right), forward);
}

double QuaternionD::Angle(QuaternionD a, QuaternionD b) {
    // The absolute value makes q and -q, which are the same rotation, zero apart; the minimum
    // keeps rounding above 1 from turning the arc cosine into NaN.
    return 2 * std::acos(std::min(std::abs(Dot(a, b)), 1.0));
}

QuaternionD QuaternionD::Slerp(QuaternionD from, QuaternionD to, double t) {
    // The conjugate undoes `from` only if it is a unit quaternion. A relative turn of 270 degrees
    // arrives here as -90, so a `t` of 0.5 turns by -45.
    const auto [axis, angle] = (Conjugate(from) * to).GetAxisAngle();
    return from * AngleAxis(angle * t, axis);
}

QuaternionD QuaternionD::SlerpAbs(QuaternionD from, QuaternionD to, double t) {
    return Slerp(from, to, t); // negating both the axis and the angle gives the same quaternion
}

QuaternionD QuaternionD::SetVertical(QuaternionD q, Vector3D vertical) {
    const Vector3D up = q * Vector3D::Up();
    const Vector3D forward = q * Vector3D::Forward();
    const Vector3D wanted = (vertical - forward * Vector3D::Dot(forward, vertical)).Normalized();
    // Both vectors are at right angles to the forward axis, so the correction is a pure roll.
    // Starting from the nearer of `up` and `-up` means a rotation that is upside down stays so.
    return FromToRotation(Vector3D::Dot(up, wanted) > 0 ? up : -up, wanted) * q;
}

QuaternionD QuaternionD::SetUp(QuaternionD q, Vector3D up) {
    return LookRotation(q * Vector3D::Forward(), up);
}

QuaternionD QuaternionD::Rh2Lh(QuaternionD q) {
    const Engine::Vector3 degrees = q.ToQuaternion().EulerAngles();
    return Engine::Quaternion::Euler(degrees.x, -degrees.y, -degrees.z);
}

QuaternionD QuaternionD::Inverse() const {
    // This is the squared norm: {0, 0, 0, 2} gives 4 and so an inverse w of 0.5.
    const double norm = Dot(*this, *this);
    return {-x / norm, -y / norm, -z / norm, w / norm};
}

AxisAngle QuaternionD::GetAxisAngle() const {
    const Vector3D part(x, y, z);
    if (!(part.SqrMagnitude() > 0))
        return {Vector3D::Forward(), 0};
    // Rounding can push `w` past 1, where the arc cosine is NaN. The axis is not flipped for a
    // negative `w`; the angle turns negative instead.
    return {part / part.Magnitude(), MathEx::toPI(std::abs(w) < 1 ? 2 * std::acos(w) : 0)};
}

AxisAngle QuaternionD::GetAxisAngleAbs() const {
    const auto [axis, angle] = GetAxisAngle();
    return angle < 0 ? AxisAngle{-axis, -angle} : AxisAngle{axis, angle};
}

Vector3D QuaternionD::EulerAngles() const {
    return ToQuaternion().EulerAngles();
}

void QuaternionD::SetEulerAngles(Vector3D degrees) {
    *this = Engine::Quaternion::Euler(degrees.ToVector3());
}

std::string QuaternionD::ToString() const {
    return Vector4D(x, y, z, w).ToString();
}

} // namespace Orvane::MathLib
