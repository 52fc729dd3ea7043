/// The app's packaged data. Both kinds can be read from any thread while the application runs.
#pragma once

#include "engine/base/files.h"

#include <initializer_list>

/// Resources are named by their path without the extension ("Sounds/sounds").
namespace Engine::Resources {

/// The file of that name with the first of the extensions (".png") that exists.
std::optional<std::filesystem::path> Find(std::string_view name, std::initializer_list<std::string_view> extensions);
std::optional<Bytes> LoadBytes(std::string_view name, std::initializer_list<std::string_view> extensions);
/// A text resource: ".txt", ".json" or ".strings".
std::optional<std::string> LoadText(std::string_view name);

} // namespace Engine::Resources

/// Streaming assets are plain files, named by their whole relative path ("styles.json").
namespace Engine::StreamingAssets {

std::filesystem::path Folder();
/// None when the file is missing or the path leaves the folder.
std::optional<Bytes> LoadBytes(std::string_view path);
std::optional<std::string> LoadText(std::string_view path);

} // namespace Engine::StreamingAssets
