/// A value in 0..1, set by dragging a thumb (the children "normal" and "pressed"); "track" fills the part below it.
#pragma once

#include "ui/controls/slider_base.h"

namespace Orvane::Interface {

class Slider : public SliderBase {
public:
    /// Writing it raises nothing.
    double Progress = 0.5;
    /// On press, move and release; the flag is true for the moves.
    Event<Slider&, double, bool> OnChanged;
    /// After the release's OnChanged.
    Event<Slider&> OnSlideEnd;

    void SetProgressByPos(Vector2 pos);

    void OnBegin(Vector2 pos) override;
    void OnMove(Vector2 pos, Vector2 deltaPos) override;
    void OnEnd() override;

protected:
    void OnCreate() override;
    void OnLayout() override;

private:
    Thumb _thumb;
};

} // namespace Orvane::Interface
