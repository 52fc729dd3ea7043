/*
 * Shows one of up to three controls by type and gives click handlers to that one alone, so the
 * type must be set before the handler.
 */
#include "ui/lists/list_item_details.h"

namespace Orvane::Interface {

void ListItemDetails::SetCurrentType(ItemDetailsType type) {
    _currentType = type;
    const Control* shown = detailsControls.at(std::size_t(type));
    // Compared by pointer, so one control may serve two types.
    for (Control* control : detailsControls)
        if (control)
            control->SetActive(control == shown);
    DesignSize = shown ? shown->DesignSize : Vector2::Zero();
}

void ListItemDetails::SetOnDetailClick(const Engine::Tracked& owner, Button::OnClickDelegate handler) {
    if (auto* button = dynamic_cast<Button*>(detailsControls.at(std::size_t(_currentType)).Get()))
        button->OnButtonClick.Replace(owner, std::move(handler));
}

} // namespace Orvane::Interface
