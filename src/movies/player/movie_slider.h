/// A seek bar with a thumb (the child "MovieSliderButton") that follows a drag at once and glides to a tapped point.
/// Figures are points across the control, from its centre; the thumb travels `RulerInset` short of either end.
#pragma once

#include "ui/controls/button.h"

namespace Orvane::Skyloom::Movies {

class MovieSlider final : public Interface::Control {
public:
    /// Raised when a touch begins on it.
    Engine::Event<MovieSlider&> OnUserAction;
    float RulerInset = 32;
    /// Share of the track a second that the thumb glides; 0 or less jumps.
    float speed = 0;

    float Progress() const { return _progress; }
    /// Clamped to 0..1; the thumb jumps there.
    void SetProgress(float progress);
    /// The thumb glides there at `speed`.
    void SetTargetProgress(float progress) { _targetProgress = Engine::Mathf::Clamp01(progress); }
    /// The share of the track under a screen point, or -1 off the control.
    float ProgressAt(Engine::Vector2 pos) const;

    void OnBegin(Engine::Vector2 pos) override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnEnd() override;

private:
    void OnCreate() override;
    void Update() override;
    void OnLayout() override;
    Interface::Button* Thumb();
    float RulerWidth() const;
    void PlaceThumb();

    Engine::Handle<Interface::Button> _buttonScript;
    float _progress = 0, _targetProgress = 0;
    Engine::Vector2 _clickPos;
    bool _moved = false;
};

} // namespace Orvane::Skyloom::Movies
