/*
 * Enabled colliders enter themselves in one list, which RaycastScene searches for the nearest hit.
 * Raycast handles what all shapes share: the enabled check, the distance limit, and the hit's
 * point and collider. Each shape's Intersect supplies only distance and normal.
 */
#include "engine/effects/collider.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

/// Those that are enabled. Each leaves with its scene, so nothing is left from one run to the next.
std::vector<const Collider*> colliders;

std::array<double, 3> Parts(Vector3 v) {
    return {v.x, v.y, v.z};
}

} // namespace

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    auto hit = IsActiveAndEnabled() ? Intersect(ray) : std::nullopt;
    // Written as a negation so that a distance that is not a number is refused too.
    if (!hit || !(hit->distance <= maxDistance))
        return std::nullopt;
    hit->collider = this;
    hit->point = ray.GetPoint(hit->distance);
    return hit;
}

std::optional<RaycastHit> Collider::RaycastScene(const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> nearest;
    // Each hit shortens the limit for the colliders after it, so a later hit replaces `nearest`
    // only if it is no farther away.
    for (const Collider* collider : colliders)
        if (const auto hit = collider->Raycast(ray, nearest ? nearest->distance : maxDistance))
            nearest = hit;
    return nearest;
}

std::optional<RaycastHit> Collider::Linecast(Vector3 from, Vector3 to) {
    // Equal points give no direction to normalize. The unit direction makes hit distances
    // comparable with the segment's length.
    return from == to ? std::nullopt : RaycastScene({from, (to - from).Normalized()}, Vector3::Distance(from, to));
}

void Collider::OnEnable() {
    colliders.push_back(this);
}

void Collider::OnDisable() {
    std::erase(colliders, this);
}

std::optional<RaycastHit> SphereCollider::Intersect(const Ray& ray) const {
    const Vector3 scale = Object().LossyScale();
    const Vector3 middle = Object().TransformPoint(center);
    // With scales 1, -3 and 2, a radius of 0.5 becomes 1.5.
    const auto distance =
        ray.HitSphere(middle, radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}));
    if (!distance)
        return std::nullopt;
    return RaycastHit{.normal = (ray.origin - middle + ray.direction * *distance).Normalized(), .distance = *distance};
}

// The slab test (Kay and Kajiya, 1986), in the box's axes but the world's lengths.
std::optional<RaycastHit> BoxCollider::Intersect(const Ray& ray) const {
    const SceneObject& object = Object();
    const auto origin = Parts(object.InverseTransformDirection(ray.origin - object.TransformPoint(center)));
    const auto direction = Parts(object.InverseTransformDirection(ray.direction));
    const auto halfSize = Parts(Vector3::Scale(size, object.LossyScale()) / 2);
    constexpr Vector3 AXES[] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};

    // `enter` stays negative when no near face lies ahead of the origin, which the final check
    // turns into no hit.
    double enter = -1, leave = Mathf::INFINITE;
    Vector3 normal;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless it already
        // runs between them; dividing by zero is avoided.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > std::abs(halfSize[axis]))
                return std::nullopt;
            continue;
        }
        // The far face lies on the side the ray heads for, whatever the sign of the scale. With
        // half size 1, origin -3 and direction 1, the ray enters at 2 and leaves at 4.
        const double farFace = std::copysign(halfSize[axis], direction[axis]);
        if (const double nearFaceAt = (-farFace - origin[axis]) / direction[axis]; nearFaceAt > enter) {
            enter = nearFaceAt;
            normal = direction[axis] > 0 ? -AXES[axis] : AXES[axis];
        }
        leave = std::min(leave, (farFace - origin[axis]) / direction[axis]);
    }
    // Equality counts as a hit, since a flat box is entered and left at the same distance.
    if (enter < 0 || enter > leave)
        return std::nullopt;
    return RaycastHit{.normal = object.TransformDirection(normal), .distance = float(enter)};
}

} // namespace Engine
