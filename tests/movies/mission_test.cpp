// The mission movie's compiled stage, as the app builds it: the planets where our ephemerides put them on the dates
// the day counter shows, and Cassini at each planet on the day of its encounter.
#include "astronomy/bodies/trajectories/transfers/lambert_arc.h"
#include "astronomy/theories/vsop87_orbits.h"
#include "engine/resources/image.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_mesh.h"
#include "movies/bodies/planet_fake.h"
#include "movies/scripts/movie08_tracks.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "movies/texts/movie_text_file.h"
#include "scene/bodies/parts/body_surface.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"
#include "support/movies/ready_picture.h"
#include "support/movies/staged_movie.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using namespace Engine;
using namespace Orvane::Skyloom::Movies;

namespace {

/// Mission day 0, 15 October 1997 0h UT, as a Julian date.
constexpr double DAY0_JD = 2450736.5;

/// The stage's drawing of a heliocentric ecliptic place in km: 10 units at 1 AU, distance as its square root, in the
/// stage's left-handed axes with Y up the ecliptic pole.
Vector3 DrawnAt(const Orvane::Astronomy::Orbit& theory, double day) {
    const auto p = theory.positionAtTime(DAY0_JD + day); // theory axes (x, z, -y)
    const double x = p.x, y = -p.z, z = p.y;
    const double r = std::sqrt(x * x + y * y + z * z);
    const double k = 10 * std::sqrt(r / Orvane::Astronomy::AstroConstants::KM_PER_AU) / r;
    return {float(-x * k), float(z * k), float(-y * k)};
}

struct Encounter {
    const char* name;
    /// A moment of the movie while the date is held on screen.
    double seconds;
    int day;
    const char* marker;
    const char* theory;
};

constexpr Encounter ENCOUNTERS[] = {
    {"launch", 35, 0, "movie/planets_sphere/pl_Earth", "vsop87-earth"},
    {"venus1", 104, 193, "movie/planets_sphere/pl_Ven", "vsop87-venus"},
    {"venus2", 175, 617, "movie/planets_sphere/pl_Ven", "vsop87-venus"},
    {"earth", 241.8, 672, "movie/planets_sphere/pl_Earth", "vsop87-earth"},
    {"jupiter", 325, 1172, "movie/planets_sphere/pl_Jup", "vsop87-jupiter"},
    {"saturn", 423, 2451, "movie/planets_sphere/pl_Sat", "vsop87-saturn"},
};

struct MissionStage : testing::Test {
    Testing::EngineDriver driver{{.width = 960, .height = 540, .makeRun = Testing::Runs::Movies}};
    Testing::StagedMovie stage{"Movie08"};
    double Day() { return -stage.Object(Movie08::TIME_LINE).LocalPosition().x; }
    Vector3 Cassini() { return stage.At("movie/Cas_model1"); }
};

TEST_F(MissionStage, CassiniMeetsEachPlanetWhereOurEphemeridesPutItOnTheDayShown) {
    ASSERT_TRUE(stage.root);
    for (const Encounter& encounter : ENCOUNTERS) {
        SCOPED_TRACE(encounter.name);
        stage.SampleAtFrame(encounter.seconds * 24);
        EXPECT_NEAR(Day(), encounter.day, 1e-3);
        const auto theory = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit(encounter.theory);
        const SceneObject& planet = stage.Object(encounter.marker);
        EXPECT_LT(Vector3::Distance(planet.Position(), DrawnAt(*theory, encounter.day)), 1e-3f);
        EXPECT_LT(Vector3::Distance(Cassini(), planet.Position()), planet.LocalScale().x * 0.1f);
    }
    // Where the counter reaches the engine burn of 3 December 1998, Cassini is at the burn's mark.
    double burnFrame = 0;
    for (double frame = 3500; frame < 3750 && burnFrame == 0; frame += 0.25) {
        stage.SampleAtFrame(frame);
        if (Day() >= 414)
            burnFrame = frame;
    }
    ASSERT_GT(burnFrame, 0);
    EXPECT_LT(Vector3::Distance(Cassini(), stage.Object("movie/all_ways/burn").Position()), 0.1f);
}

TEST_F(MissionStage, ThePlanetsFollowTheDateOnScreenBetweenTheEncounters) {
    ASSERT_TRUE(stage.root);
    const auto earth = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
    const auto venus = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit("vsop87-venus");
    float worst = 0;
    for (int frame = 0; frame <= Movie08::KF_END; frame += 37) {
        stage.SampleAtFrame(frame);
        worst = std::max(
            worst, Vector3::Distance(stage.Object("movie/planets_sphere/pl_Earth").Position(), DrawnAt(*earth, Day())));
        worst = std::max(
            worst, Vector3::Distance(stage.Object("movie/planets_sphere/pl_Ven").Position(), DrawnAt(*venus, Day())));
    }
    // A tenth of a planet's drawn radius: the date and the place never visibly disagree.
    EXPECT_LT(worst, 0.045f);
}

TEST_F(MissionStage, TheCounterNeverRunsBackAndCassiniNeverJumps) {
    ASSERT_TRUE(stage.root);
    stage.SampleAtFrame(0);
    double lastDay = Day();
    Vector3 last = Cassini();
    float longestStep = 0;
    for (int frame = 1; frame <= Movie08::KF_END; ++frame) {
        stage.SampleAtFrame(frame);
        ASSERT_GE(Day(), lastDay - 1e-3) << frame;
        // The display truncates the count: the day it shows never steps back either, not even where a date is held.
        ASSERT_GE(int(Day()), int(lastDay)) << frame;
        // While the overview is drawn: from the arrival's coda on, the close-up has the screen alone, and the date
        // runs on to the lakes' discovery without the overview's craft in sight.
        if (frame < Movie08::CODA[2].frame)
            longestStep = std::max(longestStep, Vector3::Distance(Cassini(), last));
        lastDay = Day();
        last = Cassini();
    }
    // The fastest stretch, between the first Venus flyby and the burn, covers about 0.1 units a frame.
    EXPECT_LT(longestStep, 0.3f);
    // The last date shown is that of the radar's flyby of Titan that found its lakes, 22 July 2006.
    EXPECT_EQ(lastDay, 3202);
}

TEST_F(MissionStage, WhileAFlybyFillsTheScreenTheDaysHardlyMoveAndCassiniLeavesThePlanetBehind) {
    ASSERT_TRUE(stage.root);
    struct Flyby {
        const char* name;
        int from, to; // the frames in which the close-up fills the screen
        const char* planet;
        int day;
    };
    for (const Flyby& flyby :
         {Flyby{"launch", Movie08::KF_LAUNCH_BEGIN + 30, Movie08::KF_LAUNCH_END - 30, "movie/___Earth", 0},
          Flyby{"venus1", Movie08::KF_VENUS1_BEGIN + 30, Movie08::KF_VENUS1_END - 30, "movie/___Venus", 193},
          Flyby{"venus2", Movie08::KF_VENUS2_BEGIN + 30, Movie08::KF_VENUS2_END - 30, "movie/___Venus", 617},
          Flyby{"earth", Movie08::KF_EARTH_BEGIN + 30, Movie08::KF_EARTH_END - 30, "movie/___Earth", 672},
          Flyby{"jupiter", Movie08::KF_JUPITER_BEGIN + 30, Movie08::KF_JUPITER_END - 30, "movie/___Jupiter", 1172}}) {
        stage.SampleAtFrame(flyby.from);
        const double first = Day();
        float nearest = 1e9f;
        double nearestDay = 0;
        for (int frame = flyby.from; frame <= flyby.to; frame += 4) {
            stage.SampleAtFrame(frame);
            const float apart = Vector3::Distance(stage.At("movie/Cas_model2"), stage.At(flyby.planet));
            if (apart < nearest) {
                nearest = apart;
                nearestDay = Day();
            }
        }
        const float last = Vector3::Distance(stage.At("movie/Cas_model2"), stage.At(flyby.planet));
        // A close-up of a few days, not of months: the months pass in the overview.
        EXPECT_LE(Day() - first, 10) << flyby.name;
        EXPECT_NEAR(nearestDay, flyby.day, 1) << flyby.name << ": nearest on the day of the flyby";
        // And away from it at the end, more than twice as far as at its closest, though still in the picture that an
        // upright window keeps (TheCraftStaysInSight... below).
        EXPECT_GT(last, 2.2f * nearest) << flyby.name << ": and away from it at the end";
    }
}

TEST_F(MissionStage, WhatTheWordsNameIsOnTheStageWhenTheyNameIt) {
    ASSERT_TRUE(stage.root);
    const Camera& overview = *stage.Object(Movie08::CAMERA1).GetComponent<Camera>();
    const Camera& closeUp = *stage.Object(Movie08::CAMERA2).GetComponent<Camera>();
    struct Named {
        double seconds;
        const char* path;
        bool overviewCamera;
    };
    for (const Named& named : {
             // The overview names the bodies the words speak of (LINE02, LINE05, LINE17).
             Named{9, "movie/overview_names/Sun", true}, Named{9, "movie/overview_names/Earth", true},
             Named{9, "movie/overview_names/Saturn", true}, Named{27.3, "movie/overview_names/Cassini", true},
             // Drawn squeezed, the two orbits are written with their true distances from the Sun (LINE02).
             Named{10.3, "movie/all_ways/distance_earth", true}, Named{10.3, "movie/all_ways/distance_saturn", true},
             Named{92.7, "movie/overview_names/Venus", true}, Named{92.7, "movie/overview_names/Cassini", true},
             Named{308, "movie/all_ways/_plan2/asteroids/dot 0", true}, // the belt of asteroids (LINE51)
             Named{306, "movie/planets_sphere/pl_Mars", true},
             Named{306, "movie/overview_names/Mars", true}, // beyond Mars
             Named{306, "movie/all_ways/_plan2/orbit_Mars", true}, Named{308, "movie/all_ways/belt_name", true},
             // The asteroid it photographed, where Cassini passed it, and named (LINE51), with Mars still named.
             Named{309.5, "movie/planets_sphere/masursky/Surface", true},
             Named{309.5, "movie/planets_sphere/masursky/name", true}, Named{309.5, "movie/overview_names/Mars", true},
             Named{333, "movie/___Jupiter/Io", false}, // Jupiter's clouds, storms and moons (LINE56)
             Named{333, "movie/___Jupiter/Callisto", false}, Named{333, "movie/jupiter_names/Ganymede", false},
             // As the words turn to the astronomers who found Titan and Saturn's moons (LINE62-64), Saturn and Titan
             // stand beside Jupiter, named.
             Named{370.5, "movie/jupiter_saturn/Saturn", false}, Named{370.5, "movie/jupiter_saturn/Titan", false},
             // Cassini's height and mass (LINE05-06), the launch's place, date and rocket (LINE07-08), Galileo at
             // Jupiter (LINE57-58), Huygens named as it
             // lands (LINE75).
             Named{27.3, "movie/figure_cassini", true}, Named{33, "movie/figure_cassini", true},
             Named{40.1, "movie/figure_launch", false}, Named{45.9, "movie/figure_launch", false},
             // Its power from plutonium, not sunlight (LINE12-13): its three generators marked and named.
             Named{67.8, "movie/generators_ring", false}, Named{72.7, "movie/generators_name", false},
             Named{67.8, "movie/figure_power", false}, Named{341.7, "movie/galileo", false},
             Named{347.1, "movie/galileo_name", false}, Named{444.9, "movie/saturn_moons/huygens_name", false},
             Named{462.6, "movie/figure_orbits", false},     // 294 orbits in 13 years (LINE78)
             Named{462.6, "movie/saturn_orbit/line", false}, // and one of those orbits drawn round Saturn
             Named{375.8, "movie/jupiter_saturn/saturn_name", false},
             Named{380.8, "movie/jupiter_saturn/titan_name", false},
             Named{439, "movie/saturn_moons/huygens", false}, // Huygens sets off towards Titan (LINE74)
             Named{439, "movie/saturn_moons/titan_name", false},
             Named{451, "movie/saturn_moons/Titan", false},     // lakes on Titan (LINE76)
             Named{456, "movie/saturn_moons/Enceladus", false}, // jets on Enceladus (LINE77)
             Named{456, "movie/saturn_moons/plume", false}, Named{456, "movie/saturn_moons/enceladus_name", false},
             // Enceladus is named with Titan from the probe's leaving (LINE74-76), and both again as the words name
             // them at the end (LINE80).
             Named{439, "movie/saturn_moons/enceladus_name", false},
             Named{444.9, "movie/saturn_moons/enceladus_name", false},
             Named{475.5, "movie/saturn_moons/titan_name", false},
             Named{475.5, "movie/saturn_moons/enceladus_name", false},
             // Each close-up's heights and distances are said while it says they are not to scale.
             Named{126.5, "movie/closeup_note", false}, // less than 300 km above Venus (LINE24)
             Named{181, "movie/closeup_note", false},   // about 600 km (LINE32)
             Named{247.4, "movie/closeup_note", false}, // less than 1,200 km above the Earth (LINE42)
             Named{331.8, "movie/closeup_note", false}, // nearly 10 million km from Jupiter (LINE55)
             Named{444.9, "movie/closeup_note", false}, // Huygens lands on Titan (LINE75)
         }) {
        stage.SampleAt(named.seconds);
        const SceneObject& object = stage.Object(named.path);
        const std::string what = fmt::format("{} at {} s", named.path, named.seconds);
        EXPECT_TRUE(object.ActiveSelf()) << what;
        // The close-ups' planets are the script's to switch on; the rest of the way is the clip's.
        for (const SceneObject* parent = object.Parent(); parent && parent != stage.root; parent = parent->Parent()) {
            if (!std::string_view(parent->Name()).starts_with("___")) {
                EXPECT_TRUE(parent->ActiveSelf()) << what << ": under " << parent->Name();
            }
        }
        // In the picture, and above the subtitles.
        const Vector3 seen = (named.overviewCamera ? overview : closeUp).WorldToViewportPoint(object.Position());
        EXPECT_GT(seen.x, 0.03f) << what;
        EXPECT_LT(seen.x, 0.97f) << what;
        EXPECT_GT(seen.y, 0.25f) << what;
        EXPECT_LT(seen.y, 0.95f) << what;
    }
    // The ring round the generators stays on them as Cassini draws away, as the close-up sees them.
    for (const double seconds : {66.0, 70.5, 74.5}) {
        stage.SampleAt(seconds);
        const Vector3 ring = closeUp.WorldToViewportPoint(stage.At("movie/generators_ring"));
        const Vector3 generators = closeUp.WorldToViewportPoint(stage.At("movie/Cas_model2/generators"));
        EXPECT_LT(std::hypot(ring.x - generators.x, ring.y - generators.y), 0.005f) << seconds;
    }
    // Each true distance stands by its own orbit, nearer it than any other, and is gone with the heading that says
    // the drawing is squeezed.
    stage.SampleAt(10.3);
    for (const auto& [path, orbit] :
         {std::pair{"movie/all_ways/distance_earth", 1}, std::pair{"movie/all_ways/distance_saturn", 3}}) {
        const Vector3 at = stage.At(path);
        const float fromTheSun = std::hypot(at.x, at.z);
        const std::array<float, 4> radii{8.5f, 10, 22.8f, 30.9f};
        const auto nearest = std::ranges::min_element(radii, {}, [&](float r) { return std::abs(r - fromTheSun); });
        EXPECT_EQ(nearest - radii.begin(), orbit) << path;
        EXPECT_LT(std::abs(*nearest - fromTheSun), 3) << path;
    }
    stage.SampleAt(25);
    EXPECT_FALSE(stage.Object("movie/all_ways/distance_saturn").ActiveSelf());
    // While the words tell of its dish as a sunshade (LINE39-40, "Close to the Sun"), Cassini stands on its path,
    // inside the Earth's orbit as it closes on the planet after the second Venus flyby, as small as on the rest of its
    // way, and its body and dish (6.8 m and 4 m) are clear of the Earth's disc beside it.
    stage.SampleAt(224.7);
    {
        const float scale = stage.Object("movie/Cas_model1").LossyScale().x;
        const Vector3 craft = stage.At("movie/Cas_model1"), earth = stage.At("movie/planets_sphere/pl_Earth");
        EXPECT_LT(std::hypot(craft.x, craft.z), std::hypot(earth.x, earth.z)) << "inside the Earth's orbit";
        EXPECT_LT(scale, 0.5f);
        EXPECT_GT(Vector3::Distance(craft, earth),
                  2 * scale + stage.Object("movie/planets_sphere/pl_Earth").LossyScale().x);
    }
    stage.SampleAt(241.8);
    EXPECT_LT(stage.Object("movie/Cas_model1").LossyScale().x, 0.5f);
    EXPECT_GT(stage.Object("movie/Cas_model1").LossyScale().x, 0.35f) << "a mark beside its name, not a speck";
    // The names of the faint spheres of coming encounters stand beside them and fade with them; Jupiter's own name
    // goes while the overview does not draw it.
    stage.SampleAt(224.7);
    EXPECT_TRUE(stage.Object("movie/planets_sphere/plan_Jupiter_trans/name").ActiveInHierarchy());
    EXPECT_FALSE(stage.Object("movie/overview_names/Jupiter").ActiveSelf()) << "Jupiter is not drawn then";
    // Jupiter's moons are named while the words speak of them, not when they turn to Saturn's (LINE61-64).
    // Nor are the moons drawn then.
    stage.SampleAt(370.5);
    EXPECT_FALSE(stage.Object("movie/jupiter_names").ActiveSelf());
    for (const char* moon : {"Io", "Europa", "Ganymede", "Callisto"}) {
        EXPECT_FALSE(stage.Object(std::string("movie/___Jupiter/") + moon).ActiveSelf()) << moon;
    }
    // Saturn's preview is whole by then, and gone with the close-up.
    EXPECT_NEAR(stage.Object("movie/jupiter_saturn").LocalScale().x, 1, 1e-3);
    stage.SampleAtFrame(Movie08::KF_JUPITER_END + 1);
    EXPECT_FALSE(stage.Object("movie/jupiter_saturn").ActiveSelf());
    // Huygens leaves Cassini and reaches Titan as it lands; in the end Cassini falls into Saturn and is gone.
    stage.SampleAtFrame(10504);
    EXPECT_TRUE(stage.Object("movie/Cas_model2/probe").ActiveSelf()) << "Huygens rides on Cassini's side";
    stage.SampleAtFrame(10505);
    EXPECT_LT(Vector3::Distance(stage.At("movie/saturn_moons/huygens"), stage.At("movie/Cas_model2")), 0.1f);
    EXPECT_FALSE(stage.Object("movie/Cas_model2/probe").ActiveSelf()) << "and is gone from it once it has left";
    // It lands on the face of Titan turned to the view, where it stays named.
    stage.SampleAtFrame(10752);
    const Vector3 titan = stage.At("movie/saturn_moons/Titan"), huygens = stage.At("movie/saturn_moons/huygens");
    const float titanRadius = stage.Object("movie/saturn_moons/Titan").LossyScale().x;
    EXPECT_NEAR(Vector3::Distance(huygens, titan), titanRadius, 0.02f);
    EXPECT_LT(huygens.z, titan.z) << "on the near side";
    EXPECT_TRUE(stage.Object("movie/saturn_moons/huygens_name").ActiveInHierarchy());
    // As it lands a ring marks where it stands on Titan's face, joined by a leader to its name above; the two go with
    // the name.
    stage.SampleAt(448.1);
    EXPECT_TRUE(stage.Object("movie/saturn_moons/landing_ring").ActiveInHierarchy());
    EXPECT_LT(Vector3::Distance(stage.At("movie/saturn_moons/landing_ring"), stage.At("movie/saturn_moons/huygens")),
              0.12f);
    EXPECT_TRUE(stage.Object("movie/saturn_moons/landing_leader").ActiveInHierarchy());
    // Its name goes before the words turn to the lakes that Cassini's radar found (LINE76), so that it is not read
    // as the finder.
    for (const double seconds : {448.8, 451.2, 453.5}) {
        stage.SampleAt(seconds);
        EXPECT_FALSE(stage.Object("movie/saturn_moons/huygens_name").ActiveInHierarchy()) << seconds << " s";
        EXPECT_TRUE(stage.Object("movie/saturn_moons/Titan").ActiveInHierarchy()) << seconds << " s";
        EXPECT_FALSE(stage.Object("movie/saturn_moons/landing_leader").ActiveInHierarchy()) << seconds << " s";
    }
    stage.SampleAt(472.5);
    EXPECT_LT(Vector3::Distance(stage.At("movie/Cas_model2"), stage.At("movie/___Saturn")), 1) << "inside the globe";
    stage.SampleAt(476);
    EXPECT_FALSE(stage.Object("movie/Cas_model2").ActiveSelf());
}

TEST_F(MissionStage, TheCraftStaysInSightThroughEachFlybyAndTheMoonsCassiniFoundStandRoundSaturnNamed) {
    ASSERT_TRUE(stage.root);
    const Camera& closeUp = *stage.Object(Movie08::CAMERA2).GetComponent<Camera>();
    const auto seen = [&](std::string_view path) { return closeUp.WorldToViewportPoint(stage.At(path)); };
    // In every flyby's close-up the craft is in the picture from the moment the view has opened to the close-up's
    // end, above the subtitles: it is not cut by the window's edge as it comes in or goes. At Jupiter, where the words
    // turn to Saturn (LINE60-64) while the close-up lasts, it flies on to its drawn path's end, well inside.
    for (const auto& [from, to, margin] : {std::tuple{Movie08::KF_VENUS1_BEGIN, Movie08::KF_VENUS1_END, 0.04f},
                                           std::tuple{Movie08::KF_VENUS2_BEGIN, Movie08::KF_VENUS2_END, 0.04f},
                                           std::tuple{Movie08::KF_EARTH_BEGIN, Movie08::KF_EARTH_END, 0.04f},
                                           std::tuple{Movie08::KF_JUPITER_BEGIN, Movie08::KF_JUPITER_END, 0.04f},
                                           std::tuple{8520, Movie08::KF_JUPITER_END, 0.12f}}) {
        for (int frame = from + 30; frame <= to; frame += 12) {
            stage.SampleAtFrame(frame);
            const Vector3 craft = seen("movie/Cas_model2");
            EXPECT_GT(craft.x, margin) << "frame " << frame;
            EXPECT_LT(craft.x, 1 - margin) << "frame " << frame;
            EXPECT_GT(craft.y, 0.25f) << "frame " << frame;
            EXPECT_LT(craft.y, 0.96f) << "frame " << frame;
        }
    }
    // "Giovanni Cassini found four more of Saturn's moons" (LINE63) and "would fly past all four" (LINE64): the four
    // beside Saturn with Titan, each named, off Saturn's globe and rings, its name nearer it than any other moon.
    constexpr std::array<std::pair<const char*, const char*>, 5> MOONS{{{"Titan", "titan_name"},
                                                                        {"Tethys", "tethys_name"},
                                                                        {"Dione", "dione_name"},
                                                                        {"Rhea", "rhea_name"},
                                                                        {"Iapetus", "iapetus_name"}}};
    for (const double seconds : {375.8, 380.8}) {
        stage.SampleAt(seconds);
        const Vector3 saturn = seen("movie/jupiter_saturn/Saturn");
        const float saturnRadius = std::abs(
            closeUp
                .WorldToViewportPoint(stage.At("movie/jupiter_saturn/Saturn") +
                                      Vector3{stage.Object("movie/jupiter_saturn/Saturn").LossyScale().x, 0, 0})
                .x -
            saturn.x);
        for (const auto& [moon, name] : MOONS) {
            const std::string body = fmt::format("movie/jupiter_saturn/{}", moon);
            const std::string label = fmt::format("movie/jupiter_saturn/{}", name);
            const std::string what = fmt::format("{} at {} s", moon, seconds);
            EXPECT_TRUE(stage.Object(body).ActiveInHierarchy()) << what;
            EXPECT_TRUE(stage.Object(label).ActiveInHierarchy()) << what;
            // Only the four that the words count are named as they are said: Titan's name, told just before, is gone.
            const float alpha = stage.player.FindComponent<TextMesh>(label)->GetColor().a;
            if (std::string_view(moon) == "Titan")
                EXPECT_LT(alpha, 0.05f) << what << ": not named with the four";
            else
                EXPECT_GT(alpha, 0.9f) << what << ": named";
            const Vector3 at = seen(body), named = seen(label);
            EXPECT_GT(at.x, 0.03f) << what;
            EXPECT_LT(at.x, 0.97f) << what;
            EXPECT_GT(named.x, 0.05f) << what;
            EXPECT_LT(named.x, 0.95f) << what;
            // Off the globe.
            const float dx = (at.x - saturn.x) * 16 / 9, dy = at.y - saturn.y;
            EXPECT_GT(std::hypot(dx, dy), 1.3f * saturnRadius * 16 / 9) << what << ": on Saturn";
            float nearest = 1e9f;
            std::string nearestMoon;
            for (const auto& [other, unused] : MOONS) {
                const Vector3 o = seen(fmt::format("movie/jupiter_saturn/{}", other));
                const float apart = std::hypot((o.x - named.x) * 16 / 9, o.y - named.y);
                if (apart < nearest) {
                    nearest = apart;
                    nearestMoon = other;
                }
            }
            EXPECT_EQ(nearestMoon, moon) << what << ": its name stands nearest it";
        }
    }
    // "...and a gap in its rings": the Cassini Division is named as it is said, starting just off the rings' end on
    // the right of the picture, level with Saturn's middle within the rings' height, and in the window.
    stage.SampleAt(375.8);
    {
        const std::string division = "movie/jupiter_saturn/division_name";
        EXPECT_TRUE(stage.Object(division).ActiveInHierarchy());
        EXPECT_GT(stage.player.FindComponent<TextMesh>(division)->GetColor().a, 0.9f);
        const Vector3 saturn = seen("movie/jupiter_saturn/Saturn"), named = seen(division);
        const float radius = std::abs(
            closeUp
                .WorldToViewportPoint(stage.At("movie/jupiter_saturn/Saturn") +
                                      Vector3{stage.Object("movie/jupiter_saturn/Saturn").LossyScale().x, 0, 0})
                .x -
            saturn.x);
        EXPECT_GT(named.x - saturn.x, 2.2f * radius) << "beyond the rings' outer edge";
        EXPECT_LT(named.x - saturn.x, 3.1f * radius) << "just off it";
        // Its leader runs in from the name to the dark line itself, 1.95 to 2.03 radii out.
        const std::string leader = "movie/jupiter_saturn/division_leader";
        EXPECT_TRUE(stage.Object(leader).ActiveInHierarchy());
        const Vector3 inner = seen(leader);
        EXPECT_NEAR(std::hypot((inner.x - saturn.x) * 16 / 9, inner.y - saturn.y), 1.99f * radius * 16 / 9,
                    0.1f * radius * 16 / 9)
            << "on the division";
        EXPECT_LT(std::abs(named.y - saturn.y), 1.2f * radius * 16 / 9);
        EXPECT_LT(named.x, 0.85f) << "room for the name inside the window";
    }
    stage.SampleAt(374.5);
    EXPECT_FALSE(stage.Object("movie/jupiter_saturn/division_name").ActiveInHierarchy()) << "not before it is said";
    // Before LINE63 only Titan stands by Saturn.
    stage.SampleAt(370.5);
    EXPECT_TRUE(stage.Object("movie/jupiter_saturn/Titan").ActiveInHierarchy());
    EXPECT_FALSE(stage.Object("movie/jupiter_saturn/Iapetus").ActiveInHierarchy());
    EXPECT_FALSE(stage.Object("movie/jupiter_saturn/tethys_name").ActiveInHierarchy());
}

/// The overview's names and discs in the plane of the ecliptic, in stage units: each name's box as an upright window
/// draws it, the largest it is drawn.
struct OverviewLayout {
    struct Box {
        std::string name;
        float x, z, w, h;
        float bodyX, bodyZ, bodyRadius; // the body it names
    };
    struct Disc {
        std::string body;
        float x, z, radius;
    };
    std::vector<Box> names;
    std::vector<Disc> discs;
};

OverviewLayout LayoutOf(const Testing::StagedMovie& stage) {
    OverviewLayout layout;
    // The overview's camera keeps only its upright share of the width in an upright window, so its names grow less.
    const auto* lens = stage.Object(Movie08::CAMERA1).GetComponent<StageLens>();
    const float upright = lens ? lens->upright : 1;
    const float growth = std::max({StageLabel::Growth(1280, 720, upright), StageLabel::Growth(800, 600, upright),
                                   StageLabel::Growth(720, 1280, upright)});
    const auto nameOf = [&](std::string_view path, std::string_view what, std::string_view body, float radius) {
        const SceneObject& object = stage.Object(path);
        const auto* text = object.GetComponent<TextMesh>();
        if (!object.ActiveInHierarchy() || !text || text->GetColor().a < 0.05f)
            return;
        const std::optional<Bounds> box = text->LocalBounds();
        if (!box)
            return;
        const Vector3 middle = object.TransformPoint(box->center);
        const Vector3 scale = object.LossyScale();
        const Vector3 at = stage.At(body);
        layout.names.push_back({std::string(what), middle.x, middle.z, box->extents.x * scale.x * growth,
                                box->extents.y * scale.y * growth, at.x, at.z, radius});
    };
    for (const auto& [name, body, radius] :
         {std::tuple{"Sun", "pl_Sun", 1.1f}, std::tuple{"Venus", "pl_Ven", 0.7f}, std::tuple{"Earth", "pl_Earth", 0.7f},
          std::tuple{"Mars", "pl_Mars", 0.6f}, std::tuple{"Jupiter", "pl_Jup", 1.2f},
          std::tuple{"Saturn", "pl_Sat", 2.4f}})
        nameOf(std::string("movie/overview_names/") + name, name, std::string("movie/planets_sphere/") + body, radius);
    // Cassini's model reaches some 3.5 of its scale's units from its middle.
    nameOf("movie/overview_names/Cassini", "Cassini", "movie/Cas_model1",
           3.5f * stage.Object("movie/Cas_model1").LossyScale().x);
    for (const auto& [mark, radius] :
         {std::pair{"plan_Venus_trans1", 0.85f}, std::pair{"plan_Venus_trans2", 0.85f},
          std::pair{"plan_Jupiter_trans", 1.4f}, std::pair{"plan_Saturn_trans", 1.3f}, std::pair{"masursky", 0.4f}}) {
        const std::string path = std::string("movie/planets_sphere/") + mark;
        nameOf(path + "/name", mark, path, radius);
    }
    // The belt's name stands in the belt below the Sun.
    nameOf("movie/all_ways/belt_name", "belt", "movie/planets_sphere/pl_Sun", 15);
    const auto discOf = [&](std::string_view path, float radiusPerScale) {
        const SceneObject& object = stage.Object(path);
        if (!object.ActiveInHierarchy())
            return;
        const Vector3 at = object.Position();
        layout.discs.push_back({std::string(path), at.x, at.z, object.LossyScale().x * radiusPerScale});
    };
    discOf("movie/planets_sphere/pl_Sun", 1);
    discOf("movie/planets_sphere/pl_Ven", 1);
    discOf("movie/planets_sphere/pl_Earth", 1);
    discOf("movie/planets_sphere/pl_Mars", 1);
    discOf("movie/planets_sphere/pl_Jup", 1);
    discOf("movie/planets_sphere/pl_Sat", 2.3f); // with its rings
    return layout;
}

TEST_F(MissionStage, AtTheArrivalCassiniCrossesTheRingsPlaneThroughTheGapAndBurnsAgainstItsMotion) {
    ASSERT_TRUE(stage.root);
    const SceneObject& saturn = stage.Object("movie/___Saturn");
    const auto craftAt = [&](double frame) {
        stage.SampleAtFrame(frame);
        return stage.At("movie/Cas_model2");
    };
    const auto height = [&](Vector3 p) { return Vector3::Dot(p - saturn.Position(), saturn.Up()); };
    // It comes up through the plane once, as "It crosses the rings through a gap" is said (LINE72, from 426.1 s),
    // between the F ring (2.33 Saturn radii) and the G ring (2.8), and the gap is ringed and named meanwhile.
    std::vector<double> crossings;
    double crossedAt = 0;
    for (double frame = 10080; frame < 10460; frame += 2) {
        const Vector3 a = craftAt(frame), b = craftAt(frame + 2);
        if ((height(a) < 0) != (height(b) < 0)) {
            crossings.push_back(frame);
            crossedAt = frame;
            EXPECT_LT(height(a), 0) << "from beneath the rings";
            const Vector3 inPlane = a - saturn.Up() * height(a) - saturn.Position();
            const float radii = inPlane.Magnitude() / saturn.LossyScale().x;
            EXPECT_GT(radii, 2.33f) << "outside the F ring";
            EXPECT_LT(radii, 2.8f) << "inside the G ring";
        }
    }
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_GT(crossedAt / 24, 426.1);
    EXPECT_LT(crossedAt / 24, 428.5);
    stage.SampleAtFrame(crossedAt + 4);
    EXPECT_TRUE(stage.Object("movie/ring_crossing").ActiveInHierarchy());
    EXPECT_TRUE(stage.Object("movie/ring_gap_name").ActiveInHierarchy());
    EXPECT_TRUE(stage.Object("movie/arrival_rings").ActiveInHierarchy());
    // While the engine burns its flame streams the way the craft goes, so that the thrust brakes it, and it slows.
    int burning = 0;
    for (double frame = 10230; frame < 10470; frame += 4) {
        const Vector3 before = craftAt(frame - 1), after = craftAt(frame + 1);
        stage.SampleAtFrame(frame);
        if (!stage.Object("movie/Cas_model2/flame").ActiveInHierarchy())
            continue;
        ++burning;
        EXPECT_GT(frame, crossedAt) << "it burns once it has crossed";
        const Vector3 flame = stage.At("movie/Cas_model2/flame") - stage.At("movie/Cas_model2");
        const Vector3 motion = after - before;
        EXPECT_GT(Vector3::Dot(flame.Normalized(), motion.Normalized()), 0.8f) << "frame " << frame;
    }
    EXPECT_GT(burning, 20);
    const float early = Vector3::Distance(craftAt(10300), craftAt(10310)),
                late = Vector3::Distance(craftAt(10450), craftAt(10460));
    EXPECT_LT(late, 0.5f * early) << "the burn slows it";
}

TEST_F(MissionStage, AsTheWordsCrossTheBeltMarsJupiterAndTheAsteroidAreNamedAndStayNamed) {
    ASSERT_TRUE(stage.root);
    // "Beyond Mars, it crosses the belt of asteroids, and photographs a small one" (LINE51, 305-310.9 s): the names of
    // Jupiter, the asteroid, the belt and Cassini are drawn whole through the cue, each fading out to move at most
    // once, as the craft meets the asteroid, not again and again to make way for each other as the craft goes by; and
    // Mars's too, from "Beyond Mars" to the cue's end. Of the two planets and the asteroid,
    // each name stands nearer its own body than the others that are named, so that no two could be read swapped.
    struct Named {
        const char* name;
        const char* body; // or none, for the belt and the craft
        int from, until;
    };
    constexpr std::array<Named, 5> NAMES{{
        {"movie/overview_names/Mars", "movie/planets_sphere/pl_Mars", 7330, 7461},
        {"movie/overview_names/Jupiter", "movie/planets_sphere/pl_Jup", 7330, 7461},
        {"movie/planets_sphere/masursky/name", "movie/planets_sphere/masursky", 7425, 7461},
        {"movie/all_ways/belt_name", nullptr, 7330, 7461},
        {"movie/overview_names/Cassini", nullptr, 7330, 7461},
    }};
    std::array<int, NAMES.size()> gaps{}, unseen{};
    std::array<bool, NAMES.size()> wasDrawn{};
    wasDrawn.fill(true);
    for (int frame = 7330; frame <= 7461; ++frame) {
        stage.SampleAtFrame(frame);
        const auto drawn = [&](const Named& named) {
            const SceneObject& label = stage.Object(named.name);
            const auto* text = label.GetComponent<TextMesh>();
            return text && label.ActiveInHierarchy() && text->GetColor().a > 0.9f;
        };
        for (size_t i = 0; i < NAMES.size(); ++i) {
            if (frame < NAMES[i].from || frame > NAMES[i].until)
                continue;
            const bool now = drawn(NAMES[i]);
            gaps[i] += wasDrawn[i] && !now;
            unseen[i] += !now;
            wasDrawn[i] = now;
        }
        for (const Named& named : NAMES) {
            if (!named.body || !drawn(named))
                continue;
            const SceneObject& label = stage.Object(named.name);
            const std::optional<Bounds> box = label.GetComponent<TextMesh>()->LocalBounds();
            ASSERT_TRUE(box) << named.name;
            const Vector3 middle = label.TransformPoint(box->center);
            const float w = box->extents.x * label.LossyScale().x, h = box->extents.y * label.LossyScale().y;
            const auto gap = [&](const char* body) {
                const Vector3 at = stage.At(body);
                return std::hypot(std::max(0.0f, std::abs(at.x - middle.x) - w),
                                  std::max(0.0f, std::abs(at.z - middle.z) - h));
            };
            for (const Named& other : NAMES) {
                // Against a planet or asteroid that is named too: two names that could be swapped.
                if (other.body && std::string_view(other.body) != named.body && drawn(other)) {
                    EXPECT_LT(gap(named.body), gap(other.body))
                        << named.name << " nearer " << other.body << " at frame " << frame;
                }
            }
        }
    }
    for (size_t i = 0; i < NAMES.size(); ++i) {
        EXPECT_LE(gaps[i], 1) << NAMES[i].name << " fades out to move more than once";
        EXPECT_LE(unseen[i], 20) << NAMES[i].name << " is not drawn for " << unseen[i] << " frames";
    }
    // "There is little danger there: the asteroids lie very far apart" (LINE52, 311-315.8 s): as the overview draws
    // back, the belt's name stays where it stands once the cue has begun.
    for (int frame = 7484; frame <= 7579; ++frame) {
        stage.SampleAtFrame(frame);
        const SceneObject& belt = stage.Object("movie/all_ways/belt_name");
        EXPECT_TRUE(belt.ActiveInHierarchy() && belt.GetComponent<TextMesh>()->GetColor().a > 0.9f)
            << "the belt's name at frame " << frame;
    }
}

TEST_F(MissionStage, AsItsOrbitsAreCountedCassiniFliesAlongTheDrawnOrbitInFrontOfTheRings) {
    ASSERT_TRUE(stage.root);
    const Camera& closeUp = *stage.Object(Movie08::CAMERA2).GetComponent<Camera>();
    // "In 13 years, Cassini circled Saturn 294 times" (LINE78, 459.6-465.5 s): one orbit is drawn round Saturn, and the
    // craft is on it, on its near half, so that it stands in front of the rings, not behind their far edge, and clear
    // of Saturn's globe.
    for (double seconds = 460; seconds <= 465.5; seconds += 0.25) {
        stage.SampleAt(seconds);
        const SceneObject& orbit = stage.Object("movie/saturn_orbit/line");
        ASSERT_TRUE(orbit.ActiveInHierarchy()) << seconds;
        const Vector3 craft = stage.At("movie/Cas_model2"), saturn = stage.At("movie/___Saturn");
        EXPECT_LT(craft.z, saturn.z - 0.2f) << seconds << " s: in front of the rings";
        const Vector3 seen = closeUp.WorldToViewportPoint(craft);
        float nearest = 1;
        for (int step = 0; step < 360; ++step) {
            const float angle = float(step) * std::numbers::pi_v<float> / 180;
            const Vector3 on =
                closeUp.WorldToViewportPoint(orbit.TransformPoint({std::cos(angle), 0, std::sin(angle)}));
            nearest = std::min(nearest, std::hypot(on.x - seen.x, on.y - seen.y));
        }
        EXPECT_LT(nearest, 0.03f) << seconds << " s: on the drawn orbit";
        const Vector3 globe = closeUp.WorldToViewportPoint(saturn);
        EXPECT_GT(std::hypot(globe.x - seen.x, globe.y - seen.y), 0.1f) << seconds << " s: off Saturn's globe";
    }
}

TEST_F(MissionStage, WhileTheMonthsRaceByVenusAndTheEarthAreNamedBesideThemselves) {
    ASSERT_TRUE(stage.root);
    // "Its new orbit carries it out beyond the Earth's path" (LINE26): the months race by, and the two planets are
    // named all the same, each name riding with its planet, nearer it than the other planet or the Sun.
    for (const double seconds : {143.5, 145.8, 148.0}) {
        stage.SampleAt(seconds);
        for (const auto& [name, own, other] :
             {std::tuple{"Venus", "pl_Ven", "pl_Earth"}, std::tuple{"Earth", "pl_Earth", "pl_Ven"}}) {
            const std::string what = fmt::format("{} at {} s", name, seconds);
            const SceneObject& label = stage.Object(std::string("movie/overview_names/") + name);
            const auto* text = label.GetComponent<TextMesh>();
            ASSERT_TRUE(text) << what;
            EXPECT_TRUE(label.ActiveInHierarchy()) << what;
            EXPECT_GT(text->GetColor().a, 0.9f) << what;
            const Vector3 at = label.Position();
            const auto distance = [&](const char* body) {
                const Vector3 b = stage.At(std::string("movie/planets_sphere/") + body);
                return std::hypot(at.x - b.x, at.z - b.z);
            };
            EXPECT_LT(distance(own), distance(other)) << what;
            EXPECT_LT(distance(own), distance("pl_Sun")) << what;
        }
    }
}

/// The phases, while a close-up fills the window and the overview is an inset.
constexpr std::pair<int, int> PHASES[] = {
    {Movie08::KF_LAUNCH_BEGIN, Movie08::KF_LAUNCH_END},   {Movie08::KF_VENUS1_BEGIN, Movie08::KF_VENUS1_END},
    {Movie08::KF_VENUS2_BEGIN, Movie08::KF_VENUS2_END},   {Movie08::KF_EARTH_BEGIN, Movie08::KF_EARTH_END},
    {Movie08::KF_JUPITER_BEGIN, Movie08::KF_JUPITER_END}, {Movie08::KF_SATURN_BEGIN, Movie08::KF_END}};

TEST_F(MissionStage, TheOverviewsNamesCoverNoDiscAndNoOtherNameThroughEveryCue) {
    ASSERT_TRUE(stage.root);
    const auto file = Resources::LoadText("MovieTexts/Movie08Subtitles");
    ASSERT_TRUE(file);
    const std::vector<MovieCue> cues = ReadMovieTexts(*file);
    ASSERT_GT(cues.size(), 70u);
    const Camera& overview = *stage.Object(Movie08::CAMERA1).GetComponent<Camera>();
    std::set<std::string> seen;
    for (const MovieCue& cue : cues) {
        for (double middle = cue.start; middle < cue.end; middle += 0.5) {
            stage.SampleAt(middle);
            const OverviewLayout layout = LayoutOf(stage);
            const std::string when = fmt::format("{} at {:.1f} s", cue.key, middle);
            // Whether the overview fills the window, rather than an inset beside a close-up, and holds still: its
            // camera comes in round the inner planets from frame 1800 to 1990 and draws back from 5150 to 5330.
            const int frame = int(middle * 24);
            const bool fills = std::ranges::none_of(PHASES,
                                                    [&](std::pair<int, int> phase) {
                                                        return frame >= phase.first - 24 && frame <= phase.second + 24;
                                                    }) &&
                               !(frame >= 1800 && frame <= 1990) && !(frame >= 5150 && frame <= 5330);
            for (size_t i = 0; i < layout.names.size(); ++i) {
                const OverviewLayout::Box& a = layout.names[i];
                seen.insert(a.name);
                // Beside the body it names: at most a little more than its own height from its disc.
                const float gap = std::hypot(std::max(0.0f, std::abs(a.bodyX - a.x) - a.w),
                                             std::max(0.0f, std::abs(a.bodyZ - a.z) - a.h));
                // The belt's name stands in the belt, its middle between 2.1 and 3.3 AU from the Sun as drawn.
                if (a.name == "belt") {
                    const float fromTheSun = std::hypot(a.x - a.bodyX, a.z - a.bodyZ);
                    EXPECT_GT(fromTheSun, 14.4f) << when << ": the belt's name inside the belt";
                    EXPECT_LT(fromTheSun, 18.2f) << when << ": the belt's name outside the belt";
                } else {
                    EXPECT_LT(std::abs(gap - a.bodyRadius), 3 * a.h)
                        << when << ": " << a.name << " far from what it names";
                }
                for (size_t j = i + 1; j < layout.names.size(); ++j) {
                    const OverviewLayout::Box& b = layout.names[j];
                    EXPECT_FALSE(std::abs(a.x - b.x) < a.w + b.w && std::abs(a.z - b.z) < a.h + b.h)
                        << when << ": " << a.name << " and " << b.name;
                }
                for (const OverviewLayout::Disc& disc : layout.discs) {
                    const float dx = std::max(0.0f, std::abs(disc.x - a.x) - a.w),
                                dz = std::max(0.0f, std::abs(disc.z - a.z) - a.h);
                    EXPECT_GE(std::hypot(dx, dz), disc.radius) << when << ": " << a.name << " over " << disc.body;
                    // And, while the overview fills the window, a body's name is nearer it than any other body, so that
                    // it reads as that body's name, unless the two stand together.
                    const float apart = std::hypot(disc.x - a.bodyX, disc.z - a.bodyZ) - disc.radius - a.bodyRadius;
                    if (fills && !a.name.starts_with("plan_") && a.name != "belt" && apart > 4 * a.h) {
                        EXPECT_GE(std::hypot(dx, dz) - disc.radius, gap - a.bodyRadius - a.h)
                            << when << ": " << a.name << " nearer " << disc.body;
                    }
                }
                // Inside the window's sides in the narrowest view: an upright window's, which keeps the camera's
                // upright share of the 16:9 width, or a 4:3 window's.
                const auto* lens = overview.Object().GetComponent<StageLens>();
                const float kept = std::min((lens ? lens->upright : 1) * StageLens::REFERENCE_ASPECT, 4.0f / 3);
                const float halfWidth = overview.Object().Position().y *
                                        std::tan(overview.fieldOfView / 2 * std::numbers::pi_v<float> / 180) * kept;
                EXPECT_LT(std::abs(a.x - overview.Object().Position().x) + a.w, halfWidth) << when << ": " << a.name;
            }
        }
    }
    // Every name is met on the way, so each was checked.
    EXPECT_EQ(seen.size(), 13u);
}

TEST_F(MissionStage, EachOverviewNameMovesAtMostOnceACue) {
    ASSERT_TRUE(stage.root);
    // A name that makes way for another fades out where it stood and in where it goes; doing so again and again
    // while one sentence is said reads as restless. Over each cue each name moves at most once: it fades out and in
    // again within a second, standing elsewhere beside its body.
    const auto file = Resources::LoadText("MovieTexts/Movie08Subtitles");
    ASSERT_TRUE(file);
    const std::vector<MovieCue> cues = ReadMovieTexts(*file);
    ASSERT_GT(cues.size(), 70u);
    struct Seen {
        bool drawn = false;
        float dx = 0, dz = 0, h = 0; // from its body, when last drawn
        int lost = -1;               // the frame it stopped being drawn at
    };
    for (const MovieCue& cue : cues) {
        std::map<std::string, Seen> seen;
        std::map<std::string, int> moves;
        for (int frame = int(std::ceil(cue.start * 24)); frame <= int(cue.end * 24); ++frame) {
            stage.SampleAtFrame(frame);
            const OverviewLayout layout = LayoutOf(stage);
            std::set<std::string> now;
            for (const OverviewLayout::Box& box : layout.names) {
                const std::string path = box.name == "belt" ? std::string("movie/all_ways/belt_name")
                                         : box.name.starts_with("plan_") || box.name == "masursky"
                                             ? "movie/planets_sphere/" + box.name + "/name"
                                             : "movie/overview_names/" + box.name;
                if (stage.Object(path).GetComponent<TextMesh>()->GetColor().a < 0.9f)
                    continue;
                now.insert(box.name);
                Seen& was = seen[box.name];
                const float dx = box.x - box.bodyX, dz = box.z - box.bodyZ;
                if (!was.drawn && was.lost >= 0 && frame - was.lost <= 24 &&
                    std::hypot(dx - was.dx, dz - was.dz) > box.h)
                    ++moves[box.name];
                was = {true, dx, dz, box.h, -1};
            }
            for (auto& [name, was] : seen)
                if (was.drawn && !now.contains(name)) {
                    was.drawn = false;
                    was.lost = frame;
                }
        }
        for (const auto& [name, count] : moves)
            EXPECT_LE(count, 1) << name << " moves " << count << " times through " << cue.key << " (" << cue.start
                                << "-" << cue.end << " s)";
    }
}

TEST_F(MissionStage, AnUprightWindowShowsSaturnsOrbitAndJupiterAcrossItsWidth) {
    ASSERT_TRUE(stage.root);
    const Camera& overview = *stage.Object(Movie08::CAMERA1).GetComponent<Camera>();
    const auto halfWidthKept = [&] {
        const auto* lens = overview.Object().GetComponent<StageLens>();
        const float upright = lens ? lens->upright : 1;
        return overview.Object().Position().y * std::tan(overview.fieldOfView / 2 * std::numbers::pi_v<float> / 180) *
               StageLens::KeptWidth(720.0f / 1280, upright) * StageLens::REFERENCE_ASPECT;
    };
    // Far out, Saturn's orbit (30.9 units) fills most of the width, within it.
    stage.SampleAt(27.3);
    const float saturnOrbit = 30.9f, cameraX = overview.Object().Position().x;
    EXPECT_LT(saturnOrbit + std::abs(cameraX), halfWidthKept() * 0.95f);
    EXPECT_GT(saturnOrbit, halfWidthKept() * 0.75f) << "the orbit is a small ring in a tall window";
    // Drawn in round the inner planets, Jupiter, far to the left, stays inside with room for its name.
    for (const double seconds : {86.2, 92.7, 132.0}) {
        stage.SampleAt(seconds);
        const Vector3 jupiter = stage.At("movie/planets_sphere/pl_Jup");
        EXPECT_LT(std::abs(jupiter.x - overview.Object().Position().x) + 1.2f, halfWidthKept() * 0.9f) << seconds;
    }
}

TEST_F(MissionStage, TheOverviewShowsTheSunAndThePathAtEachPhase) {
    ASSERT_TRUE(stage.root);
    struct Phase {
        const char* name;
        double seconds;
    };
    for (const Phase& phase : {Phase{"launch", 35}, Phase{"venus1", 104}, Phase{"burn", 150}, Phase{"venus2", 175},
                               Phase{"earth", 241.8}, Phase{"jupiter", 325}, Phase{"saturn", 423}}) {
        stage.SampleAtFrame(phase.seconds * 24);
        // The bodies load their maps as they are first seen, as during the movie's opening.
        const Image picture =
            Testing::PictureWhenMapsAreIn(driver, *stage.root, std::string("mission_") + phase.name, 5);
        // The Sun is above the middle of the top view, which leaves room for the subtitles under Saturn's orbit, and
        // is the warm white of a star of its temperature; while the view is drawn in round the inner planets it stands
        // a little right of the middle, so that Jupiter stays inside an upright window.
        const Camera& overview = *stage.Object(Movie08::CAMERA1).GetComponent<Camera>();
        const Vector3 sun = overview.WorldToScreenPoint(stage.At("movie/planets_sphere/pl_Sun"));
        EXPECT_GT(sun.y, float(picture.height) * 0.6f) << phase.name;
        EXPECT_NEAR(sun.x, float(picture.width) / 2, float(picture.width) * 0.025f) << phase.name;
        const Color32 centre = picture.At(int(sun.x), int(sun.y));
        EXPECT_GT(centre.r, 200) << phase.name;
        EXPECT_GT(centre.r, centre.b + 30) << phase.name;
    }
}

} // namespace

namespace {

/// Heliocentric ecliptic km, right-handed with z to the ecliptic's north, and km/s.
Orvane::Astronomy::Vector3D EclipticAt(const Orvane::Astronomy::Orbit& theory, double day) {
    const auto p = theory.positionAtTime(DAY0_JD + day);
    return {p.x, -p.z, p.y};
}
Orvane::Astronomy::Vector3D EclipticVelocity(const Orvane::Astronomy::Orbit& theory, double day) {
    return (EclipticAt(theory, day + 0.01) - EclipticAt(theory, day - 0.01)) * (1 / (0.02 * 86400));
}

/// The signed angle in degrees from one direction to another on the screen, anticlockwise positive.
double TurnOnScreen(Vector3 from, Vector3 to) {
    return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * 180 / std::numbers::pi;
}

} // namespace

TEST_F(MissionStage, EachFlybysCloseUpDrawsThePathBentAsThatFlybyBentItBesideThePlanet) {
    ASSERT_TRUE(stage.root);
    struct Flyby {
        const char* name;
        const char* planet;
        float radius;
        int closest;   // the frame at which Cassini passes nearest
        int bendNamed; // the middle of the cue whose words point at the bend
        // For the Earth and Jupiter: the planets before and after, and the days, whose transfer arcs make the legs.
        const char* before;
        const char* at;
        const char* after;
        int days[3];
    };
    const auto earth = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
    for (const Flyby& flyby : {
             Flyby{"venus1", "movie/___Venus", 1, 2560, int(109.1 * 24), nullptr, nullptr, nullptr, {}},
             Flyby{"venus2", "movie/___Venus", 1, 4200, int(200.6 * 24), nullptr, nullptr, nullptr, {}},
             Flyby{"earth",
                   "movie/___Earth",
                   1,
                   5800,
                   int(268.3 * 24),
                   "vsop87-venus",
                   "vsop87-earth",
                   "vsop87-jupiter",
                   {617, 672, 1172}},
             Flyby{"jupiter",
                   "movie/___Jupiter",
                   0.4f,
                   7810,
                   int(359.1 * 24),
                   "vsop87-earth",
                   "vsop87-jupiter",
                   "vsop87-saturn",
                   {672, 1172, 2451}},
         }) {
        SCOPED_TRACE(flyby.name);
        const std::string group = fmt::format("movie/flyby_paths/{}", flyby.name);
        stage.SampleAtFrame(flyby.bendNamed);
        EXPECT_TRUE(stage.Object(group).ActiveInHierarchy()) << "drawn while the words point at the bend";
        stage.SampleAtFrame(flyby.closest);
        const Vector3 centre = stage.At(flyby.planet);
        std::vector<Vector3> pieces;
        for (int i = 0; const SceneObject* piece = stage.player.Find(fmt::format("{}/line {}", group, i)); ++i)
            pieces.push_back(piece->Position());
        ASSERT_GT(pieces.size(), 20u);
        float nearestToModel = 1e9f;
        for (const Vector3& piece : pieces) {
            // Beside the planet, never across its face; above the subtitles and inside a 4:3 window's sides.
            EXPECT_GT(std::hypot(piece.x - centre.x, piece.y - centre.y), flyby.radius + 0.1f);
            EXPECT_GT(piece.y, -1.3f);
            EXPECT_LT(std::abs(piece.x), 3.5f);
            nearestToModel = std::min(nearestToModel, Vector3::Distance(piece, stage.At("movie/Cas_model2")));
        }
        EXPECT_LT(nearestToModel, 0.1f) << "the model flies along it";
        if (std::string_view(flyby.name) == "jupiter") {
            // "It stays nearly 10 million kilometres away", five times as far as Callisto: drawn squeezed, the path
            // still passes outside all four of the moons drawn round the planet.
            float outermost = 0;
            for (const char* moon : {"Io", "Europa", "Ganymede", "Callisto"})
                outermost =
                    std::max(outermost, Vector3::Distance(stage.At(fmt::format("movie/___Jupiter/{}", moon)), centre));
            for (const Vector3& piece : pieces)
                EXPECT_GT(std::hypot(piece.x - centre.x, piece.y - centre.y), outermost + 0.05f);
        }
        const double drawn = TurnOnScreen(pieces[1] - pieces[0], pieces.back() - pieces[pieces.size() - 2]);
        // The close-up looks down on the ecliptic from its north, as the overview does.
        if (!flyby.before) {
            EXPECT_GT(std::abs(drawn), 20) << "a Venus flyby turns Cassini by tens of degrees";
            continue;
        }
        const auto before = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit(flyby.before);
        const auto at = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit(flyby.at);
        const auto after = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit(flyby.after);
        const auto arrive = Orvane::Astronomy::LambertArc::Solve(
            EclipticAt(*before, flyby.days[0]), EclipticAt(*at, flyby.days[1]), flyby.days[1] - flyby.days[0]);
        const auto leave = Orvane::Astronomy::LambertArc::Solve(
            EclipticAt(*at, flyby.days[1]), EclipticAt(*after, flyby.days[2]), flyby.days[2] - flyby.days[1]);
        ASSERT_TRUE(arrive && leave);
        const auto planet = EclipticVelocity(*at, flyby.days[1]);
        const auto in = arrive->ArrivalVelocity() - planet, out = leave->DepartureVelocity() - planet;
        const double turn = std::acos(Orvane::Astronomy::Vector3D::Dot(in, out) / (in.Magnitude() * out.Magnitude())) *
                            180 / std::numbers::pi;
        const double sense = Orvane::Astronomy::Vector3D::Cross(in, out).z > 0 ? 1 : -1;
        // A slight turn is drawn as its hyperbola, a long gentle bend that the window cuts before the path has
        // straightened out along both of its asymptotes: the line shows most of the turn, the same way round, and
        // never more of it.
        EXPECT_GT(drawn * sense, 0.8 * turn) << "the legs' relative velocities turn by " << turn << " degrees";
        EXPECT_LT(drawn * sense, turn + 0.5) << "the legs' relative velocities turn by " << turn << " degrees";
    }
}

TEST_F(MissionStage, TwoDaysAfterTheEarthFlybyTheFigureOnScreenIsHowFarOurTrajectoryHasTakenCassini) {
    ASSERT_TRUE(stage.root);
    // While "Within days, the Earth is millions of kilometres behind" is said (294-299 s), and the date shows day 674.
    stage.SampleAt(296.6);
    const SceneObject& figure = stage.Object("movie/figure_earth_after");
    ASSERT_TRUE(figure.ActiveInHierarchy());
    const auto* text = figure.GetComponent<TextMesh>();
    ASSERT_TRUE(text);
    const auto earth = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
    const auto jupiter = Orvane::Astronomy::VSOP87Orbits::CreateVSOP87Orbit("vsop87-jupiter");
    const auto leg = Orvane::Astronomy::LambertArc::Solve(EclipticAt(*earth, 672), EclipticAt(*jupiter, 1172), 500);
    ASSERT_TRUE(leg);
    const double km = (leg->Position(2) - EclipticAt(*earth, 674)).Magnitude();
    EXPECT_NE(text->Text().find(fmt::format("{:.1f} million km", km / 1e6)), std::string::npos)
        << text->Text() << ": " << km << " km";
    // The Moon's mean distance, 384,400 km; rounded to a whole number, so that it agrees with the rounded distance.
    EXPECT_NE(text->Text().find(fmt::format("{:.0f} Moon distances", km / 384400)), std::string::npos) << text->Text();
    EXPECT_GT(km, 2e6) << "millions of kilometres, as the words say";
    // The picture, with the Moon beside it as the yardstick, draws the craft nowhere near that many Moon distances
    // from the Earth, so the figure says the distance is drawn shorter.
    const Vector3 earthAt = stage.At("movie/___Earth");
    const double drawn = Vector3::Distance(stage.At("movie/Cas_model2"), earthAt) /
                         Vector3::Distance(stage.At("movie/___Earth/___Moon"), earthAt);
    if (drawn < 0.8 * km / 384400) {
        EXPECT_NE(text->Text().find("(drawn shorter)"), std::string::npos)
            << text->Text() << ": drawn " << drawn << " Moon distances out";
    }
}

TEST_F(MissionStage, WhileTheRadioSignalsAreToldALineJoinsCassiniToTheEarthAndSwingsPastTheSun) {
    ASSERT_TRUE(stage.root);
    float nearestToTheSun = 1e9f;
    for (double seconds = 392.5; seconds < 402.5; seconds += 0.25) {
        stage.SampleAt(seconds);
        const SceneObject& radio = stage.Object("movie/radio");
        ASSERT_TRUE(radio.ActiveInHierarchy()) << seconds;
        const Vector3 from = radio.Position(), to = radio.TransformPoint({1, 0, 0});
        const Vector3 cassini = Cassini(), earth = stage.At("movie/planets_sphere/pl_Earth");
        EXPECT_LT(std::hypot(from.x - cassini.x, from.z - cassini.z), 0.3f) << seconds << ": from Cassini";
        EXPECT_LT(std::hypot(to.x - earth.x, to.z - earth.z), 0.3f) << seconds << ": to the Earth";
        // The Sun's distance from the line between them, in the ecliptic's plane.
        const float dx = to.x - from.x, dz = to.z - from.z;
        const float t = std::clamp(-(from.x * dx + from.z * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
        nearestToTheSun = std::min(nearestToTheSun, std::hypot(from.x + t * dx, from.z + t * dz));
    }
    // Within the Sun's drawn radius and glow, 1.6 units: the signals graze it.
    EXPECT_LT(nearestToTheSun, 1.6f);
    stage.SampleAt(410);
    EXPECT_FALSE(stage.Object("movie/radio").ActiveInHierarchy());
}

namespace {

TEST_F(MissionStage, AsTheWordsSayTheEarthIsMillionsOfKilometresBehindTheCloseUpDrawsBackFromIt) {
    ASSERT_TRUE(stage.root);
    const Camera& closeUp = *stage.Object(Movie08::CAMERA2).GetComponent<Camera>();
    // The Earth's width on the window, as a share of its height.
    const auto earthWidth = [&] {
        const Vector3 earth = stage.At("movie/___Earth");
        const float radius = stage.Object("movie/___Earth").LossyScale().x;
        return std::abs(closeUp.WorldToViewportPoint(earth + closeUp.Object().Up() * radius).y -
                        closeUp.WorldToViewportPoint(earth - closeUp.Object().Up() * radius).y);
    };
    // "Radio messages from the Earth take longer and longer to reach it": the flyby's close-up, the Earth large.
    stage.SampleAt(292.5);
    EXPECT_GT(earthWidth(), 0.3f);
    // "Within days, the Earth is millions of kilometres behind" (LINE50, 294-299.1 s): the view has drawn back, the
    // Earth small behind the craft, which stays in the picture, and the figure of the distance under the Earth, as
    // large on the window as before.
    for (const double seconds : {296.6, 298.5}) {
        SCOPED_TRACE(seconds);
        stage.SampleAt(seconds);
        EXPECT_LT(earthWidth(), 0.16f) << "a seventh of the window's height, not a third";
        const Vector3 craft = closeUp.WorldToViewportPoint(stage.At("movie/Cas_model2"));
        EXPECT_GT(craft.x, 0.05f);
        EXPECT_LT(craft.x, 0.95f);
        EXPECT_GT(craft.y, 0.25f);
        const Vector3 earth = closeUp.WorldToViewportPoint(stage.At("movie/___Earth"));
        const Vector3 figure = closeUp.WorldToViewportPoint(stage.At("movie/figure_earth_after"));
        EXPECT_LT(figure.y, earth.y - earthWidth() / 2) << "under the Earth";
        EXPECT_GT(figure.y, 0.2f) << "above the subtitles";
        EXPECT_NEAR(figure.z, 10, 0.5f) << "as far from the view as before, so as large";
    }
    // Back in place for the next close-up.
    stage.SampleAt(325);
    EXPECT_NEAR(closeUp.Object().Position().z, 4990, 1e-3f);
}

} // namespace

namespace {

TEST_F(MissionStage, TitansLakesAreToldCloseUpUnderTheDateOfTheFlybyThatFoundThem) {
    ASSERT_TRUE(stage.root);
    const Camera& closeUp = *stage.Object(Movie08::CAMERA2).GetComponent<Camera>();
    const auto seen = [&](std::string_view path) { return closeUp.WorldToViewportPoint(stage.At(path)); };
    // "Cassini's radar later found methane and ethane lakes on Titan" (LINE76, 448.8-454.1 s): the date has run on to
    // the radar's flyby of 22 July 2006, and the view has closed in on Titan, a quarter of the window's height (a
    // fourteenth before), its lakes ringed and joined by a leader to their name above it, Saturn out of the view.
    stage.SampleAt(451.2);
    EXPECT_EQ(int(Day()), 3202);
    const SceneObject& titan = stage.Object("movie/saturn_moons/Titan");
    const float titanHeight =
        std::abs(closeUp.WorldToViewportPoint(titan.Position() + closeUp.Object().Up() * titan.LossyScale().x).y -
                 closeUp.WorldToViewportPoint(titan.Position() - closeUp.Object().Up() * titan.LossyScale().x).y);
    EXPECT_GT(titanHeight, 0.25f);
    const Vector3 ring = seen("movie/saturn_moons/lakes/ring"), name = seen("movie/saturn_moons/lakes/name");
    const Vector3 leaderFoot = seen("movie/saturn_moons/lakes/leader");
    const SceneObject& leader = stage.Object("movie/saturn_moons/lakes/leader");
    const Vector3 leaderTop = closeUp.WorldToViewportPoint(leader.Position() + leader.Right() * leader.LossyScale().x);
    EXPECT_GT(name.y, ring.y);
    EXPECT_LT(name.y, 0.85f) << "below the note on the sizes";
    EXPECT_NEAR(leaderFoot.x, ring.x, 0.01f);
    EXPECT_GT(leaderFoot.y, ring.y) << "from the ring's top";
    EXPECT_LT(leaderTop.y, name.y) << "up to under the name";
    EXPECT_GT(
        stage.player.FindComponent<MeshRenderer>("movie/saturn_moons/lakes/leader")->SharedMaterial()->GetColor().a,
        0.8f);
    EXPECT_GT(seen("movie/___Saturn").x, 1.5f) << "Saturn's middle well off the right";
    EXPECT_LT(seen("movie/saturn_moons/lakes/name").z, 5) << "close in";
    // Back to Saturn as the words turn to Enceladus.
    stage.SampleAt(456);
    const Vector3 saturn = seen("movie/___Saturn");
    EXPECT_GT(saturn.x, 0.3f);
    EXPECT_LT(saturn.x, 0.7f);
}

} // namespace
