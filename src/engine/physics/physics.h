/// Queries against every enabled MeshCollider of the scene. Main thread only.
#pragma once

#include "engine/physics/mesh_collider.h"

#include <vector>

namespace Engine::Physics {

/// The nearest hit from `origin` along `direction`, at most `maxDistance` units away; none for a direction of no
/// length, or when nothing is hit.
/// With `stillOnly`, what has moved since an earlier frame is not hit: nothing stands on a moving collider.
std::optional<PhysicsHit> RayCast(Vector3 origin, Vector3 direction, float maxDistance = 1e6f, bool stillOnly = false);

/// The first hit of a capsule, standing upright with its lowest point at `bottom`, moved along `motion`. Contacts
/// that the capsule already touches at the start, and that it moves away from, are ignored.
std::optional<PhysicsHit> CapsuleCast(Vector3 bottom, float radius, float height, Vector3 motion,
                                      bool stillOnly = false);

/// What an upright cylinder standing on `bottom` already cuts into: each contact's normal points out of the collider
/// towards the cylinder, and its distance is how deep the cylinder is in.
std::vector<PhysicsHit> CylinderOverlaps(Vector3 bottom, float radius, float height);

/// The number of enabled colliders.
int ColliderCount();

} // namespace Engine::Physics
