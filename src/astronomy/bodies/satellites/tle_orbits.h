/// The artificial satellites' element sets: the document that holds them, its cached download and its packaged copy.
///
/// The document is JSON: {"rows": [{"doc": {"name": ..., "tle1": ..., "tle2": ...}}, ...]}.
#pragma once

#include "astronomy/theories/sgp4/satellite_orbit.h"

#include <filesystem>
#include <map>

namespace Orvane::Astronomy::TleOrbits {

inline constexpr std::string_view CATEGORY_NAME = "Skyloom";
/// The text resource that holds the packaged copy.
inline constexpr std::string_view PACKAGED_RESOURCE = "SatellitesCouch";

/// By OrbitKey.
using OrbitMap = std::map<std::string, SatelliteOrbit, std::less<>>;

/// "sat25544" for the catalogue number "25544".
std::string OrbitKey(std::string_view noradId);
std::string GetCategoryFileName(std::string_view category);
/// Where a category's download is cached.
std::filesystem::path GetCategoryPath(const std::filesystem::path& dataFolder,
                                      std::string_view category = CATEGORY_NAME);

/// None when anything in the document is unusable, which is logged as a warning; possibly empty.
std::optional<OrbitMap> OrbitsFromCouchDirect(std::string_view json);
/// Whether a download may replace the cached file: it parses, and is not empty.
bool IsUsableDocument(std::string_view json);
/// None when the file is missing, unusable or empty.
std::optional<OrbitMap> ReadCachedOrbits(const std::filesystem::path& categoryPath);
/// The sets to start with: the cached ones, and the packaged ones for satellites that the cache lacks. With neither,
/// logs an error and answers none.
std::optional<OrbitMap> GetDefaultOrbits(const std::filesystem::path& categoryPath,
                                         std::optional<std::string_view> packagedJson);

} // namespace Orvane::Astronomy::TleOrbits
