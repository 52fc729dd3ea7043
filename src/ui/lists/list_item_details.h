/// A marker at the end of a row that shows one of its controls, by the kind of the row.
#pragma once

#include "ui/controls/button.h"

namespace Orvane::Interface {

class ListItemDetails : public Control {
public:
    enum class ItemDetailsType { None, Group, SelectableGroup };

    /// By type; any may be null.
    std::array<Handle<Control>, 3> detailsControls;

    ItemDetailsType CurrentType() const { return _currentType; }
    /// The marker takes the size of the control shown.
    void SetCurrentType(ItemDetailsType type);
    /// Replaces the click handler of the control shown, if that is a button.
    void SetOnDetailClick(const Engine::Tracked& owner, Button::OnClickDelegate handler);

private:
    ItemDetailsType _currentType = ItemDetailsType::None;
};

} // namespace Orvane::Interface
