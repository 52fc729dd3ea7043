/// A pair of integers, such as a size in pixels.
#pragma once

#include "engine/base/vector.h"

#include <string>

namespace Orvane::MathLib {

// Converts to the float vector implicitly, but back only explicitly, because that drops fractions.
struct Vector2I {
    int x = 0, y = 0;

    constexpr Vector2I() = default;
    constexpr Vector2I(int x, int y) : x(x), y(y) {}
    /// Both truncate towards zero.
    explicit Vector2I(Engine::Vector2 v) : x(Engine::Mathf::ToInt(v.x)), y(Engine::Mathf::ToInt(v.y)) {}
    explicit Vector2I(Engine::Vector3 v) : Vector2I(v.XY()) {}
    // A float holds integers exactly only up to 16,777,216 in magnitude; larger components may be
    // rounded.
    constexpr operator Engine::Vector2() const { return {float(x), float(y)}; }

    static constexpr Vector2I Zero() { return {}; }
    static constexpr Vector2I One() { return {1, 1}; }
    static constexpr Vector2I Up() { return {0, 1}; }
    static constexpr Vector2I Down() { return {0, -1}; }
    static constexpr Vector2I Right() { return {1, 0}; }
    static constexpr Vector2I Left() { return {-1, 0}; }

    // The arithmetic is plain int, so the caller must keep sums and products within its range.
    constexpr Vector2I operator-() const { return {-x, -y}; }
    constexpr Vector2I operator+(Vector2I v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2I operator-(Vector2I v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2I operator*(int s) const { return {x * s, y * s}; }
    // Lets the factor stand on the left as well.
    friend constexpr Vector2I operator*(int s, Vector2I v) { return v * s; }
    // Exact, unlike the tolerant comparison of Vector3D, so it is transitive.
    constexpr bool operator==(const Vector2I&) const = default;

    static constexpr Vector2I Scale(Vector2I a, Vector2I b) { return {a.x * b.x, a.y * b.y}; }
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

} // namespace Orvane::MathLib
