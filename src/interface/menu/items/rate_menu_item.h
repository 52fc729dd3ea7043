/// Five stars and a button that sends how many are lit as the action "RateWithValue".
#pragma once

#include "interface/menu/items/i_menu_item.h"
#include "ui/controls/check_box.h"

namespace Orvane::Interface::Menu {

class RateMenuItem final : public IMenuItem {
public:
    static constexpr int STAR_COUNT = 5;

    RateMenuItem(std::string textKey, std::string textColorTag)
        : IMenuItem(std::move(textKey)), _textColorTag(std::move(textColorTag)) {}

    void Update() override;

private:
    Control& Build() override;
    float Height() override { return 80; }
    void ChangeStarsState(int rating);

    std::string _textColorTag;
    std::array<Handle<CheckBox>, STAR_COUNT> _stars;
    Handle<Button> _submit;
    int _rating = STAR_COUNT;
};

} // namespace Orvane::Interface::Menu
