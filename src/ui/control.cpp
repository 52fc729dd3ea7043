#include "ui/control.h"

#include "core/device/device.h"
#include "core/utils/pixel_scale.h"
#include "engine/host/screen.h"
#include "ui/mouse_manager.h"

#include <algorithm>

namespace Orvane::Interface {
namespace {

using Engine::Vector3;

constexpr std::array AXES{&Vector2::x, &Vector2::y};

} // namespace

void Control::SetActive(bool active) {
    if (IsActive() == active)
        return;
    Object().SetActive(active);
    if (active)
        Layout(GetParent());
}

int Control::ScaleType() const {
    return relativeScale == RelativeScale::as_parent ? _finalScaleType : int(relativeScale == RelativeScale::big);
}

float Control::PixelScale() const {
    return forcedScale != 0 ? forcedScale : Utils::PixelScale(ScaleType());
}

void Control::SetMouseControl(bool takesInput) {
    if (std::exchange(_mouseControl, takesInput) == takesInput || !IsActiveAndEnabled())
        return;
    if (takesInput)
        MouseManager::Register(*this);
    else
        MouseManager::Unregister(*this);
}

void Control::OnEnable() {
    if (InitialSize == Vector2::Zero())
        InitialSize = DesignSize;
    if (_mouseControl)
        MouseManager::Register(*this);
    OnEnableImplOrvane();
}

void Control::OnDisable() {
    MouseManager::Unregister(*this);
    OnDisableImplOrvane();
}

void Control::Layout(const Control* parent) {
    const float finalAlpha = alpha * (parent ? parent->_finalAlpha : 1);
    if (finalAlpha == 0 && _finalAlpha == 0)
        return;
    _finalAlpha = finalAlpha;
    _finalScaleType = std::clamp((parent ? parent->ScaleType() : 1) + int(relativeScale), 0, 1);

    const Vector2 parentSize = parent ? parent->size : Engine::Screen::Size();
    const bool usesRatio = Anchor[0] == RATIO || Anchor[1] == RATIO;
    const Vector2 parentRatio = parent && usesRatio ? parent->GetRatio() : Vector2::One();
    size = GetExpectedSize(parentSize, parentRatio, false);
    position = (parent ? parent->position : Vector2::Zero()) + OffsetInParent(parentSize, parentRatio);
    if (roundPixel) {
        const Vector2 half = Engine::Screen::Size() / 2;
        for (const auto axis : AXES)
            position.*axis = std::floor(position.*axis + half.*axis + 0.5f) - half.*axis;
    }
    PlaceObject(parent != nullptr);

    OnLayout();
    // By index, since a child's layout may add or remove its siblings.
    const std::vector<SceneObject*>& children = Object().Children();
    for (std::size_t i = 0; i < children.size(); ++i) // NOLINT(modernize-loop-convert)
        if (Control* child = children[i]->ActiveSelf() ? Of(children[i]) : nullptr)
            child->Layout(this);
}

Vector2 Control::OffsetInParent(Vector2 parentSize, Vector2 parentRatio) const {
    const float scale = PixelScale();
    const auto along = [&](anchor kind, float Vector2::*axis) {
        const float slack = (parentSize.*axis - size.*axis) / 2;
        switch (kind) {
        case MIN_SIDE: return BorderMin.*axis * scale - slack;
        case MAX_SIDE: return slack - BorderMax.*axis * scale;
        case RATIO: return (DesignSize.*axis / 2 + BorderMin.*axis) * scale * parentRatio.*axis - parentSize.*axis / 2;
        default: return scale * (BorderMin.*axis - BorderMax.*axis) / 2;
        }
    };
    return {along(Anchor[0], &Vector2::x), along(Anchor[1], &Vector2::y)};
}

void Control::PlaceObject(bool hasParent) {
    SceneObject& object = Object();
    const Vector2 local = hasParent && object.Parent() ? position - object.Parent()->Position().XY() : position;
    if (_localPosition == local && _placedUnder == object.Parent())
        return;
    _localPosition = local;
    _placedUnder = object.Parent();
    object.SetLocalPosition(Vector3::From(local, object.LocalPosition().z));
}

Vector2 Control::GetSize(bool inPoints) const {
    return inPoints ? size / PixelScale() : size;
}

Engine::Rect Control::ScreenRect() const {
    return Engine::Rect::Around(position + Engine::Screen::Size() / 2, size);
}

Vector2 Control::GetRatio() const {
    Vector2 ratio = Vector2::One();
    for (const auto axis : AXES)
        if (InitialSize.*axis != 0)
            ratio.*axis = size.*axis / PixelScale() / InitialSize.*axis;
    return ratio;
}

Vector2 Control::GetExpectedSize(Vector2 parentSize, Vector2 parentRatio, bool inPoints) const {
    const float scale = PixelScale();
    const auto along = [&](anchor kind, float Vector2::*axis) {
        if (kind == BOTH_SIDE)
            return parentSize.*axis - (BorderMin.*axis + BorderMax.*axis) * scale;
        return DesignSize.*axis * scale * (kind == RATIO ? parentRatio.*axis : 1);
    };
    Vector2 expected{along(Anchor[0], &Vector2::x), along(Anchor[1], &Vector2::y)};
    if (keepProportions && InitialSize != Vector2::Zero()) {
        const float fitX = InitialSize.x > 0 ? expected.x / InitialSize.x : expected.y / InitialSize.y;
        const float fitY = InitialSize.y > 0 ? expected.y / InitialSize.y : fitX;
        expected = InitialSize * std::min(fitX, fitY);
    }
    return inPoints ? expected / scale : expected;
}

Vector2 Control::GetExpectedSize(const Control& parent, bool inPoints) const {
    return GetExpectedSize(parent.size, parent.GetRatio(), inPoints);
}

Vector2 Control::GetSufficientSize(bool includeSelf, bool inPoints) const {
    const float scale = PixelScale();
    Vector2 sufficient = includeSelf ? DesignSize * scale : Vector2::Zero();
    for (const SceneObject* object : Object().Children()) {
        if (const Control* child = object->ActiveSelf() ? Of(object) : nullptr) {
            const Vector2 needed =
                child->GetSufficientSize(true, false) + (child->BorderMin + child->BorderMax) * scale;
            sufficient = {std::max(sufficient.x, needed.x), std::max(sufficient.y, needed.y)};
        }
    }
    return inPoints ? sufficient / scale : sufficient;
}

float Control::WholePixel(double points) const {
    const double scale = PixelScale();
    const double pixels = scale * points;
    return float(float(pixels) == std::trunc(float(pixels)) ? points : std::floor(pixels + 0.5) / scale);
}

bool Control::InRect(Vector2 centre, Vector2 size, Vector2 screenPos) {
    return Engine::Rect::Around(centre, size).Contains(screenPos - Engine::Screen::Size() / 2);
}

float Control::ClickLimit() const {
    const float dpi = Device::Dpi();
    return MoveSensitivity * (dpi != 0 ? dpi / 100 : Utils::PixelScale(1));
}

Control* Control::ScrollableAncestor() const {
    Control* ancestor = GetParent();
    while (ancestor && !(ancestor->_mouseControl && ancestor->IsScrollable()))
        ancestor = ancestor->GetParent();
    return ancestor;
}

void Control::PassWheelToAncestor(float wheel) const {
    if (Control* ancestor = ScrollableAncestor())
        ancestor->OnWheel(wheel);
}

SceneObject* Control::FindNearestDescendant(std::string_view name) const {
    std::vector<const SceneObject*> queue{&Object()};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (SceneObject* child : queue[next]->Children()) {
            if (child->Name() == name)
                return child;
            queue.push_back(child);
        }
    }
    return nullptr;
}

} // namespace Orvane::Interface
