/// An on/off switch, toggled by a tap or set by a fling. Its normal state is the track; the buttons "off" and "on" are
/// the knob, and the optional child "fill" fades in as the knob travels.
#pragma once

#include "mathlib/numeric/easing/animated_entity.h"
#include "ui/controls/button.h"

namespace Orvane::Interface {

class Switcher : public Button {
public:
    /// When the user changes the state.
    Event<Switcher&, bool> OnStateChanged;
    /// On every press and every release, with the state at that moment.
    Event<Switcher&, bool> OnSwitcherDown, OnSwitcherClick;

    bool GetOn() const { return _on; }
    /// Raises nothing.
    void SetOn(bool on, bool animated);
    void UserSetOn(bool on, bool animated);

    void OnBegin(Vector2 pos) override;
    void OnEnd() override;
    void OnSlide(Vector2 pos, Vector2 deltaPos, float deltaTime) override;
    void OnWheel(float wheel) override { PassWheelToAncestor(wheel); }
    bool IsScrollable() const override { return true; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnLayout() override;

private:
    void PressKnob(bool pressed) const;

    bool _on = false;
    Handle<Button> _offButton, _onButton;
    Handle<Control> _fill;
    /// The knob's place, from 0 (off) to 1.
    MathLib::AnimatedFloat _switcherAnimation;
};

} // namespace Orvane::Interface
