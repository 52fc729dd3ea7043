/*
 * Ties a row to its controller and list before building it, because Build overrides read both.
 */
#include "interface/menu/items/i_menu_item.h"

#include "engine/host/screen.h"

namespace Orvane::Interface::Menu {

void IMenuItem::Init(IMenuController& controller, Control& list) {
    _controller = &controller;
    _list = &list;
    _control = &Build();
    _control->SetActive(false);
}

// Falls back to the screen's width while the list reports none.
float IMenuItem::ListWidth() const {
    const float width = _list->GetSize(true).x;
    return width > 0 ? width : float(Engine::Screen::Width());
}

} // namespace Orvane::Interface::Menu
