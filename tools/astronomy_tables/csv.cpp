/*
 * Splits a text at line ends and commas into rows of owned strings and turns single fields into
 * doubles, reporting bad input by throwing std::runtime_error.
 */
#include "csv.h"

#include "engine/base/files.h"
#include "engine/base/strings.h"

#include <fmt/core.h>

namespace AstronomyTables {

std::vector<Row> ReadCsv(const std::filesystem::path& path) {
    const auto text = Engine::Files::ReadText(path);
    if (!text || text->empty())
        throw std::runtime_error("cannot read " + path.string());
    std::vector<Row> rows;
    for (const std::string_view line : Engine::Strings::Lines(*text)) {
        const auto fields = Engine::Strings::Split(line, ',');
        // Stored before the width check, so that front() exists even for the heading, which is
        // compared with itself, and rows.size() counts the offending row.
        rows.emplace_back(fields.begin(), fields.end());
        if (fields.size() != rows.front().size())
            throw std::runtime_error(fmt::format("{}:{}: wrong number of fields", path.string(), rows.size()));
    }
    rows.erase(rows.begin());
    return rows;
}

double Number(std::string_view field) {
    if (const auto value = Engine::Strings::Parse<double>(field))
        return *value;
    throw std::runtime_error(fmt::format("\"{}\" is not a number", field));
}

} // namespace AstronomyTables
