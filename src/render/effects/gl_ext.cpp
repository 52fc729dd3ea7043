/*
 * Thin wrappers over the engine's quad drawing, plus a builder for quad meshes.
 */
#include "render/effects/gl_ext.h"

#include "engine/graphics/graphics.h"

using namespace Engine;

namespace Orvane::GLExt {

Matrix4x4 MVP(const Camera& camera, const SceneObject& object) {
    return camera.ModelViewProjection(object.LocalToWorld());
}

void DrawQuad(Rect dstRect, const Material& material, const TexturePtr& texture) {
    DrawQuad({0, 0, 1, 1}, dstRect, material, texture);
}

// The source part comes first here but last in Graphics::DrawQuad, so the two rectangles trade
// places on the way.
void DrawQuad(Rect srcRect, Rect dstRect, const Material& material, const TexturePtr& texture) {
    Graphics::DrawQuad(dstRect, material, texture, srcRect);
}

MeshPtr CreateQuadMesh(Rect dstRect) {
    MeshData data;
    data.vertices = {{dstRect.x, dstRect.y, 0.1f},
                     {dstRect.x, dstRect.YMax(), 0.1f},
                     {dstRect.XMax(), dstRect.y, 0.1f},
                     {dstRect.XMax(), dstRect.YMax(), 0.1f}};
    data.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // Both triangles share the diagonal from vertex 1 to vertex 2 and wind the same way, so
    // culling treats them alike.
    data.subMeshes = {{0, 1, 2, 2, 1, 3}};
    return Mesh::Create(std::move(data));
}

MeshPtr CreateIdentityQuadMesh() {
    return CreateQuadMesh({0, 0, 1, 1});
}

} // namespace Orvane::GLExt
