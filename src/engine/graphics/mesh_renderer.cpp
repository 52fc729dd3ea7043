/*
 * Chooses the mesh that a renderer draws and keeps track of whether it is shared. A shared mesh is
 * used as it stands until OwnMesh swaps in a private one, which clones of the renderer then copy.
 * For each draw, MeshSeenFrom picks the usual mesh or a coarser one by distance.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"

namespace Engine {

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : _mesh(std::move(mesh)) {
    if (material)
        SetSharedMaterial(std::move(material));
}

// An owned mesh is not null: OwnMesh makes one if needed, and SetSharedMesh drops the flag for any
// other pointer.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Renderer(other), _mesh(other._ownsMesh ? other._mesh->Clone() : other._mesh), _far(other._far),
      _ownsMesh(other._ownsMesh) {}

MeshRenderer& MeshRenderer::On(SceneObject& object) {
    auto* existing = object.GetComponent<MeshRenderer>();
    return existing ? *existing : object.AddComponent<MeshRenderer>();
}

void MeshRenderer::SetSharedMesh(MeshPtr mesh) {
    // Compared before the assignment: ownership lasts only if the same mesh is set again.
    _ownsMesh &= mesh == _mesh;
    _mesh = std::move(mesh);
}

Mesh& MeshRenderer::OwnMesh() {
    if (!std::exchange(_ownsMesh, true))
        _mesh = _mesh ? _mesh->Clone() : Mesh::Create();
    return *_mesh;
}

std::optional<Bounds> MeshRenderer::LocalBounds() const {
    return _mesh && _mesh->VertexCount() > 0 ? std::optional(_mesh->GetBounds()) : std::nullopt;
}

const Mesh* MeshRenderer::MeshSeenFrom(Vector3 eye) const {
    const Mesh* seen = _mesh.get();
    if (!seen || _far.empty())
        return seen;
    const Bounds bounds = WorldBounds();
    const Vector3 off = eye - bounds.center;
    // Measured to the box, not its centre: 10 units off along x with an extent of 4 gives 6, and
    // an eye inside gives 0.
    const float distance =
        Vector3::Max(Vector3{std::abs(off.x), std::abs(off.y), std::abs(off.z)} - bounds.extents, Vector3::Zero())
            .Magnitude();
    // The last match wins, hence the nearest-first order.
    for (const FarMesh& far : _far)
        if (distance > far.beyond && far.mesh)
            seen = far.mesh.get();
    return seen;
}

void MeshRenderer::Draw(const Camera& camera, const Material& material, int index) {
    // With 2 sub-meshes, index 3 draws sub-mesh 1. With none it becomes -1, which Mesh::Submit
    // skips.
    if (const Mesh* mesh = MeshSeenFrom(camera.Object().Position()))
        Graphics::DrawMesh(*mesh, Object().LocalToWorld(), material, std::min(index, mesh->SubMeshCount() - 1));
}

std::unique_ptr<Component> MeshRenderer::Clone() const {
    return std::unique_ptr<Component>(new MeshRenderer(*this));
}

} // namespace Engine
