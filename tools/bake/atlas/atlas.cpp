// The atlas files of four bodies: our own source texts, extended for the Earth and the Moon from packaged lists.
#include "bake/atlas/placemarks.h"
#include "bake/framework/job.h"
#include "scene/bodies/atlas/location_converter.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace Bake {
namespace {

namespace Converter = Orvane::Space::Planets::LocationConverter;

constexpr const char* PLACEMARKS = "/usr/share/marble/data/placemarks";

/// Takes some places of a packaged list into a category.
struct Selection {
    std::string_view body;
    std::string_view list;
    std::string_view role;
    /// What the name must begin with.
    std::string_view prefix;
    std::string_view category;
    std::string_view code;
    std::int64_t leastMagnitude = -1;
    /// Kilometres. The size decides at which zoom a label shows, so places without an extent get one here.
    double leastSize = 0;
};

constexpr Selection SELECTIONS[] = {
    {"Earth", "boundaryplacemarks", "K", "", "Continents", "CO"},
    {"Earth", "cityplacemarks", "PPLC", "", "Capitals", "CA", 100'000, 250},
    {"Earth", "cityplacemarks", "PPLA", "", "Large cities", "CI", 2'500'000, 350},
    {"Earth", "cityplacemarks", "PPL", "", "Large cities", "CI", 2'500'000, 350},
    {"Moon", "moonterrain", "c", "", "Craters", "AA", 20'000},
    {"Moon", "moonterrain", "m", "Mons ", "Mountains", "MO", 10'000},
    {"Moon", "moonterrain", "o", "Promontorium ", "Capes", "PR", 10'000},
    {"Moon", "moonlandingsites", "u", "", "Landing sites", "LS", -1, 90},
    {"Moon", "moonlandingsites", "r", "", "Landing sites", "LS", -1, 90},
};

/// Lunar craters near the limb or on the far side that the packaged list has more than a degree out of place.
constexpr std::string_view MISPLACED[] = {"Abel",   "Brouwer",  "Chalonge",  "Curie",      "Harkhebi",
                                          "Henyey", "Konoplev", "Sternfeld", "Tikhomirov", "Weyl"};

/// Square brackets mark names that are no longer in use.
bool IsReliable(const Placemark& place) {
    return !place.name.starts_with('[') && std::ranges::count(MISPLACED, place.name) == 0;
}

Path ListFile(const Selection& selection) {
    return Path(PLACEMARKS) / (std::string(selection.list) + ".cache");
}

/// Appends source lines for the selected places whose names `source` does not hold yet.
void Extend(std::string& source, const Selection& selection) {
    for (const Placemark& place : ReadPlacemarks(ListFile(selection))) {
        const bool wanted = place.role == selection.role && place.name.starts_with(selection.prefix) &&
                            place.magnitude >= selection.leastMagnitude && IsReliable(place);
        if (!wanted || source.find("\n\"" + place.name + "\",") != std::string::npos)
            continue;
        const double size =
            selection.body == "Moon" ? double(place.magnitude) / 1000 : std::sqrt(std::max(place.area, 0.0));
        source += fmt::format("\"{}\",{},{},{},\"{}\",{},\"Approved\",\"\",\"\"\n", place.name,
                              std::max(size, selection.leastSize), place.latitude, place.longitude, selection.category,
                              selection.code);
    }
}

void BakeAtlas(const std::string& body, const Path& ownList, std::span<const Selection> selections,
               const Output& output) {
    std::string source = ReadText(ownList);
    if (!source.ends_with('\n'))
        source += '\n';
    for (const Selection& selection : selections)
        Extend(source, selection);
    const auto atlas = Converter::ParseDataText(source, ownList);
    output.Write("streaming/Atlas/" + body + "_features.bin", Converter::EncodeFeatures(atlas.features));
    output.Write("streaming/Atlas/" + body + "_categories.bin", Converter::EncodeCategories(atlas.categories));
}

} // namespace

void AddAtlasJobs(JobList& jobs) {
    for (const std::string body : {"Earth", "Moon", "Mars", "Venus"}) {
        const Path ownList = jobs.Source("atlas/" + body + ".csv");
        std::vector<Path> inputs{ownList};
        std::vector<Selection> selections;
        for (const Selection& selection : SELECTIONS) {
            if (selection.body == body && jobs.HasPackage("marble-qt-data", ListFile(selection))) {
                selections.push_back(selection);
                inputs.push_back(ListFile(selection));
            }
        }
        jobs.Add({.name = "atlas/" + body, .inputs = inputs, .run = [=](const Output& output) {
                      BakeAtlas(body, ownList, selections, output);
                  }});
    }
}

} // namespace Bake
