/// Whole-file reading and crash-safe writing, for any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

namespace Files {

/// None when the file cannot be read.
std::optional<Bytes> ReadBytes(const std::filesystem::path& path);
std::optional<std::string> ReadText(const std::filesystem::path& path);

/// Creates the folder and replaces the file in one step: a crash leaves the old or the new content, never half.
/// The answer is empty on success.
[[nodiscard]] std::error_code WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> content);
[[nodiscard]] std::error_code WriteAtomically(const std::filesystem::path& path, std::string_view content);

/// Whether `name` is one path element that stays in its folder: not empty, no separator, no "..".
bool IsPlainName(std::string_view name);
/// `folder / relative`, or none when that would be `folder` itself or lie outside it.
std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder, std::string_view relative);

} // namespace Files
} // namespace Engine
