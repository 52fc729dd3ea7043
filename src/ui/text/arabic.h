/// Replaces Arabic letters by the presentation forms that show how they join, for a renderer that draws each character
/// as it stands.
#pragma once

#include <string>

namespace Orvane::Interface::Arabic {

/// How a letter can join: not at all, to the letter before it, to both neighbours, or as a mere stroke between two.
enum class Position { NONE, BEFORE, DUAL, CAUSING };
/// Bit 0 is joined to the letter before, bit 1 to the letter after.
enum ArType { ISOLATED, FINAL, INITIAL, MEDIAL };

std::u32string LinkText(std::u32string_view text);
std::string Process(std::string_view utf8);

/// Each answers a character that it does not concern as it is.
char32_t LinkChar(char32_t letter, ArType form);
char32_t LinkLamAlef(char32_t alef, ArType form);
char32_t UnlinkChar(char32_t form);
char32_t UnlinkLamAlef(char32_t ligature);

Position GetCharLinkType(char32_t character);
bool IsAlefChar(char32_t character);
constexpr bool IsLamChar(char32_t character) {
    return character == 0x0644;
}
constexpr bool IsLamAlefChar(char32_t character) {
    return character >= 0xFEF5 && character <= 0xFEFC;
}
/// A vowel mark, across which letters still join.
constexpr bool IsTransparentChar(char32_t character) {
    return character >= 0x064B && character <= 0x065E;
}
constexpr bool InLinkRange(char32_t character) {
    return character >= 0x0621 && character <= 0x064A;
}
constexpr bool InUnlinkRange(char32_t character) {
    return character >= 0xFE80 && character <= 0xFEFC;
}
inline bool IsLinkableBefore(char32_t character) {
    return GetCharLinkType(character) != Position::NONE;
}
inline bool IsLinkableAfter(char32_t character) {
    return GetCharLinkType(character) >= Position::DUAL;
}

} // namespace Orvane::Interface::Arabic
