/*
 * Converts between screen positions, values in 0..1 and points along one axis. Axis answers a
 * member pointer, so the same lines serve both directions. Screen positions and size are in
 * pixels, while borders and design sizes are in points, hence the divisions and multiplications by
 * PixelScale.
 */
#include "ui/controls/slider_base.h"

namespace Orvane::Interface {

void SliderBase::Thumb::SetPressed(bool isPressed) const {
    if (normal)
        normal->SetActive(!isPressed);
    if (pressed)
        pressed->SetActive(isPressed);
}

void SliderBase::OnCreate() {
    _track = GetChild<Control>("track");
    SetMouseControl(true);
}

SliderBase::Thumb SliderBase::TakeThumb(const std::string& suffix) {
    const Thumb thumb{GetChild<Control>("normal" + suffix), GetChild<Control>("pressed" + suffix)};
    for (Control* look : {thumb.normal, thumb.pressed})
        if (look)
            look->Anchor[horizontal ? 0 : 1] = MIN_SIDE;
    thumb.SetPressed(false);
    if (!_firstThumb)
        _firstThumb = thumb.normal;
    return thumb;
}

std::optional<float> SliderBase::NormalizedCoord(Vector2 pos) const {
    if (size.*Axis() <= 0)
        return std::nullopt;
    return Engine::Mathf::Clamp01((pos - ScreenRect().Position()).*Axis() / size.*Axis());
}

bool SliderBase::HitTest(Vector2 pos) const {
    Vector2 reach = size;
    // A slider 200 pixels long with a 20-pixel thumb answers over 220.
    if (_firstThumb)
        reach.*Axis() += _firstThumb->DesignSize.*Axis() * PixelScale();
    return InRect(position, reach, pos);
}

float SliderBase::PointsAt(double value) const {
    return Engine::Mathf::Clamp01(float(value)) * size.*Axis() / PixelScale();
}

void SliderBase::PlaceThumb(const Thumb& thumb, double value) const {
    for (Control* look : {thumb.normal, thumb.pressed})
        if (look)
            look->BorderMin.*Axis() = PointsAt(value) - look->DesignSize.*Axis() / 2;
}

void SliderBase::PlaceTrack(double low, double high) const {
    if (!_track)
        return;
    _track->BorderMin.*Axis() = PointsAt(low);
    _track->DesignSize.*Axis() = PointsAt(high) - PointsAt(low);
}

} // namespace Orvane::Interface
