#include "engine/graphics/mesh_renderer.h"

#include "engine/graphics/graphics.h"

namespace Engine {

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : _mesh(std::move(mesh)) {
    if (material)
        SetSharedMaterial(std::move(material));
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Renderer(other), _mesh(other._ownsMesh ? other._mesh->Clone() : other._mesh), _ownsMesh(other._ownsMesh) {}

MeshRenderer& MeshRenderer::On(SceneObject& object) {
    auto* existing = object.GetComponent<MeshRenderer>();
    return existing ? *existing : object.AddComponent<MeshRenderer>();
}

void MeshRenderer::SetSharedMesh(MeshPtr mesh) {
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

void MeshRenderer::Draw(const Camera&, const Material& material, int index) {
    if (_mesh)
        Graphics::DrawMesh(*_mesh, Object().LocalToWorld(), material, std::min(index, _mesh->SubMeshCount() - 1));
}

std::unique_ptr<Component> MeshRenderer::Clone() const {
    return std::unique_ptr<Component>(new MeshRenderer(*this));
}

} // namespace Engine
