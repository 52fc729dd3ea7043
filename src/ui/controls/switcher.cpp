/*
 * Turns taps and flings into an on/off state and shows it as a knob that slides along the track.
 * Both gestures end in UserSetOn, which drops a repeated state and raises the event, while SetOn
 * changes state and look silently. The animation that SetOn starts is advanced in Update and read
 * in OnLayout, which sets the knob's border and the fill's alpha.
 */
#include "ui/controls/switcher.h"

#include "engine/scene/time.h"

namespace Orvane::Interface {
namespace {

constexpr float SLIDE_SECONDS = 0.25f;
/// Pixels a second.
constexpr float MIN_FLING_SPEED = 10;

} // namespace

void Switcher::OnCreate() {
    Button::OnCreate();
    _offButton = GetChild<Button>("off");
    _onButton = GetChild<Button>("on");
    _fill = GetChild<Control>("fill");
    OnButtonClick.Replace(*this, [this](Button&) { UserSetOn(!_on, true); });
    SetOn(_on, false);
    SetMouseControl(true);
}

void Switcher::SetOn(bool on, bool animated) {
    _on = on;
    if (_offButton)
        _offButton->SetActive(!on);
    if (_onButton)
        _onButton->SetActive(on);
    _switcherAnimation.StartAnimation(on ? 1 : 0, _switcherAnimation.target, MathLib::Curve::NonLinear,
                                      animated ? SLIDE_SECONDS : 0);
}

void Switcher::UserSetOn(bool on, bool animated) {
    if (on == _on)
        return;
    SetOn(on, animated);
    OnStateChanged.Raise(*this, on);
}

void Switcher::PressKnob(bool pressed) const {
    for (Button* knob : {_offButton, _onButton})
        if (knob)
            knob->SetPressed(pressed);
}

void Switcher::OnBegin(Vector2 pos) {
    Button::OnBegin(pos);
    PressKnob(true);
    OnSwitcherDown.Raise(*this, _on);
}

void Switcher::OnEnd() {
    Button::OnEnd();
    PressKnob(false);
    OnSwitcherClick.Raise(*this, _on);
}

void Switcher::OnSlide(Vector2 /*pos*/, Vector2 deltaPos, float deltaTime) {
    // The sign of the horizontal speed gives the state: 4 pixels to the right in 0.02 seconds is
    // 200 a second, so on. A vertical slide changes nothing.
    if (deltaTime != 0 && std::abs(deltaPos.x / deltaTime) > MIN_FLING_SPEED)
        UserSetOn(deltaPos.x / deltaTime > 0, true);
}

void Switcher::Update() {
    if (_switcherAnimation.Processing())
        _switcherAnimation.Update(Engine::Time::DeltaTime());
}

void Switcher::OnLayout() {
    const Control* track = Of(NormalState());
    const float width = GetSize(true).x, trackWidth = track ? track->GetExpectedSize(*this, true).x : width;
    const float travelled = _switcherAnimation.Current();
    // Both knobs get the same place, so the one that SetOn swaps in goes on where the other was.
    // With a width of 100, a track of 60, a knob of 20 and half the way travelled, the border is
    // 20 + 20 = 40.
    for (Button* knob : {_offButton, _onButton})
        if (knob)
            knob->BorderMin.x =
                (width - trackWidth) / 2 + WholePixel(travelled * (trackWidth - knob->GetExpectedSize(*this, true).x));
    if (_fill)
        _fill->alpha = travelled;
}

} // namespace Orvane::Interface
