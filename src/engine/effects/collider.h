/// Shapes on scene objects that rays can hit. They follow their object's position, rotation and scale.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class Collider;

struct RaycastHit {
    Handle<const Collider> collider;
    Vector3 point, normal;
    float distance = 0;
};

class Collider : public Component {
public:
    /// Where the ray enters the shape. None when the collider is off or inactive, or the ray starts inside it.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Mathf::INFINITE) const;

    /// The nearest hit among all colliders of the scene.
    static std::optional<RaycastHit> RaycastScene(const Ray& ray, float maxDistance = Mathf::INFINITE);
    /// The same along a segment.
    static std::optional<RaycastHit> Linecast(Vector3 from, Vector3 to);

    /// In the object's own space.
    Vector3 center;

protected:
    /// Sets `distance` and `normal` only.
    virtual std::optional<RaycastHit> Intersect(const Ray& ray) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

/// Stays a sphere: it grows with the largest of its object's scales.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float localRadius = 0.5f) : radius(localRadius) {}

    float radius;

private:
    std::optional<RaycastHit> Intersect(const Ray& ray) const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SphereCollider>(*this); }
};

/// May be flat.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vector3 localSize = Vector3::One()) : size(localSize) {}

    Vector3 size;

private:
    std::optional<RaycastHit> Intersect(const Ray& ray) const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }
};

} // namespace Engine
