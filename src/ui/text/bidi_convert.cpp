/*
 * Splits a text at its newlines, classifies each line's characters by the two tables, and lets
 * FriBidi work out embedding levels and reorder the line. The tables are loaded with the one
 * instance, on the first call of Instance(), and are only read after that.
 */
#include "ui/text/bidi_convert.h"

#include "engine/base/strings.h"

#include <fribidi.h>

namespace Orvane::Interface {
namespace {

/// In the order of BidiCharmap::TYPENAMES.
constexpr FriBidiCharType TYPES[] = {
    FRIBIDI_TYPE_LTR, FRIBIDI_TYPE_LRE, FRIBIDI_TYPE_LRO, FRIBIDI_TYPE_RTL, FRIBIDI_TYPE_AL, FRIBIDI_TYPE_RLE,
    FRIBIDI_TYPE_RLO, FRIBIDI_TYPE_PDF, FRIBIDI_TYPE_EN,  FRIBIDI_TYPE_ES,  FRIBIDI_TYPE_ET, FRIBIDI_TYPE_AN,
    FRIBIDI_TYPE_CS,  FRIBIDI_TYPE_NSM, FRIBIDI_TYPE_BN,  FRIBIDI_TYPE_BS,  FRIBIDI_TYPE_SS, FRIBIDI_TYPE_WS,
    FRIBIDI_TYPE_ON,  FRIBIDI_TYPE_LRI, FRIBIDI_TYPE_RLI, FRIBIDI_TYPE_FSI, FRIBIDI_TYPE_PDI};

} // namespace

const BidiConvert& BidiConvert::Instance() {
    static const BidiConvert instance;
    return instance;
}

std::string BidiConvert::Convert(std::string_view utf8) const {
    // Every line is appended behind a newline and the first newline is erased at the end, so
    // "a\nb" grows as "\na\nb" and comes out with as many breaks as it had.
    std::u32string lines;
    for (const std::string_view line : Engine::Strings::Split(utf8, '\n'))
        lines.append(U"\n").append(ConvertParagraph(Engine::Strings::DecodeUtf8(line)));
    return Engine::Strings::EncodeUtf8(lines.erase(0, 1));
}

std::u32string BidiConvert::ConvertParagraph(std::u32string_view text) const {
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    for (const char32_t character : text) {
        // The charmap yields only indices below the length of TYPENAMES, which is what keeps this
        // lookup in range.
        types.push_back(TYPES[_charmap.GetMappedChar(character)]);
        const bool isBracket = _bracketmap.GetBracketType(character) != BidiBracketMap::BracketType::None;
        brackets.push_back(isBracket ? fribidi_get_bracket(character) : FRIBIDI_NO_BRACKET);
    }
    std::vector<FriBidiChar> visual(text.begin(), text.end());
    std::vector<FriBidiLevel> levels(text.size());
    // Neutral on input, so FriBidi finds the direction from the characters and writes it back here
    // for the reordering call.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    const auto length = FriBidiStrIndex(text.size());
    // Both FriBidi calls return 0 on failure. An empty line skips them, and a failed one comes
    // back in reading order.
    const bool reordered =
        length > 0 &&
        fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) &&
        fribidi_reorder_line(0, types.data(), length, 0, direction, levels.data(), visual.data(), nullptr);
    return reordered ? std::u32string(visual.begin(), visual.end()) : std::u32string(text);
}

} // namespace Orvane::Interface
