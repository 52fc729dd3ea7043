/*
 * Recognizes one tag at the start of a text and turns colour attributes into values. It keeps no
 * state and does not pair tags: the caller advances through the text, tracks which tags are open
 * and reads the attributes, which are a view into the text it passed.
 */
#include "engine/text/rich_text.h"

#include <array>
#include <charconv>

namespace Engine::RichText {
namespace {

struct TagForm {
    std::u32string_view opening;
    /// What ends the opening tag; empty when `opening` is all of it.
    std::u32string_view terminator;
    std::u32string_view closing;
};

/// In the order of TagKind.
constexpr std::array<TagForm, 6> FORMS{{{U"<b>", U"", U"</b>"},
                                        {U"<i>", U"", U"</i>"},
                                        {U"<size", U">", U"</size>"},
                                        {U"<color", U">", U"</color>"},
                                        {U"<material", U">", U"</material>"},
                                        {U"<quad", U"/>", U""}}};

constexpr std::pair<std::string_view, Color32> NAMED_COLORS[] = {
    {"white", {255, 255, 255}}, {"black", {0, 0, 0}},       {"grey", {128, 128, 128}}, {"silver", {192, 192, 192}},
    {"red", {255, 0, 0}},       {"green", {0, 128, 0}},     {"blue", {0, 0, 255}},     {"yellow", {255, 255, 0}},
    {"cyan", {0, 255, 255}},    {"magenta", {255, 0, 255}}, {"orange", {255, 165, 0}}, {"lime", {0, 255, 0}}};

} // namespace

std::optional<Tag> TagAtStart(std::u32string_view text) {
    if (!text.starts_with(U'<'))
        return std::nullopt;
    for (std::size_t i = 0; i < FORMS.size(); ++i) {
        const TagForm& form = FORMS[i];
        // A quad has no closing tag, and every text starts with an empty string, so an empty form
        // must be ruled out first.
        if (!form.closing.empty() && text.starts_with(form.closing))
            return Tag{TagKind(i), true, form.closing.size()};
        if (!text.starts_with(form.opening))
            continue;
        const std::size_t start = form.opening.size();
        // A size tag for 18 has its opening in characters 0 to 4 and its terminator at 8, which
        // gives length 9 and the attributes "=18". An empty terminator is found right at the
        // start, so a bold tag ends where its opening does. Without a terminator the text is no
        // tag.
        if (const std::size_t end = text.find(form.terminator, start); end != text.npos)
            return Tag{TagKind(i), false, end + form.terminator.size(), text.substr(start, end - start)};
    }
    return std::nullopt;
}

std::u32string_view ClosingTag(TagKind kind) {
    return FORMS[std::size_t(kind)].closing;
}

std::optional<Color32> ParseColor(std::string_view text) {
    // Names must match exactly, case included.
    for (const auto& [name, color] : NAMED_COLORS)
        if (text == name)
            return color;
    if (!text.starts_with('#'))
        return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;

    const std::size_t digits = text.size() > 4 ? 2 : 1;
    // Alpha stays opaque unless a fourth channel is given.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / digits; ++i) {
        const char* first = text.data() + i * digits;
        // Parsing must use up all digits of the channel, so "1g" is refused although it begins
        // with a valid one.
        if (std::from_chars(first, first + digits, channels[i], 16).ptr != first + digits)
            return std::nullopt;
        // Doubles the digit: "f" becomes "ff", or 255, and "8" becomes "88", or 136.
        if (digits == 1)
            channels[i] *= 0x11;
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace Engine::RichText
