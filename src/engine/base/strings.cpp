/*
 * Cuts, replaces and recodes text by plain byte comparisons. Trim, Split and Lines return views
 * into the caller's text, which must outlive them; the other functions build new strings. Decoding
 * and encoding share the checks on code points, so both put U+FFFD in place of what is not a valid
 * one.
 */
#include "engine/base/strings.h"

#include <bit>

namespace Engine::Strings {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The range D800 to DFFF is kept for UTF-16 surrogates, which are not characters.
bool IsScalar(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

int EncodedLength(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// Bytes outside the 26 letters pass unchanged, so UTF-8 sequences stay whole.
std::string ShiftLetters(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result)
        if (c >= from && c < from + 26)
            c = char(c - from + to);
    return result;
}

} // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(SPACE);
    return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // The rest is added even when empty: "a,,b" gives three fields, and empty text gives one.
    fields.push_back(text);
    return fields;
}

std::vector<std::string_view> Lines(std::string_view text) {
    auto lines = Split(text, '\n');
    // Split gives at least one field, so back() is valid. Just one empty field goes: "a\n\n" still
    // yields "a" and an empty line.
    if (lines.back().empty())
        lines.pop_back();
    for (auto& line : lines)
        if (line.ends_with('\r'))
            line.remove_suffix(1);
    return lines;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 forever without consuming anything. Inserted text is not
    // searched again: "aaa" with "aa" to "b" gives "ba".
    for (auto at = text.find(from); !from.empty() && at != text.npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string ToLowerAscii(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpperAscii(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        // The leading one bits give the sequence length: 0 is ASCII, 1 a stray continuation byte,
        // 2 to 4 a real sequence, more is malformed.
        const int length = std::countl_one(lead);
        if (length == 0) {
            result += lead;
            continue;
        }
        char32_t code = lead & (0x7F >> length);
        int read = 1;
        // Stops before a byte that does not continue the sequence, so that byte is decoded afresh:
        // E2 82 41 gives U+FFFD, then 'A'.
        for (; length <= 4 && read < length && at < text.size() && (text[at] & 0xC0) == 0x80; ++read)
            code = code << 6 | (text[at++] & 0x3F);
        // The length comparison refuses overlong forms: C0 80 decodes to 0, which needs one byte,
        // not two.
        result += length > 1 && read == length && EncodedLength(code) == length && IsScalar(code) ? code : REPLACEMENT;
    }
    return result;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t code : text) {
        if (!IsScalar(code))
            code = REPLACEMENT;
        const int length = EncodedLength(code);
        // The shifted mask leaves `length` ones at the top of the low byte: for U+20AC, length 3
        // gives E0 | 2 = E2, and the loop adds 82 and AC.
        result += char(length == 1 ? code : (0xFF00 >> length) | code >> (6 * (length - 1)));
        for (int shift = 6 * (length - 2); shift >= 0; shift -= 6)
            result += char(0x80 | (code >> shift & 0x3F));
    }
    return result;
}

} // namespace Engine::Strings
