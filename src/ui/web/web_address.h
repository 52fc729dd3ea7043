/// The little that the web view needs to know about addresses.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Orvane::Interface::WebAddress {

/// Whether it is an http or https address.
bool IsRemote(std::string_view url);
/// What a link means on the page at `base`, after RFC 3986.
std::string Resolve(std::string_view base, std::string_view reference);
std::string_view WithoutFragment(std::string_view url);
/// Unescaped, and without the "#".
std::string Fragment(std::string_view url);

std::string FromFile(const std::filesystem::path& file);
/// None unless it is a file address.
std::optional<std::filesystem::path> ToFile(std::string_view url);

} // namespace Orvane::Interface::WebAddress
