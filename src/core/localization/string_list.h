/// A table of UTF-8 texts by key, in the order in which the keys were added. Its file form is a run of
/// `"key" = "value";` with C comments and backslash escapes.
#pragma once

#include "core/localization/string_reader.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace Orvane {

enum class StringListToken { Invalid, Eof, String, Semicolon, Identity, CommentLine, CommentMultiline };

class FormatError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

class StringList {
public:
    using Item = std::pair<std::string, std::string>;

    /// All four throw FormatError.
    static StringList Read(std::string_view text);
    static StringList Read(std::istream& stream);
    static StringList Read(IStringReader& reader);
    static StringListToken ReadNextToken(IStringReader& reader);

    int Count() const { return int(_items.size()); }
    const std::vector<Item>& Items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    std::vector<std::string> GetKeys() const;

    bool Contains(std::string_view key) const { return _indexByKey.contains(key); }
    /// Null for a missing key. Valid until the table changes.
    const std::string* TryGetValue(std::string_view key) const;
    /// Both throw std::out_of_range for a missing key.
    const std::string& operator[](std::string_view key) const;
    std::string GetSecureStringValue(std::string_view key) const;

    /// An empty value does not replace an earlier one.
    void Add(std::string key, std::string value);
    bool Remove(std::string_view key);
    void Clear() { *this = {}; }

    void Write(std::string& output) const;
    /// With an empty line after each entry.
    void Write(std::ostream& output) const;
    std::string ToString() const;

private:
    std::vector<Item> _items;
    std::map<std::string, std::size_t, std::less<>> _indexByKey;
};

} // namespace Orvane
