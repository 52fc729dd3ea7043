// The baked stars and galaxy, turned into the scene as the app turns them.
#include "astronomy/astro_constants.h"
#include "catalogues/catalogue_files.h"
#include "engine/base/strings.h"
#include "engine/graphics/mesh.h"
#include "scene/bodies/atlas/binary_records.h"
#include "scene/bodies/building/star_info.h"
#include "scene/sky/points_manager.h"
#include "support/basics/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <sstream>

namespace {

namespace Constants = Orvane::Astronomy::AstroConstants;
using Engine::Vector3;

constexpr double DEGREE = std::numbers::pi / 180;
// In radians, yet compared below with distances between unit vectors. For angles this small the
// chord and the arc are practically equal.
constexpr float ARCMINUTE = float(DEGREE / 60);

struct Point {
    Vector3 place, color;
    float size = 0;
};

// The file is a count followed by records of seven 4-byte floats: place, color and size. Two
// points thus take 4 + 56 = 60 bytes. The rotation is applied to the places alone.
std::vector<Point> ReadCloud(const std::string& name, Engine::Quaternion rotation) {
    const Engine::Bytes bytes = Testing::PackagedBytes("streaming/" + name);
    Orvane::Space::Planets::RecordReader reader(bytes);
    std::vector<Point> points(std::size_t(reader.ReadInt()));
    // Fails for a cut-off file and for surplus bytes alike. It is an EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    EXPECT_EQ(bytes.size(), 4 + 28 * points.size());
    for (Point& point : points) {
        // The order matters, since each read moves the reader on. Initializers in braces are
        // evaluated from left to right, which the arguments of a function call need not be.
        point = {rotation * reader.ReadVector(), reader.ReadVector(), reader.ReadFloat()};
        // One infinite or undefined component makes the whole sum non-finite, so a single check
        // covers place and size.
        EXPECT_TRUE(std::isfinite(point.place.Magnitude() + point.size));
        // Clamping to the range 0 to 1 leaves a color unchanged only if all its channels were
        // already inside.
        EXPECT_EQ(Vector3::Max({}, Vector3::Min(point.color, Vector3::One())), point.color);
    }
    return points;
}

/// From J2000 equatorial degrees, by way of the ecliptic.
Vector3 SceneDirection(double rightAscension, double declination) {
    const double obliquity = 23.4392911 * DEGREE;
    const double x = std::cos(declination * DEGREE) * std::cos(rightAscension * DEGREE);
    const double y = std::cos(declination * DEGREE) * std::sin(rightAscension * DEGREE);
    const double z = std::sin(declination * DEGREE);
    // Tilts the equatorial vector by the obliquity into the ecliptic, then swaps axes: ecliptic
    // north becomes the scene's y, while ecliptic x and y become -x and -z. Right ascension 0 with
    // declination 0 gives (-1, 0, 0), and the ecliptic pole at 270 and 66.56 gives (0, 1, 0).
    return {float(-x), float(z * std::cos(obliquity) - y * std::sin(obliquity)),
            float(-y * std::cos(obliquity) - z * std::sin(obliquity))};
}

class Sky : public testing::Test {
protected:
    // Pairs each entry of the names file with the point of the same index, so both files must keep
    // the same order. A fatal failure here keeps the test itself from running.
    void SetUp() override {
        std::istringstream file(Testing::PackagedText("streaming/StarNames.txt"));
        std::size_t first = 0, second = 0;
        // The file starts with two counts, and the entries of both groups follow as one sequence.
        file >> first >> second;
        for (std::size_t i = 0; i < first + second; ++i) {
            std::string name;
            Vector3 place;
            float radius = 0, kelvin = 0;
            // A name takes a whole line because it may contain spaces. Skipping white space first
            // removes the line end left after the previous numbers; otherwise getline would return
            // an empty name.
            ASSERT_TRUE(std::getline(file >> std::ws, name) >> place.x >> place.y >> place.z >> radius >> kelvin);
            ASSERT_GT(kelvin, 2000) << name;
            ASSERT_EQ(Constants::GalaToScreen() * place, _stars.at(i).place) << "point " << i << " is not " << name;
            ASSERT_GT(radius, 0);
            _named[name] = _stars[i];
        }
    }

    // Filled when the fixture is constructed, hence before SetUp, which needs it. Each test gets a
    // fixture of its own.
    const std::vector<Point> _stars = ReadCloud("Stars.dat", Constants::GalaToScreen());
    std::map<std::string, Point> _named;
};

TEST_F(Sky, HasTheSunFirstAndTheNakedEyeStars) {
    EXPECT_EQ(_stars.front().place, Vector3::Zero());
    EXPECT_GT(_named.size(), 100u);
    EXPECT_GT(_stars.size(), 4500u);
    // Looking up an absent name with [] adds a point at the origin, so a missing Sirius would show
    // as a distance of 0. The distance is brought to kilometres by way of the Earth's radius, and
    // then to light years.
    const float kilometres = _named["Sirius"].place.Magnitude() * 10 * Constants::GALA_LABEL_TO_SCREEN_COEF * 6371;
    EXPECT_NEAR(kilometres / 9.4607e12, 8.6, 0.05);
}

TEST_F(Sky, TheAppReadsEveryNamedStarWhereItsPointIs) {
    const auto cloud = Orvane::Skyloom::PointsManager::ReadBinaryPoints(Testing::PackagedBytes("streaming/Stars.dat"),
                                                                        Constants::GalaToScreen(), 1);
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->Points.size(), _stars.size());
    const auto stars = Orvane::Skyloom::StarInfo::Parse(Testing::PackagedText("streaming/StarNames.txt"));
    // Equal counts also show that no name occurs twice, since a repeated one would have been
    // merged in the map.
    ASSERT_EQ(stars.size(), _named.size());
    // Starts at 1 because the Sun lies at the origin and has no direction to compare. The limit is
    // one arcsecond.
    for (std::size_t i = 1; i < stars.size(); ++i) {
        EXPECT_EQ(stars[i].StarTag, "star" + std::to_string(i));
        EXPECT_LT(Vector3::Distance(stars[i].Position.Normalized(), _stars[i].place.Normalized()), ARCMINUTE / 60) << i;
    }
}

TEST_F(Sky, OrionIsNotMirrored) {
    // Seen with north up, red Betelgeuse is at the upper left of the belt and blue Rigel at the lower right.
    const auto toView = Engine::Quaternion::Inverse(
        Engine::Quaternion::LookRotation(_named["Alnilam"].place, _named["Polaris"].place.Normalized()));
    const Point betelgeuse = _named["Betelgeuse"];
    const Point rigel = _named["Rigel"];
    // In this view the belt lies straight ahead, x points right and y points up. A mirrored sky
    // would change the signs of x but leave those of y, so both are checked for both stars.
    EXPECT_LT((toView * betelgeuse.place).x, 0);
    EXPECT_GT((toView * betelgeuse.place).y, 0);
    EXPECT_GT((toView * rigel.place).x, 0);
    EXPECT_LT((toView * rigel.place).y, 0);
    EXPECT_GT(betelgeuse.color.x, betelgeuse.color.z + 0.2);
    EXPECT_GT(rigel.color.z, rigel.color.x + 0.1);
}

TEST_F(Sky, StarsLieWhereTheReferenceHasThem) {
    SKIP_WITHOUT_REFERENCE();
    std::size_t checked = 0;
    for (const Testing::ReferenceRow& row :
         Testing::ReferenceTable(Testing::ReferenceDir() / "stars/stars_bright.csv")) {
        const auto number = [&](const char* column) { return Engine::Strings::Parse<double>(row.at(column)).value(); };
        const Vector3 direction = SceneDirection(number("ra_deg"), number("dec_deg"));
        const auto offset = [&](const Point& star) { return Vector3::Distance(star.place.Normalized(), direction); };
        // Named stars must match their own point. Other stars have no name to go by, so for those
        // brighter than magnitude 3.5 (smaller is brighter) any point within three arcminutes will
        // do.
        if (_named.contains(row.at("name"))) {
            EXPECT_LT(offset(_named[row.at("name")]), ARCMINUTE) << row.at("name");
            ++checked;
        } else if (number("mag") < 3.5) {
            EXPECT_TRUE(std::ranges::any_of(_stars, [&](const Point& star) { return offset(star) < 3 * ARCMINUTE; }))
                << "HIP " << row.at("hip");
        }
    }
    // Without this, a change in the spelling of names would leave the stricter check unused.
    EXPECT_GT(checked, 90u);
}

TEST(Galaxy, LiesAlongTheMilkyWayWithItsCentreInSagittarius) {
    const std::vector<Point> points = ReadCloud("GalaPoints.dat", Constants::GalaxyRotation());
    ASSERT_NEAR(double(points.size()), 30000, 1000);
    const auto cloud = Orvane::Skyloom::PointsManager::ReadBinaryPoints(
        Testing::PackagedBytes("streaming/GalaPoints.dat"), Constants::GalaxyRotation(), 1);
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->Points.size(), points.size());
    // The north pole of the galaxy. The dot product with it is a point's height above or below the
    // galactic plane through the origin.
    const Vector3 pole = SceneDirection(192.859, 27.128);
    Vector3 centre;
    float height = 0;
    for (const Point& point : points) {
        // Each point is divided by the count as it is added, so the sum is already the mean.
        centre += point.place / float(points.size());
        height += std::abs(Vector3::Dot(point.place, pole)) / float(points.size());
    }
    // The direction of the galactic centre. The mean of all points lies there only if the cloud is
    // both placed and turned correctly.
    EXPECT_LT(Vector3::Angle(centre, SceneDirection(266.405, -28.936)), 1);
    EXPECT_NEAR(centre.Magnitude() / Constants::STAR_DISTANCE, 15000, 300);
    EXPECT_LT(height, 0.025 * centre.Magnitude());
}

TEST(Galaxy, EachPartOfTheCloudSpreadsOverTheDiscWithEachPointNearTheOneBefore) {
    std::vector<Point> points = ReadCloud("GalaPoints.dat", Constants::GalaxyRotation());
    points.pop_back(); // the Sun's mark
    // Returns the mean place and the mean distance from it, for the whole cloud and for each part
    // alike.
    const auto centreAndSpread = [](std::span<const Point> some) {
        Vector3 centre;
        for (const Point& point : some)
            centre += point.place / float(some.size());
        float spread = 0;
        for (const Point& point : some)
            spread += Vector3::Distance(point.place, centre) / float(some.size());
        return std::pair(centre, spread);
    };
    const auto [centre, spread] = centreAndSpread(points);
    const std::size_t part = Engine::Mesh::POINTS_PER_PART;
    // Takes only full parts: with 10 points and parts of 4 it would start at 0 and 4 and leave the
    // last two out. A part that covered only one region of the disc would have its centre off or
    // its spread too small.
    for (std::size_t first = 0; first + part <= points.size(); first += part) {
        const auto [partCentre, partSpread] = centreAndSpread(std::span(points).subspan(first, part));
        EXPECT_LT(Vector3::Distance(partCentre, centre), 0.1f * spread) << first;
        EXPECT_NEAR(partSpread, spread, 0.1f * spread) << first;
    }
    float step = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        step += Vector3::Distance(points[i].place, points[i - 1].place) / float(points.size() - 1);
    // In random order the mean step would be expected to be at least as long as the spread, so a
    // fifth of it shows that neighbours in the file are neighbours in space.
    EXPECT_LT(step, 0.2f * spread);
}

} // namespace
