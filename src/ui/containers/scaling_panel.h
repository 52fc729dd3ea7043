/// Lays its children out at its InitialSize and scales them to its real size. They are hit where they would be
/// without the scaling.
#pragma once

#include "ui/control.h"

namespace Orvane::Interface {

class ScalingPanel : public Control {
public:
    /// As drawn.
    Vector2 GetSize(bool inPoints = false) const override;

protected:
    void OnLayout() override;
};

} // namespace Orvane::Interface
