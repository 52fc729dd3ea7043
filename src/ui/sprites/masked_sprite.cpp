/*
 * Puts the picture into a second texture slot and gives the mesh a second set of UVs for it, while
 * the nine-sliced image keeps the first set.
 */
#include "ui/sprites/masked_sprite.h"

#include "engine/base/log.h"
#include "engine/graphics/mesh_renderer.h"

namespace Orvane::Interface {

bool MaskedSprite::SetImage(std::string_view folder, std::string_view name) {
    float scale = 1;
    if (!SetImage(AppropriateResource(name, folder, PixelScale(), scale))) {
        Engine::Log::Warning("MaskedSprite.SetImage: {} - {} {}", folder, name,
                             ActualMaterial() ? "is null" : "no mesh renderer");
        return false;
    }
    ActualMaterial()->SetName(std::string(folder).append(name));
    return true;
}

bool MaskedSprite::SetImage(TexturePtr picture) {
    if (!picture || !ActualMaterial())
        return false;
    CheckMesh().OwnMaterial()->SetTexture("_AdditionalTex", std::move(picture));
    Rebuild();
    return true;
}

void MaskedSprite::UpdateMesh() {
    if (!UVRect() || !HasMesh() || size.x == 0 || size.y == 0)
        return;
    // The base has to build the vertices first. They run from minus half to plus half the size, so
    // in a control 200 wide x = 50 becomes 0.75; the check above prevents a division by zero.
    Sprite9::UpdateMesh();
    Engine::MeshData& mesh = CheckMesh().OwnMesh().Edit();
    mesh.uv2.clear();
    for (const Engine::Vector3 vertex : mesh.vertices)
        mesh.uv2.push_back({vertex.x / size.x + 0.5f, vertex.y / size.y + 0.5f});
}

} // namespace Orvane::Interface
