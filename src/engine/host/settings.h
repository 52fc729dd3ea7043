/// The user's optional settings file: what a phone or a build would otherwise supply. Nested members are named
/// with dots ("window.width"). A value of the wrong type is logged and the fallback used.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

class Settings {
public:
    using Value = std::variant<bool, double, std::string>;

    /// A missing file gives no settings; so does a malformed one, which is logged with its line and column.
    static Settings Load(const std::filesystem::path& file);

    std::string Text(std::string_view name, std::string_view fallback = {}) const;
    std::optional<double> Number(std::string_view name) const;
    bool Flag(std::string_view name, bool fallback = false) const;
    bool Has(std::string_view name) const { return _values.contains(name); }

    void Set(const std::string& name, Value value) { _values[name] = std::move(value); }

private:
    template <class T>
    std::optional<T> Find(std::string_view name, std::string_view kind) const;

    std::map<std::string, Value, std::less<>> _values;
};

} // namespace Engine
