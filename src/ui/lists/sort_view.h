/// A bar of check boxes, one for each sort order, with captions of one size.
#pragma once

#include "ui/controls/check_box.h"

namespace Orvane::Interface {

class SortView : public Control {
public:
    /// Template names of the first, a middle and the last button.
    std::string sortButtonLeftTemplate, sortButtonCenterTemplate, sortButtonRightTemplate;
    /// When set, holds the buttons.
    Handle<Control> safeZone;
    /// With the button's index, also when it was selected already.
    Event<int> OnItemSelected;

    /// `items` are keys of the main string table. Buttons are kept from call to call.
    void Apply(const std::vector<std::string>& items, int activeItem);
    void ButtonClick(Button& who);
    /// Exchanges a button's normal and pressed looks.
    static void Switch(Button& button) { button.SetButtonStates(button.PressedState(), button.NormalState()); }

private:
    CheckBox& CreateButton(const std::string& templateName, Control& holder);

    std::vector<Handle<CheckBox>> _buttons;
};

} // namespace Orvane::Interface
