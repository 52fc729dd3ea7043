/// The collision world behind Physics and MeshCollider: it lives while any collider is enabled.
#pragma once

#include "engine/physics/mesh_collider.h"

#include <btBulletCollisionCommon.h>
#include <vector>

namespace Engine {

struct CollisionMesh::Tree {
    btTriangleMesh triangles;
    /// None for a mesh without triangles.
    std::unique_ptr<btBvhTriangleMeshShape> mesh;
    int triangleCount = 0;
};

struct MeshCollider::Shape {
    CollisionMeshPtr source;
    /// The shared tree at its object's scale; none for a mesh without triangles.
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaled;
    btCollisionObject body;
    btVector3 scale{1, 1, 1};
    /// Where its object was at the last query, and at the last query of an earlier frame.
    Vector3 synced, before;
    int syncedFrame = -1;
};

class PhysicsWorld {
public:
    /// Null while no collider is enabled.
    static PhysicsWorld* Current();
    static void Add(const MeshCollider& collider);
    static void Remove(const MeshCollider& collider);

    /// Only against `only` when it is given.
    std::optional<PhysicsHit> RayCast(Vector3 origin, Vector3 direction, float maxDistance, const MeshCollider* only,
                                      bool stillOnly = false);
    std::optional<PhysicsHit> CapsuleCast(Vector3 bottom, float radius, float height, Vector3 motion, bool stillOnly);
    std::vector<PhysicsHit> CylinderOverlaps(Vector3 bottom, float radius, float height);
    int ColliderCount() const { return int(_colliders.size()); }
    void UpdateBounds(btCollisionObject& body) { _world.updateSingleAabb(&body); }

private:
    void SyncAll();

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world{&_dispatcher, &_broadphase, &_configuration};
    std::vector<const MeshCollider*> _colliders;
};

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

inline Vector3 FromBullet(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}

} // namespace Engine
