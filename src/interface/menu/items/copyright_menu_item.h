/// The notice at the foot of a page.
#pragma once

#include "interface/menu/items/i_menu_item.h"
#include "interface/menu/menu_builder.h"
#include "interface/menu/menu_utils.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface::Menu {

// Shows a localized notice and claims the room that the other rows leave; the row's name is fixed,
// so the text's key is kept in a field of its own until Build looks it up.
class CopyrightMenuItem final : public IMenuItem {
public:
    explicit CopyrightMenuItem(std::string textKey) : IMenuItem("Copyright"), _textKey(std::move(textKey)) {}

private:
    Control& Build() override {
        Control& notice = MenuBuilder::Create("Menu/Copyright", List());
        notice.GetChildRecursively<SpriteText>("Text")->SetText(MenuUtils::Localize(_textKey));
        return notice;
    }
    float Height() override { return REMAINING_SPACE; }

    std::string _textKey;
};

} // namespace Orvane::Interface::Menu
