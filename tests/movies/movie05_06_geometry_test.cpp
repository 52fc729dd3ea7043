// The compiled stages of the movies of the Earth and the Moon about their barycentre and of the tropics and polar
// circles: what they show agrees with what is said, since the bake computes their motion from our own astronomy.
#include "core/localization/localization.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/text/text_mesh.h"
#include "movies/bodies/planet_fake.h"
#include "movies/scripts/movie06_tracks.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "movies/stage/stage_pose.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"
#include "support/movies/staged_movie.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Skyloom::Movies {
namespace {

using namespace Engine;

/// Kilometres in the stages' unit, the Earth's radius.
constexpr double EARTH_RADIUS_KM = 6371;

double Degrees(double radians) {
    return radians * 180 / 3.14159265358979323846;
}

/// Degrees between two directions.
double Angle(Vector3 a, Vector3 b) {
    return Degrees(std::acos(std::clamp(double(Vector3::Dot(a.Normalized(), b.Normalized())), -1.0, 1.0)));
}

/// "4,671 km", as the stage writes a figure.
std::string Kilometres(int km) {
    return km < 1000 ? fmt::format("{} km", km) : fmt::format("{},{:03} km", km / 1000, km % 1000);
}

using Testing::StagedMovie;

class EarthAndMoonGeometry : public testing::Test {
protected:
    Testing::EngineDriver _app{{.graphics = false, .makeRun = Testing::Runs::Movies}};
};

TEST_F(EarthAndMoonGeometry, TheBarycentreLiesAbout4670KmFromTheEarthsCentreOnTheLineToTheMoon) {
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    const std::string earth = "movie/pot_all/all_earth/potate", moon = "movie/pot_all/moon";
    ASSERT_NEAR(movie.Object(earth).LossyScale().x, 1, 1e-4) << "the Earth's radius is the unit";
    for (const double seconds : {0.0, 12.0, 25.0, 44.0, 50.5, 57.0, 63.0}) {
        movie.SampleAt(seconds);
        // Seen from high above the Earth is drawn larger about the point: the depth is measured in its radii.
        const Vector3 centre = movie.At("movie/pot_all"), fromEarth = centre - movie.At(earth);
        const double depth = fromEarth.Magnitude() / movie.Object(earth).LossyScale().x * EARTH_RADIUS_KM;
        EXPECT_NEAR(depth, 4671, 1) << seconds << " s: 384,400 km over 82.3";
        // The figure on screen is the one the stage is built to, and the depth below the ground (to the nearest
        // hundred kilometres, as said) follows from it.
        const int km = int(std::lround(depth)), below = (int(EARTH_RADIUS_KM) - km + 50) / 100 * 100;
        EXPECT_EQ(Localization::Localize("MOVIE05_LABEL_DEPTH", "movies"), Kilometres(km));
        EXPECT_EQ(Localization::Localize("MOVIE05_LABEL_UNDERGROUND", "movies"), Kilometres(below));
        EXPECT_EQ(Localization::Localize("MOVIE05_LABEL_UNDERGROUND", "movies"),
                  fmt::format("{:L} km", int(std::lround((EARTH_RADIUS_KM - depth) / 100) * 100))
                          .replace(1, 0, ",")
                          .substr(0, 0) +
                      fmt::format("{},{:03} km", (int(EARTH_RADIUS_KM) - km + 50) / 100 * 100 / 1000,
                                  (int(EARTH_RADIUS_KM) - km + 50) / 100 * 100 % 1000));
        // Between the two, on the line that joins them, and marked by the cross and the centre of the Moon's orbit.
        const Vector3 toMoon = movie.At(moon) - centre;
        EXPECT_LT(Angle(fromEarth, toMoon), 0.05) << seconds << " s";
        // While it is shown, the cross floats above the globe where it covers the barycentre seen from the camera.
        if (seconds > 42) {
            const Vector3 eye = movie.At("movie/camera"), cross = movie.At("movie/all_arrows/baricentre");
            const Vector3 seen = eye + (cross - eye) * (eye.y / (eye.y - cross.y));
            EXPECT_NEAR(seen.x, centre.x, 0.01) << seconds << " s";
            EXPECT_NEAR(seen.z, centre.z, 0.01) << seconds << " s";
        }
        EXPECT_NEAR(movie.Object("movie/moon_orbita").LossyScale().x, toMoon.Magnitude(), 1e-3) << seconds << " s";
        // The Earth's axis keeps its tilt and its direction as the pair turns.
        EXPECT_NEAR(Angle(movie.Object(earth).Up(), Vector3::Up()), 23.44, 0.01) << seconds << " s";
        EXPECT_LT(movie.Object(earth).Up().x, 0) << "leaning towards the Sun's side, always the same way";
    }
    // The pair halts with the Moon to the right for the arrows, and goes round twice afterwards, anticlockwise as
    // seen from the north.
    movie.SampleAt(25);
    EXPECT_GT(movie.At(moon).x, 10);
    EXPECT_NEAR(movie.At(moon).z, 0, 1e-3);
    movie.SampleAt(45);
    const Vector3 early = movie.At(moon);
    movie.SampleAt(45.5);
    const Vector3 later = movie.At(moon);
    EXPECT_GT(early.x * later.z - early.z * later.x, 0) << "anticlockwise from above";
}

TEST_F(EarthAndMoonGeometry, TheEarthsAxisLeans2344DegreesAndTheNoonSunStandsOverTheTropicsAtTheSolstices) {
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const std::string earth = "movie/box1/all_earth/earth";
    movie.SampleAt(0);
    const Vector3 firstPole = movie.Object(earth).Up();
    // The orbit as drawn beside the Earth: it is not drawn while the view there is lowered or raised off its plane.
    const float orbitRadius = movie.Object("movie/earth_orbita").LossyScale().x;
    for (const double seconds : {0.0, 20.0, 40.0, 60.0, 80.0, 100.0, 125.0}) {
        movie.SampleAt(seconds);
        EXPECT_NEAR(Angle(movie.Object(earth).Up(), Vector3::Up()), 23.44, 0.01) << seconds << " s";
        EXPECT_LT(Angle(movie.Object(earth).Up(), firstPole), 0.01) << seconds << " s: the axis keeps its direction";
        EXPECT_NEAR(movie.At(earth).y, 0, 1e-4);
        EXPECT_NEAR(movie.At(earth).Magnitude(), orbitRadius, 1e-3) << "on its orbit";
    }
    struct Season {
        const char* prefix;
        double seconds, sunDeclination;
    };
    for (const Season& season :
         {Season{"w", 58, -23.44}, Season{"s", 80, 0}, Season{"sum", 97, 23.44}, Season{"a", 111, 0}}) {
        movie.SampleAt(season.seconds);
        const Vector3 centre = movie.At(earth), pole = movie.Object(earth).Up();
        const Vector3 toSun = (movie.At("movie/sun") - centre).Normalized();
        EXPECT_NEAR(90 - Angle(toSun, pole), season.sunDeclination, 0.01) << season.prefix;
        // The ray that comes straight down at noon ends on the ground at that latitude.
        const SceneObject& ray = movie.Object(fmt::format("movie/sun_lines/{}_line01", season.prefix));
        const Vector3 ground = ray.Position() + ray.Right() * ray.LossyScale().x - centre;
        EXPECT_NEAR(ground.Magnitude(), 1, 0.01) << season.prefix;
        EXPECT_NEAR(90 - Angle(ground, pole), season.sunDeclination, 0.05) << season.prefix;
        // The boundary of day and night is the great circle square to the Sun.
        const SceneObject& boundary = movie.Object(fmt::format("movie/sun_lines/{}_line02", season.prefix));
        EXPECT_LT(Angle(boundary.Up(), -toSun), 0.05) << season.prefix;
        EXPECT_LT((boundary.Position() - centre).Magnitude(), 1e-3) << season.prefix;
        // The camera beside the Earth looks at it with the Sun to the left.
        const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
        EXPECT_LT(Angle(camera.Forward(), centre - camera.Position()), 0.5) << season.prefix;
        EXPECT_LT(Angle(camera.Right(), -toSun), 1) << season.prefix;
    }
}

TEST_F(EarthAndMoonGeometry, AtTheEquinoxesTheNorthPolesNameStandsClearOfTheUprightAxis) {
    // LINE17 and LINE24: the axis and the boundary of day and night stand upright through the globe's middle as the
    // camera beside it sees them; "Sunrise/Sunset at the North Pole" stands wholly on the Sun's side of them, even as
    // the portrait window draws it half as large again (about 0.45 of its size a letter, 25 letters at most).
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    for (const auto& [prefix, seconds] : {std::pair{"s", 81.8}, std::pair{"a", 113.2}}) {
        movie.SampleAt(seconds);
        const std::string name = fmt::format("movie/sun_lines/{}_name02", prefix);
        ASSERT_TRUE(movie.Object(name).ActiveInHierarchy()) << prefix;
        const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
        const Vector3 centre = movie.At("movie/box1/all_earth/earth");
        const double half = 1.5 * 0.5 * 25 * 0.45 * 0.14;
        EXPECT_GT(Vector3::Dot(movie.At(name) - centre, -camera.Right()), half) << prefix;
        // The axis, seen from the camera, leans by less than a degree in the window.
        const Vector3 axis = movie.Object("movie/box1/all_earth/earth").Up();
        EXPECT_LT(std::abs(Vector3::Dot(axis, camera.Right())), 0.02f) << prefix;
    }
}

TEST_F(EarthAndMoonGeometry, AChangedTiltSlidesTheTropicsAndPolarCirclesOverTheGlobeParallelToTheEquator) {
    // LINE27 "Change the tilt, and all four would move": the blue circles are circles of latitude on the same globe,
    // the tropics at the tilt, the polar circles at its complement, the equator unmoved; the globe and its axis
    // keep today's tilt. Before the question, and after it, they lie on today's circles.
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const std::string earth = "movie/box1/all_earth/earth";
    struct Moment {
        double seconds, tilt;
    };
    for (const Moment moment : {Moment{124.3, 23.44}, Moment{129.2, 33}, Moment{130.4, 23.44}, Moment{131.2, 23.44}}) {
        movie.SampleAt(moment.seconds);
        const std::string at = fmt::format("{} s", moment.seconds);
        const Vector3 centre = movie.At(earth), axis = movie.Object(earth).Up();
        EXPECT_NEAR(Angle(axis, Vector3{0, 1, 0}), 23.44, 0.01) << at << ": the globe keeps today's tilt";
        EXPECT_LT(Angle(movie.Object("movie/box1/all_earth/tilt_axis").Up(), axis), 0.01) << at;
        const SceneObject& equator = movie.Object("movie/box1/all_earth/tilt_circles/equator");
        const double radius = equator.LossyScale().x;
        for (const auto& [name, latitude] : {std::pair{"arctic", 90 - moment.tilt},
                                             {"cancer", moment.tilt},
                                             {"equator", 0.0},
                                             {"capricorn", -moment.tilt},
                                             {"antarctic", moment.tilt - 90}}) {
            const SceneObject& circle = movie.Object(fmt::format("movie/box1/all_earth/tilt_circles/{}", name));
            EXPECT_LT(Angle(circle.Up(), axis), 0.01) << name << " at " << at << ": parallel to the equator";
            const Vector3 fromCentre = circle.Position() - centre;
            EXPECT_NEAR(Degrees(std::asin(Vector3::Dot(fromCentre, axis) / radius)), latitude, 0.1) << name << at;
            EXPECT_LT((fromCentre - axis * Vector3::Dot(fromCentre, axis)).Magnitude(), 1e-3 * radius) << name;
            EXPECT_NEAR(circle.LossyScale().x / radius, std::cos(latitude * 3.14159265358979323846 / 180), 2e-3)
                << name << " at " << at << ": on the globe";
        }
    }
}

TEST_F(EarthAndMoonGeometry, TheMovieEndsOnTodaysCirclesNamedInTheColourItsKeyGivesToday) {
    // After LINE27 the moving circles lie back on today's latitudes: at the end they and their names are drawn in
    // the white that the key "White: today's tilt" stands for, the key that gives blue to a tilt of 33° gone, while
    // during the question they are blue beside the white trace.
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const auto circle = [&](const char* name) {
        return movie.player.FindComponent<MeshRenderer>(fmt::format("movie/box1/all_earth/tilt_circles/{}", name))
            ->SharedMaterial()
            ->GetColor();
    };
    const auto named = [&](const char* name) {
        return movie.player.FindComponent<TextMesh>(fmt::format("movie/box1/all_earth/tilt_names/{}", name))
            ->GetColor();
    };
    const auto key = [&](const char* name) {
        return movie.player.FindComponent<TextMesh>(fmt::format("movie/camera1_aim/camera1/{}", name))->GetColor().a;
    };
    movie.SampleAt(129.2);
    EXPECT_GT(key("tilt_changed"), 0.9f);
    EXPECT_GT(key("tilt_true"), 0.9f);
    EXPECT_LT(circle("cancer").r, 0.5f) << "blue while the tilt is changed";
    EXPECT_LT(named("cancer").r, 0.5f);
    for (const double seconds : {130.6, 131.1, 131.24}) {
        movie.SampleAt(seconds);
        const std::string at = fmt::format("{} s", seconds);
        EXPECT_LT(key("tilt_changed"), 0.05f) << at;
        EXPECT_GT(key("tilt_true"), 0.9f) << at << ": the key to today's tilt stays";
        for (const char* name : {"arctic", "cancer", "equator", "capricorn", "antarctic"}) {
            const Color drawn = circle(name);
            EXPECT_GT(drawn.a, 0.9f) << name << " at " << at;
            EXPECT_GT(std::min({drawn.r, drawn.g, drawn.b}), 0.9f) << name << " at " << at << ": white";
        }
        for (const char* name : {"arctic", "cancer", "capricorn", "antarctic"}) {
            const Color drawn = named(name);
            EXPECT_GT(drawn.a, 0.9f) << name << " at " << at << ": named";
            EXPECT_GT(std::min({drawn.r, drawn.g, drawn.b}), 0.9f) << name << " at " << at << ": white";
        }
    }
}

TEST_F(EarthAndMoonGeometry, TheMovingCirclesNamesStandJustOffTheirEndsAndGrowAwayFromTheGlobe) {
    // LINE25-27: each of the four names starts just beside the end of its circle at the globe's limb, as the camera
    // sees it, and is anchored there, so that an upright window, which draws it half as large again, makes it grow
    // away from the globe: off the limb, but no further from it than half the globe's radius.
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    for (const double seconds : {118.3, 122.5, 124.3, 127.0, 129.2}) {
        movie.SampleAt(seconds);
        const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
        const Vector3 eye = camera.Position(), centre = movie.At("movie/box1/all_earth/earth");
        const double limb =
            std::asin(movie.Object("movie/box1/all_earth/earth").LossyScale().x / Vector3::Distance(centre, eye));
        // Across and up the window, the angles from the view's middle.
        const auto seen = [&](Vector3 world) {
            const Vector3 d = world - eye;
            const double forward = Vector3::Dot(d, camera.Forward());
            return std::pair{std::atan2(double(Vector3::Dot(d, camera.Right())), forward),
                             std::atan2(double(Vector3::Dot(d, camera.Up())), forward)};
        };
        const auto [centreAcross, centreUp] = seen(centre);
        for (const char* name : {"arctic", "cancer", "capricorn", "antarctic"}) {
            const std::string path = fmt::format("movie/box1/all_earth/tilt_names/{}", name);
            const auto* text = movie.player.FindComponent<TextMesh>(path);
            if (text->GetColor().a < 0.5f)
                continue;
            const bool north = std::string_view(name) == "arctic" || std::string_view(name) == "cancer";
            EXPECT_EQ(text->Anchor(), north ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft) << name;
            const auto [across, up] = seen(movie.At(path));
            EXPECT_EQ(across < centreAcross, north) << name << ": the northern names on the left";
            // The globe's half width at the name's middle and at its top and bottom, drawn half as large again.
            const double halfHeight = 1.5 * 0.5 * 1.3 * 0.13 / Vector3::Distance(movie.At(path), eye);
            const double off = std::abs(across - centreAcross);
            for (const double height : {up - centreUp - halfHeight, up - centreUp, up - centreUp + halfHeight}) {
                const double width = std::abs(height) < limb ? std::sqrt(limb * limb - height * height) : 0;
                EXPECT_GT(off, width) << name << " at " << seconds << " s: off the globe";
            }
            const double width = std::sqrt(std::max(limb * limb - (up - centreUp) * (up - centreUp), 0.0));
            EXPECT_LT(off - width, 0.45 * limb) << name << " at " << seconds << " s: beside its end";
        }
    }
}

TEST_F(EarthAndMoonGeometry, EachMovingCirclesNameHasALeaderFromItsCirclesEnd) {
    // LINE25-27 and the end, with two sets of circles on the globe: a thin leader runs from each moving circle's end
    // on the globe to where its name starts, stopping just short of it, and comes and goes with the name.
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    for (const double seconds : {118.3, 124.3, 129.2, 131.0}) {
        movie.SampleAt(seconds);
        const SceneObject& earth = movie.Object("movie/box1/all_earth/earth");
        for (const char* name : {"arctic", "cancer", "capricorn", "antarctic"}) {
            const std::string path = fmt::format("movie/box1/all_earth/tilt_names/{}", name);
            const SceneObject& leader = movie.Object(fmt::format("movie/box1/all_earth/tilt_leaders/{}", name));
            const float alpha = movie.player.FindComponent<TextMesh>(path)->GetColor().a;
            const auto* line = leader.GetComponent<MeshRenderer>();
            ASSERT_TRUE(line && line->SharedMaterial()) << name;
            EXPECT_NEAR(line->SharedMaterial()->GetColor().a, 0.8f * alpha, 0.05f) << name << " at " << seconds;
            if (alpha < 0.5f)
                continue;
            const float radius = earth.LossyScale().x;
            const Vector3 from = leader.Position(), to = leader.TransformPoint(Vector3{1, 0, 0});
            EXPECT_NEAR(Vector3::Distance(from, earth.Position()) / radius, 1, 0.01) << name << ": from the globe";
            const float gap = Vector3::Distance(to, movie.At(path)) / radius;
            EXPECT_GT(gap, 0.02f) << name << " at " << seconds << " s: short of the name";
            EXPECT_LT(gap, 0.06f) << name << " at " << seconds << " s: up to the name";
            EXPECT_GT(Vector3::Distance(from, to) / radius, 0.1f) << name << " at " << seconds << " s: a line";
        }
    }
}

TEST_F(EarthAndMoonGeometry, OverTheSunTheEarthLeavesCopiesWithParallelAxesAndTheSeasonsAreNamedAtItsFourPlaces) {
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const auto alpha = [&](const std::string& path) {
        return movie.player.FindComponent<MeshRenderer>(path)->SharedMaterial()->GetColor().a;
    };
    const std::string earth = "movie/box1/all_earth/earth";
    // "Around the Sun, the axis keeps pointing the same way": the Earth, drawn larger over the Sun, has left copies
    // at the places it has passed, each axis parallel to its own.
    movie.SampleAt(36.2);
    EXPECT_GT(movie.Object("movie/box1/all_earth").LossyScale().x, 2);
    int copies = 0;
    for (int longitude = 0; longitude < 360; longitude += 30) {
        const std::string ghost = fmt::format("movie/ghosts/at{:03}", longitude);
        EXPECT_NEAR(movie.At(ghost).Magnitude(), movie.Object("movie/earth_orbita").LossyScale().x, 1e-3);
        EXPECT_LT(Angle(movie.Object(ghost + "/axis").Up(), movie.Object(earth).Up()), 0.01) << ghost;
        if (alpha(ghost + "/axis") > 0.2f) {
            ++copies;
            EXPECT_GT(Vector3::Distance(movie.At(ghost), movie.At(earth)), 4) << ghost << " clear of the Earth";
        }
    }
    EXPECT_GE(copies, 2);
    // In every later view over the Sun the seasons' names stand over the copies at their places, and the view looks
    // the same way each time, so that the axis is seen alike.
    std::vector<Vector3> views;
    for (const double seconds : {69.9, 86.2, 102.4}) {
        movie.SampleAt(seconds);
        for (const auto& [name, longitude] : {std::pair{"win", 0}, {"spr", 90}, {"sum", 180}, {"aut", 270}}) {
            const std::string ghost = fmt::format("movie/ghosts/at{:03}", longitude);
            const Vector3 over = movie.At(fmt::format("movie/names/{}", name)) - movie.At(ghost);
            EXPECT_LT(std::hypot(over.x, over.z), 0.01) << name << " at " << seconds << " s";
            EXPECT_GT(over.y, 3) << name;
            const bool earthThere = Vector3::Distance(movie.At(ghost), movie.At(earth)) < 4;
            // A copy is a lit globe of the Earth, shown at its full size, where the Earth is not.
            const SceneObject& globe = movie.Object(ghost + "/globe");
            ASSERT_TRUE(globe.GetComponent<PlanetFake>()) << ghost << ": a globe of the Earth, not a grey disc";
            const bool shown =
                globe.ActiveInHierarchy() && globe.LossyScale().x > 0.9f * movie.Object(ghost).LossyScale().x;
            EXPECT_EQ(shown, !earthThere) << ghost << " at " << seconds << " s";
        }
        views.push_back(movie.Object("movie/camera1_aim/camera1").Forward());
    }
    EXPECT_LT(Angle(views[0], views[1]), 1);
    EXPECT_LT(Angle(views[0], views[2]), 1);
}

// LINE25-26 speak of the whole year while the autumn name stays on (its keys run to 123.75 s): from a heading over
// the globe it has shrunk to a small tag beside the globe's upper right, naming where the Earth stands.
TEST_F(EarthAndMoonGeometry, AfterSeptemberIsToldAutumnIsATagBesideTheGlobeNotAHeadingOverIt) {
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const std::string name = "movie/names/aut", earth = "movie/box1/all_earth/earth";
    movie.SampleAt(108);
    const float heading = movie.Object(name).LossyScale().x;
    for (const double seconds : {118.3, 121.0, 123.3}) {
        movie.SampleAt(seconds);
        const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
        EXPECT_GT(movie.Object(name).GetComponent<TextMesh>()->GetColor().a, 0.5f) << seconds << " s";
        EXPECT_LT(movie.Object(name).LossyScale().x, 0.6f * heading) << seconds << " s";
        const Vector3 off = movie.At(name) - movie.At(earth);
        const float radius = movie.Object(earth).LossyScale().x;
        EXPECT_GT(Vector3::Dot(off, camera.Right()), 0.9f * radius) << seconds << " s: beside the globe, on its right";
        EXPECT_LT(Vector3::Dot(off, camera.Up()), 1.2f * radius) << seconds << " s: not above it";
    }
}

// "Three months later, in March, ..." and "In September, ...": by the middle of the line that names the month the
// Earth stands at that month's place, and every copy of it there, a lit globe, has made way for it.
TEST_F(EarthAndMoonGeometry, TheEarthStandsAtTheMonthsPlaceWhileTheMonthIsNamed) {
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    for (const auto& [seconds, longitude] : {std::pair{69.9, 90}, {104.9, 270}}) {
        movie.SampleAt(seconds);
        const std::string ghost = fmt::format("movie/ghosts/at{:03}", longitude);
        EXPECT_LT(Vector3::Distance(movie.At("movie/box1/all_earth/earth"), movie.At(ghost)), 0.3f) << seconds << " s";
        EXPECT_FALSE(movie.Object(ghost + "/globe").ActiveInHierarchy()) << seconds << " s";
    }
}

TEST_F(EarthAndMoonGeometry, OverTheSunTheOrbitFillsTheWideWindowBetweenItsTopAndTheSubtitles) {
    // Each view over the Sun shows the orbit large: its width more than 0.55 of the wide window's, its four
    // seasons' copies whole inside it, from a name's height below the top to above the subtitle band (96 points
    // and a line of 40 above the bottom of 720).
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
    const float aspect = 16.0f / 9;
    for (const double seconds : {41.1, 69.9, 86.2, 102.4}) {
        movie.SampleAt(seconds);
        const float tanHalf = std::tan(0.5f * camera.GetComponent<Camera>()->fieldOfView * 3.14159265f / 180);
        const auto seen = [&](Vector3 world) {
            const Vector3 d = world - camera.Position();
            const float z = Vector3::Dot(d, camera.Forward());
            return Vector2{640 + 640 * Vector3::Dot(d, camera.Right()) / (z * tanHalf * aspect),
                           360 + 360 * Vector3::Dot(d, camera.Up()) / (z * tanHalf)};
        };
        float left = 1280, right = 0, low = 720, high = 0;
        for (int longitude = 0; longitude < 360; longitude += 90) {
            const std::string ghost = fmt::format("movie/ghosts/at{:03}", longitude);
            const float radius = movie.Object(ghost).LossyScale().x;
            for (const Vector3 edge : {camera.Right(), camera.Right() * -1, camera.Up(), camera.Up() * -1}) {
                const Vector2 at = seen(movie.At(ghost) + edge * radius);
                left = std::min(left, at.x), right = std::max(right, at.x);
                low = std::min(low, at.y), high = std::max(high, at.y);
            }
        }
        EXPECT_GT(right - left, 0.55f * 1280) << seconds << " s";
        EXPECT_GT(left, 0) << seconds << " s";
        EXPECT_LT(right, 1280) << seconds << " s";
        EXPECT_GT(low, 96 + 40 + 10) << seconds << " s: above the subtitles";
        EXPECT_LT(high, 720 - 60) << seconds << " s: a name's room below the top";
    }
}

TEST_F(EarthAndMoonGeometry, AnUprightWindowDrawsTheViewsOverTheSunLargerWithTheSeasonsNamesInside) {
    // At 720 by 1280 the views over the Sun keep only the orbit's part of the 16:9 width, drawn at least 1.25 times
    // as large as the whole width would leave them, and the seasons' names over the four places stand inside the
    // window; beside the Earth the whole width stays.
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
    const float aspect = 720.0f / 1280;
    for (const double seconds : {41.1, 69.9, 86.2, 102.4}) {
        movie.SampleAt(seconds);
        const auto* lens = camera.GetComponent<StageLens>();
        const auto halfHeight = [&](float upright) {
            return std::tan(0.5f * StageLens::Framed(lens->designFov, aspect, upright) * 3.14159265f / 180);
        };
        EXPECT_GT(halfHeight(1) / halfHeight(lens->upright), 1.25f) << seconds << " s";
        for (const char* name : {"movie/names/win", "movie/names/sum"}) {
            const Vector3 d = movie.At(name) - camera.Position();
            const float x = 0.5f + 0.5f * Vector3::Dot(d, camera.Right()) /
                                       (Vector3::Dot(d, camera.Forward()) * halfHeight(lens->upright) * aspect);
            EXPECT_GT(x, 0.12f) << name << " at " << seconds << " s";
            EXPECT_LT(x, 0.88f) << name << " at " << seconds << " s";
        }
    }
    movie.SampleAt(57.3);
    EXPECT_FLOAT_EQ(camera.GetComponent<StageLens>()->upright, 0.8f)
        << "beside the Earth, the globe and the names either side of it";
}

TEST_F(EarthAndMoonGeometry, BesideTheEarthATallWindowDrawsTheGlobeLargerWithItsCirclesNamesBesideIt) {
    // At 720 by 1280 the camera beside the Earth stands nearer, so that the globe is more than 0.4 of the window's
    // width across (0.3 without its tall pose), left of the middle while the circles are named on its right, and the
    // names start where they did, off their circles' ends, drawn 0.8 of their size on the screen in a landscape
    // window, which writes them large enough for a 4:3 window. At the end, where the moving circles are named on both
    // sides, the globe stands in the middle and less near, a third of the width, and the names are drawn 0.85 of that
    // again, so that the longest ends well inside the window's side. A landscape window shows the stage as written.
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const auto stand = [&](float share) {
        for (StagePose* pose : movie.player.GetComponentsInChildren<StagePose>(Inactive::Include))
            pose->Apply(share);
    };
    const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
    const SceneObject& earth = movie.Object("movie/box1/all_earth/earth");
    const float aspect = 720.0f / 1280;
    const auto across = [&](Vector3 world) {
        const auto* lens = camera.GetComponent<StageLens>();
        const float tanHalf =
            std::tan(0.5f * StageLens::Framed(lens->designFov, aspect, lens->upright) * 3.14159265f / 180);
        const Vector3 d = world - camera.Position();
        return 0.5f + 0.5f * Vector3::Dot(d, camera.Right()) / (Vector3::Dot(d, camera.Forward()) * tanHalf * aspect);
    };
    struct Moment {
        double seconds;
        const char* name;
        bool centred;
        float wide = 0.4f, size = 0.8f;
    };
    for (const Moment& moment :
         {Moment{21.0, "movie/names/trop_capricorn", false}, Moment{57.3, "movie/sun_lines/w_name01/circle", false},
          Moment{99.9, "movie/sun_lines/sum_name01/circle", false},
          Moment{124.3, "movie/box1/all_earth/tilt_names/capricorn", true, 0.32f, 0.68f}}) {
        movie.SampleAt(moment.seconds);
        stand(0);
        const Vector3 landscapeCamera = camera.Position(), landscapeName = movie.At(moment.name);
        stand(1);
        const float radius = earth.LossyScale().x;
        const float left = across(earth.Position() - camera.Right() * radius),
                    right = across(earth.Position() + camera.Right() * radius);
        EXPECT_GT(right - left, moment.wide) << moment.seconds << " s: the globe drawn large";
        EXPECT_GT(left, 0.05f) << moment.seconds << " s";
        if (moment.centred)
            EXPECT_NEAR((left + right) / 2, 0.5f, 0.02f) << moment.seconds << " s";
        else
            EXPECT_LT((left + right) / 2, 0.46f) << moment.seconds << " s: room on the right for the names";
        EXPECT_LT(Vector3::Distance(movie.At(moment.name), landscapeName), 0.01f)
            << moment.name << " at " << moment.seconds << " s: by its circle's end";
        EXPECT_GT(across(movie.At(moment.name)), (left + right) / 2)
            << moment.name << " at " << moment.seconds << " s: on the globe's right";
        EXPECT_NEAR(movie.Object(moment.name).LossyScale().x * Vector3::Distance(landscapeCamera, earth.Position()) /
                        Vector3::Distance(camera.Position(), earth.Position()),
                    moment.size, 0.08f)
            << moment.name << " at " << moment.seconds << " s: its size on the screen";
        stand(0);
        EXPECT_LT(Vector3::Distance(camera.Position(), landscapeCamera), 1e-4f) << moment.seconds << " s";
    }
}

// On each swing out over the Sun and back in, which the camera makes in a second or two, nothing slides in or out
// through the window's side: the Sun swells into view only once its disc stands whole inside the window, wide or
// upright, and shrinks away before it would leave; a season's name away from the Earth grows in only where it
// stands whole inside the wide window. Measured every 0.05 s of the eight swings.
TEST_F(EarthAndMoonGeometry, OnTheSwingsOverTheSunNothingSlidesInThroughTheWindowsSide) {
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
    const auto* lens = camera.GetComponent<StageLens>();
    ASSERT_TRUE(lens);
    // Where a point falls across the window, 0 to 1, and its depth; and a length there as a share of the width.
    struct Seen {
        float x, y, depth, perUnit;
    };
    const auto seen = [&](Vector3 world, float aspect) {
        const float fov = StageLens::Framed(lens->designFov, aspect, lens->upright);
        const float tanHalf = std::tan(0.5f * fov * 3.14159265f / 180);
        const Vector3 d = world - camera.Position();
        const float z = Vector3::Dot(d, camera.Forward());
        return Seen{0.5f + 0.5f * Vector3::Dot(d, camera.Right()) / (z * tanHalf * aspect),
                    0.5f + 0.5f * Vector3::Dot(d, camera.Up()) / (z * tanHalf), z, 0.5f / (z * tanHalf * aspect)};
    };
    const SceneObject& sun = movie.Object("movie/sun");
    int sunSeen = 0, namesSeen = 0;
    const std::pair<double, double> swings[] = {{32.4, 36.6}, {44.5, 46.7}, {66.8, 68.7},   {71.1, 73.1},
                                                {84.3, 86.0}, {88.1, 89.8}, {100.4, 101.7}, {103.1, 104.4}};
    for (const auto& [from, to] : swings)
        for (double seconds = from; seconds <= to; seconds += 0.05) {
            movie.SampleAt(seconds);
            const float radius = sun.LossyScale().x;
            for (const float aspect : {16.0f / 9, 720.0f / 1280}) {
                const Seen middle = seen(sun.Position(), aspect);
                if (radius < 0.01f || middle.depth <= 0)
                    continue;
                ++sunSeen;
                const float across = radius * middle.perUnit;
                EXPECT_GT(middle.x - across, 0) << seconds << " s, aspect " << aspect << ": the Sun by the left side";
                EXPECT_LT(middle.x + across, 1) << seconds << " s, aspect " << aspect << ": the Sun by the right side";
            }
            // The script fades the names in and out: a name is read while its track is up.
            const std::pair<const char*, std::span<const ScriptKey>> names[] = {{"win", Movie06::WINTER_NAME},
                                                                                {"spr", Movie06::SPRING_NAME},
                                                                                {"sum", Movie06::SUMMER_NAME},
                                                                                {"aut", Movie06::AUTUMN_NAME}};
            for (const auto& [name, keys] : names) {
                const SceneObject& label = movie.Object(fmt::format("movie/names/{}", name));
                const auto* text = label.GetComponent<TextMesh>();
                const double frame = seconds * 24;
                const auto after = std::ranges::find_if(keys, [&](const ScriptKey& key) { return key.frame > frame; });
                const bool up =
                    after != keys.begin() && (after - 1)->value > 0 && (after == keys.end() || after->value > 0);
                if (!text || !up || label.LossyScale().x < 0.05f)
                    continue;
                const Seen at = seen(label.Position(), 16.0f / 9);
                if (at.depth <= 0)
                    continue;
                ++namesSeen;
                // Half the word's width, at about six tenths of its height a letter.
                const float half = 0.5f * 0.6f * 0.3f * label.LossyScale().x * float(text->Text().size()) * at.perUnit;
                EXPECT_GT(at.x - half, 0) << name << " at " << seconds << " s";
                EXPECT_LT(at.x + half, 1) << name << " at " << seconds << " s";
            }
        }
    EXPECT_GT(sunSeen, 20) << "the Sun is seen over the orbit";
    EXPECT_GT(namesSeen, 20) << "the seasons are named over the orbit";
}

// LINE08 (33.8-38.6 s): while the heading "Around the Sun" stands at the top of the picture (to 37.6 s, its line of
// text about 95-125 px down a 720-px frame), the orbit's far side keeps clear below it.
TEST_F(EarthAndMoonGeometry, TheFirstViewOverTheSunKeepsTheOrbitBelowItsHeading) {
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
    const SceneObject& orbit = movie.Object("movie/earth_orbita");
    // From when the camera has drawn back (36.5 s) until the heading goes.
    for (const double seconds : {36.5, 37.0, 37.5}) {
        movie.SampleAt(seconds);
        const float tanHalf = std::tan(0.5f * camera.GetComponent<Camera>()->fieldOfView * 3.14159265f / 180);
        float top = 720;
        for (int degrees = 0; degrees < 360; degrees += 2) {
            const double angle = degrees * 3.14159265358979 / 180;
            const Vector3 d =
                orbit.TransformPoint(Vector3{float(std::cos(angle)), 0, float(std::sin(angle))}) - camera.Position();
            top =
                std::min(top, 360 - 360 * Vector3::Dot(d, camera.Up()) / (Vector3::Dot(d, camera.Forward()) * tanHalf));
        }
        EXPECT_GT(top, 145) << seconds << " s: the orbit's far side, in pixels down a 720-px frame";
    }
}

// Beside the Earth in December, in a 720 by 1280 window, the circles' names with their latitudes run out from the
// globe towards the window's right side and end inside it by at least 3 % of its width, grown as the window grows them
// and with the stage stood as that window stands it.
TEST_F(EarthAndMoonGeometry, InAnUprightWindowTheCirclesNamesEndInsideItsSide) {
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
    const float aspect = 720.0f / 1280;
    for (const double seconds : {57.3, 62.4}) {
        movie.SampleAt(seconds);
        // Stood as such a window stands the stage: the camera nearer, the names drawn smaller.
        for (StagePose* pose : movie.player.GetComponentsInChildren<StagePose>(Inactive::Include))
            pose->Apply(1);
        const auto* lens = camera.GetComponent<StageLens>();
        const float halfHeight =
            std::tan(0.5f * StageLens::Framed(lens->designFov, aspect, lens->upright) * 3.14159265f / 180);
        const float growth = StageLabel::Growth(720, 1280, lens->upright);
        for (const char* child :
             {"w_name01/circle", "w_name01/cancer", "w_name01/equator", "w_name02/circle", "w_name03/circle"}) {
            const SceneObject& name = movie.Object(std::string("movie/sun_lines/") + child);
            const auto* text = name.GetComponent<TextMesh>();
            const std::optional<Bounds> box = text->LocalBounds();
            ASSERT_TRUE(box && name.ActiveInHierarchy()) << child;
            const float grown = name.GetComponent<StageLabel>()->GrowthOn(growth);
            // Grown about its left end, which stands at the circle's end.
            const Vector3 left = box->center - Vector3{box->extents.x, 0, 0};
            const Vector3 d = name.TransformPoint(left + Vector3{2 * box->extents.x * grown, 0, 0}) - camera.Position();
            const float x = 0.5f + 0.5f * Vector3::Dot(d, camera.Right()) /
                                       (Vector3::Dot(d, camera.Forward()) * halfHeight * aspect);
            EXPECT_LT(x, 0.97f) << child << " at " << seconds << " s";
        }
    }
}

TEST_F(EarthAndMoonGeometry, TheSouthPolesNameKeepsAboveATwoLineSubtitleInTheSmallWindow) {
    // Beside the Earth at each season, the name under the south pole ("Midnight Sun", "Polar night", "Sunrise at the
    // South Pole") stands, in an 800 by 600 window, which shows the whole 16:9 frame across its width, with its middle
    // more than 180 pixels above the bottom: above the top of a subtitle of two lines (about 165) by more than half a
    // name's height.
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
    struct Moment {
        double seconds;
        const char* name;
    };
    for (const Moment& moment :
         {Moment{57.3, "movie/sun_lines/w_name03"}, Moment{62.4, "movie/sun_lines/w_name03"},
          Moment{99.9, "movie/sun_lines/sum_name03"}, Moment{113.2, "movie/sun_lines/a_name03"}}) {
        movie.SampleAt(moment.seconds);
        const float tanHalf = std::tan(0.5f * camera.GetComponent<Camera>()->fieldOfView * 3.14159265f / 180);
        const Vector3 d = movie.At(moment.name) - camera.Position();
        const float taller = (16.0f / 9) / (800.0f / 600);
        const float y =
            300 + 300 * Vector3::Dot(d, camera.Up()) / (Vector3::Dot(d, camera.Forward()) * tanHalf * taller);
        EXPECT_GT(y, 180) << moment.name << " at " << moment.seconds << " s";
    }
}

TEST_F(EarthAndMoonGeometry, InDecemberAllFiveCirclesAreNamedOffTheGlobesLimbAtEverySize) {
    // While the words tell of the December Sun (LINE11-13), the Tropic of Capricorn, the polar circles and, between
    // them, the Tropic of Cancer and the equator are named beside their ends; each name starts off the globe as the
    // camera sees it, even as an upright window draws the name half as large again, and grows away from it, and
    // stands no further from the globe than about half its radius.
    StagedMovie movie("Movie06");
    ASSERT_TRUE(movie.root);
    const SceneObject& camera = movie.Object("movie/camera1_aim/camera1");
    for (const double seconds : {57.3, 62.4}) {
        movie.SampleAt(seconds);
        const Vector3 earth = movie.At("movie/box1/all_earth/earth");
        const float radius = movie.Object("movie/box1/all_earth/earth").LossyScale().x;
        for (const char* path :
             {"movie/sun_lines/w_name01/circle", "movie/sun_lines/w_name01/cancer", "movie/sun_lines/w_name01/equator",
              "movie/sun_lines/w_name02/circle", "movie/sun_lines/w_name03/circle"}) {
            const SceneObject& label = movie.Object(path);
            EXPECT_EQ(movie.player.FindComponent<TextMesh>(path)->Anchor(), TextAnchor::MiddleLeft) << path;
            EXPECT_TRUE(label.ActiveInHierarchy()) << path << " at " << seconds;
            constexpr float size = 0.13f; // the stage's size for the circles' names, in Earth radii
            // As the camera draws them, in a 16:9 picture: the name's inner end, both its corners, and the globe's
            // disc.
            const Camera& lens = *camera.GetComponent<Camera>();
            const auto seen = [&](Vector3 at) {
                const Vector3 v = lens.WorldToViewportPoint(at);
                return Vector3{v.x * 16 / 9, v.y, 0};
            };
            const Vector3 centre = seen(earth);
            const float disc = Vector3::Distance(seen(earth + camera.Right() * radius), centre);
            const Vector3 at = seen(label.Position());
            const float halfHeight =
                Vector3::Distance(seen(label.Position() + camera.Up() * (0.5f * 1.3f * size * 1.5f)), at);
            for (const float corner : {-1.0f, 1.0f}) {
                const Vector3 inner{at.x, at.y + corner * halfHeight, 0};
                EXPECT_GT(Vector3::Distance(inner, centre), disc) << path << " at " << seconds;
            }
            EXPECT_LT(Vector3::Distance(at, centre), disc * 1.55f) << path << " at " << seconds << ": beside its end";
        }
    }
}

TEST_F(EarthAndMoonGeometry, TheBulgesNamesStandAtTheWatersTipsAcrossTheLineFromTheMoonsName) {
    // Seen from above the Earth's pole, up the window is +Z. Each bulge's name stands by its tip of the water on the
    // line to the Moon. In the narrow portrait window the near bulge's name and "To the Moon" stand close side by side:
    // one above the line to the Moon, one under it, a label's height apart and more, while the two bulges are named
    // (LINE09, LINE16-17).
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    constexpr float WATER_RADIUS = 1.08f; // the prop's outer edge, per unit of scale
    struct Moment {
        double seconds;
        const char* toMoon;
        const char* arrow;
    };
    for (const Moment& moment : {Moment{38.6, "movie/pull_to_moon", "movie/stretch/near"},
                                 Moment{71.0, "movie/to_moon/text", "movie/to_moon/arrow"},
                                 Moment{75.3, "movie/to_moon/text", "movie/to_moon/arrow"}}) {
        movie.SampleAt(moment.seconds);
        ASSERT_TRUE(movie.Object("movie/bulges/near").ActiveInHierarchy()) << moment.seconds;
        ASSERT_TRUE(movie.Object(moment.toMoon).ActiveInHierarchy()) << moment.seconds;
        const float line = movie.At("movie/pot_all/blue").z;
        const float near = movie.At("movie/bulges/near").z - line, toMoon = movie.At(moment.toMoon).z - line;
        EXPECT_GT(std::abs(near), 0.3f) << moment.seconds;
        EXPECT_GT(std::abs(toMoon), 0.3f) << moment.seconds;
        EXPECT_LT(near * toMoon, 0) << moment.seconds << ": on either side of the line";
        const float reach = WATER_RADIUS * movie.Object("movie/pot_all/blue").LossyScale().x;
        EXPECT_NEAR(movie.At("movie/bulges/near").x, movie.At("movie/pot_all/blue").x + reach, 0.3f) << moment.seconds;
        EXPECT_NEAR(movie.At("movie/bulges/far").x, movie.At("movie/pot_all/blue").x - reach, 0.3f) << moment.seconds;
        EXPECT_LT(std::abs(movie.At("movie/bulges/far").z - line), 0.6f) << moment.seconds << ": by its tip";
        EXPECT_LT(std::abs(near), 0.6f) << moment.seconds << ": by its tip";
    }
}

TEST_F(EarthAndMoonGeometry, TheEarthsAxisStaysInsideTheGlobeCloseUpAndThenStandsOutBeyondTheWaterSeenFromAbove) {
    // Every view looks down on the orbit's plane, where the tilted axis is foreshortened. While the barycentre is seen
    // close up its north end stays inside the globe; from 70 s it reaches, on the picture, past the water's edge (some
    // 1.3 Earth radii from the centre at the bulges), so that it reads as an axis, not as a stub beside the pole.
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    const SceneObject& camera = movie.Object("movie/camera");
    const SceneObject& axis = movie.Object("movie/pot_all/all_earth/earth_os");
    constexpr float AXIS_HALF_LENGTH = 1.45f; // the prop's, per unit of scale
    const auto reach = [&](double seconds) {
        movie.SampleAt(seconds);
        const Vector3 centre = movie.At("movie/pot_all/all_earth/potate") - camera.Position();
        const Vector3 tip = axis.Position() + axis.Up() * (AXIS_HALF_LENGTH * axis.LossyScale().y) - camera.Position();
        // Where the tip falls on the picture, measured in the plane through the Earth's centre facing the camera.
        const Vector3 onPlane = tip * (Vector3::Dot(centre, camera.Forward()) / Vector3::Dot(tip, camera.Forward()));
        return (onPlane - centre).Magnitude();
    };
    for (const double seconds : {63.0, 66.0})
        EXPECT_LT(reach(seconds), 0.9f) << seconds << " s";
    for (const double seconds : {70.0, 85.0, 100.0, 106.0})
        EXPECT_GT(reach(seconds), 1.6f) << seconds << " s";
}

TEST_F(EarthAndMoonGeometry, TheGroundsMarkRisesAndFallsOnTheRockNotOnTheOcean) {
    // LINE22, "The rock beneath us rises and falls": through its whole swing the mark stands on the globe's
    // rock, seen from the camera, inside its limb and so inside the ocean shell round it.
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    const SceneObject& earth = movie.Object("movie/pot_all/all_earth/potate");
    for (int frame = 2330; frame <= 2410; frame += 2) {
        movie.SampleAtFrame(frame);
        ASSERT_TRUE(movie.Object("movie/ground/point").ActiveInHierarchy()) << frame;
        const Vector3 camera = movie.At("movie/camera");
        const double limb = Degrees(std::asin(earth.LossyScale().x / Vector3::Distance(earth.Position(), camera)));
        EXPECT_LT(Angle(movie.At("movie/ground/point") - camera, earth.Position() - camera), 0.95 * limb) << frame;
    }
}

TEST_F(EarthAndMoonGeometry, AsTheMoonIsSaidToMoveOnTheArrowToItAndTheBulgesMoveOnByADaysWorth) {
    // LINE18, "Each day they come about 50 minutes later, as the Moon moves on": over the Earth alone, the arrow to
    // the Moon and the ocean's bulges under it turn together, eastwards, by the Moon's motion in a day (12.2 degrees,
    // as the Earth turns in about 50 minutes), while the arrow's name stays level; then they hold.
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    const auto directions = [&](double seconds) {
        movie.SampleAt(seconds);
        return std::pair{movie.Object("movie/to_moon/arrow").Right(), movie.Object("movie/pot_all/blue").Right()};
    };
    const auto [arrowBefore, bulgesBefore] = directions(77.2);
    EXPECT_LT(Angle(arrowBefore, bulgesBefore), 0.5) << "the bulges face the Moon";
    const auto [arrowAfter, bulgesAfter] = directions(80.2);
    EXPECT_NEAR(Angle(arrowBefore, arrowAfter), 12.2, 0.5);
    EXPECT_NEAR(Angle(bulgesBefore, bulgesAfter), 12.2, 0.5);
    EXPECT_LT(Angle(arrowAfter, bulgesAfter), 0.5);
    // Eastwards, the way the pair turns through the movie: anticlockwise seen from the north, from +X towards +Z.
    EXPECT_GT(arrowAfter.z - arrowBefore.z, 0);
    EXPECT_LT(Angle(movie.Object("movie/to_moon/text").Right(), Vector3::Right()), 0.5) << "the name stays level";
}

TEST_F(EarthAndMoonGeometry, AsTheMoonIsSaidToDriftAwayItStandsAtTheOrbitsSideWithItsArrowAcrossTheView) {
    // LINE24, "And the Moon drifts away from us": while the drift's arrow and the widening orbit show (108.5-111.5 s),
    // the Moon stands near the end of the orbit's long axis as the slanted view sees it, not shrunk on the far side,
    // and its arrow runs outwards across the view, its figure beside it, clear of the subtitles below.
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    for (double seconds = 108.5; seconds <= 111.5; seconds += 0.5) {
        movie.SampleAt(seconds);
        const Vector3 moon = movie.At("movie/pot_all/moon") - movie.At("movie/pot_all");
        EXPECT_LT(std::abs(moon.z), 0.4f * std::abs(moon.x)) << seconds << " s: at the orbit's side";
        const Vector3 arrow = movie.At("movie/drift/arrow") - movie.At("movie/pot_all/moon");
        EXPECT_LT(std::abs(arrow.z), 0.4f * std::abs(arrow.x)) << seconds << " s: the arrow across the view";
        EXPECT_GT(movie.At("movie/drift/text").z, movie.At("movie/pot_all/moon").z + 1) << seconds << " s: above it";
        // Its figure stands inside the orbit beside the Moon, the orbit's line never through the words: the view is
        // slanted about the x axis, so the words run along x; their end on the Moon's side (half their width, about
        // 2.9 units at their size and 3.7 in an upright window, from their middle) lies inside the orbit's line.
        const Vector3 text = movie.At("movie/drift/text") - movie.At("movie/pot_all");
        const float orbit = movie.Object("movie/moon_orbita").LossyScale().x;
        const float end = text.x + std::copysign(3.7f, moon.x);
        EXPECT_LT(std::hypot(end, text.z), orbit - 0.3f) << seconds << " s: inside the orbit";
        EXPECT_GT(text.x * moon.x, 0) << seconds << " s: on the Moon's side";
    }
}

TEST_F(EarthAndMoonGeometry, TheMoonsWayRoundTheHighViewsMoonAndTheDriftAreDrawnWhileTheyAreSaid) {
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    const auto alpha = [&](const char* path) {
        return movie.player.FindComponent<MeshRenderer>(path)->SharedMaterial()->GetColor().a;
    };
    // LINE01 "We usually say that the Moon goes around the Earth": the way on from the Moon round the Earth, an arc
    // about the Earth's centre through the Moon, going the way the Moon goes; gone before the distance is told.
    movie.SampleAt(2.6);
    const SceneObject& onward = movie.Object("movie/pot_all/moon_onward");
    const Vector3 earth = movie.At("movie/pot_all/all_earth/potate"), moon = movie.At("movie/pot_all/moon");
    EXPECT_GT(alpha("movie/pot_all/moon_onward"), 0.8f);
    EXPECT_LT(Vector3::Distance(onward.Position(), earth), 1e-3f);
    EXPECT_NEAR(onward.LossyScale().x, Vector3::Distance(earth, moon), 1e-3);
    EXPECT_GT(Vector3::Dot(onward.Right(), (moon - earth).Normalized()), 0.999f) << "it starts at the Moon";
    movie.SampleAt(3.6);
    const Vector3 later = movie.At("movie/pot_all/moon") - movie.At("movie/pot_all/all_earth/potate");
    EXPECT_GT(Vector3::Dot(Vector3::Cross(moon - earth, later), Vector3::Cross(onward.Right(), onward.Forward())), 0)
        << "the arc runs from +x towards +z, the way the Moon goes";
    movie.SampleAt(7.5);
    EXPECT_LT(alpha("movie/pot_all/moon_onward"), 0.01f);
    // LINE10-11, seen from high above: the Moon is drawn larger than in the close views, so that it reads as a world.
    movie.SampleAt(25);
    const float close = movie.Object("movie/pot_all/moon").LossyScale().x;
    for (const double seconds : {42.9, 47.4, 49.0}) {
        movie.SampleAt(seconds);
        EXPECT_GT(movie.Object("movie/pot_all/moon").LossyScale().x, 1.5f * close) << seconds;
    }
    movie.SampleAt(57);
    EXPECT_NEAR(movie.Object("movie/pot_all/moon").LossyScale().x, close, 1e-4);
    // LINE24 (106.35-111.75 s) "the Moon drifts away": by the cue's middle the widening orbit stands clear outside the
    // Moon's.
    movie.SampleAt(109.2);
    EXPECT_GT(alpha("movie/moon_drift"), 0.7f);
    EXPECT_GT(movie.Object("movie/moon_drift").LossyScale().x,
              movie.Object("movie/moon_orbit_end").LossyScale().x + 0.8f);
}

TEST_F(EarthAndMoonGeometry, TheAxisSeenFromAboveIsNamedAtItsOuterEnd) {
    // LINE16-23, over the Earth with its bulges: the tilted axis, seen from above, is a line from the globe's middle
    // out to one side; it is named where it ends, so that it does not read as a pointer.
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    for (const double seconds : {71.4, 79.8, 97.5, 103.6}) {
        movie.SampleAt(seconds);
        const auto* name = movie.player.FindComponent<TextMesh>("movie/pot_all/all_earth/axis_name");
        ASSERT_TRUE(name);
        EXPECT_GT(name->GetColor().a, 0.9f) << seconds;
        const SceneObject& axis = movie.Object("movie/pot_all/all_earth/earth_os");
        const Vector3 north = axis.TransformPoint(Vector3{0, 1.45f, 0}),
                      south = axis.TransformPoint(Vector3{0, -1.45f, 0});
        const Vector3 tip = north.y > south.y ? north : south, at = movie.At("movie/pot_all/all_earth/axis_name");
        const Vector3 centre = movie.At("movie/pot_all/all_earth"), out = tip - centre;
        EXPECT_GT(out.y, 1) << seconds << ": the end nearer the camera above";
        // Beyond the tip along the line seen from above, and level with it.
        EXPECT_GT((at - centre).x * out.x, out.x * out.x) << seconds;
        EXPECT_NEAR(at.z, tip.z, 0.3f) << seconds;
    }
    movie.SampleAt(60);
    EXPECT_LT(movie.player.FindComponent<TextMesh>("movie/pot_all/all_earth/axis_name")->GetColor().a, 0.01f);
}

TEST_F(EarthAndMoonGeometry, SeenFromHighAboveTheSmallMoonIsNamedAboveItWhereverItHasGoneRound) {
    // LINE10-11: the view from high above shows the pair going once round its barycentre; the Moon, a few pixels
    // across there, is named just above it on the screen (+z) all the way round, the name level.
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    for (const double seconds : {42.9, 45.0, 47.4, 49.0}) {
        movie.SampleAt(seconds);
        const auto* name = movie.player.FindComponent<TextMesh>("movie/pot_all/moon_name/text");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->GetColor().a, 1) << seconds;
        const Vector3 from = movie.At("movie/pot_all/moon_name/text") - movie.At("movie/pot_all/moon");
        EXPECT_NEAR(from.x, 0, 0.05f) << seconds;
        const float radius = movie.Object("movie/pot_all/moon").LossyScale().x;
        EXPECT_GT(from.z, radius + 0.6f) << seconds << ": clear of its disc";
        EXPECT_LT(from.z, radius + 1.2f) << seconds;
        EXPECT_GT(Vector3::Dot(movie.Object("movie/pot_all/moon_name/text").Right(), Vector3::Right()), 0.999f)
            << seconds << ": level";
    }
}

TEST_F(EarthAndMoonGeometry, SeenFromHighAboveTheEarthIsDrawnLargerAboutTheBarycentreUnderANoteSayingSo) {
    // LINE10-12 over the whole orbit: a globe a few pixels across cannot show a point inside it, so the Earth and the
    // Moon are drawn three times their size, in proportion, the Earth grown about the barycentre so that the point
    // keeps its depth; the note says that the distance is not to scale. Close up the two are back at their size.
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    const std::string earth = "movie/pot_all/all_earth/potate", moon = "movie/pot_all/moon";
    const auto note = [&] {
        const auto* text = movie.player.FindComponent<TextMesh>("movie/scale_note");
        return text && movie.Object("movie/scale_note").ActiveInHierarchy() ? text->GetColor().a : 0.0f;
    };
    for (const double seconds : {43.0, 47.4, 50.5}) {
        movie.SampleAt(seconds);
        const float grown = movie.Object(earth).LossyScale().x;
        EXPECT_NEAR(grown, 3, 0.01) << seconds;
        EXPECT_NEAR(movie.Object(moon).LossyScale().x / grown, 1737.4 / 6371.0, 0.01) << seconds << ": in proportion";
        EXPECT_NEAR(Vector3::Distance(movie.At(earth), movie.At("movie/pot_all")) / grown * EARTH_RADIUS_KM, 4671, 1)
            << seconds;
        EXPECT_EQ(note(), 1) << seconds;
    }
    movie.SampleAt(57);
    EXPECT_NEAR(movie.Object(earth).LossyScale().x, 1, 1e-3);
    EXPECT_EQ(note(), 0);
}

TEST_F(EarthAndMoonGeometry, TheRingOfTheSlowingSpinIsNamedBesideIt) {
    // LINE23, "The tides also slow the Earth's spin": the ring about the Earth with its dot slowing round it is named
    // as the Earth's turn, outside the ring, while it shows.
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    movie.SampleAt(103.6);
    const auto* name = movie.player.FindComponent<TextMesh>("movie/spin/name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->GetColor().a, 1);
    EXPECT_NE(name->Text().find("turn"), std::string::npos) << name->Text();
    const Vector3 from = movie.At("movie/spin/name") - movie.At("movie/spin");
    EXPECT_GT(std::hypot(from.x, from.z), movie.Object("movie/spin/ring").LossyScale().x + 0.5f) << "outside the ring";
    movie.SampleAt(99);
    EXPECT_EQ(name->GetColor().a, 0) << "only while the ring shows";
}

TEST_F(EarthAndMoonGeometry, AnUprightWindowDrawsTheBarycentreLargeAndKeepsEveryNameInside) {
    // At 720 by 1280, the camera keeps in view only as much of the 16:9 width as each part needs: the Earth about its
    // barycentre (LINE10-15) and with its bulges (LINE16-18) is drawn at least 1.5 times as large as the whole width
    // would leave it, while the names that reach furthest out (the Moon's, the bulges', the drift's arrow) keep their
    // middles inside the window, a twentieth of its width in from the edges.
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    const SceneObject& camera = movie.Object("movie/camera");
    const float aspect = 720.0f / 1280;
    const auto across = [&](Vector3 world) {
        const auto* lens = camera.GetComponent<StageLens>();
        const float fov = StageLens::Framed(lens->designFov, aspect, lens->upright);
        const float tanHalf = std::tan(0.5f * fov * 3.14159265f / 180);
        const Vector3 d = world - camera.Position();
        return 0.5f + 0.5f * Vector3::Dot(d, camera.Right()) / (Vector3::Dot(d, camera.Forward()) * tanHalf * aspect);
    };
    for (const double seconds : {47.4, 57.2, 62.3, 71.4, 75.3, 79.8}) {
        movie.SampleAt(seconds);
        const auto* lens = camera.GetComponent<StageLens>();
        const auto halfHeight = [&](float upright) {
            return std::tan(0.5f * StageLens::Framed(lens->designFov, aspect, upright) * 3.14159265f / 180);
        };
        EXPECT_GT(halfHeight(1) / halfHeight(lens->upright), 1.5f) << seconds << " s";
    }
    struct Moment {
        double seconds;
        const char* path;
    };
    // With the tall pose that such a window gives the objects that have one (the arrow to the Moon and its name stand
    // under the Earth, so that the Earth can be drawn larger over its bulges).
    for (const Moment& moment :
         {Moment{34.8, "movie/pull_to_moon"}, Moment{38.6, "movie/bulges/far"}, Moment{71.4, "movie/to_moon/text"},
          Moment{79.8, "movie/to_moon/text"}, Moment{79.8, "movie/bulges/near"}, Moment{109.2, "movie/drift/arrow"}}) {
        movie.SampleAt(moment.seconds);
        for (StagePose* pose : movie.player.GetComponentsInChildren<StagePose>(Inactive::Include))
            pose->Apply(1);
        const float x = across(movie.At(moment.path));
        EXPECT_GT(x, 0.05f) << moment.path << " at " << moment.seconds << " s";
        EXPECT_LT(x, 0.95f) << moment.path << " at " << moment.seconds << " s";
    }
}

TEST_F(EarthAndMoonGeometry, InATallWindowTheTidePanelsStandOneAboveTheOtherLargerAndInsideIt) {
    // LINE19-21: the two panels stand side by side across the 16:9 width, a small band in a tall window; there they
    // stand one above the other, the wave's and the sea's above the rock's, each drawn larger and whole inside the
    // window's sides; while only the first shows, it stands alone in the middle.
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    const auto stand = [&](float share) {
        for (StagePose* pose : movie.player.GetComponentsInChildren<StagePose>(Inactive::Include))
            pose->Apply(share);
    };
    const SceneObject& camera = movie.Object("movie/camera");
    const float aspect = 720.0f / 1280;
    const auto seen = [&](Vector3 world) {
        const auto* lens = camera.GetComponent<StageLens>();
        const float tanHalf =
            std::tan(0.5f * StageLens::Framed(lens->designFov, aspect, lens->upright) * 3.14159265f / 180);
        const Vector3 d = world - camera.Position();
        const float depth = Vector3::Dot(d, camera.Forward());
        return Vector2{0.5f + 0.5f * Vector3::Dot(d, camera.Right()) / (depth * tanHalf * aspect),
                       0.5f + 0.5f * Vector3::Dot(d, camera.Up()) / (depth * tanHalf)};
    };
    const auto panel = [&](const char* path) {
        const SceneObject& object = movie.Object(path);
        const float half = 0.95f * object.LossyScale().x;
        return std::pair{seen(object.Position() - object.Right() * half),
                         seen(object.Position() + object.Right() * half)};
    };
    movie.SampleAt(92.6);
    stand(0);
    const Vector3 sideBySide = movie.At("movie/all_pictures/sea01") - movie.At("movie/all_pictures/rock02");
    EXPECT_NEAR(sideBySide.z, 0, 1e-3) << "landscape: side by side";
    stand(1);
    const auto [seaLeft, seaRight] = panel("movie/all_pictures/sea01");
    const auto [rockLeft, rockRight] = panel("movie/all_pictures/rock02");
    EXPECT_GT(seaLeft.y, rockLeft.y + 0.15f) << "the sea's above the rock's";
    for (const Vector2 edge : {seaLeft, rockLeft}) {
        EXPECT_GT(edge.x, 0.05f);
        EXPECT_LT(edge.x, 0.2f) << "drawn large";
        EXPECT_GT(edge.y, 0.25f) << "above the subtitle";
        EXPECT_LT(edge.y, 0.85f);
    }
    for (const Vector2 edge : {seaRight, rockRight})
        EXPECT_LT(edge.x, 0.95f);
    movie.SampleAt(84.7);
    stand(1);
    const auto [waveLeft, waveRight] = panel("movie/all_pictures/wave01");
    EXPECT_NEAR((waveLeft.x + waveRight.x) / 2, 0.5f, 0.02f) << "alone, in the middle";
    EXPECT_NEAR(waveLeft.y, 0.5f, 0.05f);
    stand(0);
}

TEST_F(EarthAndMoonGeometry, TheTidePanelsStandOnAnOpaqueGroundAndTheRockComesWithItsQuestion) {
    StagedMovie movie("Movie05");
    ASSERT_TRUE(movie.root);
    const auto alpha = [&](const std::string& path) {
        return movie.player.FindComponent<MeshRenderer>(path)->SharedMaterial()->GetColor().a;
    };
    const std::string backdrop = "movie/all_pictures/backdrop", rock = "movie/all_pictures/rock02";
    struct Moment {
        double seconds;
        bool rock;
    };
    // While LINE18 still speaks of the tides coming later as the Moon moves on (to 82.43 s), the Earth stays in view:
    // the panel's ground and its wave wait for LINE19's question.
    movie.SampleAt(80.2);
    const Vector3 arrowTurned = movie.Object("movie/to_moon/arrow").Right();
    for (const double seconds : {80.5, 81.5, 82.3}) {
        movie.SampleAt(seconds);
        EXPECT_GT(Vector3::Dot(movie.Object("movie/to_moon/arrow").Right(), arrowTurned), 0.9999f)
            << seconds << ": the arrow to the Moon holds still while it shows";
        EXPECT_EQ(alpha(backdrop), 0) << seconds;
        EXPECT_EQ(alpha("movie/all_pictures/wave01"), 0) << seconds;
        EXPECT_EQ(alpha("movie/all_pictures/wave_arr"), 0) << seconds;
    }
    // The wind's arrow blows across the water towards the shore, not down into the wave.
    movie.SampleAt(84.7);
    EXPECT_GT(std::abs(movie.Object("movie/all_pictures/wave_arr").Right().x), 0.99f);
    EXPECT_EQ(alpha("movie/all_pictures/wave01"), 1);
    // LINE19 asks about a wave, LINE20 answers with the rising sea, LINE21 asks about the ground.
    for (const Moment& moment : {Moment{84.7, false}, Moment{88.9, false}, Moment{92.6, true}}) {
        movie.SampleAt(moment.seconds);
        EXPECT_EQ(alpha(backdrop), 1) << moment.seconds;
        EXPECT_EQ(alpha(rock) > 0.99f, moment.rock) << moment.seconds;
        EXPECT_EQ(alpha(rock) < 0.01f, !moment.rock) << moment.seconds;
        // The ground lies between the camera and the Earth, behind the panels, and reaches past them both.
        const float camera = movie.At("movie/camera").y, earth = movie.At("movie/pot_all").y;
        const float ground = movie.At(backdrop).y;
        EXPECT_LT(ground, movie.At(rock).y) << "behind the panels";
        EXPECT_GT(ground, earth + 1) << "over the Earth";
        EXPECT_LT(ground, camera);
        const auto bounds = movie.player.FindComponent<MeshRenderer>(backdrop)->LocalBounds();
        ASSERT_TRUE(bounds);
        const float across = float(std::tan(15 * 3.14159265 / 180) * (camera - ground));
        EXPECT_GT(std::min(bounds->extents.x, bounds->extents.y), across * 16 / 9)
            << "wider than the view at its depth";
    }
}
} // namespace
} // namespace Orvane::Skyloom::Movies
