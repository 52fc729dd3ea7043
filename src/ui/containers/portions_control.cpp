#include "ui/containers/portions_control.h"

namespace Orvane::Interface {

void PortionsControl::SetPortions(std::vector<float> portions) {
    _portions = std::move(portions);
    _isPortionsAutoset = false;
}

void PortionsControl::SetEqualPortions(int count) {
    _portions.clear();
    if (count > 0)
        _portions.assign(std::size_t(count), 1 / float(count));
}

void PortionsControl::OnLayout() {
    const std::vector<SceneObject*>& children = Object().Children();
    if (_portions.empty() || (_isPortionsAutoset && _portions.size() != children.size())) {
        SetEqualPortions(int(children.size()));
        _isPortionsAutoset = true;
    }
    if (_portions.size() != children.size())
        return;
    if (children.size() == 1)
        return LayoutTheOnlyChildControl(Of(children[0]));
    int offset = 0;
    for (std::size_t i = 0; i < children.size(); ++i)
        offset += LayoutChildControl(Of(children[i]), _portions[i], offset, i + 1 == children.size());
}

int PortionsControl::LayoutChildControl(Control* child, float portion, int offset, bool isLast) const {
    using Engine::Mathf::ToInt;
    if (!child)
        return 0;
    const Vector2 own = GetSize(true);
    const int width = isLast ? ToInt(own.x) - offset : ToInt(portion >= 1 ? portion : own.x * portion);
    child->Anchor = {MIN_SIDE, BOTH_SIDE};
    child->BorderMin = {float(offset), 0};
    child->BorderMax = {own.x - float(offset + width), 0};
    child->DesignSize = {float(width), own.y};
    return width;
}

void PortionsControl::LayoutTheOnlyChildControl(Control* child) {
    if (!child)
        return;
    child->Anchor = {BOTH_SIDE, BOTH_SIDE};
    child->BorderMin = child->BorderMax = {};
}

} // namespace Orvane::Interface
