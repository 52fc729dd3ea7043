/// Reads a body's atlas files, and makes them from a source text (docs/content.md describes both).
///
/// Every fault throws `std::runtime_error` with the file's name, and with the line for a source text. This folder
/// needs only engine/base, because the bake compiles it too.
#pragma once

#include "engine/base/files.h"
#include "scene/bodies/atlas/category.h"
#include "scene/bodies/atlas/feature_data.h"

#include <filesystem>
#include <span>
#include <string_view>

namespace Orvane::Space::Planets {

/// Every feature's `kind` is a position in `categories`.
struct AtlasData {
    std::vector<FeatureData> features;
    std::vector<Category> categories;
};

namespace LocationConverter {

/// Reads `<body>_features.bin` and `<body>_categories.bin` from the "Atlas" folder of the streaming assets.
AtlasData LoadDataBinary(const std::filesystem::path& streamingAssets, const std::string& bodyName);
std::vector<FeatureData> LoadFeaturesBinary(const std::filesystem::path& path);
std::vector<Category> LoadCategoriesBinary(const std::filesystem::path& path);

/// The accepted features and their categories, both sorted.
AtlasData LoadDataText(const std::filesystem::path& path);
/// The same for a text in memory; `sourceName` is for error messages.
AtlasData ParseDataText(std::string_view text, const std::string& sourceName);

Engine::Bytes EncodeFeatures(std::span<const FeatureData> features);
Engine::Bytes EncodeCategories(std::span<const Category> categories);
/// Both replace the file atomically.
void WriteFeaturesBinary(const std::filesystem::path& path, std::span<const FeatureData> features);
void WriteCategoriesBinary(const std::filesystem::path& path, std::span<const Category> categories);

/// Turns `<source>.csv` into `<destination>_features.bin` and `<destination>_categories.bin`. Writes nothing when the
/// source is malformed.
void ConvertDataTextToBinary(const std::filesystem::path& source, const std::filesystem::path& destination);

/// These take one field and its separator off the front of `line`. A field without its opening quote reads as empty
/// and stays in the line.
std::string GetQuotedString(std::string_view& line);
std::string GetUnquotedString(std::string_view& line);
float GetFloat(std::string_view& line);

} // namespace LocationConverter
} // namespace Orvane::Space::Planets
