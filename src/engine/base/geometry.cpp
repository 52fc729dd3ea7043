/*
 * Works out where rectangles overlap and where rays meet spheres and planes, with an empty
 * optional for no hit.
 */
#include "engine/base/geometry.h"

#include <algorithm>
#include <glm/glm.hpp>

namespace Engine {

Rect Rect::Intersection(Rect other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    // The far edges never fall below the near ones: spans 0..4 and 6..9 give left 6 and right
    // max(6, 4) = 6, so width 0 and not -2.
    return MinMax(left, bottom, std::max(left, std::min(XMax(), other.XMax())),
                  std::max(bottom, std::min(YMax(), other.YMax())));
}

// Measures from the ray's closest approach, which stays accurate for a small sphere far away.
std::optional<float> Ray::HitSphere(Vector3 center, float radius) const {
    if (direction == Vector3::Zero())
        return std::nullopt;
    const glm::dvec3 along = glm::normalize(glm::dvec3(direction.x, direction.y, direction.z));
    const glm::dvec3 toCenter = glm::dvec3(center.x, center.y, center.z) - glm::dvec3(origin.x, origin.y, origin.z);
    const double closest = glm::dot(toCenter, along);
    const glm::dvec3 miss = toCenter - along * closest;
    // By Pythagoras: a centre 10 ahead and 3 aside with radius 5 gives 25 - 9 = 16, so the ray
    // enters at 10 - 4 = 6. The negated test below also turns NaN into a miss.
    const double halfChordSquared = double(radius) * radius - glm::dot(miss, miss);
    if (!(halfChordSquared >= 0))
        return std::nullopt;
    const double entry = closest - std::sqrt(halfChordSquared);
    // Negative when the ray starts inside the sphere or has it behind.
    return entry >= 0 ? std::optional(float(entry)) : std::nullopt;
}

Plane Plane::Through(Vector3 point, Vector3 normal) {
    normal = normal.Normalized();
    return {normal, -Vector3::Dot(normal, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Vector3::Dot(ray.direction, normal);
    if (std::abs(approach) < 1e-12f)
        return std::nullopt;
    // Height over the plane divided by its change per unit of travel: from 5 above, straight down,
    // -5 / -1 = 5. A ray that starts on the plane gets none.
    const float entry = -DistanceToPoint(ray.origin) / approach;
    return entry > 0 ? std::optional(entry) : std::nullopt;
}

} // namespace Engine
