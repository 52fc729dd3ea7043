/// Forward-only readers of Unicode characters that know their position, for messages that point into a file.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace Orvane {

class IStringReader {
public:
    virtual ~IStringReader() = default;

    /// Advances, and answers the new current character.
    virtual char32_t ReadNext() = 0;
    /// Without its line end; none at the end of the text.
    virtual std::optional<std::string> ReadLine() = 0;
    /// NUL before the first character and after the last.
    virtual char32_t CurrentChar() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool IsEof() const = 0;
    /// Both count from 0. A line feed belongs to the line that it ends.
    virtual int Line() const = 0;
    virtual int LineOffset() const = 0;
};

/// Reads UTF-8 text.
class StringReaderWrapper : public IStringReader {
public:
    explicit StringReaderWrapper(std::string_view text);

    char32_t ReadNext() override;
    std::optional<std::string> ReadLine() override;
    char32_t CurrentChar() const override { return At(_readerOffset); }
    bool IsEmpty() const override { return _text.empty(); }
    bool IsEof() const override { return _readerOffset >= std::ssize(_text); }
    int Line() const override { return _line; }
    int LineOffset() const override { return _lineOffset; }

protected:
    void EndLine() { _detectedNextLine = true; }

private:
    char32_t At(std::ptrdiff_t offset) const { return offset >= 0 && offset < std::ssize(_text) ? _text[offset] : 0; }
    void MoveToNextLine();

    std::u32string _text;
    std::ptrdiff_t _readerOffset = -1;
    int _line = 0;
    int _lineOffset = -1;
    bool _detectedNextLine = false;
};

/// Reads a stream, in UTF-8 or the encoding of its byte-order mark. In ReadLine a lone carriage return counts a line.
class TextReaderWrapper final : public StringReaderWrapper {
public:
    explicit TextReaderWrapper(std::istream& reader);

    std::optional<std::string> ReadLine() override;
};

} // namespace Orvane
