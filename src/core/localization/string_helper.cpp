/*
 * Escapes texts for the table format and scans its tokens from an IStringReader. A scanner calls
 * ReadNext until a character ends the token, and leaves that character current; the next scanner
 * reads on after it, so a caller that needs it must look at CurrentChar first. Because the end of
 * the text can look like a bad character, the scanners ask IsEof to tell the two apart.
 */
#include "core/localization/string_helper.h"

#include "engine/base/strings.h"

#include <ostream>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace Orvane::StringHelper {

using Status = StringHelperStatusCode;

namespace {

/// What the writer escapes, and the letter that follows the backslash for each.
constexpr std::string_view UNSECURE_CHARS = "\"\\\b\t\r\n\f";
// In the order of UNSECURE_CHARS, because an index found in one is used in the other: "n" at 5
// pairs with the line feed at 5.
constexpr std::string_view ESCAPE_LETTERS = "\"\\btrnf";
constexpr std::string_view HEX_DIGITS = "0123456789abcdefABCDEF";

// The cast to char would cut larger characters down: U+0122 would pass for the quote, 0x22.
std::size_t IndexIn(std::string_view set, char32_t c) {
    return c < 128 ? set.find(char(c)) : set.npos;
}

bool IsOneOf(std::string_view set, char32_t c) {
    return IndexIn(set, c) != set.npos;
}

/// Two escapes in a row may be the halves of one character, as in UTF-16.
void AddUnicodeChar(std::u32string& output, char32_t unit) {
    if (U16_IS_TRAIL(unit) && !output.empty() && U16_IS_LEAD(output.back()))
        output.back() = U16_GET_SUPPLEMENTARY(output.back(), unit);
    else
        output += unit;
}

Status ReadStringUnicodeCharacter(IStringReader& reader, std::u32string& output) {
    char32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
        if (!IsOneOf(HEX_DIGITS, reader.ReadNext()))
            return reader.IsEof() ? Status::UnexpectedEoF : Status::TooShortEscapedChar;
        // "00E9" gives 0, 0, 14 and then 14 * 16 + 9 = 233, which is U+00E9.
        unit = unit * 16 + u_digit(UChar32(reader.CurrentChar()), 16);
    }
    AddUnicodeChar(output, unit);
    return Status::Success;
}

Status ReadEscape(IStringReader& reader, std::u32string& output) {
    const char32_t letter = reader.ReadNext();
    if (IsOneOf("uU", letter))
        return ReadStringUnicodeCharacter(reader, output);
    if (IsOneOf(ESCAPE_LETTERS, letter))
        output += char32_t(UNSECURE_CHARS[IndexIn(ESCAPE_LETTERS, letter)]);
    else if (IsOneOf("'/", letter))
        output += letter;
    else
        return reader.IsEof() ? Status::UnexpectedEoF : Status::UnknownEscapedChar;
    return Status::Success;
}

template <class Belongs>
std::string ReadWhile(IStringReader& reader, Belongs belongs) {
    std::u32string text;
    while (belongs(reader.ReadNext()))
        text += reader.CurrentChar();
    return Engine::Strings::EncodeUtf8(text);
}

} // namespace

// Going by bytes is enough for UTF-8: the bytes of a longer character are 128 or more and match
// none of the escaped ones.
std::string GetSecureString(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        if (const std::size_t index = UNSECURE_CHARS.find(c); index != UNSECURE_CHARS.npos)
            escaped += {'\\', ESCAPE_LETTERS[index]};
        else
            escaped += c;
    }
    return escaped;
}

void WriteSecureString(std::ostream& writer, std::string_view value) {
    writer << GetSecureString(value);
}

Status ReadWhiteChars(IStringReader& reader, int* count) {
    int passed = 0;
    while (u_isUWhiteSpace(UChar32(reader.ReadNext())))
        ++passed;
    if (count)
        *count = passed;
    return reader.IsEof() ? Status::UnexpectedEoF : Status::Success;
}

Status ReadStringChars(IStringReader& reader, std::string& output, bool errorOnNewLine) {
    std::u32string text;
    Status status = Status::Success;
    // The status is tested before the read, so a failure leaves its character current. ReadEscape
    // consumes an escaped quote, which therefore does not end the text.
    while (status == Status::Success && reader.ReadNext() != U'"') {
        const char32_t c = reader.CurrentChar();
        if (reader.IsEof())
            status = Status::UnexpectedEoF;
        else if (errorOnNewLine && IsOneOf("\r\n", c))
            status = Status::UnexpectedNewLine;
        else if (c == U'\\')
            status = ReadEscape(reader, text);
        else
            text += c;
    }
    // Done after the loop, since the next escape may still complete a leading half. Surrogates
    // left by now have no valid UTF-8 form.
    for (char32_t& c : text)
        if (U_IS_SURROGATE(c))
            c = U'\uFFFD';
    output += Engine::Strings::EncodeUtf8(text);
    return status;
}

Status ReadCommentChars(IStringReader& reader, bool multiline) {
    for (char32_t previous = 0, c = reader.ReadNext(); !reader.IsEof(); previous = c, c = reader.ReadNext())
        if (multiline ? previous == U'*' && c == U'/' : IsOneOf("\r\n", c))
            return Status::Success;
    return Status::UnexpectedEoF;
}

// Collects characters without checking that they form a number: "1-2" comes back as it stands.
std::string ReadDecimalNumberChars(IStringReader& reader) {
    return ReadWhile(reader, [](char32_t c) { return IsOneOf("0123456789+-.Ee", c); });
}

std::string ReadIntegerNumberChars(IStringReader& reader) {
    return ReadWhile(reader, [](char32_t c) { return IsOneOf("0123456789+-", c); });
}

std::string ReadKeywordChars(IStringReader& reader) {
    return ReadWhile(reader, [](char32_t c) { return u_isalpha(UChar32(c)); });
}

} // namespace Orvane::StringHelper
