/*
 * Builds rows of wrapped text in which one part takes its colour from a style tag. The base class
 * makes the label, watches the colour and measures the height, while subclasses supply the text
 * through BuildText and may add a tap action once the base has built the row. Text is composed
 * again only when the colour changes, so a subclass's strings are set in its constructor.
 */
#include "interface/menu/items/text_items.h"

#include "core/lifecycle/versions.h"
#include "engine/base/strings.h"
#include "interface/menu/menu_builder.h"
#include "interface/menu/menu_utils.h"
#include "ui/builder.h"

namespace Orvane::Interface::Menu {
namespace {

/// In points, above and below the text.
constexpr float PADDING = 10;

} // namespace

RichTextItem::RichTextItem(const std::string& name, std::string colorTag)
    : IMenuItem(name.empty() ? "Credits" : name), _colorTag(std::move(colorTag)) {}

// The stored colour starts empty, which differs from any colour, so the first call always sets the
// text. Later calls do so only after the style's colour has changed.
void RichTextItem::Update() {
    const Color color = UIUtils::StyleColor(_colorTag);
    if (std::exchange(_color, color) != color)
        _row->TextLabel()->SetText(BuildText(color));
}

// Red 1, green 0.2, blue 0 and alpha 1 give "ff3300ff".
std::string RichTextItem::ColorToHex(Color color) {
    const auto channel = [](float value) { return Engine::Mathf::RoundToInt(Engine::Mathf::Clamp01(value) * 255); };
    return fmt::format("{:02x}{:02x}{:02x}{:02x}", channel(color.r), channel(color.g), channel(color.b),
                       channel(color.a));
}

Control& RichTextItem::Build() {
    _row = &MenuBuilder::Create<ListItem>("ListItemSimple", List());
    _row->SetMouseControl(false);
    Node(*_row->TextLabel()).Top(PADDING).Growing();
    // Fills in the first text, and so the label has content before its height is asked for.
    Update();
    return *_row;
}

float RichTextItem::Height() {
    SpriteText& text = *_row->TextLabel();
    // The right border copies the left one, which is why the width below subtracts it twice: a
    // list of 320 with a border of 10 leaves 300 for the text.
    text.BorderMax.x = text.BorderMin.x;
    text.SetExpectedWidth(ListWidth() - 2 * text.BorderMin.x);
    return text.DesignSize.y + 2 * PADDING;
}

std::string RichTextItem::Colored(std::string_view text, std::string_view hex) {
    return fmt::format("<color=#{}>{}</color>", hex, text);
}

// Needs the row, so it is called after RichTextItem::Build, and it turns back on the mouse control
// that Build switched off.
void RichTextItem::OnTap(std::string action, std::string parameter) {
    _row->SetMouseControl(true);
    _row->OnButtonClick.Connect(*this, [this, action = std::move(action), parameter = std::move(parameter)](Button&) {
        Controller().PerformAction(action, parameter);
    });
}

FAQItem::FAQItem(const std::string& name, std::string question, std::string answer, int targetRow)
    : RichTextItem(name, "MainInterface"), _question(std::move(question)), _answer(std::move(answer)),
      _targetRow(targetRow) {}

Control& FAQItem::Build() {
    Control& row = RichTextItem::Build();
    OnTap("ScrollToRow", std::to_string(_targetRow));
    return row;
}

// Alone, the question has the full colour. Above an answer it is drawn at half opacity, and the
// answer follows a blank line without a colour tag.
std::string FAQItem::BuildText(Color color) const {
    if (_answer.empty())
        return Colored(_question, ColorToHex(color));
    return Colored(_question, ColorToHex(color.WithAlpha(0.5f))) + "\n\n" + _answer;
}

HowToItem::HowToItem(const std::string& name, std::string title, std::string text)
    : RichTextItem(name, "HowToTitleColor"), _title(std::move(title)), _text(std::move(text)) {}

std::string HowToItem::BuildText(Color color) const {
    return Colored(_title, ColorToHex(color)) + (_text.empty() ? "" : "\n" + _text);
}

LinkItem::LinkItem(const Description& description)
    : RichTextItem(description.name, description.linkColorTag.empty() ? "MainInterface" : description.linkColorTag),
      _beforeLink(MenuUtils::Localize(description.beforeLink)), _link(MenuUtils::Localize(description.link)),
      _afterLink(Engine::Strings::ReplaceAll(MenuUtils::Localize(description.afterLink), "%APP_NAME%",
                                             MenuUtils::PRODUCT_NAME)),
      _url(description.url) {
    // Compares the key, not the localized text, so the version block appears in front of this
    // label in every language.
    if (description.beforeLink == "HELP_CREDITS_ORVANE_LABEL1")
        _beforeLink = fmt::format("{}\nVersion {} {}\n\n{}", MenuUtils::PRODUCT_NAME, Versions::Version().ToString(),
                                  Versions::GitHash(), _beforeLink);
}

Control& LinkItem::Build() {
    Control& row = RichTextItem::Build();
    // Without an address the row stays deaf to taps.
    if (!_url.empty())
        OnTap("OpenUrl", _url);
    return row;
}

// Empty parts are skipped, so "See", "" and "now" give "See now" with a single space. The link's
// colour is cut to its first six digits, which drops the alpha.
std::string LinkItem::BuildText(Color color) const {
    std::string text;
    for (const std::string& part :
         {_beforeLink, _link.empty() ? "" : Colored(_link, ColorToHex(color).substr(0, 6)), _afterLink})
        if (!part.empty())
            text += (text.empty() ? "" : " ") + part;
    return text;
}

TextItem::TextItem(const std::string& name, std::string_view textKey)
    : RichTextItem(name, "cellDarkTextColor"), _text(MenuUtils::Localize(textKey)) {}

std::string TextItem::BuildText(Color color) const {
    return Colored(_text, ColorToHex(color));
}

} // namespace Orvane::Interface::Menu
