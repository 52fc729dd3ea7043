/*
 * Turns a pixel rectangle of a texture into a quad's size and texture coordinates, at start and
 * again whenever IsDirty is set.
 */
#include "render/const_sprite.h"

using namespace Engine;

namespace Orvane {

void ConstSprite::OnCreate() {
    MeshRenderer& renderer = meshRenderer();
    if (material)
        renderer.SetSharedMaterial(material);
}

void ConstSprite::Update() {
    if (std::exchange(IsDirty, false))
        UpdateMesh();
}

void ConstSprite::UpdateMesh() {
    if (!material || !material->HasProperty(Material::MAIN_TEXTURE)) {
        MakeMesh();
        return;
    }
    meshRenderer().SetSharedMaterial(material);
    if (const TexturePtr atlas = material->MainTexture())
        BuildQuad(float(atlas->Width()), float(atlas->Height()));
}

void ConstSprite::MakeMesh() {
    if (!material)
        return;
    meshRenderer().SetSharedMaterial(material);
    BuildQuad(1, 1);
}

void ConstSprite::SetColors(Color color) {
    if (MeshRenderer& renderer = meshRenderer(); renderer.SharedMesh())
        renderer.OwnMesh().SetColor(color);
}

void ConstSprite::BuildQuad(float atlasWidth, float atlasHeight) {
    const Vector2 pixels{float(uv_width), float(uv_height)};
    // A rectangle of 200 by 100 with xy_width 1 comes out 0.5 high; a width of 0 gives height 0,
    // not a division by zero.
    const float height = uv_width != 0 ? xy_width * pixels.y / pixels.x : 0;
    // uv_top counts down from the top, v up from the bottom: top 10 and height 20 in an atlas 100
    // high start at v = 0.7.
    const Rect uv{float(uv_left) / atlasWidth, (atlasHeight - pixels.y - float(uv_top)) / atlasHeight,
                  pixels.x / atlasWidth, pixels.y / atlasHeight};
    meshRenderer().OwnMesh().SetQuad(Rect::Around({}, {xy_width, height}), uv);
}

} // namespace Orvane
