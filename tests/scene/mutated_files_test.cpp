/*
 * Damages packaged data files at random and feeds them to their readers, which must either refuse
 * them or return values the program can use. Each test first takes a valid file, then mutates a
 * fresh copy of it every round, so damage does not pile up. Refusals are counted, and too few of
 * them fail the test, since the mutations would then be proving little. Each test gives its
 * mutator a number of its own.
 */
#include "scene/bodies/atlas/location_converter.h"
#include "scene/bodies/building/star_info.h"
#include "scene/core/saved_view.h"
#include "scene/sky/points_manager.h"
#include "support/basics/logged_errors.h"
#include "support/basics/mutator.h"
#include "support/basics/test_paths.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

namespace fs = std::filesystem;

Bytes Packaged(const std::string& name) {
    return Files::ReadBytes(Testing::DataDir() / "streaming" / name).value();
}

std::string PackagedText(const std::string& name) {
    const Bytes bytes = Packaged(name);
    return {bytes.begin(), bytes.end()};
}

TEST(MutatedFiles, PointCloudsAreWholeAndFiniteOrRefused) {
    Testing::Mutator mutate(31);
    for (const auto& [name, rounds] : {std::pair("Stars.dat", 300), {"GalaPoints.dat", 60}}) {
        const Bytes valid = Packaged(name);
        // If the undamaged file were refused, the refusals counted below would mean nothing.
        ASSERT_TRUE(PointsManager::ReadBinaryPoints(valid, {}, 1)) << name;
        int refused = 0;
        for (int round = Testing::MutationRounds(rounds); round > 0; --round) {
            const auto cloud = PointsManager::ReadBinaryPoints(mutate(valid), {}, 1);
            if (!cloud) {
                ++refused;
                continue;
            }
            // Colours and sizes are matched to points by index, so all three lists must have the
            // same length.
            ASSERT_EQ(cloud->Colors.size(), cloud->Points.size());
            ASSERT_EQ(cloud->Sizes.size(), cloud->Points.size());
            // One check covers both values, since a NaN or an infinity in either spoils the sum.
            for (std::size_t i = 0; i < cloud->Points.size(); ++i)
                ASSERT_TRUE(std::isfinite(cloud->Points[i].Magnitude() + cloud->Sizes[i])) << name << " " << i;
        }
        EXPECT_GT(refused, rounds / 10) << name;
    }
}

TEST(MutatedFiles, StarNamesAreReadWholeOrNotAtAll) {
    // Parsing damaged text is expected to log errors that name this file.
    Testing::AllowErrors("StarNames.txt");
    const std::string valid = PackagedText("StarNames.txt");
    const std::size_t count = StarInfo::Parse(valid).size();
    ASSERT_GT(count, 10u);
    Testing::Mutator mutate(32);
    int refused = 0;
    const int rounds = Testing::MutationRounds(1000);
    for (int round = 0; round < rounds; ++round) {
        const auto stars = StarInfo::Parse(mutate(valid));
        // An empty list is how this reader refuses; each one adds 1.
        refused += stars.empty();
        for (const StarInfo& star : stars)
            ASSERT_TRUE(std::isfinite(star.Position.Magnitude()) && star.Radius > 0);
    }
    EXPECT_GT(refused, rounds / 10);
}

TEST(MutatedFiles, AtlasFilesThrowOrHoldKnownCategories) {
    using namespace Space::Planets;
    const Testing::TemporaryFolder folder;
    Testing::Mutator mutate(33);
    int refused = 0;
    const int rounds = Testing::MutationRounds(300);
    // The body changes with round % 4 and the damaged file with round % 3, so twelve rounds cover
    // each body with its categories damaged once and its features twice.
    for (int round = 0; round < rounds; ++round) {
        const std::string body = std::array{"Earth", "Mars", "Moon", "Venus"}[std::size_t(round % 4)];
        Bytes features = Packaged("Atlas/" + body + "_features.bin");
        Bytes categories = Packaged("Atlas/" + body + "_categories.bin");
        (round % 3 == 0 ? categories : features) = mutate(round % 3 == 0 ? categories : features);
        // Both files are written every round, so the one damaged last time for this body is whole
        // again.
        ASSERT_FALSE(Files::WriteAtomically(folder / "Atlas" / (body + "_features.bin"), features));
        ASSERT_FALSE(Files::WriteAtomically(folder / "Atlas" / (body + "_categories.bin"), categories));
        try {
            const AtlasData atlas = LocationConverter::LoadDataBinary(folder.Path(), body);
            // The kind is used as an index into the categories; a negative one becomes huge in the
            // cast and fails too.
            for (const FeatureData& feature : atlas.features)
                ASSERT_LT(std::size_t(feature.kind), atlas.categories.size());
        } catch (const std::runtime_error& error) {
            // Only runtime_error is caught, so any other exception fails the test, and the message
            // must name the body whose files were bad.
            EXPECT_NE(std::string(error.what()).find(body), std::string::npos) << error.what();
            ++refused;
        }
    }
    EXPECT_GT(refused, rounds / 4);
}

TEST(MutatedFiles, SavedViewsParseToAViewACameraCanTakeUpOrToNothing) {
    std::vector<std::string> bookmarks;
    for (const auto& entry : fs::directory_iterator(Testing::DataDir() / "streaming/Bookmarks"))
        bookmarks.push_back(PackagedText("Bookmarks" / entry.path().filename()));
    ASSERT_FALSE(bookmarks.empty());
    Testing::Mutator mutate(34);
    int refused = 0;
    const int rounds = Testing::MutationRounds(2000);
    for (int round = 0; round < rounds; ++round) {
        // Takes the bookmarks in turn, so each is mutated many times if there are fewer of them
        // than rounds.
        const std::string& valid = bookmarks[std::size_t(round) % bookmarks.size()];
        ASSERT_TRUE(SavedView::Parse(valid)) << valid;
        const auto view = SavedView::Parse(mutate(valid));
        if (!view) {
            ++refused;
            continue;
        }
        // Adding the numbers lets one test find a NaN or an infinity in any of them.
        ASSERT_TRUE(std::isfinite(view->jd + view->jdPerSec + view->alpha + view->theta + view->distance));
        ASSERT_GT(view->distance, 0);
        // A zero up vector has no direction and could not orient a camera.
        ASSERT_TRUE(std::isfinite(view->up.Magnitude()) && view->up.Magnitude() > 0);
        // A view that was read can be kept and read again.
        EXPECT_TRUE(SavedView::Parse(view->ToText()));
    }
    EXPECT_GT(refused, rounds / 4);
}

} // namespace
} // namespace Orvane::Skyloom
