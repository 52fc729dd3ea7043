/// Shows the middle of a picture, cut to the control's shape, on its child "Sprite".
#pragma once

#include "ui/sprites/sprite.h"

namespace Orvane::Interface {

enum class CropMode {
    /// Pixel for pixel; a picture smaller than the control is scaled to cover it.
    CropAll,
    /// The full height, and as much of the width as fits.
    CropX,
    /// The full width, and as much of the height as fits.
    CropY,
    /// Always scaled to cover the control.
    HorizontalBanner
};

class CroppedSprite : public Control {
public:
    CropMode cropMode = CropMode::CropAll;

    /// As SpriteBase::SetTexture.
    bool SetTexture(std::string_view folder, std::string_view name);
    bool SetTexture(TexturePtr texture);
    /// Of the picture as it is cropped, in points.
    Vector2 ImageSize() const { return Picture().DesignSize; }

    /// Reads the size of the texture; false while there is none.
    bool PrepareTextureSize();
    void Crop();

protected:
    void OnLayout() override;

private:
    /// Throws when the child is missing.
    Sprite& Picture() const { return *Handle<Sprite>(GetChild<Sprite>("Sprite")); }

    Vector2 _textureSize;
    /// What the last crop was made for; no mode while one is due.
    std::optional<CropMode> _lastCropMode;
    Vector2 _prevSize;
};

} // namespace Orvane::Interface
