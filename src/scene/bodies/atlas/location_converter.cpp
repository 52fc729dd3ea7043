/*
 * Reads the two packaged tables of a body and makes them from a comma-separated text. From text,
 * each line is parsed field by field, filtered, and given a category by its code; Sort then orders
 * both tables and renumbers the features to match. In binary, each table is a count followed by
 * its records. Low-level faults carry no place, so the outer functions catch them and throw again
 * with the file or line in front.
 */
#include "scene/bodies/atlas/location_converter.h"

#include "engine/base/strings.h"
#include "scene/bodies/atlas/binary_records.h"

#include <algorithm>
#include <stdexcept>

namespace Orvane::Space::Planets::LocationConverter {
namespace {

namespace fs = std::filesystem;
namespace Strings = Engine::Strings;

constexpr const char* FEATURES_SUFFIX = "_features.bin";
constexpr const char* CATEGORIES_SUFFIX = "_categories.bin";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
/// The code of satellite features: the lettered craters around a named one.
constexpr std::string_view SATELLITE_FEATURE = "SF";

struct SourceLine {
    FeatureData feature;
    std::string categoryText;
    std::string categoryCode;
    std::string status;
};

std::runtime_error Fault(const std::string& where, const std::string& what) {
    return std::runtime_error(where + ": " + what);
}

// Expects a count and then that many records; bytes after the last one are not looked at. The
// fault for an unreadable file is thrown outside the try block, so that the path is not put in
// front twice.
template <class Record>
std::vector<Record> ReadRecords(const fs::path& path) {
    const auto bytes = Engine::Files::ReadBytes(path);
    if (!bytes)
        throw Fault(path, "cannot be read");
    try {
        RecordReader reader(*bytes);
        const std::int32_t count = reader.ReadInt();
        if (count < 0)
            throw std::runtime_error("the count is negative");
        // The count is not trusted with an allocation: a damaged file runs out of bytes first.
        std::vector<Record> records;
        while (std::ssize(records) < count)
            records.push_back(Record::Load(reader));
        return records;
    } catch (const std::runtime_error& error) {
        throw Fault(path, error.what());
    }
}

template <class Record>
Engine::Bytes EncodeRecords(std::span<const Record> records) {
    RecordWriter writer;
    writer.WriteInt(std::int32_t(records.size()));
    for (const Record& record : records)
        record.Save(writer);
    return writer.Content();
}

void WriteFile(const fs::path& path, const Engine::Bytes& content) {
    if (const std::error_code error = Engine::Files::WriteAtomically(path, content))
        throw Fault(path, error.message());
}

float ToFloat(std::string_view text) {
    if (const auto number = Strings::Parse<float>(text))
        return *number;
    throw std::runtime_error("\"" + std::string(text) + "\" is not a number");
}

// The calls follow the order of the columns, since each getter cuts what it has read off the front
// of the line.
SourceLine ParseLine(std::string_view line) {
    SourceLine parsed;
    FeatureData& feature = parsed.feature;
    feature.name = GetQuotedString(line);
    feature.realSize = GetFloat(line);
    feature.lat = GetFloat(line);
    feature.lon = GetFloat(line);
    feature.loc = SurfaceDirection(feature.lat, feature.lon);
    parsed.categoryText = GetQuotedString(line);
    parsed.categoryCode = GetUnquotedString(line);
    parsed.status = GetQuotedString(line);
    // Two fields of notes must follow, though nothing uses them.
    GetQuotedString(line);
    GetQuotedString(line);
    return parsed;
}

/// "Crater, craters" gives "Craters"; a text of any other shape stands as it is.
std::string CategoryName(const std::string& text) {
    // Only a comma with a space after it divides the text. It becomes a line feed first because
    // Split is given a single character.
    const std::string separated = Strings::ReplaceAll(text, ", ", "\n");
    std::vector<std::string_view> parts = Strings::Split(separated, '\n');
    std::erase(parts, "");
    if (parts.size() != 2)
        return text;
    return Strings::ToUpperAscii(parts[1].substr(0, 1)).append(parts[1].substr(1));
}

/// As "Alpha A" is of "Alpha".
bool IsLetteredRepeat(std::string_view name, std::string_view previous) {
    if (!name.starts_with(previous))
        return false;
    // Decoded so that characters are counted rather than bytes: a space and a Greek letter are two
    // characters but three bytes in UTF-8.
    const std::u32string suffix = Strings::DecodeUtf8(name.substr(previous.size()));
    return suffix.size() == 2 && suffix.front() == U' ';
}

void AddIfAccepted(AtlasData& atlas, SourceLine line, float minimumSize) {
    if (line.feature.realSize < minimumSize || line.status != "Approved" || line.categoryCode == SATELLITE_FEATURE)
        return;
    // Compared with the last feature kept, not the last line read: after "Alpha", both "Alpha A"
    // and "Alpha B" are dropped, because "Alpha" stays at the back.
    if (!atlas.features.empty() && IsLetteredRepeat(line.feature.name, atlas.features.back().name))
        return;

    // The code identifies a category, so the text of its first accepted line names it. For a new
    // code the position found equals the table's size, which is the place push_back then gives it.
    // The iterator is not used after push_back, which may invalidate it.
    const auto known = std::ranges::find(atlas.categories, line.categoryCode, &Category::code);
    line.feature.kind = int(known - atlas.categories.begin());
    if (known == atlas.categories.end())
        atlas.categories.push_back({CategoryName(line.categoryText), line.feature.kind, line.categoryCode, {}});
    atlas.features.push_back(std::move(line.feature));
}

// Each index still holds the position from before the sort and so leads from the old kind to the
// new. If category 0 moves to position 2, its features find index 0 there and get kind 2. The
// features come last because their comparer reads the new kind. Equal names keep the order of the
// source.
void Sort(AtlasData& atlas) {
    std::ranges::stable_sort(atlas.categories, CategoryComparer());
    for (FeatureData& feature : atlas.features) {
        const auto category = std::ranges::find(atlas.categories, feature.kind, &Category::index);
        feature.kind = int(category - atlas.categories.begin());
    }
    std::ranges::stable_sort(atlas.features, FeatureComparer());
}

} // namespace

AtlasData LoadDataBinary(const fs::path& streamingAssets, const std::string& bodyName) {
    const std::string stem = streamingAssets / "Atlas" / bodyName;
    AtlasData atlas{LoadFeaturesBinary(stem + FEATURES_SUFFIX), LoadCategoriesBinary(stem + CATEGORIES_SUFFIX)};
    // Makes kind fit to use as a position in the category table; the two files are read separately
    // and could disagree.
    for (const FeatureData& feature : atlas.features) {
        if (feature.kind < 0 || feature.kind >= std::ssize(atlas.categories))
            throw Fault(stem + FEATURES_SUFFIX, "\"" + feature.name + "\" has an unknown category");
    }
    return atlas;
}

std::vector<FeatureData> LoadFeaturesBinary(const fs::path& path) {
    return ReadRecords<FeatureData>(path);
}

std::vector<Category> LoadCategoriesBinary(const fs::path& path) {
    return ReadRecords<Category>(path);
}

AtlasData LoadDataText(const fs::path& path) {
    const auto text = Engine::Files::ReadText(path);
    if (!text)
        throw Fault(path, "cannot be read");
    return ParseDataText(*text, path);
}

AtlasData ParseDataText(std::string_view text, const std::string& sourceName) {
    if (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(BYTE_ORDER_MARK.size());
    const std::vector<std::string_view> lines = Strings::Lines(text);

    AtlasData atlas;
    std::size_t current = 0;
    try {
        const float minimumSize = ToFloat(lines.empty() ? "" : lines.front());
        for (current = 1; current < lines.size(); ++current)
            AddIfAccepted(atlas, ParseLine(lines[current]), minimumSize);
    } catch (const std::runtime_error& error) {
        throw Fault(sourceName + ":" + std::to_string(current + 1), error.what());
    }
    Sort(atlas);
    return atlas;
}

Engine::Bytes EncodeFeatures(std::span<const FeatureData> features) {
    return EncodeRecords(features);
}

Engine::Bytes EncodeCategories(std::span<const Category> categories) {
    return EncodeRecords(categories);
}

void WriteFeaturesBinary(const fs::path& path, std::span<const FeatureData> features) {
    WriteFile(path, EncodeFeatures(features));
}

void WriteCategoriesBinary(const fs::path& path, std::span<const Category> categories) {
    WriteFile(path, EncodeCategories(categories));
}

void ConvertDataTextToBinary(const fs::path& source, const fs::path& destination) {
    const AtlasData atlas = LoadDataText(source.string() + ".csv");
    WriteFeaturesBinary(destination.string() + FEATURES_SUFFIX, atlas.features);
    WriteCategoriesBinary(destination.string() + CATEGORIES_SUFFIX, atlas.categories);
}

std::string GetQuotedString(std::string_view& line) {
    if (line.empty())
        throw std::runtime_error("a field is missing");
    if (line.front() != '"')
        return {};
    const std::size_t closing = line.find('"', 1);
    if (closing == std::string_view::npos)
        throw std::runtime_error("a closing quote is missing");
    std::string field(line.substr(1, closing - 1));
    // Drops the closing quote and the separator after it: "Tycho",85 has its closing quote at 6,
    // so 8 characters go and 85 remains. The last field has no separator, hence the limit.
    line.remove_prefix(std::min(closing + 2, line.size()));
    return field;
}

std::string GetUnquotedString(std::string_view& line) {
    // The comma is required, so this cannot read the last field of a line; two commas in a row
    // give an empty text.
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos)
        throw std::runtime_error("a field is missing");
    std::string field(line.substr(0, comma));
    line.remove_prefix(comma + 1);
    return field;
}

float GetFloat(std::string_view& line) {
    return ToFloat(GetUnquotedString(line));
}

} // namespace Orvane::Space::Planets::LocationConverter
