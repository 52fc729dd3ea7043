/// A page of the menu as sections of items, which have not made their controls yet.
#pragma once

#include "interface/menu/items/i_menu_item.h"

namespace Orvane::Interface::Menu {

struct SectionDescription {
    /// The key of its header; empty for none.
    std::string Name;
    std::vector<std::unique_ptr<IMenuItem>> Items;
};

using ListDescription = std::vector<SectionDescription>;

} // namespace Orvane::Interface::Menu
