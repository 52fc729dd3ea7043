/// The rows that choose among named values with a bar of tabs. Each comes from the template
/// "Prefabs/Interface/Settings/<name>", whose tabs are named after the values of the controller's text "<name>".
#pragma once

#include "interface/menu/items/i_menu_item.h"
#include "ui/controls/tab_control.h"

namespace Orvane::Interface::Menu {

class TabControlMenuItem : public IMenuItem {
public:
    explicit TabControlMenuItem(std::string name) : IMenuItem(std::move(name)) {}

    void Update() override;

protected:
    Control& Build() override;
    float Height() override { return _height; }

    Handle<TabControl> _tabs;

private:
    float _height = 0;
};

class ViewModeItem final : public TabControlMenuItem {
public:
    ViewModeItem() : TabControlMenuItem("ViewModeItem") {}
};

class DisplayModeItem final : public TabControlMenuItem {
public:
    DisplayModeItem() : TabControlMenuItem("DisplayModeItem") {}
};

/// Shows its child "Disconnected" in place of the tabs while there is no second display.
class ExternalScreenItem final : public TabControlMenuItem {
public:
    ExternalScreenItem() : TabControlMenuItem("ExternalScreenItem") {}

    void Update() override;
    void SetMultipleDisplays(bool on);
};

} // namespace Orvane::Interface::Menu
