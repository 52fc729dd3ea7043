/*
 * Turns pointer positions into Progress and reports it, while OnLayout derives the thumb and the
 * track from Progress alone.
 */
#include "ui/controls/slider.h"

namespace Orvane::Interface {

void Slider::OnCreate() {
    SliderBase::OnCreate();
    _thumb = TakeThumb("");
}

void Slider::SetProgressByPos(Vector2 pos) {
    // Without a length Progress keeps its value, though the callers still raise OnChanged.
    if (const auto value = NormalizedCoord(pos))
        Progress = *value;
}

void Slider::OnBegin(Vector2 pos) {
    _thumb.SetPressed(true);
    SetProgressByPos(pos);
    OnChanged.Raise(*this, Progress, false);
}

void Slider::OnMove(Vector2 pos, Vector2 /*deltaPos*/) {
    SetProgressByPos(pos);
    OnChanged.Raise(*this, Progress, true);
}

void Slider::OnEnd() {
    _thumb.SetPressed(false);
    OnChanged.Raise(*this, Progress, false);
    OnSlideEnd.Raise(*this);
}

void Slider::OnLayout() {
    PlaceThumb(_thumb, Progress);
    PlaceTrack(0, Progress);
}

} // namespace Orvane::Interface
