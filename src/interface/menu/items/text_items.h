/// The rows of running text. Each is as high as its wrapped text, and has one coloured part that follows the style
/// sheet.
#pragma once

#include "interface/menu/items/i_menu_item.h"
#include "ui/lists/list_item.h"

namespace Orvane::Interface::Menu {

class RichTextItem : public IMenuItem {
public:
    void Update() override;

    /// "rrggbbaa", with each component clamped to 0..1.
    static std::string ColorToHex(Color color);

protected:
    /// Without a name the row is called "Credits".
    RichTextItem(const std::string& name, std::string colorTag);

    Control& Build() override;
    float Height() override;
    virtual std::string BuildText(Color color) const = 0;
    static std::string Colored(std::string_view text, std::string_view hex);
    /// Makes a tap on the row trigger an action.
    void OnTap(std::string action, std::string parameter);

    Handle<ListItem> _row;

private:
    std::string _colorTag;
    /// What the text was built with.
    std::optional<Color> _color;
};

/// A question, or a question with its answer. A tap scrolls the page to `targetRow`.
class FAQItem final : public RichTextItem {
public:
    FAQItem(const std::string& name, std::string question, std::string answer, int targetRow);

private:
    Control& Build() override;
    std::string BuildText(Color color) const override;

    std::string _question, _answer;
    int _targetRow;
};

class HowToItem final : public RichTextItem {
public:
    HowToItem(const std::string& name, std::string title, std::string text);

private:
    std::string BuildText(Color color) const override;

    std::string _title, _text;
};

/// A tap opens the address.
class LinkItem final : public RichTextItem {
public:
    struct Description {
        std::string name;
        /// Keys of the menu's table; each may be empty.
        std::string beforeLink, link, afterLink;
        std::string url, linkColorTag;
    };

    explicit LinkItem(const Description& description);

private:
    Control& Build() override;
    std::string BuildText(Color color) const override;

    std::string _beforeLink, _link, _afterLink, _url;
};

class TextItem final : public RichTextItem {
public:
    TextItem(const std::string& name, std::string_view textKey);

private:
    std::string BuildText(Color color) const override;

    std::string _text;
};

} // namespace Orvane::Interface::Menu
