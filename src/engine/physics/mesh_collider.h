/// A triangle mesh that rays and character controllers collide with: the ground of a scene, its rocks, a lander.
/// It follows its object's position, rotation and scale. Main thread only, but for making a CollisionMesh.
#pragma once

#include "engine/resources/mesh_data.h"
#include "engine/scene/scene_object.h"

#include <memory>

namespace Engine {

class MeshCollider;

/// The triangles of a mesh, sorted into a tree for rays and moving bodies. Sorting a large mesh takes a while, so any
/// thread may make one, and colliders share it; it does not change once made.
class CollisionMesh {
public:
    /// Takes the positions and triangles of every sub-mesh, leaving out those with an index out of range.
    explicit CollisionMesh(const MeshData& mesh);
    ~CollisionMesh();
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    int TriangleCount() const;

    /// For the physics world.
    struct Tree;
    Tree& Body() const { return *_tree; }

private:
    std::unique_ptr<Tree> _tree;
};

using CollisionMeshPtr = std::shared_ptr<const CollisionMesh>;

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
    /// Shares triangles already sorted; null collides with nothing.
    explicit MeshCollider(CollisionMeshPtr mesh);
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
