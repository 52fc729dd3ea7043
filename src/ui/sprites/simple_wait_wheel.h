/// A sprite that turns clockwise for as long as it is shown.
#pragma once

#include "ui/sprites/sprite.h"

namespace Orvane::Interface {

class SimpleWaitWheel : public Sprite {
public:
    /// Half turns a second.
    float Speed = 1;

protected:
    void Update() override;
};

} // namespace Orvane::Interface
