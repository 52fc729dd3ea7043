/*
 * Splits marked-up text into a string without link tags, a map of the characters that belong to
 * engine tags, and a list of links with their targets. Process makes a Reader for each call, which
 * tries every position as an engine tag, then as a link tag, and otherwise keeps one visible
 * character. Both kinds of tag share one stack, so a closing tag counts just when it matches the
 * innermost open one. ShowTagsAsText stands apart and scans UTF-8 bytes.
 */
#include "ui/text/tag_processing.h"

#include "engine/base/strings.h"
#include "engine/text/rich_text.h"

#include <algorithm>

namespace Orvane::Interface::TagProcessing {
namespace {

using namespace Engine;

constexpr std::u32string_view LINK_OPENING = U"<a ", LINK_CLOSING = U"</a>", HREF = U"href=\"";

// A ">" inside the quotes has already ended the tag, so the closing quote is missing here and the
// link has no target.
std::optional<std::string> TargetOf(std::u32string_view tag) {
    const std::size_t attribute = tag.find(HREF);
    if (attribute == tag.npos)
        return std::nullopt;
    tag.remove_prefix(attribute + HREF.size());
    const std::size_t quote = tag.find(U'"');
    return quote == tag.npos ? std::nullopt : std::optional(Strings::EncodeUtf8(tag.substr(0, quote)));
}

class Reader {
public:
    TagProcessingResult Read(std::u32string_view text) {
        for (std::size_t at = 0; at < text.size();) {
            const std::u32string_view rest = text.substr(at);
            std::size_t length = ReadEngineTag(rest);
            if (length == 0)
                length = ReadLinkTag(rest, at);
            if (length == 0) {
                // Closing tags that match nothing also end up here, so their "<" becomes a visible
                // character and reading goes on right after it.
                length = Keep(rest.substr(0, 1));
                ++_visible;
            }
            at += length;
        }
        return std::move(_result);
    }

private:
    struct OpenTag {
        /// None for a link.
        std::optional<RichText::TagKind> kind;
        /// An engine tag's place in the result.
        std::size_t start = 0, length = 0;
        /// A link's place among the result's links, if it has a target.
        std::optional<std::size_t> link;
    };

    std::size_t Keep(std::u32string_view characters, bool isTag = false) {
        _result.StringWithoutNonEngineTags += characters;
        // The flag goes to the newly added characters alone, and the map stays as long as the
        // string.
        _result.IsTagMapWithoutNonEngineTags.resize(_result.StringWithoutNonEngineTags.size(), isTag);
        return characters.size();
    }

    /// These two answer the length of the tag that `text` starts with, or 0.
    std::size_t ReadEngineTag(std::u32string_view text) {
        const auto tag = RichText::TagAtStart(text);
        if (!tag || (tag->closing && (_open.empty() || _open.back().kind != tag->kind)))
            return 0;
        // An opening tag goes in as false and is set to true when its closing tag comes, so one
        // left open stays false. A quad has no closing tag and is true at once.
        const bool opens = !tag->closing && tag->kind != RichText::TagKind::Quad;
        if (opens)
            _open.push_back({tag->kind, _result.StringWithoutNonEngineTags.size(), tag->length});
        if (tag->closing) {
            const auto opening = _result.IsTagMapWithoutNonEngineTags.begin() + std::ptrdiff_t(_open.back().start);
            std::fill_n(opening, _open.back().length, true);
            _open.pop_back();
        }
        return Keep(text.substr(0, tag->length), !opens);
    }

    std::size_t ReadLinkTag(std::u32string_view text, std::size_t at) {
        if (text.starts_with(LINK_CLOSING) && !_open.empty() && !_open.back().kind) {
            if (const auto link = _open.back().link)
                _result.Hrefs[*link].Length = _visible - _result.Hrefs[*link].Start;
            // A link without a target is popped as well, so its closing tag is taken out too.
            _open.pop_back();
            return LINK_CLOSING.size();
        }
        const std::size_t end = text.starts_with(LINK_OPENING) ? text.find(U'>') : text.npos;
        if (end == text.npos)
            return 0;
        _open.emplace_back();
        if (auto target = TargetOf(text.substr(0, end))) {
            _open.back().link = _result.Hrefs.size();
            // With "Hi " before a link on "you", Start is 3, and the closing tag sets Length to 6
            // - 3 = 3. A link that is never closed keeps Length 0.
            _result.Hrefs.push_back({.Start = _visible, .Href = std::move(*target), .StartTag = int(at)});
        }
        return end + 1;
    }

    TagProcessingResult _result;
    std::vector<OpenTag> _open;
    int _visible = 0;
};

} // namespace

TagProcessingResult Process(std::u32string_view text) {
    return Reader().Read(text);
}

TagProcessingResult Process(std::string_view utf8) {
    return Process(Strings::DecodeUtf8(utf8));
}

std::string ShowTagsAsText(std::string_view utf8, bool keepLinks) {
    constexpr std::string_view WORD_JOINER = "\u2060";
    std::string result;
    result.reserve(utf8.size());
    // Bytes are enough here, since "<" is a single byte in UTF-8 and never part of a longer
    // character.
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        result += utf8[at];
        if (utf8[at] != '<')
            continue;
        const std::string_view rest = utf8.substr(at);
        const bool link = rest.starts_with("</a>") || (rest.starts_with("<a ") && rest.find('>') != rest.npos);
        if (!keepLinks || !link)
            result += WORD_JOINER;
    }
    return result;
}

} // namespace Orvane::Interface::TagProcessing
