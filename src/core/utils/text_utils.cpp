/*
 * Wraps, tests, measures, searches and localizes short UTF-8 texts, keeping nothing between calls.
 * Wrapping and the Greek names work on decoded code points, so a letter of several bytes counts as
 * one, and encode the result again. Searching compares texts after ICU case folding.
 */
#include "core/utils/text_utils.h"

#include "core/localization/localization.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Orvane::Utils {

using Engine::Strings::DecodeUtf8;
using Engine::Strings::EncodeUtf8;

namespace {

constexpr std::string_view SIZE_NAMES[] = {"b", "kb", "mb", "gb", "tb"};
/// In the order of the code points; the gap is the final sigma.
constexpr std::string_view GREEKS[] = {
    "Alpha", "Beta",    "Gamma", "Delta", "Epsilon", "Zeta",  "Eta", "Theta",   "Iota", "Kappa", "Lambda", "Mu",   "Nu",
    "Xi",    "Omicron", "Pi",    "Rho",   "",        "Sigma", "Tau", "Upsilon", "Phi",  "Chi",   "Psi",    "Omega"};
constexpr std::u32string_view SUPERSCRIPT_DIGITS = U"¹²³⁴⁵⁶⁷⁸⁹";

// Full folding can change the length: "ß" becomes "ss", so "STRASSE" finds "Straße".
icu::UnicodeString Folded(std::string_view text) {
    return icu::UnicodeString::fromUTF8(text).foldCase();
}

} // namespace

AlignedText AlignText(std::string_view text, int count) {
    // A width of 0 would take nothing from the rest, and the loop would not end.
    const auto width = std::size_t(std::max(count, 1));
    const std::u32string characters = DecodeUtf8(text);
    AlignedText aligned;
    for (std::u32string_view rest = characters; !rest.empty();) {
        const std::u32string_view window = rest.substr(0, width);
        // The first line feed wins, else the last space: "one two three" at 8 gives "one two" and
        // "three".
        std::size_t separator = window.npos;
        if (rest.size() > width)
            separator = window.find(U'\n') != window.npos ? window.find(U'\n') : window.rfind(U' ');
        if (aligned.lines++ > 0)
            aligned.text += '\n';
        aligned.text += EncodeUtf8(window.substr(0, separator));
        rest.remove_prefix(separator == window.npos ? window.size() : separator + 1);
    }
    return aligned;
}

bool IsNumeric(std::string_view text) {
    return Engine::Strings::Parse<std::int32_t>(text).has_value();
}

std::string GetSizeString(std::int64_t size) {
    constexpr int STEP = 1024;
    std::int64_t whole = std::max<std::int64_t>(size, 0);
    auto value = double(whole);
    std::size_t unit = 0;
    // The test is strict, so 1024 stays "1024.0 b". 1572864 goes to 1536, then to "1.5 mb".
    for (; whole > STEP && unit + 1 < std::size(SIZE_NAMES); ++unit) {
        value = double(whole) / STEP;
        whole /= STEP;
    }
    return fmt::format("{:.1f} {}", std::round(value * 10) / 10, SIZE_NAMES[unit]);
}

bool SearchFunction(std::string_view text, std::string_view search) {
    const icu::UnicodeString haystack = Folded(text), needle = Folded(search);
    // A hit inside a word does not end the search: "art" in "Cartwheel Art" fails at 1 and
    // succeeds at 10.
    for (int at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
        if (at == 0 || u_isUWhiteSpace(haystack[at - 1]))
            return true;
    // ICU reports no hit for an empty needle; this makes an empty search match every text.
    return search.empty();
}

std::string LocalizeGreekAndSuperscore(std::string_view text) {
    const std::u32string characters = DecodeUtf8(text);
    // The range test has to come before the table is indexed. A final sigma has an empty name and
    // leaves the text unchanged.
    if (characters.empty() || !IsGreek(characters[0]) || GREEKS[characters[0] - U'α'].empty())
        return std::string(text);
    std::u32string rest = characters.substr(1);
    if (!rest.empty() && IsSuperscript(rest[0]))
        rest[0] = char32_t(U'1' + SUPERSCRIPT_DIGITS.find(rest[0]));
    return Localization::Localize(GREEKS[characters[0] - U'α'], "name") + EncodeUtf8(rest);
}

} // namespace Orvane::Utils
