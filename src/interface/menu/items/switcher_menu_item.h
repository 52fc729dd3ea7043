/// A switch for one of the controller's flags, with an optional comment beneath its text.
#pragma once

#include "interface/menu/items/i_menu_item.h"
#include "ui/lists/list_item.h"

namespace Orvane::Interface::Menu {

class SwitcherMenuItem final : public IMenuItem {
public:
    SwitcherMenuItem(std::string textKey, std::string name, std::string commentKey)
        : IMenuItem(std::move(name)), _textKey(std::move(textKey)), _commentKey(std::move(commentKey)) {}

    void Update() override;
    Control& GetControl() override { return CurrentItem(); }

private:
    Control& Build() override { return CurrentItem(); }
    float Height() override;
    /// Each of the two rows is made when it is first needed.
    ListItem& CurrentItem();
    ListItem& Create(bool isEnabled);

    std::string _textKey, _commentKey;
    Handle<ListItem> _enabledItem, _disabledItem;
};

} // namespace Orvane::Interface::Menu
