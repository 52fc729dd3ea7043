/// A triangle mesh that rays and character controllers collide with: the ground of a scene, its rocks, a lander.
/// It follows its object's position, rotation and scale. Main thread only.
#pragma once

#include "engine/resources/mesh_data.h"
#include "engine/scene/scene_object.h"

#include <memory>

namespace Engine {

class MeshCollider;

struct PhysicsHit {
    Handle<const MeshCollider> collider;
    Vector3 point;
    /// Of unit length, facing back along the ray or against the motion.
    Vector3 normal;
    float distance = 0;
};

class MeshCollider final : public Component {
public:
    /// Takes the positions and triangles of every sub-mesh; a mesh without triangles collides with nothing.
    explicit MeshCollider(const MeshData& mesh);
    ~MeshCollider() override;

    /// The first hit of this collider alone, from `origin` along `direction` for at most `maxDistance` units. Both
    /// faces of a triangle are hit. None while the collider is off, or for a direction of no length.
    std::optional<PhysicsHit> RayCast(Vector3 origin, Vector3 direction, float maxDistance) const;

    int TriangleCount() const;
    /// How far its object moved between the queries of an earlier frame and this one's.
    Vector3 Moved() const;

    /// For the physics world.
    struct Shape;
    Shape& Body() const { return *_shape; }
    /// Moves the shape to where its object is now.
    void Sync() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<Shape> _shape;
};

} // namespace Engine
