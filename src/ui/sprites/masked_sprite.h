/// A picture stretched over the control and cut to the shape of a nine-sliced image, such as a rounded box.
#pragma once

#include "ui/sprites/sprite9.h"

namespace Orvane::Interface {

class MaskedSprite : public Sprite9 {
public:
    /// Answers whether the picture shows; a failure is logged. The sprite needs its material first.
    bool SetImage(std::string_view folder, std::string_view name);
    bool SetImage(TexturePtr picture);

    void UpdateMesh() override;
};

} // namespace Orvane::Interface
