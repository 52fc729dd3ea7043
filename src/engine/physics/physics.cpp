/*
 * Forwards each query to the current physics world. While no collider is enabled there is no
 * world, and the answer is no hit, an empty list or zero.
 */
#include "engine/physics/physics.h"

#include "engine/physics/internal/physics_world.h"

namespace Engine::Physics {

std::optional<PhysicsHit> RayCast(Vector3 origin, Vector3 direction, float maxDistance, bool stillOnly) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // The null is the `only` filter: the ray is tested against all enabled colliders. The world is
    // looked up anew on each call because it goes away with its last collider.
    return world ? world->RayCast(origin, direction, maxDistance, nullptr, stillOnly) : std::nullopt;
}

std::optional<PhysicsHit> CapsuleCast(Vector3 bottom, float radius, float height, Vector3 motion, bool stillOnly) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->CapsuleCast(bottom, radius, height, motion, stillOnly) : std::nullopt;
}

std::vector<PhysicsHit> CylinderOverlaps(Vector3 bottom, float radius, float height) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->CylinderOverlaps(bottom, radius, height) : std::vector<PhysicsHit>{};
}

int ColliderCount() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->ColliderCount() : 0;
}

} // namespace Engine::Physics
