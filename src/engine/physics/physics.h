/// Queries against every enabled MeshCollider of the scene. Main thread only.
#pragma once

#include "engine/physics/mesh_collider.h"

namespace Engine::Physics {

/// The nearest hit from `origin` along `direction`, at most `maxDistance` units away; none for a direction of no
/// length, or when nothing is hit.
std::optional<PhysicsHit> RayCast(Vector3 origin, Vector3 direction, float maxDistance = 1e6f);

/// The first hit of a capsule, standing upright with its lowest point at `bottom`, moved along `motion`. Contacts
/// that the capsule already touches at the start, and that it moves away from, are ignored.
std::optional<PhysicsHit> CapsuleCast(Vector3 bottom, float radius, float height, Vector3 motion);

/// The number of enabled colliders.
int ColliderCount();

} // namespace Engine::Physics
