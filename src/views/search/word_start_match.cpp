/*
 * Reduces the typed text, once, and each name to the same folded form, then tries the fits from
 * the closest to the loosest, so that the first hit is the best.
 */
#include "views/search/word_start_match.h"

#include <unicode/uchar.h>

namespace Orvane::Skyloom {
namespace {

/// In one case, and with every dash as the hyphen that a keyboard types: "hale-bopp" finds "Hale–Bopp".
icu::UnicodeString Folded(std::string_view text) {
    const icu::UnicodeString folded = icu::UnicodeString::fromUTF8(text).foldCase();
    icu::UnicodeString plain;
    for (int32_t at = 0; at < folded.length();) {
        const UChar32 c = folded.char32At(at);
        at += U16_LENGTH(c);
        // The minus sign is a mathematical symbol in Unicode, not dash punctuation, so it is named
        // separately.
        plain.append(u_charType(c) == U_DASH_PUNCTUATION || c == 0x2212 ? UChar32('-') : c);
    }
    return plain;
}

} // namespace

WordStartMatch::WordStartMatch(std::string_view text) : _folded(Folded(text)) {}

WordStartMatch::Fit WordStartMatch::FitOf(std::string_view name) const {
    const icu::UnicodeString text = Folded(name);
    if (text == _folded)
        return Fit::Whole;
    if (text.startsWith(_folded))
        return Fit::Start;
    // "hal" is found in "Comet Halley" at 6, after the space at 5.
    for (int at = 1; at < text.length(); ++at)
        if (u_isUWhiteSpace(text[at - 1]) && text.compare(at, _folded.length(), _folded) == 0)
            return Fit::Word;
    return Fit::None;
}

} // namespace Orvane::Skyloom
