/*
 * Draws the image as one quad centred on the control, and for SpriteAnaglyph adds data in the
 * second UV set.
 */
#include "ui/sprites/sprite.h"

#include "engine/base/log.h"
#include "engine/graphics/mesh_renderer.h"

namespace Orvane::Interface {

TexturePtr Sprite::RealTex() const {
    if (TexturePtr own = OptionalTexture())
        return own;
    const MaterialPtr material = ActualMaterial();
    return material ? material->MainTexture() : nullptr;
}

void Sprite::UpdateMesh() {
    if (const auto uv = UVRect(); uv && HasMesh())
        CheckMesh().OwnMesh().SetQuad(Engine::Rect::Around({}, size), *uv);
}

void SpriteAnaglyph::UpdateMesh() {
    const auto uv = UVRect();
    if (!uv)
        return;
    if (!HasMesh())
        return Engine::Log::Info("sprite:{} meshFilter is null", Object().Name());
    Sprite::UpdateMesh();
    // All four corners carry the same pair, so interpolation leaves it constant over the quad.
    CheckMesh().OwnMesh().Edit().uv2.assign(4, {uv->x, uv->XMax()});
}

} // namespace Orvane::Interface
