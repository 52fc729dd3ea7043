/// A double-precision 4-vector, with the conventions of Vector3D.
#pragma once

#include "mathlib/numeric/vector3d.h"

namespace Orvane::MathLib {

// All four components count alike in lengths, products and comparisons; w gets no homogeneous
// treatment.
struct Vector4D {
    double x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4D() = default;
    constexpr Vector4D(double x, double y, double z, double w) : x(x), y(y), z(z), w(w) {}
    // Implicit, so a 3-vector can stand where a 4-vector is expected; w is then 0 and leaves its
    // length unchanged.
    constexpr Vector4D(Vector3D v, double w = 0) : x(v.x), y(v.y), z(v.z), w(w) {}
    constexpr Vector4D(Engine::Vector3 v) : Vector4D(Vector3D(v)) {}
    constexpr Vector4D(Engine::Vector2 v) : Vector4D(Vector3D(v)) {}
    // Explicit because w is lost.
    constexpr explicit operator Vector3D() const { return XYZ(); }
    constexpr explicit operator Engine::Vector3() const { return XYZ().ToVector3(); }
    constexpr Vector3D XYZ() const { return {x, y, z}; }

    static constexpr Vector4D Zero() { return {}; }
    static constexpr Vector4D One() { return {1, 1, 1, 1}; }

    constexpr Vector4D operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4D operator+(Vector4D v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vector4D operator-(Vector4D v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vector4D operator*(double s) const { return {x * s, y * s, z * s, w * s}; }
    // Multiplies by the reciprocal, so a zero divisor yields infinities or NaN rather than an
    // error.
    constexpr Vector4D operator/(double s) const { return *this * (1 / s); }
    friend constexpr Vector4D operator*(double s, Vector4D v) { return v * s; }
    // Compares the squared distance, so no root is needed.
    constexpr bool operator==(const Vector4D& v) const { return (*this - v).SqrMagnitude() < VECTOR_EQUALITY_BOUND; }
    // Written out instead of negating ==, since a NaN component must make both comparisons false.
    constexpr bool operator!=(const Vector4D& v) const { return (*this - v).SqrMagnitude() >= VECTOR_EQUALITY_BOUND; }

    constexpr double SqrMagnitude() const { return Dot(*this, *this); }
    double Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A zero vector comes back unchanged.
    Vector4D Normalized() const { return Normalize(*this); }
    std::string ToString(int decimals = 4) const;

    static constexpr double Dot(Vector4D a, Vector4D b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static double Distance(Vector4D a, Vector4D b) { return (a - b).Magnitude(); }
    static Vector4D Normalize(Vector4D value);
    // In radians from 0 to pi; 0 when either vector has no length.
    static double Angle(Vector4D from, Vector4D to);
    // Measured to the nearest point between the ends; a segment of no length counts as a single
    // point.
    static double DistanceToSegment(Vector4D point, Vector4D start, Vector4D end);
};

} // namespace Orvane::MathLib
