/*
 * Answers rays, capsule sweeps and cylinder overlaps with a Bullet collision world that is only
 * queried, never stepped. The first collider added creates the one shared world, and removing the
 * last destroys it. A query pulls the current poses into Bullet through Sync, runs with a callback
 * struct that filters the contacts, and turns what is left into PhysicsHit values in world units.
 * The user pointer of a body leads back from a contact to its MeshCollider.
 */
#include "engine/physics/internal/physics_world.h"

#include <algorithm>

namespace Engine {
namespace {

// Exists exactly while `_colliders` has an entry, so a pointer from Current() must not be kept
// across a Remove.
std::unique_ptr<PhysicsWorld> current;

const MeshCollider* OwnerOf(const btCollisionObject* body) {
    return body ? static_cast<const MeshCollider*>(body->getUserPointer()) : nullptr;
}

/// Skips the contacts that the capsule touches at the start and leaves, so that a controller standing on the ground
/// can walk off it.
bool HasMoved(const btCollisionObject* body) {
    const MeshCollider* owner = OwnerOf(body);
    // Compares positions recorded by Sync, so the colliders must be synced before a query asks
    // this. A body without an owner counts as still.
    return owner && owner->Moved().Magnitude() > 1e-6f;
}

// Keeps the closest contact that opposes the motion. Returning 1 without calling the base leaves
// `m_closestHitFraction` alone, so a contact refused here cannot hide one farther along.
struct SweepResult final : btCollisionWorld::ClosestConvexResultCallback {
    SweepResult(const btVector3& from, const btVector3& to, const btVector3& motion, bool stillOnly)
        : ClosestConvexResultCallback(from, to), _motion(motion), _stillOnly(stillOnly) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (_stillOnly && HasMoved(result.m_hitCollisionObject))
            return 1;
        // The motion is in world space, so a local normal has to be rotated before the two are
        // compared.
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // On flat ground with normal (0, 1, 0), a walk along (1, 0, 0) gives 0 and is ignored,
        // while a drop along (0, -1, 0) gives -1 and is kept.
        if (normal.dot(_motion) >= 0)
            return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    btVector3 _motion;
    bool _stillOnly;
};

struct RayResult final : btCollisionWorld::ClosestRayResultCallback {
    RayResult(const btVector3& from, const btVector3& to, bool stillOnly)
        : ClosestRayResultCallback(from, to), _stillOnly(stillOnly) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (_stillOnly && HasMoved(result.m_collisionObject))
            return 1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    bool _stillOnly;
};

/// Every contact that cuts into a shape, its normal turned to point at the shape.
struct OverlapResult final : btCollisionWorld::ContactResultCallback {
    explicit OverlapResult(const btCollisionObject& shape) : _shape(&shape) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        // Bullet reports penetration as a negative distance: -0.03 becomes a depth of 0.03.
        // Contacts that only touch or come near are dropped.
        const float depth = -float(point.getDistance());
        if (!(depth > 0))
            return 0;
        // The normal on the second object points towards the first.
        const bool shapeFirst = first->getCollisionObject() == _shape;
        const btVector3 normal = shapeFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        const btCollisionObject* other = (shapeFirst ? second : first)->getCollisionObject();
        // The point is the one on the collider's surface, not on the shape. One collider may add
        // several hits, and they are in no order of depth.
        hits.push_back({OwnerOf(other),
                        FromBullet(shapeFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA()),
                        FromBullet(normal.normalized()), depth});
        return 0;
    }

    std::vector<PhysicsHit> hits;

private:
    // Compared by address only, to tell which side of a contact is the queried shape.
    const btCollisionObject* _shape;
};

btTransform Upright(Vector3 centre) {
    btTransform transform;
    transform.setIdentity();
    transform.setOrigin(ToBullet(centre));
    return transform;
}

} // namespace

PhysicsWorld* PhysicsWorld::Current() {
    return current.get();
}

void PhysicsWorld::Add(const MeshCollider& collider) {
    if (!current)
        current = std::make_unique<PhysicsWorld>();
    // Sets the pose before the body enters the world, because Bullet computes its first bounding
    // box from the transform it has then.
    collider.Sync();
    current->_world.addCollisionObject(&collider.Body().body);
    current->_colliders.push_back(&collider);
}

void PhysicsWorld::Remove(const MeshCollider& collider) {
    // Makes a second Remove harmless: a collider's destructor calls it even after OnDisable did,
    // and one without triangles was never added.
    if (!current || std::ranges::count(current->_colliders, &collider) == 0)
        return;
    current->_world.removeCollisionObject(&collider.Body().body);
    std::erase(current->_colliders, &collider);
    if (current->_colliders.empty())
        current.reset();
}

void PhysicsWorld::SyncAll() {
    for (const MeshCollider* collider : _colliders)
        collider->Sync();
}

std::optional<PhysicsHit> PhysicsWorld::RayCast(Vector3 origin, Vector3 direction, float maxDistance,
                                                const MeshCollider* only, bool stillOnly) {
    const float length = direction.Magnitude();
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length))
        return std::nullopt;
    const Vector3 unit = direction / length;
    // Keeps the end point finite when `maxDistance` is infinite. The hit fraction below is a share
    // of this reach, not of `maxDistance`.
    const float reach = std::min(maxDistance, 1e7f);
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * reach);
    RayResult result(from, to, stillOnly);
    if (only) {
        // Testing a single body needs only that body's pose, so the others are not synced and the
        // broadphase is not consulted.
        only->Sync();
        const btCollisionObject& body = only->Body().body;
        btTransform start, end;
        start.setIdentity();
        start.setOrigin(from);
        end.setIdentity();
        end.setOrigin(to);
        btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(&body), body.getCollisionShape(),
                                        body.getWorldTransform(), result);
    } else {
        SyncAll();
        _world.rayTest(from, to, result);
    }
    if (!result.hasHit())
        return std::nullopt;
    Vector3 normal = FromBullet(result.m_hitNormalWorld.normalized());
    // Both faces can be hit, so the normal is turned to face the origin: for a ray along (0, -1,
    // 0), a normal of (0, -1, 0) becomes (0, 1, 0).
    if (Vector3::Dot(normal, unit) > 0)
        normal = -normal;
    const float distance = float(result.m_closestHitFraction) * reach;
    return PhysicsHit{OwnerOf(result.m_collisionObject), origin + unit * distance, normal, distance};
}

std::optional<PhysicsHit> PhysicsWorld::CapsuleCast(Vector3 bottom, float radius, float height, Vector3 motion,
                                                    bool stillOnly) {
    const float length = motion.Magnitude();
    if (!(length > 0) || !std::isfinite(length) || !(radius > 0))
        return std::nullopt;
    SyncAll();
    // Bullet measures a capsule between the centres of its caps: radius 0.4 and height 1.8 give
    // 1.0, with the centre 0.9 above the bottom. A height below twice the radius gives a sphere,
    // which is then taller than `height`.
    const float cylinder = std::max(0.0f, height - 2 * radius);
    const btCapsuleShape capsule(radius, cylinder);
    const Vector3 centre = bottom + Vector3::Up() * (radius + cylinder / 2);
    btTransform from, to;
    from.setIdentity();
    from.setOrigin(ToBullet(centre));
    to.setIdentity();
    to.setOrigin(ToBullet(centre + motion));
    SweepResult result(from.getOrigin(), to.getOrigin(), ToBullet(motion), stillOnly);
    _world.convexSweepTest(&capsule, from, to, result);
    if (!result.hasHit())
        return std::nullopt;
    Vector3 normal = FromBullet(result.m_hitNormalWorld.normalized());
    // The fraction runs from 0 to 1 over the motion: 0.5 of a motion 0.3 long is a distance of
    // 0.15.
    return PhysicsHit{OwnerOf(result.m_hitCollisionObject), FromBullet(result.m_hitPointWorld), normal,
                      float(result.m_closestHitFraction) * length};
}

std::vector<PhysicsHit> PhysicsWorld::CylinderOverlaps(Vector3 bottom, float radius, float height) {
    if (!(radius > 0) || !(height > 0) || !std::isfinite(bottom.x) || !std::isfinite(bottom.y) ||
        !std::isfinite(bottom.z))
        return {};
    SyncAll();
    // Bullet takes half extents, so a height of 1.8 is passed as 0.9.
    btCylinderShape cylinder(btVector3(radius, height / 2, radius));
    // Lives for this call only and is never added to the world. The callback knows it by its
    // address.
    btCollisionObject body;
    body.setCollisionShape(&cylinder);
    body.setWorldTransform(Upright(bottom + Vector3::Up() * (height / 2)));
    OverlapResult result(body);
    _world.contactTest(&body, result);
    // `hits` is a member of a local, so without the move it would be copied.
    return std::move(result.hits);
}

} // namespace Engine
