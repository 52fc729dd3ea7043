#include "astronomy/bodies/satellites/tle_orbits.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

#include <nlohmann/json.hpp>

namespace Orvane::Astronomy::TleOrbits {
namespace {

using Json = nlohmann::json;

std::string TextOf(const Json& doc, const char* key) {
    const auto value = doc.find(key);
    if (value == doc.end() || value->is_null() || value->is_structured())
        return {};
    return value->is_string() ? value->get<std::string>() : value->dump();
}

std::optional<SatelliteOrbit> ParseSatellite(const Json& doc) {
    return SatelliteOrbit::FromLines(TextOf(doc, "name"), TextOf(doc, "tle1"), TextOf(doc, "tle2"));
}

std::nullopt_t Unusable(std::string_view reason) {
    Engine::Log::Warning("The satellites' element sets are unusable: {}", reason);
    return std::nullopt;
}

} // namespace

std::string OrbitKey(std::string_view noradId) {
    return "sat" + std::string(noradId);
}

std::string GetCategoryFileName(std::string_view category) {
    return Engine::Strings::ReplaceAll(category, "/", "_");
}

std::filesystem::path GetCategoryPath(const std::filesystem::path& dataFolder, std::string_view category) {
    return dataFolder / "satellites" / GetCategoryFileName(category);
}

std::optional<OrbitMap> OrbitsFromCouchDirect(std::string_view json) {
    const Json root = Json::parse(json, nullptr, false);
    const auto rows = root.find("rows");
    if (rows == root.end() || !rows->is_array())
        return Unusable("the document has no rows");

    OrbitMap orbits;
    for (const Json& row : *rows) {
        if (!row.is_object())
            continue;
        const auto doc = row.find("doc");
        if (doc == row.end())
            return Unusable("a row has no doc");
        if (!doc->is_object())
            continue;
        const auto orbit = ParseSatellite(*doc);
        if (!orbit)
            return Unusable(fmt::format("the lines of \"{}\" are malformed", TextOf(*doc, "name")));
        if (!orbits.emplace(OrbitKey(orbit->Elements().noradId), *orbit).second)
            return Unusable(fmt::format("satellite {} is listed twice", orbit->Elements().noradId));
    }
    return orbits;
}

bool IsUsableDocument(std::string_view json) {
    const auto orbits = OrbitsFromCouchDirect(json);
    return orbits && !orbits->empty();
}

std::optional<OrbitMap> ReadCachedOrbits(const std::filesystem::path& categoryPath) {
    const auto text = Engine::Files::ReadText(categoryPath);
    auto orbits = text ? OrbitsFromCouchDirect(*text) : std::nullopt;
    return orbits && !orbits->empty() ? std::move(orbits) : std::nullopt;
}

std::optional<OrbitMap> GetDefaultOrbits(const std::filesystem::path& categoryPath,
                                         std::optional<std::string_view> packagedJson) {
    auto cached = ReadCachedOrbits(categoryPath);
    auto packaged = packagedJson ? OrbitsFromCouchDirect(*packagedJson) : std::nullopt;
    if (cached && packaged)
        cached->merge(*packaged);
    if (!cached && !packagedJson)
        Engine::Log::Error("Missing settings file for satellites");
    return cached ? std::move(cached) : std::move(packaged);
}

} // namespace Orvane::Astronomy::TleOrbits
