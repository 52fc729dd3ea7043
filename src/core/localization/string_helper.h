/// Scanning and escaping for the string-table format. A scanner starts at the character after the current one.
#pragma once

#include "core/localization/string_reader.h"

namespace Orvane {

enum class StringHelperStatusCode {
    Success,
    UnexpectedEoF,
    UnexpectedNewLine,
    UnknownEscapedChar,
    TooShortEscapedChar
};

namespace StringHelper {

/// The value as it stands between double quotes.
std::string GetSecureString(std::string_view value);
void WriteSecureString(std::ostream& writer, std::string_view value);

/// Stops on the first character that is not white space.
StringHelperStatusCode ReadWhiteChars(IStringReader& reader, int* count = nullptr);
/// Reads a quoted text from its opening quote. After a failure the offending character is current, and `output` has
/// what came before it.
StringHelperStatusCode ReadStringChars(IStringReader& reader, std::string& output, bool errorOnNewLine = false);
/// Skips the rest of a comment whose opener has been read.
StringHelperStatusCode ReadCommentChars(IStringReader& reader, bool multiline);

/// Each stops on the first character that does not belong.
std::string ReadDecimalNumberChars(IStringReader& reader);
std::string ReadIntegerNumberChars(IStringReader& reader);
std::string ReadKeywordChars(IStringReader& reader);

} // namespace StringHelper
} // namespace Orvane
