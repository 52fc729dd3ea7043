/// The look of the menu's panel and of the rows that the toolkit does not supply.
#pragma once

namespace Orvane::Interface::Menu {

void RegisterMenuTemplates();

} // namespace Orvane::Interface::Menu
