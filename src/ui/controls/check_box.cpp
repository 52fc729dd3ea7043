/*
 * Passes creation and taps alike through the virtual SetOn, so an override of it sees the initial
 * state as well as each tap.
 */
#include "ui/controls/check_box.h"

namespace Orvane::Interface {

void CheckBox::OnCreate() {
    Button::OnCreate();
    SetOn(_on);
    SetMouseControl(true);
}

void CheckBox::SetOn(bool on) {
    _on = on;
    if (auto* offLook = GetChild<Control>("off"))
        offLook->SetActive(!on);
    if (auto* onLook = GetChild<Control>("on"))
        onLook->SetActive(on);
}

void CheckBox::OnClick(Vector2 pos) {
    SetOn(!_on);
    Button::OnClick(pos);
}

} // namespace Orvane::Interface
