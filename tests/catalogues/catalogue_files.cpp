/*
 * Reads packaged files and reference tables for the tests of this folder. A failed read throws, so
 * a test cannot go on with empty data.
 */
#include "catalogues/catalogue_files.h"

#include "engine/base/strings.h"
#include "support/basics/test_paths.h"

namespace Testing {

Engine::Bytes PackagedBytes(const std::string& name) {
    return Engine::Files::ReadBytes(DataDir() / name).value();
}

std::string PackagedText(const std::string& name) {
    return Engine::Files::ReadText(DataDir() / name).value();
}

std::vector<ReferenceRow> ReferenceTable(const std::filesystem::path& file) {
    const std::string text = Engine::Files::ReadText(file).value();
    const auto lines = Engine::Strings::Lines(text);
    // The first line names the columns. A file without lines throws here, before subspan(1) below
    // could go out of range.
    const auto columns = Engine::Strings::Split(lines.at(0), ',');
    std::vector<ReferenceRow> rows;
    for (const std::string_view line : std::span(lines).subspan(1)) {
        const auto fields = Engine::Strings::Split(line, ',');
        ReferenceRow& row = rows.emplace_back();
        // Goes by the header: surplus fields are dropped, and a row that is too short throws.
        for (std::size_t i = 0; i < columns.size(); ++i)
            row[std::string(columns[i])] = fields.at(i);
    }
    return rows;
}

} // namespace Testing
