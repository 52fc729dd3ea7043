/// The user's optional settings file: what a phone or a build would otherwise supply. Nested members are named
/// with dots ("window.width"). A value of the wrong type is logged and the fallback used.
#pragma once

#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace Engine {

class Settings {
public:
    using Value = std::variant<bool, double, std::string>;

    /// A setting the program reads. A name ending in ".*" stands for every name under it.
    struct Known {
        enum class Kind { Flag, Number, Text };
        std::string_view name;
        Kind kind;
        /// Numbers outside this range are clamped into it.
        double lowest = -std::numeric_limits<double>::infinity();
        double highest = std::numeric_limits<double>::infinity();
    };

    /// A missing file gives no settings; so does a malformed one, which is logged with its line and column.
    static Settings Load(const std::filesystem::path& file);

    std::string Text(std::string_view name, std::string_view fallback = {}) const;
    std::optional<double> Number(std::string_view name) const;
    bool Flag(std::string_view name, bool fallback = false) const;
    bool Has(std::string_view name) const { return _values.contains(name); }

    void Set(const std::string& name, Value value) { _values[name] = std::move(value); }

    /// Warns once of each setting that is not in `known` (naming the closest known one when it looks misspelt), of
    /// a value of the wrong type, which is dropped so that the program's default is used, and of a number out of
    /// range, which is clamped.
    void Check(std::span<const Known> known);

private:
    template <class T>
    std::optional<T> Find(std::string_view name, std::string_view kind) const;

    std::map<std::string, Value, std::less<>> _values;
};

} // namespace Engine
