/// Places text into lines: the one layout that both drawing and measuring use.
///
/// Lengths are pixels from the top-left corner of the text's box, y down. Characters are counted in code points of the
/// text as given, markup included, and stand left to right in stored order.
#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/text/font.h"

#include <optional>
#include <vector>

namespace Engine {

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    /// Null for the default family.
    const Font* font = nullptr;
    /// The em, in pixels.
    int fontSize = 16;
    FontStyle fontStyle = FontStyle::Normal;
    /// Of the lines within the box, which is as wide as the widest of them.
    TextAlignment alignment = TextAlignment::Left;
    /// From one line to the next, in ems. Capital letters are centred in their line.
    float lineHeight = 1.3f;
    /// Added after each character, in ems.
    float letterSpacing = 0;
    /// Lines wrap at this width; 0 breaks them only at line feeds.
    float wrapWidth = 0;
    /// See rich_text.h.
    bool richText = false;
    /// Gives every digit the same width, so that a running number stands still.
    bool tabularDigits = false;

    bool operator==(const TextStyle&) const = default;
};

class TextLayout {
public:
    /// Larger sizes are laid out at this one.
    static constexpr int MAX_FONT_SIZE = 512;

    struct Glyph {
        const FontFace* face = nullptr;
        std::uint32_t id = 0;
        int fontSize = 0;
        /// The pen on the baseline.
        Vector2 position;
        /// Set inside a colour tag.
        std::optional<Color32> color;
    };

    struct Line {
        /// The characters [begin, end), with the spaces or the line feed that end the line.
        std::size_t begin = 0, end = 0;
        /// Whether the line ends because the next word did not fit.
        bool wrapped = false;
        /// Without the spaces at a wrap.
        Rect box;
        float baseline = 0;
    };

    struct Character {
        /// The caret before the character.
        float x = 0;
        float advance = 0;
        std::size_t line = 0;
        bool isMarkup = false;
    };

    TextLayout() : TextLayout(std::u32string_view(), {}) {}
    TextLayout(std::u32string_view text, const TextStyle& style);
    TextLayout(std::string_view utf8, const TextStyle& style);

    /// An empty text is one empty line.
    Vector2 Size() const { return _size; }
    const std::vector<Glyph>& Glyphs() const { return _glyphs; }
    const std::vector<Line>& Lines() const { return _lines; }
    const std::vector<Character>& Characters() const { return _characters; }

    /// The top of the caret before a character; an index past the last one gives the end of the text.
    Vector2 CaretPosition(std::size_t index) const;
    /// The caret nearest to a point.
    std::size_t CaretAt(Vector2 point) const;

private:
    friend class Typesetter;

    Vector2 _size;
    std::vector<Glyph> _glyphs;
    std::vector<Line> _lines;
    std::vector<Character> _characters;
};

} // namespace Engine
