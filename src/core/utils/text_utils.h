/// Small routines on UTF-8 text. Characters are code points.
#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Utils {

struct AlignedText {
    std::string text;
    int lines = 0;
};

/// Breaks lines of at most `count` characters (at least 1) at a line feed, else at a space, else anywhere.
AlignedText AlignText(std::string_view text, int count);
/// Whether the text is a 32-bit integer.
bool IsNumeric(std::string_view text);
/// 1536 is "1.5 kb".
std::string GetSizeString(std::int64_t size);
/// Whether a word of `text` starts with `search`, whatever the case.
bool SearchFunction(std::string_view text, std::string_view search);

constexpr bool IsGreek(char32_t c) {
    return c >= U'α' && c <= U'ω';
}
constexpr bool IsSuperscript(char32_t c) {
    return c == U'¹' || c == U'²' || c == U'³' || (c >= U'⁴' && c <= U'⁹');
}
/// "α² Cen" is "Alpha2 Cen", with the letter's name from the table "name".
std::string LocalizeGreekAndSuperscore(std::string_view text);

} // namespace Orvane::Utils
