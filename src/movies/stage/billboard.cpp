#include "movies/stage/billboard.h"

#include "engine/graphics/mesh_renderer.h"

using namespace Engine;

namespace Orvane::Skyloom::Movies {

void Billboard::OnCreate() {
    // An object that starts switched off is created when it is first switched on, by which time its renderer may
    // hold a copy of the material with a colour of its own (a clip's fade): that copy stays.
    MeshRenderer& renderer = MeshRenderer::On(Object());
    if (!renderer.SharedMaterial())
        renderer.SetSharedMaterial(material);
    UpdateMesh();
}

void Billboard::UpdateMesh() {
    MeshData& data = MeshRenderer::On(Object()).OwnMesh().Clear();
    const float x = width / 2, y = height / 2;
    data.vertices = {{-x, -y, 0}, {-x, y, 0}, {x, -y, 0}, {x, y, 0}};
    data.normals.assign(4, {0, 0, -1});
    data.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    data.subMeshes = {{0, 1, 2, 2, 1, 3}};
}

} // namespace Orvane::Skyloom::Movies
