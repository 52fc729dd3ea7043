#include "ui/containers/scaling_panel.h"

namespace Orvane::Interface {

Vector2 ScalingPanel::GetSize(bool inPoints) const {
    return Vector2::Scale(InitialSize, Object().LocalScale().XY()) * (inPoints ? 1 : PixelScale());
}

void ScalingPanel::OnLayout() {
    if (InitialSize == Vector2::Zero())
        return;
    const Vector2 design = InitialSize * PixelScale();
    const bool hasWidth = size.x > 0 && design.x > 0, hasHeight = size.y > 0 && design.y > 0;
    const float scaleX = hasWidth ? size.x / design.x : hasHeight ? size.y / design.y : 0;
    const Engine::Vector3 scale{scaleX, hasHeight ? size.y / design.y : scaleX, 1};
    if (Object().LocalScale() != scale)
        Object().SetLocalScale(scale);
    size = design;
}

} // namespace Orvane::Interface
