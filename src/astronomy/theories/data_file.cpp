/*
 * Loads text files and takes numbers from fixed columns or comma-separated rows, reporting bad
 * input as a DataError. The fields that CsvRows returns are views, so the text must outlive them.
 */
#include "astronomy/theories/data_file.h"

#include "engine/base/files.h"
#include "engine/base/strings.h"

#include <fmt/core.h>

namespace Orvane::Astronomy::DataFile {

std::string Read(const std::filesystem::path& path) {
    auto content = Engine::Files::ReadText(path);
    if (!content)
        throw DataError("cannot read " + path.string());
    return std::move(*content);
}

bool IsPresent(const std::filesystem::path& path) {
    // With an error code, a path that cannot be examined counts as absent and does not throw.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

double Number(std::string_view text) {
    if (const auto value = Engine::Strings::Parse<double>(text))
        return *value;
    throw DataError(fmt::format("\"{}\" is not a number", text));
}

double NumberAt(std::string_view line, size_t first, size_t length) {
    // Column 3 and length 4 need 7 characters; substr alone would quietly return a shorter field.
    if (line.size() < first + length)
        throw DataError(fmt::format("\"{}\" is shorter than {} characters", line, first + length));
    return Number(line.substr(first, length));
}

std::vector<std::vector<std::string_view>> CsvRows(std::string_view text, size_t columns) {
    std::vector<std::vector<std::string_view>> rows;
    for (const std::string_view line : Engine::Strings::Lines(text)) {
        if (line.empty() || line.starts_with('#'))
            continue;
        rows.push_back(Engine::Strings::Split(line, ','));
        if (rows.back().size() != columns)
            throw DataError(fmt::format("\"{}\" does not have {} fields", line, columns));
    }
    if (rows.empty())
        throw DataError("the table is empty");
    // The heading has passed the width check like any row. A table with nothing else gives no
    // rows, not an error.
    rows.erase(rows.begin());
    return rows;
}

} // namespace Orvane::Astronomy::DataFile
