/*
 * Crops a picture around its centre by resizing the child sprite and choosing its UV window.
 * Layout triggers the work: the texture's size is read, Crop runs, and the mode and size it ran
 * for are stored so that an unchanged layout skips it.
 */
#include "ui/sprites/cropped_sprite.h"

#include "engine/graphics/texture.h"

#include <algorithm>

namespace Orvane::Interface {

bool CroppedSprite::SetTexture(std::string_view folder, std::string_view name) {
    // Makes the next layout crop again, since a new texture may have other proportions.
    _lastCropMode.reset();
    return Picture().SetTexture(folder, name);
}

bool CroppedSprite::SetTexture(TexturePtr texture) {
    _lastCropMode.reset();
    return Picture().SetTexture(std::move(texture));
}

bool CroppedSprite::PrepareTextureSize() {
    const Sprite* sprite = GetChild<Sprite>("Sprite");
    const TexturePtr texture = sprite ? sprite->RealTex() : nullptr;
    if (texture)
        _textureSize = {float(texture->Width()), float(texture->Height())};
    return texture != nullptr;
}

void CroppedSprite::Crop() {
    const Vector2 box = GetSize(true);
    if (std::min({box.x, box.y, _textureSize.x, _textureSize.y}) <= 0)
        return;
    const float fitX = box.x / _textureSize.x, fitY = box.y / _textureSize.y;
    float pointsPerTexel = std::max(fitX, fitY);
    if (cropMode == CropMode::CropAll)
        pointsPerTexel = std::max(pointsPerTexel, 1 / PixelScale());
    else if (cropMode != CropMode::HorizontalBanner)
        pointsPerTexel = cropMode == CropMode::CropX ? fitY : fitX;
    // A 400 x 200 texture in a 100 x 100 box fits at 0.25 and 0.5. HorizontalBanner takes 0.5, so
    // the whole is 200 x 100 and its middle half shows, with uv_width 0.5 and uv_left 0.25.
    const Vector2 whole = _textureSize * pointsPerTexel;

    Sprite& sprite = Picture();
    sprite.DesignSize = {std::min(box.x, whole.x), std::min(box.y, whole.y)};
    sprite.uv_size = Vector2::One();
    sprite.uv_width = sprite.DesignSize.x / whole.x;
    sprite.uv_height = sprite.DesignSize.y / whole.y;
    sprite.uv_left = (1 - sprite.uv_width) / 2;
    sprite.uv_top = (1 - sprite.uv_height) / 2;
    sprite.UpdateMesh();
}

void CroppedSprite::OnLayout() {
    if ((_lastCropMode == cropMode && _prevSize == GetSize(true)) || !PrepareTextureSize())
        return;
    Crop();
    _lastCropMode = cropMode;
    _prevSize = GetSize(true);
}

} // namespace Orvane::Interface
