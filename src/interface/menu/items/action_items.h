/// The rows that trigger an action when they are tapped.
#pragma once

#include "interface/menu/items/i_menu_item.h"
#include "ui/lists/list_item.h"

namespace Orvane::Interface::Menu {

class SimpleMenuItem : public IMenuItem {
public:
    struct Description {
        /// A key of the menu's table, and the row's name.
        std::string text;
        std::string textColorTag;
        /// Templates under "Prefabs/Interface/Menu/Icons/" and "Prefabs/Interface/Buttons/"; either may be empty.
        std::string icon, button;
        std::string action, parameter;
    };

    explicit SimpleMenuItem(Description description)
        : IMenuItem(description.text), _description(std::move(description)) {}

    static bool IsIconAvailable(const std::string& iconName);
    void Click() const;

protected:
    Control& Build() override;

    Handle<ListItem> _row;

private:
    void AddIcon() const;

    Description _description;
};

/// Shows how many news items are unread.
class NewsFeedMenuItem final : public SimpleMenuItem {
public:
    using SimpleMenuItem::SimpleMenuItem;

    void OnUpdateNewsCount(int count);

private:
    Control& Build() override;

    int _newItemsCount = 0;
    Handle<SpriteText> _counter;
};

/// Shows the controller's texts "<name>" and "<name>Comment", and triggers "Open<name>".
class ChoiceMenuItem : public SimpleMenuItem {
public:
    void Update() override;

protected:
    explicit ChoiceMenuItem(const std::string& name);
};

class LanguageMenuItem final : public ChoiceMenuItem {
public:
    LanguageMenuItem() : ChoiceMenuItem("Language") {}
};

class LocationMenuItem final : public ChoiceMenuItem {
public:
    LocationMenuItem() : ChoiceMenuItem("Location") {}
};

} // namespace Orvane::Interface::Menu
