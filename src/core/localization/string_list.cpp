/*
 * Parses table text into keys and values, looks them up, and writes them back. Read asks
 * ReadNextToken for the kind of the next token and passes it to a PendingEntry, which collects
 * key, equals sign and value and adds them to the table at the semicolon. In the table, _items
 * holds the order and _indexByKey the place of each key in it, so Add and Remove must change both
 * together. A syntax error leaves as FormatError, and the half-read table is dropped.
 */
#include "core/localization/string_list.h"

#include "core/localization/string_helper.h"
#include "engine/base/strings.h"

#include <fmt/core.h>
#include <ostream>

namespace Orvane {
namespace {

// noreturn is what lets the switches below end a case with Fail and no break.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw FormatError(fmt::format(format, std::forward<Args>(args)...));
}

std::string Position(const IStringReader& reader) {
    return fmt::format("({}:{})", reader.Line(), reader.LineOffset());
}

std::string ReadQuoted(IStringReader& reader) {
    std::string text;
    const auto offender = [&] { return Engine::Strings::EncodeUtf8(std::u32string(1, reader.CurrentChar())); };
    // The opening quote is current here. The default argument lets line breaks through, so a text
    // may span lines.
    switch (StringHelper::ReadStringChars(reader, text)) {
    case StringHelperStatusCode::Success: break;
    case StringHelperStatusCode::UnexpectedEoF: Fail("Unexpected end of file while reading a string: \"{}\"", text);
    case StringHelperStatusCode::UnexpectedNewLine:
        Fail("Unexpected new line character in the middle of a string: \"{}\"", text);
    case StringHelperStatusCode::UnknownEscapedChar:
        Fail("Unknown escape combination: {} at line {}", offender(), reader.Line() + 1);
    case StringHelperStatusCode::TooShortEscapedChar:
        Fail("Invalid escape definition of Unicode character: {}", offender());
    }
    return text;
}

/// The entry being read; each method takes one token.
class PendingEntry {
public:
    // Whether "=" has been seen decides if the text is key or value: "a" "b" fails as a missing
    // operator, "a" = "b" "c" as an invalid definition.
    void TakeString(IStringReader& reader) {
        if (_value)
            Fail("Invalid definition found at: {}", Position(reader));
        std::string text = ReadQuoted(reader);
        if (!_identity && _key)
            Fail("Missing identity operator");
        (_identity ? _value : _key) = std::move(text);
    }

    void TakeIdentity() {
        if (_identity)
            Fail("Double identity operator found");
        if (!HasKey())
            Fail("Empty assignment found");
        _identity = true;
    }

    void TakeSemicolon(const IStringReader& reader, StringList& table) {
        if (!HasKey())
            return;
        if (!_identity)
            Fail("Single text without valid assignment found: \"{}\"", *_key);
        if (!_value)
            Fail("Incomplete definition at: {}", Position(reader));
        // Moving the texts out leaves both optionals engaged, so without the reset the next key
        // would fail as a second value.
        table.Add(std::move(*_key), std::move(*_value));
        *this = {};
    }

    // The last entry needs its semicolon too: "a" = "b" at the end of the file fails here.
    void TakeEnd() const {
        if (_identity)
            Fail("Missing value for key at the end of the file");
        if (HasKey())
            Fail("Missing definition for key at the of the file");
    }

private:
    // An empty key counts as none, so "" = "b" fails at the equals sign.
    bool HasKey() const { return _key && !_key->empty(); }

    std::optional<std::string> _key, _value;
    bool _identity = false;
};

// Escaping lets Read take back quotes, backslashes and line breaks as they were.
std::string FormatEntry(const StringList::Item& item) {
    return fmt::format("\"{}\" = \"{}\";\r\n", StringHelper::GetSecureString(item.first),
                       StringHelper::GetSecureString(item.second));
}

} // namespace

StringList StringList::Read(std::string_view text) {
    StringReaderWrapper reader(text);
    return Read(reader);
}

StringList StringList::Read(std::istream& stream) {
    TextReaderWrapper reader(stream);
    return Read(reader);
}

StringList StringList::Read(IStringReader& reader) {
    StringList table;
    // One entry lives across the tokens, so comments may stand between key, sign and value.
    for (PendingEntry entry;;) {
        switch (ReadNextToken(reader)) {
        case StringListToken::Invalid: Fail("Invalid token found at {}", Position(reader));
        case StringListToken::Eof: entry.TakeEnd(); return table;
        case StringListToken::String: entry.TakeString(reader); break;
        case StringListToken::Semicolon: entry.TakeSemicolon(reader, table); break;
        case StringListToken::Identity: entry.TakeIdentity(); break;
        // The result is not looked at: when a comment runs to the end of the text, the next token
        // is Eof.
        case StringListToken::CommentLine: StringHelper::ReadCommentChars(reader, false); break;
        case StringListToken::CommentMultiline: StringHelper::ReadCommentChars(reader, true); break;
        }
    }
}

StringListToken StringList::ReadNextToken(IStringReader& reader) {
    if (StringHelper::ReadWhiteChars(reader) == StringHelperStatusCode::UnexpectedEoF)
        return StringListToken::Eof;
    switch (reader.CurrentChar()) {
    case U'"': return StringListToken::String;
    case U';': return StringListToken::Semicolon;
    case U'=': return StringListToken::Identity;
    case U'/': break;
    default: return StringListToken::Invalid;
    }
    // Taken before the next read, so that the message points at the slash.
    const std::string slashPosition = Position(reader);
    switch (reader.ReadNext()) {
    case U'*': return StringListToken::CommentMultiline;
    case U'/': return StringListToken::CommentLine;
    default: Fail("Invalid comment token at {}", slashPosition);
    }
}

std::vector<std::string> StringList::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_items.size());
    for (const Item& item : _items)
        keys.push_back(item.first);
    return keys;
}

const std::string* StringList::TryGetValue(std::string_view key) const {
    const auto found = _indexByKey.find(key);
    return found != _indexByKey.end() ? &_items[found->second].second : nullptr;
}

const std::string& StringList::operator[](std::string_view key) const {
    if (const std::string* value = TryGetValue(key))
        return *value;
    throw std::out_of_range(fmt::format("the string table has no key \"{}\"", key));
}

std::string StringList::GetSecureStringValue(std::string_view key) const {
    return StringHelper::GetSecureString((*this)[key]);
}

void StringList::Add(std::string key, std::string value) {
    // A known key keeps its place and takes the later text: "a" = "1" and then "a" = "2" leave one
    // entry, "2", where the first stood.
    const auto [entry, isNew] = _indexByKey.try_emplace(key, _items.size());
    if (isNew)
        _items.emplace_back(std::move(key), std::move(value));
    else if (!value.empty())
        _items[entry->second].second = std::move(value);
}

bool StringList::Remove(std::string_view key) {
    const auto found = _indexByKey.find(key);
    if (found == _indexByKey.end())
        return false;
    // Copied first, because the erase invalidates found.
    const std::size_t removed = found->second;
    _indexByKey.erase(found);
    _items.erase(_items.begin() + std::ptrdiff_t(removed));
    // Places behind the gap move up: of 0, 1 and 2 with 1 removed, 2 becomes 1. This walks the
    // whole index, so a removal costs time in proportion to the table.
    for (auto& [name, index] : _indexByKey)
        if (index > removed)
            --index;
    return true;
}

void StringList::Write(std::string& output) const {
    for (const Item& item : _items)
        output += FormatEntry(item);
}

void StringList::Write(std::ostream& output) const {
    for (const Item& item : _items)
        output << FormatEntry(item) << '\n';
}

std::string StringList::ToString() const {
    std::string text;
    Write(text);
    return text;
}

} // namespace Orvane
