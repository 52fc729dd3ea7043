/// A table of comma-separated fields, without quoting.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace AstronomyTables {

using Row = std::vector<std::string>;

/// The rows below the heading. Throws when the file is unreadable or a row is not as wide as the heading.
std::vector<Row> ReadCsv(const std::filesystem::path& path);
/// Throws when the field is not a number.
double Number(std::string_view field);

} // namespace AstronomyTables
