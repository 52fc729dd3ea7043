/*
 * Keeps a bar of tabs in step with a controller string: Update selects the tab named by the
 * string, and a selection stores the tab's object name back. The external screen row first decides
 * whether its tabs or its "Disconnected" child is shown.
 */
#include "interface/menu/items/tab_items.h"

#include "engine/host/host.h"
#include "interface/menu/menu_builder.h"

namespace Orvane::Interface::Menu {

void TabControlMenuItem::Update() {
    const std::string value = Controller().GetString(Name());
    _tabs->SelectElement(value);
    // A value that matches no tab turns them all off, so that no tab claims to be the current
    // choice.
    if (!_tabs->Elements().contains(value))
        for (const auto& [name, tab] : _tabs->Elements())
            tab->SetOn(false);
}

Control& TabControlMenuItem::Build() {
    Control& row = MenuBuilder::Create("Settings/" + Name(), List());
    _height = row.DesignSize.y;
    _tabs = row.Object().GetComponentInChildren<TabControl>(Engine::Inactive::Include);
    _tabs->OnElementSelected.Connect(*this, [this](TabControl&, CheckBox& tab) {
        Controller().PlayClick();
        Controller().SetString(Name(), tab.Object().Name());
    });
    return row;
}

void ExternalScreenItem::Update() {
    // One display shows "Disconnected"; two or more show the tabs.
    SetMultipleDisplays(Engine::Host::Current().displays->Count() > 1);
    TabControlMenuItem::Update();
}

void ExternalScreenItem::SetMultipleDisplays(bool on) {
    _tabs->SetActive(on);
    GetControl().GetChild<Control>("Disconnected")->SetActive(!on);
}

} // namespace Orvane::Interface::Menu
