/// A range within 0..1 between two thumbs (the children "normalLow", "pressedLow", "normalHigh" and "pressedHigh").
/// A thumb that is dragged past the other leaves it where it is, and goes on as the other bound.
#pragma once

#include "ui/controls/float_range.h"
#include "ui/controls/slider_base.h"

namespace Orvane::Interface {

class RangeSlider : public SliderBase {
public:
    enum class Bounds { Low, High };

    /// Writing it raises nothing.
    FloatRange Progress{0.25f, 0.5f};
    /// On press, move and release; the flag is true for the moves.
    Event<RangeSlider&, FloatRange, bool> OnChanged;
    /// After the release's OnChanged.
    Event<RangeSlider&> OnSlideEnd;

    /// A tie goes to the low thumb.
    std::optional<Bounds> CalcNearest(Vector2 pos) const;
    void SetProgressByPos(Vector2 pos, Bounds bound);

    void OnBegin(Vector2 pos) override;
    void OnMove(Vector2 pos, Vector2 deltaPos) override;
    void OnEnd() override;

protected:
    void OnCreate() override;
    void OnLayout() override;

private:
    void Hold(std::optional<Bounds> bound);

    Thumb _low, _high;
    std::optional<Bounds> _held;
};

} // namespace Orvane::Interface
