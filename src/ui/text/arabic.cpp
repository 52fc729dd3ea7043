/*
 * Replaces Arabic letters with the presentation forms that suit their neighbours, and finds the
 * letters behind such forms. LinkText goes through the text once, carrying along whether the last
 * letter joined to the next, and LinkChar or LinkLamAlef turns that into a character. The order of
 * the text isn't changed.
 */
#include "ui/text/arabic.h"

#include "engine/base/strings.h"

#include <array>
#include <utility>

namespace Orvane::Interface::Arabic {
namespace {

constexpr char32_t FIRST_LETTER = 0x0621, TATWEEL = 0x0640, FIRST_FORM = 0xFE80, FIRST_LIGATURE = 0xFEF5;
/// In the order of their ligatures with lam, of which each has two forms.
constexpr std::u32string_view ALEFS = U"\u0622\u0623\u0625\u0627";
/// How many presentation forms each letter has. Unicode lists them letter after letter, in the order of ArType.
constexpr std::string_view FORM_COUNTS = "122224242444442222444444440000004444444224";

// The first form of each letter, found by adding up the counts before it: U+0628 follows 15 forms,
// so it starts at U+FE8F.
constexpr std::array<char32_t, FORM_COUNTS.size()> LINK_MAP = [] {
    std::array<char32_t, FORM_COUNTS.size()> isolated{};
    char32_t next = FIRST_FORM;
    for (std::size_t i = 0; i < isolated.size(); next += FORM_COUNTS[i++] - '0')
        isolated[i] = next;
    return isolated;
}();
// A wrong digit in the counts would shift the letters after it; this catches a wrong length or
// total.
static_assert(LINK_MAP.size() == 0x064A - FIRST_LETTER + 1 && LINK_MAP.back() == 0xFEF1);

unsigned FormCount(char32_t character) {
    return InLinkRange(character) ? FORM_COUNTS[character - FIRST_LETTER] - '0' : 0;
}

} // namespace

// Tatweel has no forms to count but joins on both sides, so it is named. Otherwise 0 or 1 form
// gives 0, 2 give 1 and 4 give 2.
Position GetCharLinkType(char32_t character) {
    return character == TATWEEL ? Position::CAUSING : Position(FormCount(character) / 2);
}

bool IsAlefChar(char32_t character) {
    return ALEFS.find(character) != ALEFS.npos;
}

// The remainder suits letters with two forms: initial becomes isolated and medial becomes final.
// Letters without forms return first, which also avoids a division by zero.
char32_t LinkChar(char32_t letter, ArType form) {
    const unsigned forms = FormCount(letter);
    return forms == 0 ? letter : LINK_MAP[letter - FIRST_LETTER] + form % forms;
}

// U+0627 is the last of four, so its ligatures are U+FEFB and U+FEFC.
char32_t LinkLamAlef(char32_t alef, ArType form) {
    return IsAlefChar(alef) ? char32_t(FIRST_LIGATURE + 2 * ALEFS.find(alef) + form % 2) : alef;
}

// A letter without forms has an empty range and never matches.
char32_t UnlinkChar(char32_t form) {
    for (char32_t letter = FIRST_LETTER; InLinkRange(letter); ++letter)
        if (const char32_t first = LINK_MAP[letter - FIRST_LETTER]; form >= first && form < first + FormCount(letter))
            return letter;
    return form;
}

char32_t UnlinkLamAlef(char32_t ligature) {
    return IsLamAlefChar(ligature) ? ALEFS[(ligature - FIRST_LIGATURE) / 2] : ligature;
}

std::u32string LinkText(std::u32string_view text) {
    std::u32string linked;
    bool joinedBefore = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Marks are copied and leave `joinedBefore` alone, so letters join across them.
        if (IsTransparentChar(text[i])) {
            linked += text[i];
            continue;
        }
        std::size_t next = i + 1;
        while (next < text.size() && IsTransparentChar(text[next]))
            ++next;
        const char32_t following = next < text.size() ? text[next] : U' ';
        // The ligature doesn't join to what follows, so `joinedBefore` is cleared.
        if (IsLamChar(text[i]) && IsAlefChar(following)) {
            linked += LinkLamAlef(following, std::exchange(joinedBefore, false) ? FINAL : ISOLATED);
            i = next;
        } else {
            const bool joinsAfter = IsLinkableAfter(text[i]) && IsLinkableBefore(following);
            // Joined before counts 1 and joined after 2. Three U+0628 in a row get 2, 3 and 1:
            // initial, medial and final.
            linked += LinkChar(text[i], ArType(std::exchange(joinedBefore, joinsAfter) + 2 * joinsAfter));
        }
    }
    return linked;
}

std::string Process(std::string_view utf8) {
    return Engine::Strings::EncodeUtf8(LinkText(Engine::Strings::DecodeUtf8(utf8)));
}

} // namespace Orvane::Interface::Arabic
