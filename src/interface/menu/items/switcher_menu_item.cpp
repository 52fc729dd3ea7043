/*
 * Shows a controller flag as a switch, with separate rows for the enabled and disabled looks.
 * CurrentItem picks the row by IsEnabled, and GetControl, Update and Height go through it, so a
 * change of that state swaps the control they work on.
 */
#include "interface/menu/items/switcher_menu_item.h"

#include "interface/menu/menu_builder.h"
#include "interface/menu/menu_utils.h"
#include "ui/builder.h"
#include "ui/controls/switcher.h"

namespace Orvane::Interface::Menu {
namespace {

/// In points: what a row needs besides its comment.
constexpr float TEXT_HEIGHT = 38;

} // namespace

void SwitcherMenuItem::Update() {
    const ListItem& row = CurrentItem();
    auto& switcher = dynamic_cast<Switcher&>(*row.Right());
    // The switch is touched only when it differs from the controller's flag.
    if (const bool on = Controller().GetBoolean(Name()); on != switcher.GetOn())
        switcher.SetOn(on, row.Object().ActiveInHierarchy());
}

float SwitcherMenuItem::Height() {
    if (_commentKey.empty())
        return IMenuItem::Height();
    SpriteText& comment = *CurrentItem().CommentLabel();
    // The width is set before the height is read, since wrapping decides the height. A comment 40
    // high gives a row of 78.
    comment.SetExpectedWidth(ListWidth() - comment.BorderMin.x - comment.BorderMax.x);
    return comment.DesignSize.y + TEXT_HEIGHT;
}

ListItem& SwitcherMenuItem::CurrentItem() {
    Handle<ListItem>& row = IsEnabled() ? _enabledItem : _disabledItem;
    if (!row)
        row = &Create(IsEnabled());
    return *row;
}

ListItem& SwitcherMenuItem::Create(bool isEnabled) {
    auto& row = MenuBuilder::Create<ListItem>("ListItem", List(), isEnabled);
    row.SetText(MenuUtils::Localize(_textKey));
    row.SetMouseControl(false);

    auto& switcher = MenuBuilder::Create<Switcher>("Switcher", nullptr, isEnabled);
    // The first state is set before the handler is connected, so building a row neither plays a
    // click nor writes the flag back.
    switcher.SetOn(Controller().GetBoolean(Name()), false);
    switcher.OnStateChanged.Connect(*this, [this](Switcher&, bool on) {
        Controller().PlayClick();
        Controller().SetBoolean(Name(), on);
    });
    row.SetRight(&switcher);

    if (!_commentKey.empty()) {
        row.SetComment(MenuUtils::Localize(_commentKey));
        Node(*row.TextLabel()).Top(5).Height(TEXT_HEIGHT - 12);
        Node(*row.CommentLabel()).Growing();
        Node(switcher).Top(0);
    }
    // Init deactivates only the row that Build returned; the other one is made later and has to
    // start inactive by itself.
    row.SetActive(false);
    return row;
}

} // namespace Orvane::Interface::Menu
