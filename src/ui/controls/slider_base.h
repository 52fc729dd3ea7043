/// What the two sliders share: an axis that runs from 0 to 1 across the control, and thumbs that stand on it.
#pragma once

#include "ui/control.h"

namespace Orvane::Interface {

class SliderBase : public Control {
public:
    /// Otherwise the value grows upwards.
    bool horizontal = true;

    /// Where a screen position lies along the axis; none while the control has no length.
    std::optional<float> NormalizedCoord(Vector2 pos) const;

    bool IsScrollable() const override { return true; }
    /// Half a thumb beyond each end still hits.
    bool HitTest(Vector2 pos) const override;
    void OnWheel(float wheel) override { PassWheelToAncestor(wheel); }

protected:
    /// Either look may be missing.
    struct Thumb {
        Handle<Control> normal, pressed;

        void SetPressed(bool isPressed) const;
    };

    void OnCreate() override;
    /// From the children "normal<suffix>" and "pressed<suffix>".
    Thumb TakeThumb(const std::string& suffix);
    void PlaceThumb(const Thumb& thumb, double value) const;
    /// Stretches the child "track" between two values.
    void PlaceTrack(double low, double high) const;

private:
    float Vector2::*Axis() const { return horizontal ? &Vector2::x : &Vector2::y; }
    float PointsAt(double value) const;

    Handle<Control> _track, _firstThumb;
};

} // namespace Orvane::Interface
