// The compiled stages of the movies of the seasons and of the eclipses: what they show follows the geometry the
// narration states, since the bake computes the motion from it. The tilt of the Earth's axis, the clock's time at the
// meridian, the Moon's tilted orbit and where its shadow falls are measured in the clip itself.
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_mesh.h"
#include "movies/bodies/planet_fake.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "movies/stage/stage_pose.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"
#include "support/movies/staged_movie.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Orvane::Skyloom::Movies {
namespace {

using namespace Engine;

constexpr double DEGREE = 3.14159265358979323846 / 180;
/// The obliquity of the ecliptic, and the inclination of the Moon's orbit to it.
constexpr double OBLIQUITY = 23.44, INCLINATION = 5.145;

double Angle(Vector3 a, Vector3 b) {
    const double cosine = std::clamp(double(Vector3::Dot(a.Normalized(), b.Normalized())), -1.0, 1.0);
    return std::acos(cosine) / DEGREE;
}

/// Where `world` falls in a 16:9 window seen through `camera` with a vertical field of view of `fov` degrees: from 0
/// to 1 across and up, and how far in front of the camera it is.
Vector3 SeenInAWideWindow(const SceneObject& camera, double fov, Vector3 world) {
    const Vector3 local = camera.InverseTransformPoint(world);
    const double half = std::tan(fov / 2 * DEGREE) * double(local.z);
    return {float(0.5 + local.x / (half * 16 / 9) / 2), float(0.5 + local.y / half / 2), local.z};
}

/// `direction` with its part along `axis` taken away.
Vector3 Across(Vector3 direction, Vector3 axis) {
    return direction - axis * Vector3::Dot(direction, axis);
}

class CompiledStage : public testing::Test {
protected:
    void Load(std::string_view movie) { ASSERT_TRUE(_stage.Load(movie)) << movie; }

    Testing::EngineDriver _app{{.graphics = false, .makeRun = Testing::Runs::Movies}};
    Testing::StagedMovie _stage;
};

using SeasonsStage = CompiledStage;

constexpr std::string_view SUN2 = "movie/sun", EARTH2 = "movie/box1/all_earth/earth";

TEST_F(SeasonsStage, TheAxisLeans23_44DegreesAndKeepsItsDirectionAllYear) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    _stage.SampleAt(0);
    const Vector3 first = _stage.Object("movie/box1/all_earth/earth_os").TransformDirection(Vector3::Up());
    for (double seconds = 0; seconds <= 116.5; seconds += 2.5) {
        _stage.SampleAt(seconds);
        const Vector3 axis = _stage.Object("movie/box1/all_earth/earth_os").TransformDirection(Vector3::Up());
        EXPECT_NEAR(Angle(axis, Vector3::Up()), OBLIQUITY, 0.01) << seconds << " s: from the upright of the orbit";
        EXPECT_NEAR(Angle(axis, first), 0, 0.01) << seconds << " s";
        EXPECT_NEAR(Angle(_stage.Object(EARTH2).TransformDirection(Vector3::Up()), axis), 0, 0.05)
            << "the globe turns on it";
    }
}

TEST_F(SeasonsStage, EachSeasonIsNamedWhereTheSunStandsOverItsLatitude) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    struct Season {
        /// The middle of its name's span.
        double seconds;
        /// The latitude where the Sun stands overhead: the Sun's declination.
        double declination;
        const char* ghost;
    };
    const double sunnyLatitude = OBLIQUITY;
    for (const Season& season : {Season{68, -sunnyLatitude, "movie/seasons/win"},
                                 {78.75, 0, "movie/seasons/spr"},
                                 {88.75, sunnyLatitude, "movie/seasons/sum"},
                                 {98.75, 0, "movie/seasons/aut"}}) {
        _stage.SampleAt(season.seconds);
        const Vector3 axis = _stage.Object(EARTH2).TransformDirection(Vector3::Up());
        const Vector3 toSun = _stage.At(SUN2) - _stage.At(EARTH2);
        EXPECT_NEAR(90 - Angle(axis, toSun), season.declination, 0.05) << season.seconds << " s";
        EXPECT_LT((_stage.At(season.ghost) - _stage.At(EARTH2)).Magnitude(), 0.01)
            << season.ghost << ": the Earth is at its place";
        // The view keeps the Sun to the Earth's left, so that the lean shows the same way in every season.
        const Camera* camera = _stage.player.FindComponent<Camera>("movie/box1/view/camera");
        ASSERT_TRUE(camera);
        EXPECT_LT(Vector3::Dot(camera->Object().InverseTransformDirection(toSun), Vector3::Right()), -0.9f);
    }
    // Seen from the north the Earth goes round the Sun anticlockwise: December, March, June, September.
    _stage.SampleAt(75);
    const Vector3 before = _stage.At(EARTH2) - _stage.At(SUN2);
    _stage.SampleAt(76);
    const Vector3 after = _stage.At(EARTH2) - _stage.At(SUN2);
    EXPECT_GT(before.x * after.z - before.z * after.x, 0) << "anticlockwise: from +x towards +z";
}

/// The whole hours that a caption such as "At 50° N, about 8 hours of daylight" gives: the number before " hours".
int HoursIn(const std::string& caption) {
    const auto at = caption.find(" hours");
    auto from = at;
    while (from > 0 && std::isdigit(static_cast<unsigned char>(caption[from - 1])))
        --from;
    return at == std::string::npos || from == at ? -1 : std::stoi(caption.substr(from, at - from));
}

TEST_F(SeasonsStage, AsTheWordsSayHowLongTheDaysAreTheCircleAt50NorthShowsItsLitShareAndTheHours) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    // LINE15 "the days are short", LINE17 "day and night are about the same length everywhere", LINE19 "the days are
    // long": the circle of latitude 50° N is drawn in two colours, its day share on the lit side of the terminator
    // and its night share on the dark side, split where the boundary of day and night crosses it for the Sun's
    // declination in the stage at that moment; and the caption gives the hours of daylight and night that its
    // shares make, to the nearest hour, while the Earth waits at its place.
    struct Moment {
        double seconds;
        const char* circle;
        const char* caption;
    };
    for (const Moment& moment : {Moment{72.8, "win", "win"}, {82.5, "spr", "spr"}, {92.8, "sum", "sum"}}) {
        SCOPED_TRACE(moment.seconds);
        _stage.SampleAt(moment.seconds);
        const Vector3 centre = _stage.At(EARTH2);
        const Vector3 axis = _stage.Object(EARTH2).TransformDirection(Vector3::Up());
        const Vector3 toSun = (_stage.At(SUN2) - centre).Normalized();
        const double declination = 90 - Angle(axis, toSun);
        // The hour angle of sunset, and the lit share of a turn, for a globe lit by parallel light.
        const double latitude = 50 * 3.14159265358979323846 / 180;
        const double sunset = std::acos(
            std::clamp(-std::tan(latitude) * std::tan(declination * 3.14159265358979323846 / 180), -1.0, 1.0));
        const double dayHours = 24 * sunset / 3.14159265358979323846;
        const std::string group = std::string("movie/box1/all_earth/day_") + moment.circle;
        // Each share's points: on the circle of 50° N and on its own side of the terminator, reaching it at its ends.
        for (const char* share : {"day", "night"}) {
            const std::string path = group + "/" + share;
            const auto* renderer = _stage.player.FindComponent<MeshRenderer>(path);
            ASSERT_TRUE(renderer && renderer->SharedMesh()) << path;
            EXPECT_GT(renderer->SharedMaterial()->GetColor().a, 0.9f) << path;
            const SceneObject& object = _stage.Object(path);
            double nearest = 2, farthest = -2;
            for (const Vector3& vertex : renderer->SharedMesh()->Data().vertices) {
                const Vector3 from = object.TransformPoint(vertex) - centre;
                EXPECT_NEAR(90 - Angle(axis, from), 50, 1.0) << path;
                const double lit = Vector3::Dot(from.Normalized(), toSun) * (share[0] == 'd' ? 1 : -1);
                nearest = std::min(nearest, lit);
                farthest = std::max(farthest, lit);
            }
            EXPECT_GT(nearest, -0.03) << path << ": on its own side of the boundary of day and night";
            EXPECT_LT(nearest, 0.03) << path << ": reaching the boundary";
            EXPECT_GT(farthest, 0.2) << path;
        }
        // The caption's hours are the circle's.
        const auto* day =
            _stage.player.FindComponent<TextMesh>(std::string("movie/box1/view/camera/day_") + moment.caption + "_day");
        const auto* night = _stage.player.FindComponent<TextMesh>(std::string("movie/box1/view/camera/day_") +
                                                                  moment.caption + "_night");
        ASSERT_TRUE(day && night);
        EXPECT_GT(day->GetColor().a, 0.9f);
        EXPECT_GT(night->GetColor().a, 0.9f);
        EXPECT_NEAR(HoursIn(day->Text()), dayHours, 0.5) << day->Text();
        EXPECT_NEAR(HoursIn(night->Text()), 24 - dayHours, 0.5) << night->Text();
    }
    // The circles go before the Earth leaves its place, so that no share stands where the stage's Sun no longer
    // sets it.
    for (const auto& [seconds, circle] : {std::pair{74.6, "win"}, std::pair{84.4, "spr"}, std::pair{94.6, "sum"}}) {
        _stage.SampleAt(seconds);
        EXPECT_LT(_stage.player.FindComponent<MeshRenderer>(std::string("movie/box1/all_earth/day_") + circle + "/day")
                      ->SharedMaterial()
                      ->GetColor()
                      .a,
                  0.01f)
            << seconds;
    }
}

TEST_F(SeasonsStage, WhileTheAxisIsSaidToPointTheSameWayItIsDrawnOnToThePoleStar) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    // LINE11, 50.9 to 56.2 s: "... and it always points the same way."
    _stage.SampleAt(54.2);
    const Vector3 axis = _stage.Object("movie/box1/all_earth/earth_os").TransformDirection(Vector3::Up());
    const Vector3 star = _stage.At("movie/box1/all_earth/pole_star/star") - _stage.At(EARTH2);
    EXPECT_LT(Angle(star, axis), 1) << "on the axis, beyond the north pole";
    EXPECT_GT(star.Magnitude(), 1.5f);
    EXPECT_NEAR(_stage.Object("movie/box1/all_earth/pole_star/star")
                    .GetComponent<MeshRenderer>()
                    ->SharedMaterial()
                    ->GetColor()
                    .a,
                1, 1e-3);
    _stage.SampleAt(57);
    EXPECT_FALSE(_stage.Object("movie/box1/all_earth/pole_star").ActiveSelf()) << "gone as the camera draws back";
}

TEST_F(SeasonsStage, WhileTheSouthIsSaidToHaveTheSeasonsInReverseItsNamesStandUnderTheNorthernOnes) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    const auto text = [&](std::string_view path) {
        std::string words = _stage.Object(path).GetComponent<TextMesh>()->Text();
        for (char& c : words)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return words;
    };
    const auto alpha = [&](std::string_view path) {
        return _stage.Object(path).GetComponent<TextMesh>()->GetColor().a;
    };
    // LINE13, from 62.3 s: "These are the northern seasons. In the south they are reversed."
    _stage.SampleAt(61);
    EXPECT_EQ(alpha("movie/names/win/south"), 0) << "not before the words";
    _stage.SampleAt(64.4);
    for (const auto& [place, north, south] : {std::tuple{"win", "winter", "summer"},
                                              {"spr", "spring", "autumn"},
                                              {"sum", "summer", "winter"},
                                              {"aut", "autumn", "spring"}}) {
        const std::string name = std::string("movie/names/") + place, under = name + "/south";
        // The script shows the names as a group; the stage keeps each of them on.
        ASSERT_TRUE(_stage.Object(under).ActiveSelf()) << under;
        EXPECT_EQ(text(name), north);
        EXPECT_NE(text(under).find(std::string("south: ") + south), std::string::npos) << text(under);
        EXPECT_FLOAT_EQ(alpha(under), 1) << under;
        // Just beside its northern name, at the same place on the orbit, on the Sun's side of it, clear of the orbit.
        const Vector3 offset = _stage.At(under) - _stage.At(name);
        EXPECT_LT(offset.Magnitude(), 5) << under;
        EXPECT_GT(Vector3::Dot(offset, _stage.At(SUN2) - _stage.At(name)), 0) << under;
    }
    // The names beside the December and June Earths end short of their globes and of the axes that lean out below
    // them, even grown by half again in an upright window.
    for (const auto& [under, earth] :
         {std::pair{"movie/names/win/south", EARTH2},
          std::pair{"movie/names/sum/south", std::string_view("movie/seasons/sum/earth")}}) {
        const SceneObject& object = _stage.Object(under);
        const std::optional<Bounds> box = object.GetComponent<TextMesh>()->LocalBounds();
        ASSERT_TRUE(box) << under;
        const Vector3 globe = _stage.At(earth);
        double closest = 1e9;
        for (const float side : {-1.5f, 1.5f}) {
            const Vector3 end = object.TransformPoint(box->center + Vector3{side * box->extents.x, 0, 0}) - globe;
            closest = std::min(closest, std::hypot(double(end.x), double(end.z)));
        }
        EXPECT_GT(closest, 2.2 * _stage.Object(earth).LossyScale().x) << under;
    }
}

TEST_F(SeasonsStage, TheClockShowsTheSolarTimeAtTheMeridianAndTheEarthTurnsEastwards) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    const auto hourAngle = [&] {
        // Degrees from noon, growing as the Earth turns.
        const Vector3 axis = _stage.Object(EARTH2).TransformDirection(Vector3::Up());
        const Vector3 sun = Across((_stage.At(SUN2) - _stage.At(EARTH2)).Normalized(), axis);
        const Vector3 meridian = Across(_stage.Object("movie/merid1/spin").TransformDirection(Vector3::Right()), axis);
        return std::atan2(double(Vector3::Dot(Vector3::Cross(meridian, sun), axis)),
                          double(Vector3::Dot(meridian, sun))) /
               DEGREE;
    };
    const auto handAngle = [&] {
        // Clockwise from the top of the dial, as its reader sees it from the front.
        const SceneObject& clock = _stage.Object("movie/clock");
        const Vector3 up =
            clock.InverseTransformDirection(_stage.Object("movie/clock/hand").TransformDirection(Vector3::Up()));
        return std::atan2(double(up.x), double(up.y)) / DEGREE;
    };
    const auto difference = [](double a, double b) { return std::remainder(a - b, 360.0); };
    bool sawNoon = false, sawMidnight = false;
    for (double seconds = 24.25; seconds <= 48.25; seconds += 0.25) {
        _stage.SampleAt(seconds);
        const double hour = hourAngle(), hand = handAngle();
        EXPECT_NEAR(difference(hand, hour), 0, 1.0) << seconds << " s: the hand at the meridian's solar time";
        sawNoon |= std::abs(hour) < 6;
        sawMidnight |= std::abs(std::abs(hour) - 180) < 6;
        _stage.SampleAt(seconds + 0.1);
        EXPECT_GT(difference(hourAngle(), hour), 0) << seconds << " s: from west to east, the hours go on";
    }
    EXPECT_TRUE(sawNoon && sawMidnight) << "the hand goes right round while the clock is shown";
    // In the middles of LINE08 ("the Earth itself keeps the time") and LINE09 ("when the meridian faces the Sun, it is
    // noon there") it is noon: the meridian faces the Sun, the hand at 12, and the line lies on the side of the globe
    // that the camera sees, well inside the limb. As LINE09 ends ("facing away, it is midnight") it is midnight.
    for (const double seconds : {36.8, 43.1}) {
        _stage.SampleAt(seconds);
        EXPECT_NEAR(hourAngle(), 0, 3) << seconds << " s";
        EXPECT_NEAR(handAngle(), 0, 3) << seconds << " s";
        const Vector3 facing = _stage.Object("movie/merid1/spin").TransformDirection(Vector3::Right());
        const Vector3 eye = (_stage.At("movie/box1/view/camera") - _stage.At(EARTH2)).Normalized();
        EXPECT_GT(Vector3::Dot(facing, eye), 0.6) << seconds << " s: on the near side, well inside the limb";
    }
    _stage.SampleAt(46.25);
    EXPECT_NEAR(std::abs(hourAngle()), 180, 3);
}

TEST_F(SeasonsStage, TheNearestAndFarthestPlacesStandWhereTheyFallInTheYearAndTheEarthReachesTheNearest) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    // The December place: where the Sun stands overhead at the tropic of Capricorn.
    _stage.SampleAt(68);
    const Vector3 sun = _stage.At(SUN2), december = _stage.At("movie/seasons/win") - sun;
    const Vector3 axis = _stage.Object(EARTH2).TransformDirection(Vector3::Up());
    ASSERT_NEAR(90 - Angle(axis, -december), -OBLIQUITY, 0.05);
    // Degrees of orbit from the December place, the way the Earth goes (anticlockwise from +x towards +z).
    const auto fromDecember = [&](Vector3 place) {
        const Vector3 at = place - sun;
        return std::atan2(double(december.x * at.z - december.z * at.x),
                          double(december.x * at.x + december.z * at.z)) /
               DEGREE;
    };
    _stage.SampleAt(114.3);
    const Vector3 nearest = _stage.At("movie/year/nearest"), farthest = _stage.At("movie/year/farthest");
    // Perihelion falls 12 to 14 days after the December solstice, aphelion opposite it.
    EXPECT_NEAR(fromDecember(nearest), 13, 1) << "early January";
    EXPECT_NEAR(std::remainder(fromDecember(farthest) - 180, 360.0), 13, 1) << "early July";
    for (const Vector3 ring : {nearest, farthest})
        EXPECT_NEAR((ring - sun).Magnitude(), december.Magnitude(), 0.05) << "on the orbit as drawn";
    // Each name stands just beside its ring.
    EXPECT_LT((_stage.At("movie/year/name_nearest") - nearest).Magnitude(), 0.6 * december.Magnitude());
    EXPECT_LT((_stage.At("movie/year/name_farthest") - farthest).Magnitude(), 0.6 * december.Magnitude());
    // Each stands over its distance, inside the orbit: the orbit's line runs through neither.
    for (const char* name : {"movie/year/name_nearest", "movie/year/name_farthest"}) {
        const SceneObject& object = _stage.Object(name);
        const std::optional<Bounds> box = object.GetComponent<TextMesh>()->LocalBounds();
        ASSERT_TRUE(box) << name;
        for (const Vector3 corner : {Vector3{-1, -1, 0}, Vector3{1, -1, 0}, Vector3{-1, 1, 0}, Vector3{1, 1, 0}}) {
            const Vector3 at = object.TransformPoint(box->center + Vector3::Scale(box->extents, corner)) - sun;
            EXPECT_LT(std::hypot(at.x, at.z), 0.97 * december.Magnitude()) << name;
        }
    }
    // While LINE23 says we are nearest in early January, the Earth stands in its ring, past the December place.
    for (double seconds : {112.5, 114.3, 116.5}) {
        _stage.SampleAt(seconds);
        EXPECT_LT((_stage.At(EARTH2) - nearest).Magnitude(), 1.0) << seconds << " s";
        EXPECT_GT(fromDecember(_stage.At(EARTH2)), 10) << seconds << " s: January, not December";
    }
}

TEST_F(SeasonsStage, WhileTheDistanceIsSaidNotToMatterTheOrbitShowsItsTwoDistancesFromTheSun) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    const auto alpha = [&](std::string_view path) {
        const SceneObject& object = _stage.Object(path);
        if (const auto* text = object.GetComponent<TextMesh>())
            return text->GetColor().a;
        return object.GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a;
    };
    // LINE22, 105.6-111.7 s: over the Sun from just past its middle, two seconds before its words end, the orbit and
    // the line from the Sun to each ring, the view no longer turning with the Earth, so that the distances read level.
    for (const double seconds : {109.5, 110.95}) {
        _stage.SampleAt(seconds);
        const Vector3 sun = _stage.At(SUN2);
        const float radius = (_stage.At("movie/seasons/win") - sun).Magnitude();
        for (const auto& [rod, ring, name] :
             {std::tuple{"movie/year/near_rod", "movie/year/nearest", "movie/year/near_km"},
              {"movie/year/far_rod", "movie/year/farthest", "movie/year/far_km"}}) {
            EXPECT_GT(alpha(rod), 0.7f) << seconds << " s: " << rod;
            EXPECT_GT(alpha(name), 0.9f) << seconds << " s: " << name;
            const SceneObject& line = _stage.Object(rod);
            const Vector3 from = line.Position(), to = line.TransformPoint(Vector3{1, 0, 0});
            EXPECT_LT((from - sun).Magnitude(), 0.2f * radius) << rod << ": from beside the Sun";
            EXPECT_LT((to - _stage.At(ring)).Magnitude(), 0.08f * radius) << rod << ": to its ring";
            EXPECT_LT((_stage.At(name) - (from + to) / 2).Magnitude(), 0.3f * radius) << name << ": beside its line";
        }
        EXPECT_GT(alpha("movie/year/orbit"), 0.5f);
        EXPECT_GT(alpha("movie/box1/view/camera/distance_note"), 0.9f);
    }
    const Vector3 heading = _stage.Object("movie/box1/view/camera").Forward();
    _stage.SampleAt(116.5);
    EXPECT_GT(Vector3::Dot(heading, _stage.Object("movie/box1/view/camera").Forward()), 0.9998f)
        << "within a degree of the closing view";
}

// LINE03 (10.2-15.1 s): "It spins like a top, and it travels around the Sun." Beside the globe, a small sketch of
// the Earth's path round the Sun, named, turning the way the Earth goes, with the Sun on the side the arrow to it
// points; clear of the globe, of the subtitles and of the window's edges.
TEST_F(SeasonsStage, WhileTheEarthIsSaidToTravelAroundTheSunASketchShowsItsPathRoundIt) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    const std::string sketch = "movie/box1/view/camera/year_path";
    for (const double seconds : {11.2, 12.2, 14.0}) {
        _stage.SampleAt(seconds);
        ASSERT_TRUE(_stage.Object(sketch).ActiveInHierarchy()) << seconds << " s";
        const SceneObject& path = _stage.Object(sketch + "/path");
        const auto* renderer = path.GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->SharedMesh());
        EXPECT_GT(renderer->SharedMaterial()->GetColor().a, 0.9f) << seconds << " s";
        const auto* name = _stage.Object(sketch + "/name").GetComponent<TextMesh>();
        EXPECT_NE(name->Text().find("around the Sun"), std::string::npos) << name->Text();
        EXPECT_GT(name->GetColor().a, 0.9f) << seconds << " s";
        // Seen from the north, as the orbit is drawn later: turning from its +x to its +z about its +y as the Earth
        // does about the world's, with its Earth on the side away from the Sun's arrow.
        const SceneObject& camera = _stage.Object("movie/box1/view/camera");
        const Vector3 north = path.TransformDirection(Vector3::Up());
        EXPECT_GT(Vector3::Dot(north, Vector3::Up()), 0.3f) << seconds << " s";
        EXPECT_GT(Vector3::Dot(north, camera.Position() - path.Position()), 0) << seconds << " s: seen from above";
        EXPECT_GT(Vector3::Dot(camera.Right(), _stage.At(sketch + "/earth") - _stage.At(sketch + "/sun")), 0);
        const double fov = camera.GetComponent<Camera>()->fieldOfView;
        const Vector3 globe = SeenInAWideWindow(camera, fov, _stage.At(EARTH2));
        const Vector3 limb =
            SeenInAWideWindow(camera, fov, _stage.At(EARTH2) + camera.Right() * _stage.Object(EARTH2).LossyScale().x);
        const double globeRadius = double(limb.x - globe.x);
        for (const Vector3 vertex : renderer->SharedMesh()->Data().vertices) {
            const Vector3 at = SeenInAWideWindow(camera, fov, path.TransformPoint(vertex));
            EXPECT_GT(std::hypot(double(at.x - globe.x), double(at.y - globe.y) * 9 / 16), 1.1 * globeRadius)
                << seconds << " s: clear of the globe";
            EXPECT_GT(at.x, 0.05f);
            EXPECT_LT(at.x, 0.95f);
            EXPECT_GT(at.y, 0.25f) << "above the subtitles";
            EXPECT_LT(at.y, 0.92f);
        }
    }
}

// The seasons' Earths are globes as large as the live one, a fifteenth of the orbit's radius, so that each reads as
// the Earth; the one on the near side, seen from its night, keeps its shape by a faint glow there.
TEST_F(SeasonsStage, TheOverviewsSeasonsAreEarthsLitByTheSun) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    _stage.SampleAt(64.4);
    const float orbit = _stage.Object("movie/seasons/orbit").LossyScale().x;
    const float live = _stage.Object(EARTH2).LossyScale().x;
    EXPECT_GT(live, orbit / 16) << "the December Earth";
    for (const char* season : {"spr", "sum", "aut"}) {
        const SceneObject& copy = _stage.Object(fmt::format("movie/seasons/{}/earth", season));
        EXPECT_TRUE(copy.ActiveSelf()) << season << " during LINE13";
        const auto* globe = copy.GetComponent<PlanetFake>();
        ASSERT_TRUE(globe) << season << ": a globe of the Earth, not a grey ball";
        EXPECT_TRUE(globe->GetSettings().nightGlow) << season << ": its night side keeps its shape";
        EXPECT_NEAR(copy.LossyScale().x, live, 0.01f * live) << season;
        EXPECT_LT((copy.Position() - _stage.At(fmt::format("movie/seasons/{}", season))).Magnitude(), 1e-3f);
    }
    // The orbit's line runs between the four Earths, never through one: it is open about each place.
    const Vector3 places[] = {_stage.At("movie/seasons/win"), _stage.At("movie/seasons/spr"),
                              _stage.At("movie/seasons/sum"), _stage.At("movie/seasons/aut")};
    for (const char* quarter :
         {"movie/seasons/orbit", "movie/seasons/orbit2", "movie/seasons/orbit3", "movie/seasons/orbit4"}) {
        const auto* renderer = _stage.player.FindComponent<MeshRenderer>(quarter);
        ASSERT_TRUE(renderer && renderer->SharedMesh()) << quarter;
        EXPECT_GT(renderer->SharedMaterial()->GetColor().a, 0.5f) << quarter;
        const SceneObject& ring = _stage.Object(quarter);
        float nearest = 1e9f;
        for (const Vector3& vertex : renderer->SharedMesh()->Data().vertices)
            for (const Vector3& place : places)
                nearest = std::min(nearest, (ring.TransformPoint(vertex) - place).Magnitude());
        EXPECT_GT(nearest, 1.2f * live) << quarter << ": clear of the globes";
        EXPECT_LT(nearest, 4 * live) << quarter << ": and close to them, so that it reads as their path";
    }
}

TEST_F(SeasonsStage, EachSeasonsMarkerLiesHiddenUnderTheEarthWhileTheSeasonIsTold) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    // From the marker's coming on to the Earth's leaving; autumn's through the whole of LINE21 (101.2-105.44 s),
    // since a marker uncovered close to the following camera reads as a ring round the globe.
    struct Told {
        const char* marker;
        double from, to;
    };
    for (const Told& told : {Told{"movie/blue_win", 70.3, 71.5},
                             {"movie/blue_spring", 81.1, 81.5},
                             {"movie/blue_sum", 91.1, 91.5},
                             {"movie/blue_aut", 101.1, 105.44}})
        for (double seconds = told.from; seconds <= told.to; seconds += 0.1) {
            _stage.SampleAt(seconds);
            EXPECT_LT((_stage.At(EARTH2) - _stage.At(told.marker)).Magnitude(), 0.05) << told.marker << ", " << seconds;
        }
}

// While the camera draws back to the seasons' overview (55.8-59.2 s) and to the year's (105.4-109.2 s), each orbit
// comes in only where it stays above the subtitles, inside the window at 16:9 and inside the share an upright window
// keeps; the seasons' markers are gone before the second draw-back would sweep them across the picture.
TEST_F(SeasonsStage, TheOrbitsStayAboveTheSubtitlesAndInsideTheWindowWhileTheCameraDrawsBack) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie02"));
    const SceneObject& camera = _stage.Object("movie/box1/view/camera");
    const auto* lens = camera.GetComponent<StageLens>();
    ASSERT_TRUE(lens);
    // Where a point falls in the 16:9 frame, from 0 to 1 across and up.
    const auto seen = [&](Vector3 world) {
        const Vector3 at = SeenInAWideWindow(camera, lens->designFov, world);
        return Vector2{at.x, at.y};
    };
    for (double seconds = 55; seconds < 116.6; seconds += 0.1) {
        _stage.SampleAt(seconds);
        const double kept = StageLens::KeptWidth(720.0f / 1280, lens->upright);
        for (const char* orbit : {"movie/seasons/orbit", "movie/year/orbit"}) {
            const SceneObject& ring = _stage.Object(orbit);
            if (ring.GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a < 0.05f)
                continue;
            for (int degrees = 0; degrees < 360; degrees += 5) {
                const double angle = degrees * DEGREE;
                const Vector2 at =
                    seen(ring.TransformPoint(Vector3{float(std::cos(angle)), 0, float(std::sin(angle))}));
                EXPECT_GT(at.y, 0.22f) << seconds << " s: " << orbit << " above the subtitles";
                EXPECT_LT(std::abs(at.x - 0.5), kept / 2 * 0.98) << seconds << " s: " << orbit << " in the window";
            }
        }
        // The note on the distance, written across the top, ends well inside an upright window's sides.
        const SceneObject& note = _stage.Object("movie/box1/view/camera/distance_note");
        const auto* text = note.GetComponent<TextMesh>();
        const std::optional<Bounds> box = text->LocalBounds();
        if (note.ActiveInHierarchy() && text->GetColor().a > 0.05f && box) {
            // An upright window shows it at its tall scale as well, which narrows it while the camera closes in.
            const auto* pose = note.GetComponent<StagePose>();
            const float grown =
                note.GetComponent<StageLabel>()->GrowthOn(StageLabel::Growth(720, 1280, lens->upright)) *
                (pose ? pose->scale : 1.0f);
            for (const float side : {-1.0f, 1.0f}) {
                const Vector2 at =
                    seen(note.TransformPoint(box->center + Vector3{side * box->extents.x * grown, 0, 0}));
                EXPECT_LT(std::abs(at.x - 0.5), kept / 2 * 0.9) << seconds << " s: the distance note in the window";
            }
        }
        if (seconds > 106.3) {
            for (const char* marker : {"movie/blue_win", "movie/blue_spring", "movie/blue_sum", "movie/blue_aut"})
                EXPECT_LT(_stage.Object(marker).GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a, 0.05f)
                    << seconds << " s: " << marker;
        }
    }
}

using EclipsesStage = CompiledStage;

constexpr std::string_view SUN3 = "movie/sun", EARTH3 = "movie/Potate_round360/pot_360/earth",
                           NODES = "movie/Potate_round360/pot_360/potate_global10",
                           MOON = "movie/Potate_round360/pot_360/potate_global10/pot_rounde360/pot_360 1/moon",
                           SHADOW = "movie/Potate_round360/pot_360/potate_global10/pot_rounde360/pot_360 1/moon/"
                                    "pot_25/pot/shadow";

TEST_F(EclipsesStage, TheMoonsOrbitTiltsByItsTrueAngleAboutNodesThatKeepTheirDirectionForTheYear) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    _stage.SampleAt(60);
    const auto nodeLine = [&] {
        return Vector3::Cross(Vector3::Up(), _stage.Object(NODES).TransformDirection(Vector3::Up()));
    };
    const Vector3 first = nodeLine();
    // The umbra's length as the new Moon casts it in the middle of LINE14.
    const std::string umbra = std::string(SHADOW) + "/pSphere7";
    _stage.SampleAt(68.6);
    const float whole = _stage.Object(umbra).LossyScale().z;
    ASSERT_GT(whole, 1);
    for (double seconds = 55; seconds <= 141; seconds += 1) {
        _stage.SampleAt(seconds);
        const Vector3 normal = _stage.Object(NODES).TransformDirection(Vector3::Up());
        EXPECT_NEAR(Angle(normal, Vector3::Up()), INCLINATION, 0.01) << seconds;
        const Vector3 moon = _stage.At(MOON) - _stage.At(EARTH3);
        EXPECT_NEAR(Vector3::Dot(moon.Normalized(), normal), 0, 1e-3) << seconds << " s: the Moon keeps to its orbit";
        // The shadow reaches away from the Sun.
        EXPECT_LT(
            Angle(_stage.Object(SHADOW).TransformDirection(Vector3::Forward()), _stage.At(MOON) - _stage.At(SUN3)), 0.2)
            << seconds;
        // No shadow trails from a Moon a quarter turn or more from new, beside or beyond the Earth.
        if (Angle(_stage.At(MOON) - _stage.At(EARTH3), _stage.At(SUN3) - _stage.At(EARTH3)) > 95) {
            EXPECT_LT(_stage.Object(umbra).LossyScale().z, 0.02 * whole) << seconds << " s";
        }
        if (seconds <= 116) {
            EXPECT_LT(Angle(nodeLine(), first), 0.05) << seconds;
        }
    }
    // Then the nodes show one year's regression, 360 degrees in 18.61 years.
    EXPECT_NEAR(Angle(nodeLine(), first), 360 / 18.61, 0.05);
}

TEST_F(EclipsesStage, TheEclipsedMoonStandsInTheEarthsShadowLitOnlyByTheLightItsAirBends) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    constexpr std::string_view WATCHED = "movie/Potate_round360/pot_360/watched_moon";
    _stage.SampleAt(48.3);
    const SceneObject& moon = _stage.Object(WATCHED);
    ASSERT_TRUE(moon.ActiveInHierarchy()) << "shown while LINE10 is said";
    // Opposite the Sun, behind the Earth: the Earth hides the whole Sun from the Moon's centre.
    const Vector3 earth = _stage.At(EARTH3), toSun = _stage.At(SUN3) - _stage.At(WATCHED),
                  toEarth = earth - _stage.At(WATCHED);
    EXPECT_LT(Angle(toSun, toEarth), 15.0);
    const double earthRadius = _stage.Object(EARTH3).LossyScale().x;
    EXPECT_GT(std::asin(std::min(1.0, earthRadius / double(toEarth.Magnitude()))),
              std::asin(double(_stage.Object(SUN3).LossyScale().x) / double(toSun.Magnitude())) +
                  Angle(toSun, toEarth) * DEGREE);
    // Its light is the sunlight that falls on it through the Earth's shadow, on the side facing the Sun: no glow of
    // its own lights the side turned away.
    const PlanetFake* body = moon.GetComponent<PlanetFake>();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->GetSettings().nightGlow);
    ASSERT_EQ(body->GetSettings().shadowCasters.size(), 1u);
    EXPECT_EQ(body->GetSettings().shadowCasters[0].Get(), &_stage.Object(EARTH3));
    EXPECT_EQ(body->GetSettings().sun.Get(), &_stage.Object(SUN3));
}

TEST_F(EclipsesStage, TheMoonsShadowFallsOnTheEarthOnlyInTheEclipseSeasons) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    struct NewMoon {
        double seconds, miss, fromNode;
    };
    std::vector<NewMoon> newMoons;
    const auto elongation = [&](double seconds) {
        _stage.SampleAt(seconds);
        return Angle(_stage.At(MOON) - _stage.At(EARTH3), _stage.At(SUN3) - _stage.At(EARTH3));
    };
    // While the orbits are shown (until they leave the picture before LINE27's warning, at 127.6 s), every new Moon:
    // where the line from the Sun through the Moon passes the Earth, and how far the Sun stands from the line of nodes.
    for (double seconds = 64.25; seconds < 127.6; seconds += 1.0 / 24) {
        const double before = elongation(seconds - 1.0 / 24), now = elongation(seconds),
                     after = elongation(seconds + 1.0 / 24);
        // Off the ecliptic by up to the orbit's tilt, even when new.
        if (!(now < before && now <= after && now < INCLINATION + 1))
            continue;
        // A Moon that lingers near new, as the words dwell on it, may dip more than once: it is one new Moon.
        if (!newMoons.empty() && seconds - newMoons.back().seconds < 2)
            continue;
        _stage.SampleAt(seconds);
        const Vector3 sun = _stage.At(SUN3), ray = (_stage.At(MOON) - sun).Normalized(),
                      earth = _stage.At(EARTH3) - sun;
        const double miss = (earth - ray * Vector3::Dot(earth, ray)).Magnitude() / _stage.Object(EARTH3).LossyScale().x;
        const Vector3 nodes = Vector3::Cross(Vector3::Up(), _stage.Object(NODES).TransformDirection(Vector3::Up()));
        const double fromNode = std::min(Angle(nodes, -earth), Angle(-nodes, -earth));
        newMoons.push_back({seconds, miss, fromNode});
    }
    ASSERT_GE(newMoons.size(), 4u);
    int eclipses = 0, misses = 0;
    for (const NewMoon& moon : newMoons) {
        // The shadow's axis passes within the Earth's radius (in radii) when the Sun is at a node.
        const bool eclipse = moon.miss < 1;
        EXPECT_EQ(eclipse, moon.fromNode < 17) << moon.seconds << " s: " << moon.fromNode << " degrees from a node";
        if (eclipse) {
            ++eclipses;
            EXPECT_LT(moon.miss, 0.6) << moon.seconds << " s: well inside the disc";
        } else {
            ++misses;
            EXPECT_GT(moon.miss, 1.5) << moon.seconds << " s: the shadow passes clear above or below";
        }
    }
    EXPECT_GE(eclipses, 2);
    EXPECT_GE(misses, 2);
    // While LINE14 says that the shadow usually passes above or below the Earth, the Moon is new and its shadow passes
    // clear of the Earth: near the middle of the line, where its picture is kept.
    const auto lineFourteen =
        std::ranges::find_if(newMoons, [](const NewMoon& moon) { return moon.seconds > 67.5 && moon.seconds < 69.7; });
    ASSERT_NE(lineFourteen, newMoons.end()) << "a new Moon in the middle of LINE14 (66.5-70.7 s)";
    EXPECT_GT(lineFourteen->miss, 1.5);
    EXPECT_GT(lineFourteen->fromNode, 45);

    // The shadow falls on the Earth while the words say it can (LINE16, 75.3-79.4 s) and that the shadows line up
    // again (LINE22, 103-106.9 s), not before: each of the two eclipses falls within its line, for a second or so.
    std::vector<double> onTheEarth;
    for (const NewMoon& moon : newMoons)
        if (moon.miss < 1)
            onTheEarth.push_back(moon.seconds);
    ASSERT_EQ(onTheEarth.size(), 2u);
    EXPECT_GT(onTheEarth[0], 76.3);
    EXPECT_LT(onTheEarth[0], 78.4);
    EXPECT_GT(onTheEarth[1], 103.9);
    EXPECT_LT(onTheEarth[1], 105.9);
    for (const double seconds : onTheEarth) {
        const Vector3 sun = _stage.At(SUN3);
        for (const double near : {seconds - 0.5, seconds + 0.5}) {
            _stage.SampleAt(near);
            const Vector3 ray = (_stage.At(MOON) - sun).Normalized(), earth = _stage.At(EARTH3) - sun;
            EXPECT_LT((earth - ray * Vector3::Dot(earth, ray)).Magnitude() / _stage.Object(EARTH3).LossyScale().x, 1)
                << near << " s: the shadow stays on the Earth for a while";
        }
    }

    // The markers stand at the Earth's places as they come on, the two side-on ones at new Moons, and the two arcs
    // of the eclipse seasons around those where the nodes point at the Sun; at those, the Earth is still within a few
    // degrees of its marker at the new Moon that the words name.
    struct Marker {
        const char* path;
        double seconds, newMoon;
        bool eclipse;
    };
    for (const Marker& marker : {Marker{"movie/punk_win", 73.5, 77.4, true},
                                 {"movie/punk_spr", 88.3, 88.3, false},
                                 {"movie/punk_sum", 102.9, 104.9, true},
                                 {"movie/punk_aut", 115.4, 115.4, false}}) {
        _stage.SampleAt(marker.seconds);
        EXPECT_LT((_stage.At(marker.path) - _stage.At(EARTH3)).Magnitude(), 0.05) << marker.path;
        _stage.SampleAt(marker.newMoon);
        EXPECT_LT(elongation(marker.newMoon), INCLINATION + 0.1) << marker.path << ": the Moon is new";
        EXPECT_LT(Angle(_stage.At(marker.path) - _stage.At(SUN3), _stage.At(EARTH3) - _stage.At(SUN3)), 3)
            << marker.path;
        const Vector3 nodes = Vector3::Cross(Vector3::Up(), _stage.Object(NODES).TransformDirection(Vector3::Up()));
        const double fromNode = std::min(Angle(nodes, _stage.At(SUN3) - _stage.At(EARTH3)),
                                         Angle(-nodes, _stage.At(SUN3) - _stage.At(EARTH3)));
        EXPECT_NEAR(fromNode, marker.eclipse ? 0 : 90, 3) << marker.path;
    }
    _stage.SampleAt(100);
    const Vector3 nodes = Vector3::Cross(Vector3::Up(), _stage.Object(NODES).TransformDirection(Vector3::Up()));
    for (const char* arc : {"movie/blue_win", "movie/blue_sum"}) {
        const Vector3 middle = _stage.Object(arc).TransformDirection(Vector3::Right());
        EXPECT_LT(std::min(Angle(middle, nodes), Angle(middle, -nodes)), 0.05) << arc << " centred on a node";
    }
}

TEST_F(EclipsesStage, WhileTheEarthIsSaidToGoOnRoundTheSunTheCameraStandsStillBesideTheSunAndWatchesItGo) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    const SceneObject& camera = _stage.Object("movie/Potate_round360/pot_360/camera");
    const auto seen = [&](Vector3 world) {
        return SeenInAWideWindow(camera, camera.GetComponent<Camera>()->fieldOfView, world);
    };
    // From LINE18 to LINE20 (84-96.6 s), after the view has drawn back from the Earth: the camera keeps its place and
    // its direction in the Sun's frame while the Earth travels on round the Sun, seen whole above the subtitles.
    _stage.SampleAt(87);
    const Vector3 place = _stage.At("movie/Potate_round360/pot_360/camera"),
                  looking = camera.TransformDirection(Vector3::Forward());
    const Vector3 sun = _stage.At(SUN3), first = _stage.At(EARTH3) - sun;
    for (double seconds = 87; seconds <= 98; seconds += 0.5) {
        _stage.SampleAt(seconds);
        EXPECT_LT((_stage.At("movie/Potate_round360/pot_360/camera") - place).Magnitude(), 0.05) << seconds;
        EXPECT_LT(Angle(camera.TransformDirection(Vector3::Forward()), looking), 0.05) << seconds;
        const Vector3 earth = seen(_stage.At(EARTH3));
        EXPECT_GT(earth.z, 0) << seconds;
        EXPECT_GT(earth.x, 0.05f) << seconds;
        EXPECT_LT(earth.x, 0.95f) << seconds;
        EXPECT_GT(earth.y, 0.25f) << seconds << " s: above the subtitles";
        EXPECT_LT(earth.y, 0.8f) << seconds << " s: below the heading";
    }
    EXPECT_GT(Angle(_stage.At(EARTH3) - sun, first), 75) << "the Earth is seen to go a good way round the Sun";
    // While LINE20-21 say that it moves on to the other node (92.5-99 s), the Earth is drawn large enough to read
    // from there, some 3.2% of the window's height across or more (it keeps that size from the time the
    // camera comes to rest, and no larger, since at the side-on place its shadow must be seen to pass well clear of
    // it), and named: beside it, away from the Sun and level with it, while the Moon passes under it, then (from
    // 93.7 s) under it, below the Moon's ring, where no line runs (but for the second in which the Moon comes past
    // the far node, 97.5-98.2 s). Only what the words name is tagged: the Earth and the far node, not the near
    // node nor the Moon.
    for (double seconds = 92.5; seconds <= 99; seconds += 0.5) {
        if (seconds > 97.2 && seconds < 98.5)
            continue;
        _stage.SampleAt(seconds);
        const double across = 2 *
                              std::atan(_stage.Object(EARTH3).LossyScale().x /
                                        (_stage.At(EARTH3) - camera.TransformPoint({})).Magnitude()) /
                              DEGREE / camera.GetComponent<Camera>()->fieldOfView;
        EXPECT_GT(across, 0.032) << seconds << " s: the Earth reads as a globe";
        const SceneObject& name = _stage.Object("movie/Potate_round360/pot_360/earth_name");
        EXPECT_TRUE(name.ActiveSelf()) << seconds;
        const Vector3 named = seen(name.TransformPoint({})), earth = seen(_stage.At(EARTH3));
        if (seconds < 93.7) {
            EXPECT_GT(named.x, earth.x + 0.012f) << seconds << " s: the name is beside the Earth, away from the Sun";
            EXPECT_LT(named.x, earth.x + 0.08f) << seconds;
            EXPECT_NEAR(named.y, earth.y, 0.03) << seconds << " s: level with it";
        } else {
            EXPECT_NEAR(named.x, earth.x, 0.01) << seconds << " s: the name is under the Earth";
            EXPECT_LT(named.y, earth.y - 0.05f) << seconds << " s: below the Moon's ring";
            EXPECT_GT(named.y, earth.y - 0.1f) << seconds << " s: near enough to read with it";
        }
        const auto shown = [&](std::string_view path) {
            const SceneObject& label = _stage.Object(path);
            return label.ActiveInHierarchy() && label.GetComponent<Engine::TextMesh>()->GetColor().a > 0.05f;
        };
        EXPECT_FALSE(shown("movie/Potate_round360/pot_360/node1_name")) << seconds << " s: the near node";
        EXPECT_FALSE(shown("movie/Potate_round360/pot_360/moon_name")) << seconds << " s: the Moon";
        if (seconds < 97 || seconds > 98.5) {
            EXPECT_TRUE(shown("movie/Potate_round360/pot_360/node2_name")) << seconds << " s: the far node";
        }
    }
    // Meanwhile a line runs from the Sun's limb through the Earth to the Moon's orbit beyond it, so that the moment
    // it lies along the line of nodes, as the Earth reaches the other node (102.9 s), can be seen.
    const SceneObject& line = _stage.Object("movie/Potate_round360/pot_360/sun_line");
    for (double seconds : {93.0, 96.6, 99.8, 102.9}) {
        _stage.SampleAt(seconds);
        EXPECT_TRUE(line.ActiveInHierarchy()) << seconds;
        const Vector3 from = line.TransformPoint({}), to = line.TransformPoint({1, 0, 0});
        const Vector3 toSun = _stage.At(SUN3) - _stage.At(EARTH3);
        EXPECT_NEAR((from - _stage.At(SUN3)).Magnitude(), _stage.Object(SUN3).LossyScale().x, 0.5) << seconds;
        EXPECT_LT(Angle(from - _stage.At(EARTH3), toSun), 0.5) << seconds << " s: from the Sun";
        EXPECT_LT(Angle(_stage.At(EARTH3) - to, toSun), 0.5) << seconds << " s: on through the Earth";
        EXPECT_NEAR((to - _stage.At(EARTH3)).Magnitude(),
                    _stage.Object("movie/Potate_round360/pot_360/potate_global10/orb_moon01").LossyScale().x, 0.5)
            << seconds << " s: to the Moon's orbit";
    }
    const Vector3 nodes = Vector3::Cross(Vector3::Up(), _stage.Object(NODES).TransformDirection(Vector3::Up()));
    const Vector3 along = line.TransformDirection(Vector3::Right());
    EXPECT_LT(std::min(Angle(along, nodes), Angle(along, -nodes)), 2) << "the Sun lines up with the nodes at 102.9 s";
    _stage.SampleAt(94.2);
    const Vector3 earlier = line.TransformDirection(Vector3::Right());
    EXPECT_GT(std::min(Angle(earlier, nodes), Angle(earlier, -nodes)), 20) << "and not yet while LINE20 says it will";
    const Vector3 theSun = seen(sun);
    EXPECT_GT(theSun.x, 0.0f);
    EXPECT_LT(theSun.x, 0.5f) << "the Sun at the left, as in the rest of the orbit view";
    // As LINE12 asks about every new Moon (57.7 s), the new Moon is drawn large enough to read beside the Earth; it is
    // back at its true size beside that Earth once the orbits are drawn.
    _stage.SampleAt(57.7);
    EXPECT_GT(_stage.Object(MOON).LossyScale().x, 0.5 * _stage.Object(EARTH3).LossyScale().x);
    _stage.SampleAt(64);
    EXPECT_NEAR(_stage.Object(MOON).LossyScale().x, 0.164, 0.001);
    // And as LINE17 names the eclipse season (79.5-83 s), the Moon is still within a few degrees of new, its
    // shadow beside the Earth, not streaming away from a full Moon's place.
    for (double seconds = 79.5; seconds <= 83; seconds += 0.5) {
        _stage.SampleAt(seconds);
        EXPECT_LT(Angle(_stage.At(MOON) - _stage.At(EARTH3), _stage.At(SUN3) - _stage.At(EARTH3)), 14) << seconds;
    }
}

// LINE19 (87.8-91.4 s) says that the shadow misses the Earth, where the orbits' Earth is a few pixels across: an inset
// beside them shows it side-on, the Moon above the plane of the Earth's orbit and its shadow passing above the Earth's
// disc, more than the Moon's width clear of it, all of it facing the camera and inside the view above the subtitles.
TEST_F(EclipsesStage, WhileTheShadowIsSaidToMissTheEarthAnInsetShowsItPassingAbove) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    constexpr std::string_view INSET = "movie/Potate_round360/pot_360/camera/miss";
    const SceneObject& camera = _stage.Object("movie/Potate_round360/pot_360/camera");
    const auto radius = [&](std::string_view path) {
        const auto* renderer = _stage.player.FindComponent<MeshRenderer>(path);
        float half = 0;
        for (const Vector3& vertex : renderer->SharedMesh()->Data().vertices)
            half = std::max(half, std::abs(vertex.x));
        return half * _stage.Object(path).LossyScale().x;
    };
    const std::string inset(INSET);
    for (double seconds = 88.5; seconds <= 91; seconds += 0.5) {
        _stage.SampleAt(seconds);
        ASSERT_TRUE(_stage.Object(INSET).ActiveInHierarchy()) << seconds;
        EXPECT_GT(_stage.player.FindComponent<MeshRenderer>(inset + "/penumbra")->SharedMaterial()->GetColor().a, 0.3f)
            << seconds;
        const SceneObject& penumbra = _stage.Object(inset + "/penumbra");
        const Vector3 earth = _stage.At(inset + "/earth"), moon = _stage.At(inset + "/moon");
        // The penumbra's lower edge where it passes over the Earth: its cone widens from 1 to 1.87 over 2.963.
        const float along = penumbra.InverseTransformPoint(earth).z;
        const Vector3 edge = penumbra.TransformPoint({0, -(1 + 0.87f * along / 2.963f), along});
        const float gap =
            camera.InverseTransformPoint(edge).y - (camera.InverseTransformPoint(earth).y + radius(inset + "/earth"));
        EXPECT_GT(gap, 2 * radius(inset + "/moon")) << seconds << " s: the shadow passes above the Earth";
        EXPECT_GT(camera.InverseTransformPoint(moon).y, camera.InverseTransformPoint(earth).y) << seconds;
        const Vector3 at = SeenInAWideWindow(camera, camera.GetComponent<Camera>()->fieldOfView, earth);
        EXPECT_GT(at.y, 0.2f) << seconds << " s: above the subtitles";
        EXPECT_LT(at.x, 0.97f) << seconds;
    }
    _stage.SampleAt(86.5);
    EXPECT_FALSE(_stage.Object(INSET).ActiveInHierarchy()) << "not before the words";
    _stage.SampleAt(92.5);
    EXPECT_FALSE(_stage.Object(INSET).ActiveInHierarchy()) << "nor after them";
}

// While the camera stands still beside the Sun, one node lies on its side of the Earth and the other beyond it: their
// names are drawn so that they read at one size there, not one large on the near side and one small beyond.
TEST_F(EclipsesStage, WhileTheCameraStandsStillTheNodesNamesReadAtOneSize) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    const SceneObject& camera = _stage.Object("movie/Potate_round360/pot_360/camera");
    const auto onScreen = [&](std::string_view path) {
        return _stage.Object(path).LossyScale().x / camera.InverseTransformPoint(_stage.At(path)).z;
    };
    for (double seconds = 87; seconds <= 98; seconds += 0.5) {
        _stage.SampleAt(seconds);
        const float one = onScreen("movie/Potate_round360/pot_360/node1_name"),
                    other = onScreen("movie/Potate_round360/pot_360/node2_name");
        EXPECT_NEAR(one / other, 1, 0.1) << seconds << " s";
    }
}

TEST_F(EclipsesStage, InAnUprightWindowTheStillCameraStandsNearerSoThatTheMoonsRingIsNotAStrip) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    const SceneObject& camera = _stage.Object("movie/Potate_round360/pot_360/camera");
    const SceneObject& frame = _stage.Object("movie/Potate_round360/pot_360");
    const float halfView = camera.GetComponent<Camera>()->fieldOfView / 2;
    // While the camera stands still beside the Sun (from 86.6 s to 98.4 s), a window taller than wide sees the Earth
    // and the Moon's ring from much nearer, the Earth still in view, and the names facing the camera drawn no larger
    // for it; a wide window keeps its place.
    for (double seconds = 87; seconds <= 98; seconds += 0.5) {
        _stage.SampleAt(seconds);
        const auto* pose = camera.GetComponent<StagePose>();
        ASSERT_TRUE(pose) << seconds;
        const Vector3 wide = camera.Position(), earth = _stage.At(EARTH3);
        const Vector3 tall = frame.TransformPoint(camera.LocalPosition() + pose->offset);
        EXPECT_LT((earth - tall).Magnitude(), 0.7f * (earth - wide).Magnitude()) << seconds << " s: nearer";
        EXPECT_LT(Angle(camera.TransformDirection(Vector3::Forward()), earth - tall), halfView)
            << seconds << " s: the Earth in view";
        const auto* name = _stage.Object("movie/Potate_round360/pot_360/node1_name").GetComponent<StagePose>();
        ASSERT_TRUE(name) << seconds;
        EXPECT_LT(name->scale, 1) << seconds << " s: the nodes' names keep to their size";
    }
    // Riding with the Earth, such a window sees the orbits from higher up and a little nearer, looking down more
    // steeply, so that the Moon's ring is an open ellipse that fills the window's middle rather than a thin band in
    // a tall empty sky; the Earth stays in view.
    for (const double seconds : {64.0, 74.0, 80.0, 104.0}) {
        _stage.SampleAt(seconds);
        const auto* pose = camera.GetComponent<StagePose>();
        const Vector3 earth = _stage.At(EARTH3), wide = camera.Position();
        const Vector3 tall = frame.TransformPoint(camera.LocalPosition() + pose->offset);
        const auto elevation = [&](Vector3 from) { return std::asin(double((from - earth).Normalized().y)) / DEGREE; };
        EXPECT_GT(elevation(tall), elevation(wide) + 10) << seconds << " s: from higher up";
        EXPECT_LT((earth - tall).Magnitude(), (earth - wide).Magnitude()) << seconds << " s: no farther";
        EXPECT_GT(pose->rotation.x, 5) << seconds << " s: looking down more steeply";
    }
}

TEST_F(EclipsesStage, TheEarthAndItsShadowsStandWholeAboveTheSubtitlesWhileTheyAreNamed) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    constexpr std::string_view CAMERA = "movie/Potate_round360/pot_360/camera";
    const SceneObject& camera = _stage.Object(CAMERA);
    // Where a point falls in a 16:9 window, from 0 to 1 across and up: the camera's field of view is its height.
    const auto seen = [&](Vector3 world) {
        const Vector3 at = SeenInAWideWindow(camera, camera.GetComponent<Camera>()->fieldOfView, world);
        return Vector2{at.x, at.y};
    };
    // The shadows' bounding lines run from the Earth's limb to their ends; the penumbra's cone is wider than they are
    // only where it has faded away.
    const Vector3 earth = _stage.At(EARTH3);
    // The middles of LINE04 to LINE07: the umbra, the penumbra, the umbra's length and the Moon's distance.
    for (double seconds : {17.4, 22.5, 28.3, 33.0}) {
        _stage.SampleAt(seconds);
        const double radius = _stage.Object(EARTH3).LossyScale().x;
        for (const Vector3 offset : {Vector3{0, 1, 0}, Vector3{0, -1, 0}, Vector3{-1, 0, 0}, Vector3{1, 0, 0}}) {
            const Vector2 at = seen(earth + offset * float(radius));
            EXPECT_GT(at.x, 0.0f) << seconds << " s: the Earth is whole";
            EXPECT_GT(at.y, 0.22f) << seconds << " s: the Earth is above the subtitles";
        }
        for (std::string_view line : {"movie/shad_penumbra/line01", "movie/shad_penumbra/line02",
                                      "movie/shad_umbra/line03", "movie/shad_umbra/line04"}) {
            const SceneObject& segment = _stage.Object(line);
            for (const Vector3 end : {Vector3{0, 0, 0}, Vector3{1, 0, 0}}) {
                const Vector2 at = seen(segment.TransformPoint(end));
                EXPECT_GT(at.y, 0.22f) << seconds << " s: " << line << " above the subtitles";
                EXPECT_LT(at.y, 0.95f) << seconds << " s: " << line;
                EXPECT_LT(at.x, 1.0f) << seconds << " s: " << line;
            }
        }
    }
}

// LINE07 (31.3-34.6 s) ends on "... as far as the Moon" while the camera turns from the Earth's shadow to the Moon.
// "The Moon, 384,400 km" is read at full strength until the word is said, inside the window all the while: as the
// turn starts it is handed from the umbra's tick to a copy that rides with the camera, at the same place on the
// screen, and that comes to stand over the Moon.
TEST_F(EclipsesStage, TheMoonsDistanceStaysInsideTheWindowAsTheCameraTurnsToTheMoonAndStandsOverIt) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    const SceneObject& camera = _stage.Object("movie/Potate_round360/pot_360/camera");
    const std::string_view names[] = {"movie/umbra_scale/moon_name",
                                      "movie/Potate_round360/pot_360/camera/moon_distance"};
    bool handed = false;
    for (double seconds = 32.2; seconds <= 34.5; seconds += 0.05) {
        _stage.SampleAt(seconds);
        const double fov = camera.GetComponent<Camera>()->fieldOfView;
        float strength = 0;
        std::vector<Vector3> places;
        for (const std::string_view name : names) {
            const SceneObject& label = _stage.Object(name);
            const auto* text = label.GetComponent<TextMesh>();
            ASSERT_TRUE(text) << name;
            if (!label.ActiveInHierarchy() || text->GetColor().a < 0.01f)
                continue;
            strength += text->GetColor().a;
            const Vector3 at = SeenInAWideWindow(camera, fov, label.Position());
            places.push_back(at);
            EXPECT_GT(at.x, 0.2f) << name << " at " << seconds << " s: its left end inside the window";
            EXPECT_LT(at.x, 0.8f) << name << " at " << seconds << " s";
            EXPECT_GT(at.y, 0.35f) << name << " at " << seconds << " s: above the subtitles";
            EXPECT_LT(at.y, 0.9f) << name << " at " << seconds << " s";
        }
        EXPECT_GT(strength, 0.9f) << seconds << " s: the Moon's distance is read at full strength";
        // While the one hands over to the other, both stand at one place on the screen.
        if (places.size() == 2) {
            handed = true;
            EXPECT_NEAR(places[0].x, places[1].x, 0.01f) << seconds << " s";
            EXPECT_NEAR(places[0].y, places[1].y, 0.01f) << seconds << " s";
        }
    }
    EXPECT_TRUE(handed) << "the copy takes over where the first one stood";
    _stage.SampleAt(34.4);
    const Vector3 label = SeenInAWideWindow(camera, camera.GetComponent<Camera>()->fieldOfView,
                                            _stage.At("movie/Potate_round360/pot_360/camera/moon_distance"));
    const Vector3 moon =
        SeenInAWideWindow(camera, camera.GetComponent<Camera>()->fieldOfView, _stage.At("movie/moon_in_shadow/moon"));
    EXPECT_NEAR(label.x, moon.x, 0.08f) << "over the Moon";
    EXPECT_GT(label.y, moon.y + 0.04f) << "above it";
    EXPECT_LT(label.y, moon.y + 0.15f) << "near it";
}

// LINE10-11 (46.3-55.8 s): the camera cuts from the lunar eclipse to the Earth's night side and from there to the
// solar eclipse, rather than swinging: no Earth it shows is cut by the wide window's side or sinks into the
// subtitles on the way, measured every 0.05 s.
TEST_F(EclipsesStage, BetweenTheEclipsesTheCameraCutsAndNoEarthSweepsThroughTheWindowsSide) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    const SceneObject& camera = _stage.Object("movie/Potate_round360/pot_360/camera");
    int seen = 0;
    for (double seconds = 46.0; seconds <= 52.5; seconds += 0.05) {
        _stage.SampleAt(seconds);
        const double fov = camera.GetComponent<Camera>()->fieldOfView;
        for (const std::string_view path : {EARTH3, std::string_view("movie/Potate_round360/pot_360/eclipse/earth")}) {
            const SceneObject& earth = _stage.Object(path);
            if (!earth.ActiveInHierarchy())
                continue;
            const Vector3 centre = SeenInAWideWindow(camera, fov, earth.Position());
            if (centre.z <= 0)
                continue;
            const float radius =
                (SeenInAWideWindow(camera, fov, earth.Position() + camera.Up() * earth.LossyScale().x).y - centre.y);
            const float across = radius * 9 / 16;
            if (centre.x + across < 0 || centre.x - across > 1)
                continue;
            ++seen;
            EXPECT_GT(centre.x - across, 0) << path << " at " << seconds << " s: whole at the left";
            EXPECT_LT(centre.x + across, 1) << path << " at " << seconds << " s: whole at the right";
            EXPECT_GT(centre.y - radius, 0.2f) << path << " at " << seconds << " s: above the subtitles";
        }
    }
    EXPECT_GT(seen, 60);
}

// LINE20 (91.9-96.5 s): the Earth, drawn large, stands at the other node; the nodes' names stand out along their
// line, clear of the Earth's disc, not written across its limb.
TEST_F(EclipsesStage, WhileTheEarthReachesTheOtherNodeTheNodesNamesKeepOffItsDisc) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    const SceneObject& camera = _stage.Object("movie/Potate_round360/pot_360/camera");
    for (const double seconds : {93.0, 94.2, 95.5}) {
        _stage.SampleAt(seconds);
        const double fov = camera.GetComponent<Camera>()->fieldOfView;
        const Vector3 earth = _stage.At(EARTH3);
        const Vector3 centre = SeenInAWideWindow(camera, fov, earth);
        const Vector3 limb = SeenInAWideWindow(camera, fov, earth + camera.Up() * _stage.Object(EARTH3).LossyScale().x);
        const float radius = limb.y - centre.y;
        ASSERT_GT(radius, 0.016f) << seconds << " s: the Earth is drawn large";
        for (const char* name :
             {"movie/Potate_round360/pot_360/node1_name", "movie/Potate_round360/pot_360/node2_name"}) {
            const Vector3 at = SeenInAWideWindow(camera, fov, _stage.At(name));
            // On the screen's height scale: across, a 16:9 window is 16/9 times wider.
            const float apart = Vector2((at.x - centre.x) * 16 / 9, at.y - centre.y).Magnitude();
            EXPECT_GT(apart, 2.2f * radius) << name << " at " << seconds << " s: clear of the Earth's disc";
        }
    }
}

// While the camera stands still beside the Sun (86.6-98.4 s) the Earth and the Moon keep one size: they grew as the
// camera came to rest, not while they are watched. As the Moon passes under the Earth (LINE20, from 91.7 s) no name
// that is shown stands on the other body: "Moon" only once the Moon is clear of the Earth, "Earth" not on the Moon,
// the near node's name not on the Moon as it crosses that node.
TEST_F(EclipsesStage, WhileTheMoonPassesTheEarthEveryNameKeepsOffTheOtherBody) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    const SceneObject& camera = _stage.Object("movie/Potate_round360/pot_360/camera");
    _stage.SampleAt(86.6);
    const float earthSize = _stage.Object(EARTH3).LossyScale().x, moonSize = _stage.Object(MOON).LossyScale().x;
    const std::string pot = "movie/Potate_round360/pot_360/";
    for (double seconds = 86.6; seconds <= 98.4; seconds += 0.1) {
        _stage.SampleAt(seconds);
        EXPECT_NEAR(_stage.Object(EARTH3).LossyScale().x, earthSize, 1e-3f) << seconds << " s";
        EXPECT_NEAR(_stage.Object(MOON).LossyScale().x, moonSize, 1e-3f) << seconds << " s";
        if (seconds < 91.7)
            continue;
        const double fov = camera.GetComponent<Camera>()->fieldOfView;
        // A disc's centre and radius, and a name's centre, on the screen's height scale.
        const auto disc = [&](std::string_view body) {
            const Vector3 centre = SeenInAWideWindow(camera, fov, _stage.At(body));
            const Vector3 limb =
                SeenInAWideWindow(camera, fov, _stage.At(body) + camera.Up() * _stage.Object(body).LossyScale().x);
            return std::pair{Vector2(centre.x * 16 / 9, centre.y), limb.y - centre.y};
        };
        for (const auto& [name, other] : {std::pair{pot + "moon_name", EARTH3}, std::pair{pot + "earth_name", MOON},
                                          std::pair{pot + "node1_name", MOON}, std::pair{pot + "node2_name", MOON}}) {
            const SceneObject& label = _stage.Object(name);
            if (!label.ActiveInHierarchy() || label.GetComponent<Engine::TextMesh>()->GetColor().a < 0.05f)
                continue;
            const Vector3 at = SeenInAWideWindow(camera, fov, label.Position());
            const auto [centre, radius] = disc(other);
            // A name's middle at least its own half-height and a little more beyond the limb.
            EXPECT_GT((Vector2(at.x * 16 / 9, at.y) - centre).Magnitude(), radius + 0.025f)
                << name << " at " << seconds << " s stands on " << other;
        }
    }
}

// LINE23-24 (107-115.65 s) count two eclipse seasons a year over the whole orbit: the Earth, drawn twice as large as
// in the other views of the year, is named just below it, and both seasons' arcs are named beside them, the far one
// too, inside the window and above the subtitles.
TEST_F(EclipsesStage, WhileTheTwoSeasonsAreCountedTheEarthAndBothSeasonsAreNamed) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    const SceneObject& camera = _stage.Object("movie/Potate_round360/pot_360/camera");
    const auto seen = [&](Vector3 world) {
        return SeenInAWideWindow(camera, camera.GetComponent<Camera>()->fieldOfView, world);
    };
    const auto shown = [&](std::string_view path) {
        const SceneObject& label = _stage.Object(path);
        const auto* text = label.GetComponent<TextMesh>();
        return label.ActiveInHierarchy() && text && text->GetColor().a > 0.9f;
    };
    for (const double seconds : {111.0, 112.5, 114.0, 115.3}) {
        _stage.SampleAt(seconds);
        EXPECT_GE(_stage.Object(EARTH3).LossyScale().x, 1.2f) << seconds << " s: the Earth drawn large enough to see";
        const std::string_view earthName = "movie/Potate_round360/pot_360/earth_name";
        EXPECT_TRUE(shown(earthName)) << seconds << " s: the Earth is named";
        const Vector3 earth = seen(_stage.At(EARTH3)), name = seen(_stage.At(earthName));
        EXPECT_NEAR(name.x, earth.x, 0.03f) << seconds << " s";
        EXPECT_LT(name.y, earth.y) << seconds << " s: below the Earth";
        EXPECT_GT(name.y, earth.y - 0.1f) << seconds << " s: next to it";
        for (const auto& [path, mark] :
             {std::pair{"movie/Potate_round360/pot_360/season_name_win", "movie/punk_win"},
              std::pair{"movie/Potate_round360/pot_360/season_name_sum", "movie/punk_sum"}}) {
            EXPECT_TRUE(shown(path)) << path << " at " << seconds << " s";
            const Vector3 at = seen(_stage.At(path)), arc = seen(_stage.At(mark));
            EXPECT_LT(Vector2(at.x - arc.x, at.y - arc.y).Magnitude(), 0.12f) << path << " at " << seconds << " s";
            EXPECT_GT(at.x, 0.1f) << path << " at " << seconds << " s";
            EXPECT_LT(at.x, 0.9f) << path << " at " << seconds << " s";
            EXPECT_GT(at.y, 0.25f) << path << " at " << seconds << " s: above the subtitles";
            EXPECT_LT(at.y, 0.95f) << path << " at " << seconds << " s";
        }
    }
}

TEST_F(EclipsesStage, WhileTheTwoSeasonsAreCountedNeitherTheMarkerLeftBehindNorTheMoonsShadowReachesTheSubtitles) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    const SceneObject& camera = _stage.Object("movie/Potate_round360/pot_360/camera");
    // Where a point falls in a 16:9 window, from 0 to 1 across and up, and how far in front of the camera it is.
    const auto seen = [&](Vector3 world) {
        return SeenInAWideWindow(camera, camera.GetComponent<Camera>()->fieldOfView, world);
    };
    const SceneObject& penumbra = _stage.Object(std::string(SHADOW) + "/pSphere8");
    // LINE23 and the start of LINE24 (107-113 s), as the view rides on with the Earth past the place of the second
    // season: the marker of that place, left behind near the camera, is gone, and the shadow that streams away from
    // the Moon ends above the subtitles, across the window's bottom fifth.
    for (double seconds = 107.5; seconds <= 113; seconds += 0.25) {
        _stage.SampleAt(seconds);
        EXPECT_LT(_stage.Object("movie/punk_sum").GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a, 0.01)
            << seconds;
        // Nor does the first season's, left behind by the Earth during LINE17, float unnamed on the orbit.
        EXPECT_LT(_stage.Object("movie/punk_win").GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a, 0.01)
            << seconds;
        for (float along = 0; along <= 4; along += 0.5f) {
            const Vector3 at = seen(penumbra.TransformPoint({0, 0, along}));
            if (at.z > 0 && at.x > 0 && at.x < 1) {
                EXPECT_GT(at.y, 0.2f) << seconds << " s: the Moon's shadow in the subtitles, " << along;
            }
        }
    }
    // Near the new Moons on either side it has its full length, to reach the Earth or pass it.
    for (double seconds : {104.9, 115.4}) {
        _stage.SampleAt(seconds);
        EXPECT_NEAR(_stage.Object(SHADOW).LossyScale().z / _stage.Object(MOON).LossyScale().x, 1, 0.01) << seconds;
    }
}

TEST_F(EclipsesStage, TheEarthsOrbitPassesBelowTheHeadingWhileTheOrbitsAreShown) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    const SceneObject& camera = _stage.Object("movie/Potate_round360/pot_360/camera");
    // Up the window from 0 to 1 in a 16:9 window, or nothing if the point falls outside the window or behind.
    const auto seenHeight = [&](Vector3 world) -> std::optional<double> {
        const Vector3 at = SeenInAWideWindow(camera, camera.GetComponent<Camera>()->fieldOfView, world);
        if (at.z <= 0 || at.x < 0 || at.x > 1)
            return std::nullopt;
        return double(at.y);
    };
    // The heading "Distances squeezed to fit the screen" stands from LINE14 until the view draws back over the whole
    // year during LINE23, its lower edge some 13% of the window's height below the top: the orbit's far side keeps
    // below it, from the middle of LINE13 until the heading has gone (110.5 s).
    for (const double seconds : {64.1, 68.6, 73.0, 77.4, 88.3, 94.2, 104.9, 107.5, 109.0, 110.4}) {
        _stage.SampleAt(seconds);
        const Vector3 sun = _stage.At(SUN3);
        const double radius = (_stage.At(EARTH3) - sun).Magnitude();
        double highest = 0;
        for (int degree = 0; degree < 360; ++degree) {
            const Vector3 at =
                sun + Vector3{float(radius * std::cos(degree * DEGREE)), 0, float(radius * std::sin(degree * DEGREE))};
            if (const auto up = seenHeight(at))
                highest = std::max(highest, *up);
        }
        EXPECT_LT(highest, 0.82) << seconds << " s: the orbit runs through the heading";
        EXPECT_GT(highest, 0.5) << seconds << " s: the orbit's far side is seen";
    }
    // As the view stands still beside the Sun for LINE18-20 and as it draws back over the whole year and rises, no
    // part of the orbit drawn in the window lies in the subtitles, across its bottom fifth.
    for (double seconds = 84; seconds <= 127; seconds += seconds >= 101.5 && seconds < 106.5 ? 5 : 0.25) {
        _stage.SampleAt(seconds);
        const Vector3 sun = _stage.At(SUN3);
        const double radius = (_stage.At(EARTH3) - sun).Magnitude();
        double lowest = 1;
        for (int degree = 0; degree < 360; ++degree) {
            const Vector3 at =
                sun + Vector3{float(radius * std::cos(degree * DEGREE)), 0, float(radius * std::sin(degree * DEGREE))};
            if (const auto up = seenHeight(at); up && *up >= 0)
                lowest = std::min(lowest, *up);
        }
        EXPECT_GT(lowest, 0.19) << seconds << " s: the orbit runs through the subtitles, at " << lowest;
    }
}

TEST_F(EclipsesStage, TheLunarEclipsesShadowEndsAtItsPenumbrasEdgeAboveTheSubtitlesOfA4By3Window) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    constexpr std::string_view CAMERA = "movie/Potate_round360/pot_360/camera";
    const SceneObject& camera = _stage.Object(CAMERA);
    // A 4:3 window shows the whole 16:9 frame and more above and below it: its two-line subtitles take the bottom
    // 28 % of its height.
    const auto upA4By3Window = [&](Vector3 world) {
        const Vector3 at = SeenInAWideWindow(camera, camera.GetComponent<Camera>()->fieldOfView, world);
        return 0.5 + (at.y - 0.5) * (9.0 / 16) / (3.0 / 4);
    };
    // While LINE08-09 tell of the lunar eclipse, seen face on from beyond the umbra's tip (35.5-46 s).
    for (double seconds = 35.5; seconds <= 46; seconds += 0.5) {
        _stage.SampleAt(seconds);
        // The umbra's cone ends behind the camera: from inside it, near its tip, it would fill the view as a dark
        // disc far wider than the shadow it leads to.
        const SceneObject& umbra = _stage.Object("movie/shad_umbra/umbra");
        EXPECT_GT(umbra.InverseTransformPoint(camera.Position()).z, 4) << seconds << " s: inside the umbra's cone";
        // The shadow's shade ends at the penumbra's dashed edge, and the two stand above the subtitles.
        const SceneObject& shade = _stage.Object("movie/shad_earth");
        const SceneObject& edge = _stage.Object("movie/shad_earth/penumbra_edge");
        const double shadeRadius = shade.LossyScale().x * 3.4 / 2, edgeRadius = edge.LossyScale().x;
        EXPECT_LT(shadeRadius, 1.05 * edgeRadius) << seconds << " s: a shade beyond the penumbra's edge";
        const Vector3 down = -camera.TransformDirection(Vector3::Up());
        EXPECT_GT(upA4By3Window(shade.Position() + down * float(std::max(shadeRadius, edgeRadius))), 0.285)
            << seconds << " s: the shadow reaches into the subtitles";
    }
    // "Umbra" stands inside the umbra above the copper Moon, not across it.
    _stage.SampleAt(43);
    const SceneObject& name = _stage.Object("movie/moon_in_shadow/umbra_name");
    const SceneObject& moon = _stage.Object("movie/moon_in_shadow/moon");
    const Vector3 nameAt = moon.Parent()->InverseTransformPoint(name.Position());
    const Vector3 moonAt = moon.LocalPosition();
    EXPECT_GT(nameAt.y - 0.09, moonAt.y + moon.LocalScale().y) << "the name clear above the Moon";
}

TEST_F(EclipsesStage, TheYearsDriftAndItsTwoSolarEclipsesAreDrawnWhereTheSeasonsFall) {
    ASSERT_NO_FATAL_FAILURE(Load("Movie03"));
    constexpr std::string_view CAMERA = "movie/Potate_round360/pot_360/camera";
    const auto nodeLine = [&] {
        return Vector3::Cross(Vector3::Up(), _stage.Object(NODES).TransformDirection(Vector3::Up()));
    };
    _stage.SampleAt(116);
    const Vector3 before = nodeLine();
    // Where an arc of the Earth's orbit is centred, in degrees round the Sun.
    const auto centre = [&](std::string_view arc) {
        const Vector3 middle = _stage.Object(arc).TransformDirection(Vector3::Right());
        return std::atan2(double(middle.z), double(middle.x)) / DEGREE;
    };
    // While LINE25 says the seasons come earlier (116-122.1 s), the nodes have made their year's drift by the middle of
    // its words, and next year's seasons are drawn, fully, that much earlier along the Earth's orbit than this year's
    // while the words still say so, not as they end.
    _stage.SampleAt(121);
    EXPECT_NEAR(Angle(nodeLine(), before), 360 / 18.61, 0.05);
    for (const auto& [now, next] :
         {std::pair{"movie/blue_win", "movie/next_win"}, {"movie/blue_sum", "movie/next_sum"}}) {
        EXPECT_TRUE(_stage.Object(next).ActiveInHierarchy()) << next;
        EXPECT_GT(_stage.Object(next).GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a, 0.95f) << next;
        EXPECT_NEAR(std::remainder(centre(now) - centre(next), 360.0), 360 / 18.61, 0.05) << next << " comes earlier";
    }
    EXPECT_GT(_stage.Object("movie/Potate_round360/pot_360/next_season_name").GetComponent<TextMesh>()->GetColor().a,
              0.95f)
        << "named \"A year later\"";
    // The view over the whole year is at rest in the Earth's frame before the drift ends, so that the line is seen
    // turning, not the view.
    const Vector3 overview = _stage.Object(CAMERA).LocalPosition();
    _stage.SampleAt(119);
    EXPECT_LT((_stage.Object(CAMERA).LocalPosition() - overview).Magnitude(), 1e-3f)
        << "at 119 s the camera stands where it looks down";
    EXPECT_GT(Angle(nodeLine(), before), 2) << "and the line of nodes is still turning";
    // While LINE26 counts at least two solar eclipses a year (122.4-127.6 s), a small eclipse stands at each of the
    // two places where the year's seasons brought one, turned to the camera.
    _stage.SampleAt(125);
    const Vector3 sun = _stage.At(SUN3), camera = _stage.At(CAMERA);
    for (const auto& [icon, mark] : {std::pair{"movie/Potate_round360/pot_360/eclipse_icons/win", "movie/punk_win"},
                                     {"movie/Potate_round360/pot_360/eclipse_icons/sum", "movie/punk_sum"}}) {
        ASSERT_TRUE(_stage.Object(icon).ActiveInHierarchy()) << icon;
        const Vector3 at = _stage.At(icon), place = _stage.At(mark);
        EXPECT_LT(Angle(Across(at - sun, Vector3::Up()), place - sun), 1) << icon << ": in the season's direction";
        EXPECT_LT((at - place).Magnitude(), 0.3 * (place - sun).Magnitude()) << icon << ": near the orbit";
        EXPECT_LT(Angle(_stage.Object(icon).TransformDirection(Vector3::Forward()), at - camera), 20) << icon;
    }
    // The nodes' names face the camera as it looks down on the year, not drawn sheared in the orbit's plane, and
    // next year's season is named well outside the orbit, so that its line does not run through the words.
    const Vector3 looking = _stage.Object(CAMERA).TransformDirection(Vector3::Forward());
    for (const char* name : {"movie/Potate_round360/pot_360/node1_name", "movie/Potate_round360/pot_360/node2_name"})
        EXPECT_LT(Angle(_stage.Object(name).TransformDirection(Vector3::Forward()), looking), 6) << name;
    const double orbit = (_stage.At(EARTH3) - sun).Magnitude();
    EXPECT_GT((_stage.At("movie/Potate_round360/pot_360/next_season_name") - sun).Magnitude(), 1.2 * orbit);
}

} // namespace
} // namespace Orvane::Skyloom::Movies
