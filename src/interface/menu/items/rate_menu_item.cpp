/*
 * Builds a row of stars and a submit button, and keeps the chosen rating in step with the lit
 * stars. A tap on a star only changes the rating; the controller hears of it when the button is
 * pressed.
 */
#include "interface/menu/items/rate_menu_item.h"

#include "interface/menu/menu_builder.h"
#include "interface/menu/menu_utils.h"
#include "ui/lists/list_item.h"

namespace Orvane::Interface::Menu {
namespace {

/// In points.
constexpr float MAX_SUBMIT_WIDTH = 120, STARS_WIDTH = 220;

} // namespace

void RateMenuItem::Update() {
    // A list 300 wide leaves the button 80, one of 400 gives the full 120, and at 220 or less the
    // width is 0.
    _submit->DesignSize.x = Engine::Mathf::Clamp(ListWidth() - STARS_WIDTH, 0, MAX_SUBMIT_WIDTH);
}

Control& RateMenuItem::Build() {
    auto& row = MenuBuilder::Create<ListItem>("ListItemRate", List());
    row.SetText(MenuUtils::Localize(Name()));
    if (!_textColorTag.empty())
        row.SetTextColorTag(_textColorTag);

    _submit = row.GetChildRecursively<Button>("ButtonSubmit");
    _submit->OnButtonClick.Connect(*this, [this](Button&) {
        Controller().PlayClick();
        Controller().PerformAction("RateWithValue", std::to_string(_rating));
    });
    for (int i = 0; i < STAR_COUNT; ++i) {
        _stars[i] = row.GetChildRecursively<CheckBox>("star" + std::to_string(i));
        // The index counts from zero, so a tap on "star2" gives a rating of 3.
        _stars[i]->OnButtonClick.Connect(*this, [this, i](Button&) { ChangeStarsState(i + 1); });
    }
    // Runs after the loop because it touches each star's handle.
    ChangeStarsState(STAR_COUNT);
    return row;
}

void RateMenuItem::ChangeStarsState(int rating) {
    _rating = rating;
    for (int i = 0; i < STAR_COUNT; ++i)
        _stars[i]->SetOn(i < rating);
}

} // namespace Orvane::Interface::Menu
