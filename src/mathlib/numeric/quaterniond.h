/// A double-precision rotation. Angles are radians unless a name says otherwise; `a * b` applies `b` first; the
/// default is the identity. Nothing normalizes its arguments.
#pragma once

#include "engine/base/quaternion.h"
#include "mathlib/numeric/vector3d.h"

namespace Orvane::MathLib {

struct AxisAngle {
    Vector3D axis;
    double angle = 0;
};

struct QuaternionD {
    double x = 0, y = 0, z = 0, w = 1;

    constexpr QuaternionD() = default;
    constexpr QuaternionD(double x, double y, double z, double w) : x(x), y(y), z(z), w(w) {}
    constexpr QuaternionD(Engine::Quaternion q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    constexpr explicit operator Engine::Quaternion() const { return ToQuaternion(); }
    constexpr Engine::Quaternion ToQuaternion() const { return {float(x), float(y), float(z), float(w)}; }

    static constexpr QuaternionD Identity() { return {}; }
    /// A zero axis gives the identity.
    static QuaternionD AngleAxis(double angle, Vector3D axis);
    static QuaternionD XRotation(double angle);
    static QuaternionD YRotation(double angle);
    static QuaternionD ZRotation(double angle);
    /// Roll about Z, then pitch about X, then yaw about Y.
    static QuaternionD EulerRad(double pitch, double yaw, double roll);
    static QuaternionD EulerDeg(double pitch, double yaw, double roll);
    /// The shortest rotation between two unit vectors; the identity when either is zero.
    static QuaternionD FromToRotation(Vector3D from, Vector3D to);
    /// Takes +Z to the unit vector `forward`, and +Y as near to `up` as it can.
    static QuaternionD LookRotation(Vector3D forward, Vector3D up = Vector3D::Up());

    static constexpr QuaternionD Conjugate(QuaternionD q) { return {-q.x, -q.y, -q.z, q.w}; }
    /// The conjugate: the inverse of a unit quaternion only.
    static constexpr QuaternionD Inverse(QuaternionD q) { return Conjugate(q); }
    static constexpr double Dot(QuaternionD a, QuaternionD b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static double Angle(QuaternionD a, QuaternionD b);
    /// Both take the shorter arc; `t` is not clamped.
    static QuaternionD Slerp(QuaternionD from, QuaternionD to, double t);
    static QuaternionD SlerpAbs(QuaternionD from, QuaternionD to, double t);
    /// Rolls `q` by at most a quarter turn, until its up axis lies in the plane of its forward axis and `vertical`.
    static QuaternionD SetVertical(QuaternionD q, Vector3D vertical);
    static QuaternionD SetUp(QuaternionD q, Vector3D up);
    /// The same rotation with the X axis mirrored: between the theories' right-handed frames and the scene's.
    static constexpr QuaternionD Rh2Lh2(QuaternionD q) { return {q.x, -q.y, -q.z, q.w}; }
    /// As Rh2Lh2, but through Euler angles and so in single precision.
    static QuaternionD Rh2Lh(QuaternionD q);

    QuaternionD Normalized() const { return *this * (1 / std::sqrt(Dot(*this, *this))); }
    /// The true inverse, whatever the norm.
    QuaternionD Inverse() const;
    /// The angle is in (-pi, pi].
    AxisAngle GetAxisAngle() const;
    /// The angle is in [0, pi].
    AxisAngle GetAxisAngleAbs() const;
    /// Degrees, in the engine's convention and precision.
    Vector3D EulerAngles() const;
    void SetEulerAngles(Vector3D degrees);
    std::string ToString() const;

    constexpr QuaternionD operator+(QuaternionD q) const { return {x + q.x, y + q.y, z + q.z, w + q.w}; }
    constexpr QuaternionD operator-(QuaternionD q) const { return {x - q.x, y - q.y, z - q.z, w - q.w}; }
    constexpr QuaternionD operator*(double s) const { return {x * s, y * s, z * s, w * s}; }
    friend constexpr QuaternionD operator*(double s, QuaternionD q) { return q * s; }
    constexpr QuaternionD operator*(QuaternionD q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    /// Rotates `v`, and scales it by the squared norm.
    constexpr Vector3D operator*(Vector3D v) const {
        const double tx = w * v.x + y * v.z - z * v.y;
        const double ty = w * v.y + z * v.x - x * v.z;
        const double tz = w * v.z + x * v.y - y * v.x;
        const double tw = -(x * v.x + y * v.y + z * v.z);
        return {tx * w - tw * x - ty * z + tz * y, ty * w - tw * y - tz * x + tx * z,
                tz * w - tw * z - tx * y + ty * x};
    }
    /// The same as `q * v`.
    friend constexpr Vector3D operator*(Vector3D v, QuaternionD q) { return q * v; }
};

} // namespace Orvane::MathLib
