/*
 * Turns a text and a style into placed glyphs, lines and caret positions. A Typesetter fills the
 * layout in one pass: markup is stripped into cells, one for each remaining character, the cells
 * are shaped word by word to get their advances, lines are broken by those widths, and finally
 * each line is shifted to its alignment. Each cell remembers its index in the source text, so that
 * the results can be reported for the text as given, markup included. The caret queries afterwards
 * read only the finished lines and characters.
 */
#include "engine/text/text_layout.h"

#include "engine/base/strings.h"
#include "engine/text/font_face.h"
#include "engine/text/font_library.h"
#include "engine/text/line_breaker.h"
#include "engine/text/rich_text.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

using RichText::TagKind;

// A tab is a gap of fixed width wherever it stands, not a jump to the next column.
constexpr float TAB_EMS = 1;
constexpr float MAX_QUAD_ASPECT = 64;
/// Lets a text wrap at exactly its own measured width without losing its last word to rounding.
constexpr float WRAP_TOLERANCE = 0.01f;

// What the style and the open tags make of a character. The colour stays unset outside colour
// tags, so that whoever draws the glyph can supply one.
struct Look {
    FontStyle style = FontStyle::Normal;
    int size = 0;
    std::optional<Color32> color;

    bool operator==(const Look&) const = default;
};

/// What a character of the text, other than markup, becomes.
struct Cell {
    std::size_t source = 0;
    Look look;
    /// Null for a gap.
    const FontFace* face = nullptr;
    float advance = 0;
    /// Its glyphs among the shaped ones.
    std::size_t firstGlyph = 0, glyphCount = 0;
};

int ClampSize(double size) {
    return std::clamp(Mathf::ToInt(size), 1, TextLayout::MAX_FONT_SIZE);
}

/// The word after `key` in a tag's attributes, without quotes.
std::string ValueOf(std::u32string_view attributes, std::u32string_view key) {
    const std::size_t start = attributes.find(key);
    if (start == attributes.npos)
        return {};
    // From the attributes "size=18 width=2", the key "size=" gives "18": the value runs to the
    // next space, or to the end if there is none.
    attributes.remove_prefix(start + key.size());
    std::string value = Strings::EncodeUtf8(attributes.substr(0, attributes.find(U' ')));
    std::erase_if(value, [](char c) { return c == '"' || c == '\''; });
    return value;
}

// Works on a copy, so ReadMarkup() can keep the look from before the tag. A value that cannot be
// parsed leaves the look as it was.
Look Apply(Look look, const RichText::Tag& tag) {
    switch (tag.kind) {
    case TagKind::Bold: look.style = look.style | FontStyle::Bold; break;
    case TagKind::Italic: look.style = look.style | FontStyle::Italic; break;
    case TagKind::Size:
    case TagKind::Quad: {
        // A quad has several attributes and names its size, while a size tag has its value right
        // after the equals sign.
        const std::string value = ValueOf(tag.attributes, tag.kind == TagKind::Quad ? U"size=" : U"=");
        look.size = ClampSize(Strings::Parse<double>(value).value_or(look.size));
        break;
    }
    case TagKind::Color:
        if (const auto color = RichText::ParseColor(ValueOf(tag.attributes, U"=")))
            look.color = color;
        break;
    // The look stays the same, but ReadMarkup() still counts the tag as open, so that its closing
    // tag is matched and hidden.
    case TagKind::Material: break;
    }
    return look;
}

} // namespace

/// The steps from a text to its layout.
class Typesetter {
public:
    Typesetter(TextLayout& layout, const TextStyle& style)
        : _layout(layout), _style(style),
          _font(style.font ? *style.font : Font::Default()), _base{style.fontStyle, ClampSize(style.fontSize)} {}

    // Expects an empty layout, and each step needs the one before it: breaking lines needs the
    // advances from shaping, and aligning needs the width of the widest line.
    void Run(std::u32string_view text) {
        _layout._characters.resize(text.size());
        ReadMarkup(text);
        Shape();
        BreakLines();
        Align();
    }

private:
    void ReadMarkup(std::u32string_view text) {
        // The open tags, innermost last, each with the look to return to when it closes.
        std::vector<std::pair<TagKind, Look>> open;
        Look look = _base;
        _cells.reserve(text.size());
        for (std::size_t i = 0; i < text.size();) {
            const auto tag = _style.richText ? RichText::TagAtStart(text.substr(i)) : std::nullopt;
            // If an italic tag is opened inside a bold one, a closing bold tag does not match the
            // innermost and is kept as text. Only its first character is added here; the rest
            // follow in the next rounds.
            if (!tag || (tag->closing && (open.empty() || open.back().first != tag->kind))) {
                AddCharacter(text[i], i, look);
                ++i;
                continue;
            }
            if (tag->closing) {
                look = open.back().second;
                open.pop_back();
            } else if (tag->kind == TagKind::Quad) {
                const Look quad = Apply(look, *tag);
                const float aspect = Strings::Parse<float>(ValueOf(tag->attributes, U"width=")).value_or(1);
                // The object replacement character stands for the gap, so that _plain and _cells
                // keep the same length and indices.
                _plain += U'\uFFFC';
                // Size 18 with width 2 gives a gap of 36 pixels. Having no face, it is passed over
                // by Shape(), which leaves this advance alone.
                _cells.push_back({i, quad, nullptr, float(quad.size) * Mathf::Clamp(aspect, 0, MAX_QUAD_ASPECT)});
            } else {
                open.emplace_back(tag->kind, std::exchange(look, Apply(look, *tag)));
            }
            for (const std::size_t end = i + tag->length; i < end; ++i)
                _layout._characters[i].isMarkup = true;
        }
    }

    // Control characters get no face and so no glyphs; apart from the tab they take no width
    // either.
    void AddCharacter(char32_t character, std::size_t source, const Look& look) {
        _plain += character;
        if (character < U' ')
            _cells.push_back({source, look, nullptr, character == U'\t' ? TAB_EMS * float(look.size) : 0});
        else
            _cells.push_back({source, look, _font.FaceFor(character, look.style)});
    }

    /// Word by word, so that a word is as wide wherever the lines break.
    void Shape() {
        // A run ends where the face or the size changes, and each space is a run of its own: "ab
        // cd" gives "ab", " " and "cd". A change of colour alone does not split a word.
        for (std::size_t begin = 0, end = 0; begin < _cells.size(); begin = end) {
            const Cell& first = _cells[begin];
            for (end = begin + 1; end < _cells.size(); ++end)
                if (_cells[end].face != first.face || _cells[end].look.size != first.look.size || _plain[end] == U' ' ||
                    _plain[end - 1] == U' ')
                    break;
            if (first.face)
                ShapeRun(begin, end);
        }
    }

    void ShapeRun(std::size_t begin, std::size_t end) {
        const std::size_t firstGlyph = _shaped.size();
        const std::u32string_view word = std::u32string_view(_plain).substr(begin, end - begin);
        _cells[begin].face->Shape(word, _style.tabularDigits && word != U" ", _shaped);
        for (std::size_t i = firstGlyph; i < _shaped.size(); ++i) {
            // The cluster is the index of the glyph's character within the run.
            Cell& cell = _cells[begin + _shaped[i].cluster];
            // The first glyph of a cell starts its advance with the letter spacing, and each glyph
            // adds its own: at size 20, spacing 0.1 and a glyph of 0.5 ems make 2 + 10 = 12
            // pixels. A character merged into an earlier one's glyph keeps advance 0.
            if (cell.glyphCount++ == 0) {
                cell.firstGlyph = i;
                cell.advance = _style.letterSpacing * float(cell.look.size);
            }
            cell.advance += _shaped[i].advance * float(cell.look.size);
        }
    }

    void BreakLines() {
        const bool wraps = _style.wrapWidth > 0;
        const auto mayStartLine = wraps ? FontLibrary::Current().Breaker().Opportunities(_plain) : std::vector<bool>();
        std::size_t begin = 0, lastBreak = 0;
        float width = 0;
        for (std::size_t i = 0; i < _cells.size(); ++i) {
            if (_plain[i] == U'\n') {
                // The line feed belongs to the line that it ends.
                AddLine(std::exchange(begin, i + 1), i + 1, false);
                width = 0;
                continue;
            }
            width += _cells[i].advance;
            // A line takes at least one cell, however narrow the wrap width, so the loop always
            // moves on.
            if (!wraps || i == begin)
                continue;
            if (mayStartLine[i])
                lastBreak = i;
            // Spaces may run past the edge and never cause a wrap, nor do cells without width.
            if (width > _style.wrapWidth + WRAP_TOLERANCE && _plain[i] != U' ' && _cells[i].advance > 0) {
                // A word that is wider than the line has no break after the line's start, so it is
                // split before the cell that did not fit.
                const std::size_t end = lastBreak > begin ? lastBreak : i;
                AddLine(std::exchange(begin, end), end, true);
                width = 0;
                // The cells after the break are measured again for the new line. With cells of 10
                // pixels and a wrap width of 50, "abc def" overflows at "e"; the line takes cells
                // 0 to 3 and the loop goes on from "d" at 4.
                i = end - 1;
            }
        }
        // Added even when no cells are left, so an empty text, or one that ends in a line feed,
        // still gets its last line. The caret queries rely on there being at least one.
        AddLine(begin, _cells.size(), false, true);
    }

    /// Places the cells [begin, end) from x = 0, under the lines so far.
    void AddLine(std::size_t begin, std::size_t end, bool wrapped, bool isLast = false) {
        // Without cells to measure, the line takes the height of the base style.
        int size = begin == end ? _base.size : 0;
        for (std::size_t i = begin; i < end; ++i)
            size = std::max(size, _cells[i].look.size);
        const float height = std::max(1.0f, std::round(float(size) * _style.lineHeight));
        const float capHeight = _font.Face() ? std::round(_font.Face()->CapHeight() * float(size)) : 0;

        std::vector<TextLayout::Line>& lines = _layout._lines;
        // Lines cover the source without holes: each begins where the one before ended, so markup
        // at a break goes to the next line, and the last line takes whatever markup is left.
        TextLayout::Line line{.begin = lines.empty() ? 0 : lines.back().end,
                              .end = isLast ? _layout._characters.size() : _cells[end - 1].source + 1,
                              .wrapped = wrapped,
                              .box = {0, _layout._size.y, 0, height},
                              .baseline = _layout._size.y + std::floor((height + capHeight) / 2)};
        float x = 0;
        for (std::size_t source = line.begin, i = begin; source < line.end; ++source) {
            TextLayout::Character& character = _layout._characters[source];
            character.x = x;
            character.line = lines.size();
            // Markup has no cell, so it gets a caret position and a line but no advance.
            if (i == end || _cells[i].source != source)
                continue;
            AddGlyphs(_cells[i], {x, line.baseline});
            character.advance = _cells[i].advance;
            x += character.advance;
            // At a wrap, trailing spaces move x but not the width, so they do not affect the
            // alignment. Spaces between words are counted once the next word is added.
            if (!wrapped || _plain[i] != U' ')
                line.box.width = x;
            ++i;
        }
        _glyphEnds.push_back(_layout._glyphs.size());
        _layout._size = {std::max(_layout._size.x, line.box.width), line.box.YMax()};
        lines.push_back(line);
    }

    void AddGlyphs(const Cell& cell, Vector2 pen) {
        const auto size = float(cell.look.size);
        for (const ShapedGlyph& glyph : std::span(_shaped).subspan(cell.firstGlyph, cell.glyphCount)) {
            // Shaped offsets point up, while the layout's y points down.
            const Vector2 position{pen.x + glyph.offset.x * size, pen.y - glyph.offset.y * size};
            _layout._glyphs.push_back({cell.face, glyph.id, cell.look.size, position, cell.look.color});
            pen.x += glyph.advance * size;
        }
    }

    void Align() {
        _layout._size.x = std::ceil(_layout._size.x);
        // 0 for left, one half for centre and 1 for right.
        const float share = float(_style.alignment) / 2;
        std::size_t glyph = 0;
        for (std::size_t i = 0; i < _layout._lines.size(); ++i) {
            TextLayout::Line& line = _layout._lines[i];
            // A line of 61 pixels centred in 100 starts at 19, on a whole pixel.
            line.box.x = std::floor((_layout._size.x - line.box.width) * share);
            for (std::size_t character = line.begin; character < line.end; ++character)
                _layout._characters[character].x += line.box.x;
            // Glyphs are stored line by line, so one running index serves all lines.
            for (; glyph < _glyphEnds[i]; ++glyph)
                _layout._glyphs[glyph].position.x += line.box.x;
        }
    }

    TextLayout& _layout;
    const TextStyle& _style;
    const Font& _font;
    Look _base;
    /// The text without markup, and a cell for each of its characters.
    std::u32string _plain;
    std::vector<Cell> _cells;
    std::vector<ShapedGlyph> _shaped;
    /// For each line, the end of its glyphs.
    std::vector<std::size_t> _glyphEnds;
};

TextLayout::TextLayout(std::u32string_view text, const TextStyle& style) {
    Typesetter(*this, style).Run(text);
}

TextLayout::TextLayout(std::string_view utf8, const TextStyle& style) : TextLayout(Strings::DecodeUtf8(utf8), style) {}

Vector2 TextLayout::CaretPosition(std::size_t index) const {
    if (index >= _characters.size())
        return {_lines.back().box.XMax(), _lines.back().box.y};
    return {_characters[index].x, _lines[_characters[index].line].box.y};
}

std::size_t TextLayout::CaretAt(Vector2 point) const {
    // The last line is not tested but is the result when no other matches, so a point below the
    // text falls on it.
    const auto line =
        std::find_if(_lines.begin(), _lines.end() - 1, [&](const Line& l) { return point.y < l.box.YMax(); });
    // Skips markup and other characters without width. The left half of a character gives the
    // caret before it.
    for (std::size_t i = line->begin; i < line->end; ++i)
        if (_characters[i].advance > 0 && point.x < _characters[i].x + _characters[i].advance / 2)
            return i;
    // To the right of a line that is not the last, the caret stays before its final character, as
    // the line's end is already the start of the next line. In "ab" and "cd" parted by a line
    // feed, this gives 2, not 3.
    return line + 1 == _lines.end() ? line->end : line->end - 1;
}

} // namespace Engine
