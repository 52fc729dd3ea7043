/// An image whose borders keep their size while its middle stretches.
#pragma once

#include "ui/sprites/sprite_base.h"

namespace Orvane::Interface {

class Sprite9 : public SpriteBase {
public:
    /// Points on the screen, and as many pixels of the texture's variant for scale 1.
    float BorderLeft = 0, BorderRight = 0, BorderTop = 0, BorderBottom = 0;

    void SetBorders(float all) { BorderLeft = BorderRight = BorderTop = BorderBottom = all; }
    void UpdateMesh() override;
};

} // namespace Orvane::Interface
