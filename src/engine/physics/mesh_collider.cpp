/*
 * Builds a Bullet triangle tree from mesh data and gives each collider its own body and scaled
 * view over a tree that may be shared. Enabling and disabling the component puts the body into the
 * physics world and takes it out. The world calls Sync before its queries, which copies the
 * object's pose and scale into the body and records the positions that Moved compares.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/physics/internal/physics_world.h"
#include "engine/scene/time.h"

namespace Engine {

CollisionMesh::CollisionMesh(const MeshData& mesh) : _tree(std::make_unique<Tree>()) {
    const auto& points = mesh.vertices;
    for (const auto& indices : mesh.subMeshes)
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            // Drops just the bad triangle. One or two indices left over at the end of a sub-mesh
            // are ignored by the loop's bound.
            if (indices[i] >= points.size() || indices[i + 1] >= points.size() || indices[i + 2] >= points.size())
                continue;
            _tree->triangles.addTriangle(ToBullet(points[indices[i]]), ToBullet(points[indices[i + 1]]),
                                         ToBullet(points[indices[i + 2]]), false);
            ++_tree->triangleCount;
        }
    // Built after the last triangle is in, since the tree is made from the triangles present now.
    // It stays null for an empty mesh, which colliders test for.
    if (_tree->triangleCount > 0)
        _tree->mesh = std::make_unique<btBvhTriangleMeshShape>(&_tree->triangles, true);
}

CollisionMesh::~CollisionMesh() = default;

int CollisionMesh::TriangleCount() const {
    return _tree->triangleCount;
}

MeshCollider::MeshCollider(const MeshData& mesh) : MeshCollider(std::make_shared<const CollisionMesh>(mesh)) {}

MeshCollider::MeshCollider(CollisionMeshPtr mesh) : _shape(std::make_unique<Shape>()) {
    _shape->source = std::move(mesh);
    // Leaves `scaled` null, the mark by which Sync, RayCast and OnEnable do nothing for this
    // collider.
    if (!_shape->source || !_shape->source->Body().mesh)
        return;
    // The tree is only read through the scaled shape, which is why one may serve many colliders.
    _shape->scaled = std::make_unique<btScaledBvhTriangleMeshShape>(_shape->source->Body().mesh.get(), _shape->scale);
    _shape->body.setCollisionShape(_shape->scaled.get());
    _shape->body.setUserPointer(this);
}

MeshCollider::~MeshCollider() {
    // The body is freed with `_shape` right after this, so the world must let go of it first.
    PhysicsWorld::Remove(*this);
}

Vector3 MeshCollider::Moved() const {
    return _shape->synced - _shape->before;
}

int MeshCollider::TriangleCount() const {
    return _shape->source ? _shape->source->TriangleCount() : 0;
}

void MeshCollider::Sync() const {
    if (!_shape->scaled)
        return;
    const Quaternion rotation = Object().Rotation();
    const Vector3 position = Object().Position();
    // Only the first sync of a frame shifts `synced` into `before`. If x was 1 in the last frame
    // queried and is now 1.5, Moved gives 0.5, and later queries in this frame still measure from
    // 1. The very first sync sets both alike, so a new collider counts as still.
    if (const int frame = Time::FrameCount(); frame != _shape->syncedFrame) {
        _shape->before = _shape->syncedFrame < 0 ? position : _shape->synced;
        _shape->syncedFrame = frame;
    }
    _shape->synced = position;
    btTransform transform;
    transform.setOrigin(ToBullet(position));
    transform.setRotation(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w));
    _shape->body.setWorldTransform(transform);
    const btVector3 scale = ToBullet(Object().LossyScale());
    if (scale != _shape->scale) {
        _shape->scale = scale;
        _shape->scaled->setLocalScaling(scale);
    }
    // A body has a broadphase handle only while it is in the world. Add syncs before that, when
    // there are no bounds to update.
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && _shape->body.getBroadphaseHandle())
        world->UpdateBounds(_shape->body);
}

std::optional<PhysicsHit> MeshCollider::RayCast(Vector3 origin, Vector3 direction, float maxDistance) const {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !IsActiveAndEnabled() || !_shape->scaled)
        return std::nullopt;
    return world->RayCast(origin, direction, maxDistance, this);
}

void MeshCollider::OnEnable() {
    if (_shape->scaled)
        PhysicsWorld::Add(*this);
}

void MeshCollider::OnDisable() {
    PhysicsWorld::Remove(*this);
}

} // namespace Engine
