/// An image stretched over the control.
#pragma once

#include "ui/sprites/sprite_base.h"

namespace Orvane::Interface {

class Sprite : public SpriteBase {
public:
    /// The sprite's own texture, or else its material's.
    TexturePtr RealTex() const;
    void UpdateMesh() override;
};

/// Also gives its material, in the second UV, the left and right edges of the image within the texture.
class SpriteAnaglyph : public Sprite {
public:
    void UpdateMesh() override;
};

} // namespace Orvane::Interface
