/// Typed reading of a bundle's manifest. Each throws std::runtime_error naming the key and what it should have been,
/// so that a refusal says which value of the file is wrong, in the bundle's terms. Any thread.
#pragma once

#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Orvane::JsonFields {

using Json = nlohmann::json;

[[noreturn]] inline void Refuse(std::string_view key, std::string_view why) {
    throw std::runtime_error(fmt::format("\"{}\" {}", key, why));
}

/// Null when `parent` has no such member, or is not an object at all.
inline const Json* Find(const Json& parent, std::string_view key) {
    if (!parent.is_object())
        return nullptr;
    const auto found = parent.find(std::string(key));
    return found == parent.end() ? nullptr : &*found;
}

inline const Json& Required(const Json& parent, std::string_view key) {
    const Json* value = Find(parent, key);
    if (!value)
        Refuse(key, "is missing");
    return *value;
}

inline double Number(const Json& value, std::string_view key) {
    if (!value.is_number())
        Refuse(key, "is not a number");
    const auto number = value.get<double>();
    if (!std::isfinite(number))
        Refuse(key, "is not a number");
    return number;
}

inline std::string Text(const Json& value, std::string_view key) {
    if (!value.is_string())
        Refuse(key, "is not a text");
    return value.get<std::string>();
}

inline bool Flag(const Json& value, std::string_view key) {
    if (!value.is_boolean())
        Refuse(key, "is not true or false");
    return value.get<bool>();
}

inline const Json& Object(const Json& value, std::string_view key) {
    if (!value.is_object())
        Refuse(key, "is not an object");
    return value;
}

inline const Json& List(const Json& value, std::string_view key) {
    if (!value.is_array())
        Refuse(key, "is not a list");
    return value;
}

/// An entry of a table of the manifest, which the caller names.
inline const Json& Entry(const Json& value) {
    if (!value.is_object())
        throw std::runtime_error("it is not an object");
    return value;
}

/// A member that may be left out: an absent one gives `fallback`.
inline bool FlagOr(const Json& parent, std::string_view key, bool fallback) {
    const Json* value = Find(parent, key);
    return value ? Flag(*value, key) : fallback;
}

inline std::string TextOr(const Json& parent, std::string_view key, std::string fallback) {
    const Json* value = Find(parent, key);
    return value ? Text(*value, key) : fallback;
}

/// An absent member is an empty object.
inline const Json& ObjectOr(const Json& parent, std::string_view key) {
    static const Json none = Json::object();
    const Json* value = Find(parent, key);
    return value ? Object(*value, key) : none;
}

/// An absent member is an empty list.
inline const Json& ListOr(const Json& parent, std::string_view key) {
    static const Json none = Json::array();
    const Json* value = Find(parent, key);
    return value ? List(*value, key) : none;
}

} // namespace Orvane::JsonFields
