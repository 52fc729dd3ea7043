/// Single-precision vectors. Space is left-handed: X right, Y up, Z forward. `==` is exact.
#pragma once

#include "engine/base/mathf.h"

namespace Engine {

// A pair of floats, zero by default. The binary operators return new values; the compound ones are
// built on them and change the object.
struct Vector2 {
    float x = 0, y = 0;

    static constexpr Vector2 Zero() { return {}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Zero is not caught here; a caller that may meet it must test first, as Vector3::Normalized
    // does.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Compares component by component: 0 equals -0, and a vector holding NaN differs even from
    // itself.
    constexpr bool operator==(const Vector2&) const = default;

    // Saves the square root when only comparing, but the limit must then be squared as well: for a
    // distance of 3, compare with 9.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // The squares are not formed naively, so a long vector does not overflow on the way to a
    // length that fits a float.
    float Magnitude() const { return std::hypot(x, y); }
    /// Zero stays zero.
    Vector2 Normalized() const;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // The end is subject to rounding: from 1e8 to 1 with t at 1, the difference rounds to -1e8 and
    // the result is 0, not 1.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    /// Unsigned, in degrees; 0 when either is zero.
    static float Angle(Vector2 a, Vector2 b);
};

// Three floats for a point, a direction or a scale; the type does not tell them apart. Its unit
// axes are the ones that quaternions turn about and that Matrix4x4::TRS turns into columns.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    // Puts the vector in the plane at z; with the default 0, lengths and angles stay those of the
    // flat vector.
    static constexpr Vector3 From(Vector2 v, float z = 0) { return {v.x, v.y, z}; }
    constexpr Vector2 XY() const { return {x, y}; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(Vector3 v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;

    // Squared in single precision, unlike Magnitude: a component of 1e20 gives infinity here,
    // though the length itself fits a float.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Squared in double precision, so neither galactic nor tiny lengths are lost.
    float Magnitude() const { return float(std::sqrt(double(x) * x + double(y) * y + double(z) * z)); }
    /// Zero stays zero.
    Vector3 Normalized() const;

    // For unit vectors this is the cosine of the angle. FromToRotation needs just its sign, to
    // tell opposite directions from equal ones.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters, as swapping the arguments negates the result: Right with Up gives
    // Forward. Parallel vectors give zero, which the quaternion code tests before it trusts the
    // result as an axis.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    /// Each component as std::min and std::max give it.
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        // The parts may come from different vectors: (1, 5, 2) and (3, 4, 2) give (1, 4, 2). On a
        // tie, or when either value is NaN, the one from `a` stays.
        return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, a.z < b.z ? b.z : a.z};
    }
    /// Unsigned, in degrees; 0 when either is zero.
    static float Angle(Vector3 a, Vector3 b);
    // The part of `v` along `onto`, whose length does not matter: (3, 4, 0) onto (2, 0, 0) gives
    // (3, 0, 0). A zero `onto` gives zero.
    static Vector3 Project(Vector3 v, Vector3 onto);
    /// Turns the direction and interpolates the length; `t` is clamped.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    // Repeated steps of 4 from 0 towards 10 along one axis give 4, 8 and then 10.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    // The caller keeps `velocity` between steps and passes it back unchanged. Each axis runs its
    // own spring with no speed limit, so one may arrive and stop while the others still move.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime);
};

// Four floats for the matrix code: a column, a row, or a point or direction with its w.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    // With w at 1 a matrix's translation applies; the default 0 leaves it out, as directions need.
    static constexpr Vector4 From(Vector3 v, float w = 0) { return {v.x, v.y, v.z, w}; }
    // Drops w without dividing by it; MultiplyPoint does that division itself.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    constexpr Vector4 operator+(Vector4 v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    constexpr Vector4 operator-(Vector4 v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vector4&) const = default;

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

} // namespace Engine
