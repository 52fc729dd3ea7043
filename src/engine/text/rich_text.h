/// The markup that text layout understands: <b>, <i>, <size=18>, <color=#rrggbbaa> and <material=...>, each with its
/// closing tag, and <quad size=18 width=2/>, a gap of that height and aspect. Tags are case-sensitive. An opening tag
/// that is never closed lasts to the end; a closing tag that does not close the innermost open one is plain text.
#pragma once

#include "engine/base/color.h"

#include <optional>
#include <string_view>

namespace Engine::RichText {

enum class TagKind { Bold, Italic, Size, Color, Material, Quad };

struct Tag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    /// From "<" to ">", in characters.
    std::size_t length = 0;
    /// What stands between the name and the end of the tag.
    std::u32string_view attributes;
};

/// The tag that `text` starts with.
std::optional<Tag> TagAtStart(std::u32string_view text);
std::u32string_view ClosingTag(TagKind kind);

/// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a basic colour's name.
std::optional<Color32> ParseColor(std::string_view text);

} // namespace Engine::RichText
