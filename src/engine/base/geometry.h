/// Rectangles, boxes, rays and planes.
#pragma once

#include "engine/base/vector.h"

#include <optional>

namespace Engine {

/// (x, y) is the corner with the least coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    static constexpr Rect Around(Vector2 center, Vector2 size) {
        return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    }

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    constexpr bool Overlaps(Rect r) const { return r.XMax() > x && r.x < XMax() && r.YMax() > y && r.y < YMax(); }
    /// Has no width or no height when the two do not overlap.
    Rect Intersection(Rect other) const;
    constexpr bool operator==(const Rect&) const = default;
};

/// An axis-aligned box; `extents` is half its size.
struct Bounds {
    Vector3 center, extents;

    static constexpr Bounds MinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, (max - min) / 2}; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2; }
};

struct Ray {
    Vector3 origin;
    /// Of unit length.
    Vector3 direction = Vector3::Forward();

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    /// The distance to where the ray enters a sphere; none when it misses or starts inside.
    std::optional<float> HitSphere(Vector3 center, float radius) const;
};

/// The points p with dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0;

    static Plane Through(Vector3 point, Vector3 normal);
    /// Positive on the side that the normal points to.
    constexpr float DistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    /// The distance along the ray; none when the plane is parallel to it or behind it.
    std::optional<float> Raycast(const Ray& ray) const;
};

} // namespace Engine
