/*
 * Lays a text out, shortens it if it overflows its limits, turns soft wraps into line feeds and
 * computes a rectangle for each line that a link covers. FitText runs these steps in that order,
 * and each one that changes the text also corrects the links, whose positions count visible
 * characters. The layout is rebuilt after each change, because the helpers use one index for both
 * the text and the layout's characters.
 */
#include "ui/text/text_fitting.h"

#include "engine/base/strings.h"
#include "engine/text/rich_text.h"

#include <algorithm>

namespace Orvane::Interface {
namespace {

using namespace Engine;
using Hrefs = std::vector<TagProcessing::HrefInfo>;

constexpr std::u32string_view ELLIPSIS = U"...";
/// Boxes are given in points, so a text measured to fit one exactly may be off by a rounding.
constexpr float TOLERANCE = 0.01f;

// Turns a position among the visible characters, as links use it, into an index in the text with
// its markup.
std::vector<std::size_t> VisibleIndices(const TextLayout& layout) {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < layout.Characters().size(); ++i)
        if (!layout.Characters()[i].isMarkup)
            indices.push_back(i);
    return indices;
}

/// What closes the tags that are open at the end of `text`, the start of the text that `layout` is of.
std::u32string ClosingTags(std::u32string_view text, const TextLayout& layout) {
    // The closing tags are kept with the innermost first. An opening tag puts its own in front,
    // and a closing tag in the text strikes out the front one, which has the same length.
    std::u32string closing;
    for (std::size_t i = 0; i < text.size();) {
        const auto tag = layout.Characters()[i].isMarkup ? RichText::TagAtStart(text.substr(i)) : std::nullopt;
        if (tag && tag->closing)
            closing.erase(0, tag->length);
        else if (tag)
            closing.insert(0, RichText::ClosingTag(tag->kind));
        i += tag ? tag->length : 1;
    }
    return closing;
}

/// The longest start of the text that fits with an ellipsis, and one character at least. Links end there too.
std::u32string Truncate(std::u32string_view text, const TextLayout& layout, const TextStyle& style,
                        const TextLimits& limits, Hrefs& hrefs) {
    const std::vector<std::size_t> visible = VisibleIndices(layout);
    if (visible.size() < 2)
        return std::u32string(text);
    // "Hello world" cut after 6 characters ends in a space, so 5 are kept and the result is
    // "Hello...". One character stays even if it is a space.
    const auto withoutTrailingSpace = [&](std::size_t count) {
        while (count > 1 && text[visible[count - 1]] <= U' ')
            --count;
        return count;
    };
    const auto cutAfter = [&](std::size_t count) {
        const std::u32string_view kept = text.substr(0, visible[withoutTrailingSpace(count) - 1] + 1);
        // The ellipsis goes before the closing tags, so it takes on the style of the text that was
        // cut.
        return std::u32string(kept).append(ELLIPSIS).append(ClosingTags(kept, layout));
    };
    // A binary search between a count taken to fit and one known to overflow. The whole text
    // overflows, as FitText has checked, and one character is accepted untested. With 10 visible
    // characters it tries 5 first, then 7 if 5 fits or 3 if not.
    std::size_t fits = 1, overflows = visible.size();
    while (fits + 1 < overflows) {
        const std::size_t middle = (fits + overflows) / 2;
        (limits.Overflows(TextLayout(cutAfter(middle), style)) ? overflows : fits) = middle;
    }
    // With 8 characters kept, a link at 4 of length 10 shrinks to 4, and one that starts at 12
    // gets length 0.
    for (auto& href : hrefs)
        href.Length = std::clamp(int(withoutTrailingSpace(fits)) - href.Start, 0, href.Length);
    return cutAfter(fits);
}

// For a link at 5 of length 3, removing index 2 moves it to 4, while removing 5, 6 or 7 shortens
// it to 2.
void FixHrefsForSymbolRemove(Hrefs& hrefs, int index) {
    for (auto& href : hrefs) {
        if (href.Start > index)
            --href.Start;
        else if (index < href.Start + href.Length)
            --href.Length;
    }
}

// An insertion at the link's start pushes the whole link along, and one just past its end leaves
// it alone; only one strictly inside makes it longer.
void FixHrefsForSymbolInsert(Hrefs& hrefs, int index) {
    for (auto& href : hrefs) {
        if (href.Start >= index)
            ++href.Start;
        else if (index < href.Start + href.Length)
            ++href.Length;
    }
}

/// The text with a line feed wherever it wrapped, in place of the spaces there.
std::u32string WriteLineBreaks(std::u32string_view text, const TextLayout& layout, Hrefs& hrefs) {
    std::u32string display;
    int visible = 0;
    for (const TextLayout::Line& line : layout.Lines()) {
        const auto isMarkup = [&](std::size_t i) { return layout.Characters()[i].isMarkup; };
        // The walk back passes over markup as well, so spaces are found even when a closing tag
        // follows them.
        std::size_t spacesFrom = line.end;
        while (line.wrapped && spacesFrom > line.begin && (text[spacesFrom - 1] == U' ' || isMarkup(spacesFrom - 1)))
            --spacesFrom;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (i >= spacesFrom && !isMarkup(i)) {
                // The index counts characters already written, so it stays put while several
                // spaces in a row are removed. A link of length 7 over "one two" drops to 6 here,
                // and the line feed brings it back to 7.
                FixHrefsForSymbolRemove(hrefs, visible);
            } else {
                display += text[i];
                visible += !isMarkup(i);
            }
        }
        if (line.wrapped) {
            display += U'\n';
            FixHrefsForSymbolInsert(hrefs, visible++);
        }
    }
    return display;
}

void CalcHrefFrames(const TextLayout& layout, Hrefs& hrefs) {
    const std::vector<std::size_t> visible = VisibleIndices(layout);
    for (auto& href : hrefs) {
        for (int i = std::max(href.Start, 0); i < std::min(href.Start + href.Length, int(visible.size())); ++i) {
            const TextLayout::Character& character = layout.Characters()[visible[i]];
            const Rect line = layout.Lines()[character.line].box;
            // A new frame starts when the line's top changes; otherwise the last one is stretched
            // to the right edge of this character. A link of length 0 gets no frames.
            if (href.Frames.empty() || href.Frames.back().y != line.y)
                href.Frames.push_back({character.x, line.y, 0, line.height});
            href.Frames.back().width = character.x + character.advance - href.Frames.back().x;
        }
    }
}

} // namespace

bool TextLimits::Overflows(const TextLayout& layout) const {
    const bool tooWide = width && std::ranges::any_of(layout.Lines(), [&](const TextLayout::Line& line) {
                             return line.box.width > *width + TOLERANCE;
                         });
    return tooWide || (height && layout.Lines().size() > 1 && layout.Size().y > *height + TOLERANCE);
}

FittedText FitText(std::u32string_view text, Hrefs hrefs, const TextStyle& style, const TextLimits& limits) {
    std::u32string display(text);
    TextLayout layout(display, style);
    if (limits.Overflows(layout)) {
        display = Truncate(text, layout, style, limits, hrefs);
        layout = TextLayout(display, style);
    }
    if (std::ranges::any_of(layout.Lines(), &TextLayout::Line::wrapped)) {
        display = WriteLineBreaks(display, layout, hrefs);
        // The wraps now stand in the text as line feeds, so it is measured once more with a wrap
        // width of 0, and the frames are taken from that layout.
        TextStyle unwrapped = style;
        unwrapped.wrapWidth = 0;
        layout = TextLayout(display, unwrapped);
    }
    CalcHrefFrames(layout, hrefs);
    return {Strings::EncodeUtf8(display), layout.Size(), std::move(hrefs)};
}

} // namespace Orvane::Interface
