/// Compiles the lunar theory's terms into the instruction stream that series_tables.h describes.
#pragma once

#include <filesystem>
#include <string>

namespace AstronomyTables {

/// The C++ definition of `ELP82B`, from the elp82b_*.csv files in `folder`.
std::string Elp82bSource(const std::filesystem::path& folder);

} // namespace AstronomyTables
