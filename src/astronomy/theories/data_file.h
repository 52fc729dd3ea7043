/// Reading the tables that callers may supply. Whatever is malformed throws a DataError that says what and where.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Orvane::Astronomy {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace DataFile {

/// The whole of a file that must exist.
std::string Read(const std::filesystem::path& path);
/// Whether the caller named a file, and it is there.
bool IsPresent(const std::filesystem::path& path);
double Number(std::string_view text);
/// The number in `length` characters from the 0-based column `first`.
double NumberAt(std::string_view line, size_t first, size_t length);
/// The rows of a comma-separated text, each `columns` wide, without "#" comments, empty lines and the heading.
std::vector<std::vector<std::string_view>> CsvRows(std::string_view text, size_t columns);

} // namespace DataFile
} // namespace Orvane::Astronomy
