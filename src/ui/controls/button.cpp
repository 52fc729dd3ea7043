#include "ui/controls/button.h"

namespace Orvane::Interface {
namespace {

void Show(SceneObject* state, bool shown) {
    if (Control* control = Control::Of(state))
        control->SetActive(shown);
    else if (state)
        state->SetActive(shown);
}

} // namespace

void Button::OnCreate() {
    SetButtonStates(_normal ? _normal.Get() : Object().Find("normal"),
                    _pressed ? _pressed.Get() : Object().Find("pressed"));
}

void Button::SetButtonStates(SceneObject* normal, SceneObject* pressed) {
    _normal = normal;
    _pressed = pressed;
    SetPressed(false);
}

void Button::SetPressed(bool pressed) {
    Show(_normal, !pressed);
    Show(_pressed, pressed);
}

void Button::OnBegin(Vector2 /*pos*/) {
    SetPressed(true);
    OnButtonDown.Raise(*this);
}

void Button::OnEnd() {
    SetPressed(false);
    OnButtonUp.Raise(*this);
}

void Button::OnClick(Vector2 /*pos*/) {
    OnButtonClick.Raise(*this);
}

void Button::On3DTouch(Vector2 /*pos*/, float pressure, float maxPressure) {
    if (pressure > 1)
        OnButton3DTouch.Raise(*this, pressure, maxPressure);
}

} // namespace Orvane::Interface
