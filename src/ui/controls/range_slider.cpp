/*
 * Drags either end of a range. OnBegin holds the nearer thumb, OnMove moves its bound, and OnEnd
 * lets go. Both thumbs and the track are placed from Progress at layout, so writing it needs no
 * further call.
 */
#include "ui/controls/range_slider.h"

namespace Orvane::Interface {

void RangeSlider::OnCreate() {
    SliderBase::OnCreate();
    _low = TakeThumb("Low");
    _high = TakeThumb("High");
}

std::optional<RangeSlider::Bounds> RangeSlider::CalcNearest(Vector2 pos) const {
    const auto value = NormalizedCoord(pos);
    if (!value)
        return std::nullopt;
    return *value <= (Progress.Low + Progress.High()) / 2 ? Bounds::Low : Bounds::High;
}

void RangeSlider::SetProgressByPos(Vector2 pos, Bounds bound) {
    if (const auto value = NormalizedCoord(pos))
        Progress = bound == Bounds::Low ? FloatRange::CreateFromBounds(*value, Progress.High())
                                        : FloatRange::CreateFromBounds(Progress.Low, *value);
}

void RangeSlider::Hold(std::optional<Bounds> bound) {
    _held = bound;
    _low.SetPressed(bound == Bounds::Low);
    _high.SetPressed(bound == Bounds::High);
}

void RangeSlider::OnBegin(Vector2 pos) {
    Hold(CalcNearest(pos));
    if (!_held)
        return;
    SetProgressByPos(pos, *_held);
    OnChanged.Raise(*this, Progress, false);
}

void RangeSlider::OnMove(Vector2 pos, Vector2 /*deltaPos*/) {
    const auto bound = _held ? _held : CalcNearest(pos);
    if (!bound)
        return;
    SetProgressByPos(pos, *bound);
    const bool passed = Progress.Length < 0;
    // A negative length means that the thumbs crossed. Dragging the low end of 0.25..0.5 to 0.75
    // gives low 0.75 and length -0.25, which becomes low 0.5 and length 0.25; the high thumb is
    // held from then on.
    if (passed)
        Progress = {Progress.High(), -Progress.Length};
    Hold(passed == (bound == Bounds::Low) ? Bounds::High : Bounds::Low);
    OnChanged.Raise(*this, Progress, true);
}

void RangeSlider::OnEnd() {
    Hold(std::nullopt);
    OnChanged.Raise(*this, Progress, false);
    OnSlideEnd.Raise(*this);
}

void RangeSlider::OnLayout() {
    PlaceThumb(_low, Progress.Low);
    PlaceThumb(_high, Progress.High());
    PlaceTrack(Progress.Low, Progress.High());
}

} // namespace Orvane::Interface
