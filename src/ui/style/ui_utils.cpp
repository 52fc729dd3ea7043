/*
 * Walks subtrees of the scene to write looked-up colours and font sizes into their controls, and
 * colours the links of a marked-up text. The look-ups are parameters, so the walks don't depend on
 * the shared sheet; StyleColor and StyleFontSize connect them to it.
 */
#include "ui/style/ui_utils.h"

#include "ui/style/styles.h"
#include "ui/text/sprite_text.h"

#include <fmt/core.h>

namespace Orvane::Interface::UIUtils {

using Engine::Inactive;

Color StyleColor(std::string_view key) {
    return Styles::Instance().ColorByKey(key);
}

int StyleFontSize(std::string_view key) {
    return Styles::Instance().FontSizeByKey(key);
}

void ColorizeRecursively(const SceneObject& root, const ColorLookup& colorByKey) {
    root.ForEachComponentInChildren<Colored>(Inactive::Include, [&](Colored& control) {
        if (!control.colorTag.empty())
            control.color = colorByKey(control.colorTag);
    });
}

void ColorizeRecursively(SceneObject* root, Color color) {
    if (!root)
        return;
    // An object without a coloured control is passed over, but its children are still visited.
    if (auto* colored = root->GetComponent<Colored>())
        colored->color = color;
    for (SceneObject* child : root->Children())
        ColorizeRecursively(child, color);
}

void ChangeFontRecursively(const SceneObject& root, const FontSizeLookup& fontSizeByKey) {
    root.ForEachComponentInChildren<SpriteText>(Inactive::Include, [&](SpriteText& text) {
        if (!text.characterSizeTag.empty())
            text.SetBaseCharacterSize(float(fontSizeByKey(text.characterSizeTag)));
    });
}

void ChangeStyleRecursively(const SceneObject& root, const ColorLookup& colorByKey,
                            const FontSizeLookup& fontSizeByKey) {
    ColorizeRecursively(root, colorByKey);
    ChangeFontRecursively(root, fontSizeByKey);
}

std::string ColorizeHrefs(std::string_view text, const ColorLookup& colorByKey) {
    constexpr std::string_view CLOSING = "</a>";
    const Color color = colorByKey(HREF_COLOR_TAG);
    // The fraction is cut off: 0.5 gives 127, written as 7f.
    const auto byte = [](float channel) { return int(Engine::Mathf::Clamp01(channel) * 255); };
    const std::string colorTag =
        fmt::format("<color=#{:02x}{:02x}{:02x}{:02x}>", byte(color.r), byte(color.g), byte(color.b), byte(color.a));

    std::string result;
    // Each pass copies the text up to and including the nearer tag, then drops that part from
    // `text`. A link around "Go" takes two: its opening tag and the colour tag, then "Go" with
    // both closing tags, the colour's first so that the tags nest.
    while (true) {
        const std::size_t opening = text.find("<a "), closing = text.find(CLOSING);
        // A tag that isn't found is at npos, the largest position, so the other one wins. With
        // both missing, the search for '>' fails as well.
        if (closing < opening) {
            result.append(text.substr(0, closing)).append("</color>").append(CLOSING);
            text.remove_prefix(closing + CLOSING.size());
        } else if (const std::size_t end = text.find('>', opening); end != text.npos) {
            result.append(text.substr(0, end + 1)).append(colorTag);
            text.remove_prefix(end + 1);
        } else {
            // Also ends an opening tag that has no '>': the rest is copied as it stands.
            return result.append(text);
        }
    }
}

} // namespace Orvane::Interface::UIUtils
