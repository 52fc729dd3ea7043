/// Applies the style sheet to whole subtrees, inactive parts included. A control with an empty tag keeps its look.
#pragma once

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"

namespace Orvane::Interface::UIUtils {

inline constexpr std::string_view HREF_COLOR_TAG = "HrefColor";

using ColorLookup = std::function<Engine::Color(std::string_view key)>;
using FontSizeLookup = std::function<int(std::string_view key)>;

/// The look-ups of Styles::Instance.
Engine::Color StyleColor(std::string_view key);
int StyleFontSize(std::string_view key);

void ColorizeRecursively(const Engine::SceneObject& root, const ColorLookup& colorByKey = StyleColor);
void ChangeFontRecursively(const Engine::SceneObject& root, const FontSizeLookup& fontSizeByKey = StyleFontSize);
/// Both of the above.
void ChangeStyleRecursively(const Engine::SceneObject& root, const ColorLookup& colorByKey = StyleColor,
                            const FontSizeLookup& fontSizeByKey = StyleFontSize);

/// Gives every coloured control of the subtree that colour, whatever its tag, depth first; nothing is laid out or
/// redrawn. Null is ignored.
void ColorizeRecursively(Engine::SceneObject* root, Engine::Color color);

/// Puts the visible part of every link into a colour tag of the link colour.
std::string ColorizeHrefs(std::string_view text, const ColorLookup& colorByKey = StyleColor);

} // namespace Orvane::Interface::UIUtils
