/*
 * Checks the packaged surface features of several bodies against coordinates known from elsewhere.
 * The tests load a list through FeaturesOf and compare directions as angles in degrees, so the
 * radius of a body plays no part. The first test looks up known landmarks and checks what must
 * hold for each entry of a list. The second matches the entries by name with a reference table,
 * and leaves out those the table lacks.
 */
#include "catalogues/catalogue_files.h"
#include "engine/base/strings.h"
#include "scene/bodies/atlas/location_converter.h"
#include "support/basics/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Orvane::Space::Planets {
namespace {

using Engine::Vector3;

std::vector<FeatureData> FeaturesOf(const std::string& body) {
    return LocationConverter::LoadDataBinary(Testing::DataDir() / "streaming", body).features;
}

TEST(PackagedAtlas, EachBodyHasItsLandmarkAmongManyDistinctFeatures) {
    // Longitudes count eastward: Buenos Aires is at -58.4, while Olympus Mons at 226 could as well
    // be written -134.
    const struct {
        const char *body, *name;
        float lat, lon;
    } landmarks[] = {{"Earth", "Mount Everest", 28, 87},   {"Earth", "Buenos Aires", -34.6f, -58.4f},
                     {"Moon", "Tycho", -43.3f, -11.2f},    {"Moon", "Tsiolkovskiy", -20.4f, 129},
                     {"Mars", "Olympus Mons", 18.6f, 226}, {"Venus", "Maxwell Montes", 65, 3}};
    for (const auto& [body, name, lat, lon] : landmarks) {
        const std::vector<FeatureData> features = FeaturesOf(body);
        EXPECT_GE(features.size(), 100u) << body;
        const auto found = std::ranges::find(features, name, &FeatureData::name);
        ASSERT_NE(found, features.end()) << name;
        // The assertion above ends the test when the name is absent, so the end iterator is not
        // dereferenced here.
        EXPECT_LT(Vector3::Angle(found->loc, SurfaceDirection(lat, lon)), 1) << name;

        // The app selects a feature by its name, and frames it by its size.
        std::set<std::string> names;
        for (const FeatureData& feature : features) {
            // The second member is false when the name was already in the set, so a repeated name
            // is reported.
            EXPECT_TRUE(names.insert(feature.name).second) << feature.name;
            EXPECT_GT(feature.realSize, 0) << feature.name;
            EXPECT_EQ(feature.name.find_first_of("\\["), std::string::npos) << feature.name;
        }
    }
}

TEST(PackagedAtlas, FeaturesLieWithinADegreeOfTheGazetteer) {
    for (const std::string body : {"Moon", "Mars", "Venus"}) {
        std::map<std::string, Vector3> official;
        for (const auto& row : Testing::ReferenceTable(Testing::TestDataDir() / "features" /
                                                       (Engine::Strings::ToLowerAscii(body) + ".csv"))) {
            // A missing column or a field that is not a number throws, which fails the test
            // instead of skipping the row.
            const auto number = [&](const char* column) {
                return Engine::Strings::Parse<float>(row.at(column)).value();
            };
            official[row.at("name")] = SurfaceDirection(number("lat_deg"), number("lon_east_deg"));
        }
        const std::vector<FeatureData> features = FeaturesOf(body);
        // Guards against names that silently stop matching: of 200 features more than 190 must be
        // found, and an empty list fails too.
        std::size_t checked = 0;
        for (const FeatureData& feature : features) {
            if (!official.contains(feature.name))
                continue;
            EXPECT_LT(Vector3::Angle(feature.loc, official[feature.name]), 1) << body << ": " << feature.name;
            ++checked;
        }
        // The rest are landing sites.
        EXPECT_GT(checked, features.size() * 95 / 100) << body;
    }
}

} // namespace
} // namespace Orvane::Space::Planets
