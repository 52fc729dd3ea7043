/// The double-precision 3-vector that positions are computed in; the engine's float vector is only the last step.
#pragma once

#include "engine/base/vector.h"

#include <cmath>
#include <string>

namespace Orvane::MathLib {

/// Vectors closer than about 1e-5 compare equal. This is the square of that distance.
inline constexpr double VECTOR_EQUALITY_BOUND = 9.999999439624929e-11;

struct Vector3D {
    double x = 0, y = 0, z = 0;

    constexpr Vector3D() = default;
    constexpr Vector3D(double x, double y, double z) : x(x), y(y), z(z) {}
    constexpr Vector3D(Engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector3D(Engine::Vector2 v) : x(v.x), y(v.y) {}
    constexpr explicit operator Engine::Vector3() const { return ToVector3(); }
    constexpr explicit operator Engine::Vector2() const { return ToVector2(); }
    constexpr Engine::Vector3 ToVector3() const { return {float(x), float(y), float(z)}; }
    constexpr Engine::Vector2 ToVector2() const { return {float(x), float(y)}; }

    static constexpr Vector3D Zero() { return {}; }
    static constexpr Vector3D One() { return {1, 1, 1}; }
    static constexpr Vector3D Up() { return {0, 1, 0}; }
    static constexpr Vector3D Down() { return {0, -1, 0}; }
    static constexpr Vector3D Right() { return {1, 0, 0}; }
    static constexpr Vector3D Left() { return {-1, 0, 0}; }
    static constexpr Vector3D Forward() { return {0, 0, 1}; }
    static constexpr Vector3D Back() { return {0, 0, -1}; }

    constexpr Vector3D operator-() const { return {-x, -y, -z}; }
    constexpr Vector3D operator+(Vector3D v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3D operator-(Vector3D v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3D operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3D operator/(double s) const { return *this * (1 / s); }
    friend constexpr Vector3D operator*(double s, Vector3D v) { return v * s; }
    constexpr Vector3D& operator+=(Vector3D v) { return *this = *this + v; }
    constexpr Vector3D& operator-=(Vector3D v) { return *this = *this - v; }
    constexpr Vector3D& operator*=(double s) { return *this = *this * s; }
    constexpr Vector3D& operator/=(double s) { return *this = *this / s; }
    /// Tolerant, so not transitive. A vector with a NaN is neither equal nor unequal to anything.
    constexpr bool operator==(const Vector3D& v) const { return SqrDistance(*this, v) < VECTOR_EQUALITY_BOUND; }
    constexpr bool operator!=(const Vector3D& v) const { return SqrDistance(*this, v) >= VECTOR_EQUALITY_BOUND; }

    constexpr double SqrMagnitude() const { return x * x + y * y + z * z; }
    double Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Zero stays zero.
    Vector3D Normalized() const;
    /// At right angles to this vector, not normalized; zero for the multiples of (1, -1, 1).
    constexpr Vector3D Orthogonal() const { return {y + z, z - x, -x - y}; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    /// "(1.0000, 2.5000, -3.0000)".
    std::string ToString(int decimals = 4) const;

    static constexpr double Dot(Vector3D a, Vector3D b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3D Cross(Vector3D a, Vector3D b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3D Scale(Vector3D a, Vector3D b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr double SqrDistance(Vector3D a, Vector3D b) { return (a - b).SqrMagnitude(); }
    static double Distance(Vector3D a, Vector3D b) { return (a - b).Magnitude(); }
    static Vector3D Normalize(Vector3D value);
    /// Radians in 0..pi, precise for small angles too; 0 when either is zero.
    static double Angle(Vector3D from, Vector3D to);
    static double DistanceToSegment(Vector3D point, Vector3D start, Vector3D end);
};

} // namespace Orvane::MathLib
