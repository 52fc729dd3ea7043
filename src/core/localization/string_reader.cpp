/*
 * Walks decoded text one character at a time and keeps the line and offset that error messages
 * show. A new line is counted at the read after the line feed, so the line feed itself still
 * belongs to the line it ends.
 */
#include "core/localization/string_reader.h"

#include "core/utils/file_utils.h"
#include "engine/base/strings.h"

#include <istream>

namespace Orvane {

StringReaderWrapper::StringReaderWrapper(std::string_view text) : _text(Engine::Strings::DecodeUtf8(text)) {}

char32_t StringReaderWrapper::ReadNext() {
    if (!IsEof())
        ++_readerOffset;
    MoveToNextLine();
    if (IsEof())
        return 0;
    ++_lineOffset;
    if (CurrentChar() == U'\n')
        EndLine();
    return CurrentChar();
}

std::optional<std::string> StringReaderWrapper::ReadLine() {
    std::u32string line;
    for (char32_t c = ReadNext(); !IsEof() && c != U'\r' && c != U'\n'; c = ReadNext())
        line += c;
    if (CurrentChar() == U'\r' && At(_readerOffset + 1) == U'\n')
        ReadNext();
    // An empty line gives "", while the end with nothing read gives none: "a\n" has one line.
    if (IsEof() && line.empty())
        return std::nullopt;
    return Engine::Strings::EncodeUtf8(line);
}

void StringReaderWrapper::MoveToNextLine() {
    if (!_detectedNextLine)
        return;
    _detectedNextLine = false;
    ++_line;
    // ReadNext adds one before it returns the character, so a line's first offset is 0.
    _lineOffset = -1;
}

TextReaderWrapper::TextReaderWrapper(std::istream& reader)
    : StringReaderWrapper(Utils::DecodeText(std::string(std::istreambuf_iterator<char>(reader), {}))) {}

std::optional<std::string> TextReaderWrapper::ReadLine() {
    auto line = StringReaderWrapper::ReadLine();
    // ReadNext ends a line at "\n"; a "\r" that is still current here stood alone.
    if (CurrentChar() == U'\r')
        EndLine();
    return line;
}

} // namespace Orvane
