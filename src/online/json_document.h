/// Reading JSON that came from a server, in which anything may be missing or of the wrong type.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace Orvane::Service {

using Json = nlohmann::ordered_json;

namespace JsonDocument {

/// Null for a text that is malformed or absurdly deep.
Json Parse(std::string_view text);
/// Also null for a file that cannot be read.
Json Read(const std::filesystem::path& file);

/// Null when `object` is none or lacks it.
const Json& Member(const Json& object, std::string_view name);
/// An empty array unless the member is an array.
const Json& Array(const Json& object, std::string_view name);
std::optional<std::string> Text(const Json& object, std::string_view name);
std::optional<std::int64_t> Integer(const Json& object, std::string_view name);
/// Throws std::runtime_error with `complaint` unless the member is a text that is not empty.
std::string RequiredText(const Json& object, std::string_view name, const char* complaint);

/// These convert between numbers, flags and the texts that spell them.
std::optional<double> ToNumber(const Json& value);
std::optional<bool> ToFlag(const Json& value);

} // namespace JsonDocument
} // namespace Orvane::Service
