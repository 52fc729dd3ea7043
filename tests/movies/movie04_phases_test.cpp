// The compiled stage of the movie of the Moon's phases: at the middle of each heading and of each phase tag, the Moon
// and its small picture show the phase that is named, since the bake computes their motion from the geometry.
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_mesh.h"
#include "movies/bodies/planet_fake.h"
#include "movies/player/form_movie.h"
#include "movies/scripts/movie04_tracks.h"
#include "movies/stage/stage_label.h"
#include "movies/stage/stage_lens.h"
#include "movies/stage/stage_pose.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"
#include "support/movies/staged_movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace Orvane::Skyloom::Movies {
namespace {

using namespace Engine;

constexpr std::string_view SUN_CENTER = "Movie/dynamic_phases:group/dynamic_phases:SunCenter";
constexpr std::string_view PIVOT = "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot";

/// Degrees between two directions.
double Angle(Vector3 a, Vector3 b) {
    const double cosine = std::clamp(double(Vector3::Dot(a.Normalized(), b.Normalized())), -1.0, 1.0);
    return std::acos(cosine) * 180 / 3.14159265358979323846;
}

struct Phase {
    /// The middle of the span in which it is named, in seconds.
    float seconds;
    /// The angle at the Moon between the Sun and the Earth: 180 at new Moon, 90 at the quarters, 0 at full Moon.
    double phaseAngle;
    /// After new Moon and before full: the Moon stands east of the Sun.
    bool waxing;
};

class Movie04Phases : public testing::Test {
protected:
    Testing::EngineDriver _app{{.graphics = false, .makeRun = Testing::Runs::Movies}};
    Testing::StagedMovie _stage{"Movie04"};
};

TEST_F(Movie04Phases, TheMoonShowsEachHeadingsPhaseAtItsMiddle) {
    ASSERT_TRUE(_stage.root);
    const std::string sun = std::string(SUN_CENTER) + "/Sun", earth = std::string(SUN_CENTER) + "/Earth",
                      moon = std::string(PIVOT) + "/Moon";
    // New Moon 29-36 s, waxing crescent 38-49, first quarter 51-64, waxing gibbous 66-78, full 80-93, waning gibbous
    // 95-106, last quarter 108-118, waning crescent 120-138.
    for (const Phase& phase : {Phase{32.5f, 180, true},
                               {43.5f, 135, true},
                               {57.5f, 90, true},
                               // 10 to 11 days old, 125 to 133 degrees from the Sun: a clear crescent of shadow
                               // on the limb away from the Sun while LINE15 is said under its heading.
                               {72, 55, true},
                               {75.5f, 51, true},
                               {86.5f, 0, true},
                               {100.5f, 45, false},
                               {113, 90, false},
                               // A thin crescent as LINE23 names one, 122.6 s, then day by day thinner as LINE24
                               // says, to a hairline beside the Sun.
                               {122.6f, 146, false},
                               {127, 153, false},
                               {131, 160, false},
                               // Still a crescent while "Waning crescent" stands, to 138 s: new only after it.
                               {134, 166, false},
                               {136.5f, 170, false},
                               {137.5f, 171, false},
                               {139.9f, 180, false},
                               // Full again in the view from the side while LINE28 is said.
                               {146.6f, 0, false}}) {
        _stage.SampleAt(phase.seconds);
        const Vector3 toSun = _stage.At(sun) - _stage.At(moon), toEarth = _stage.At(earth) - _stage.At(moon);
        EXPECT_NEAR(Angle(toSun, toEarth), phase.phaseAngle, 10) << phase.seconds << " s";
        // Under its heading the waning crescent is a hairline at the least, 7 degrees or more from the Sun: not new.
        if (phase.seconds > 120 && phase.seconds < 138) {
            EXPECT_LT(Angle(toSun, toEarth), 173) << phase.seconds << " s: a crescent, not a new Moon";
        }
        // Seen from the north, the Moon is east of the Sun (anticlockwise from it) while it waxes.
        const Vector3 sunFromEarth = _stage.At(sun) - _stage.At(earth),
                      moonFromEarth = _stage.At(moon) - _stage.At(earth);
        const double east = sunFromEarth.x * moonFromEarth.z - sunFromEarth.z * moonFromEarth.x;
        if (phase.phaseAngle > 10 && phase.phaseAngle < 170) {
            EXPECT_EQ(east > 0, phase.waxing) << phase.seconds << " s";
        }
    }
    // Under "Waxing gibbous" the Moon is 10 to 11 days old (122 to 134 degrees from the Sun), not all but full.
    for (const float seconds : {72.0f, 74.0f, 75.5f, 77.5f}) {
        _stage.SampleAt(seconds);
        const double phaseAngle = Angle(_stage.At(sun) - _stage.At(moon), _stage.At(earth) - _stage.At(moon));
        EXPECT_GT(phaseAngle, 46) << seconds << " s";
        EXPECT_LT(phaseAngle, 60) << seconds << " s";
    }
    // That full Moon passes wholly above the Earth's shadow, as LINE28 says: no eclipse this month. The shadow is the
    // umbra's cone, one Earth radius wide at the Earth and narrowing to 0.45 of it at 15 radii; the Moon is drawn
    // larger than its true 0.27 radii, so that it reads, with a gap between its limb and the cone.
    _stage.SampleAt(146.6f);
    const Vector3 fromEarth = _stage.At(moon) - _stage.At(earth);
    const double along = std::hypot(double(fromEarth.x), double(fromEarth.z)), umbra = 1 - 0.55 * along / 15;
    const double drawn = _stage.Object(moon).LossyScale().x;
    EXPECT_GT(drawn, 0.35);
    EXPECT_GT(double(fromEarth.y) - drawn - umbra, 0.1);
    // While LINE27 says the phases are not the shadow's, the Moon in the view from the side is drawn large enough for
    // its lit half to read: more than half the Earth's radius, not its true 0.27.
    _stage.SampleAt(142.4f);
    EXPECT_GT(_stage.Object(moon).LossyScale().x, 0.5f);
    // The shadow's name stands under the cone, outside it, so that the cone is not taken for a plate behind its name.
    const std::string name = std::string(SUN_CENTER) + "/shadow_edges/name";
    const float height = _stage.Object(name).GetComponent<Engine::TextMesh>()->CharacterSize();
    EXPECT_GT(_stage.At(earth).y - _stage.At(name).y - height / 2, 1);
}

TEST_F(Movie04Phases, ThePhasePictureShowsWhatEachTagNames) {
    ASSERT_TRUE(_stage.root);
    const std::string picture = std::string(PIVOT) + "/dynamic_phases:MoonPhase";
    const std::string light = picture + "/PhaseLight", small = picture + "/PhaseMoon";
    // The tags of the tour, 9.25 to 19.25 s, seen from the opening camera above the Earth.
    for (const Phase& phase : {Phase{9.75f, 180, true},
                               {10.85f, 135, true},
                               {12.0f, 90, true},
                               {13.25f, 45, true},
                               {14.75f, 0, true},
                               {15.95f, 45, false},
                               {17.25f, 90, false},
                               {18.75f, 135, false}}) {
        _stage.SampleAt(phase.seconds);
        ASSERT_TRUE(_stage.Object(picture).ActiveSelf()) << phase.seconds;
        const Vector3 toLight = _stage.At(light) - _stage.At(small),
                      toEye = _stage.At(Movie04::MARKER_CAMERA) - _stage.At(small);
        EXPECT_NEAR(Angle(toLight, toEye), phase.phaseAngle, 12) << phase.seconds << " s";
    }
    _stage.SampleAt(30);
    EXPECT_FALSE(_stage.Object(picture).ActiveSelf()) << "the view from the Earth does not look through it";
}

// A photograph of a two-day Moon is exposed for its crescent: the young crescent is drawn brighter while LINE08 names
// it, so that it reads as a bright thin crescent on a dark disc, and the Moon is drawn as the scene draws it before
// and after.
TEST_F(Movie04Phases, TheYoungCrescentIsExposedForAsAPhotographOfItIs) {
    ASSERT_TRUE(_stage.root);
    const std::string moon = std::string(PIVOT) + "/Moon";
    const auto exposureAt = [&](float seconds) {
        _stage.SampleAt(seconds);
        const auto* body = _stage.Object(moon).GetComponent<PlanetFake>();
        return body ? body->Exposure() : -1.0f;
    };
    // LINE08, 38.3 to 43.2 s: "A few days later, a thin crescent appears in the evening sky."
    // And the old crescent, thin from LINE23 on (122.6 s), while it thins (to 134 s).
    for (const float seconds : {38.5f, 40.8f, 43.0f, 122.6f, 129.0f, 133.0f})
        EXPECT_GT(exposureAt(seconds), 1.5f) << seconds << " s";
    // The hairline then fades as it is lost in the Sun's glare, before the Moon is new.
    EXPECT_LT(exposureAt(138.2f), 0.9f);
    for (const float seconds : {20.0f, 32.5f, 57.5f, 86.5f, 113.0f, 146.6f})
        EXPECT_FLOAT_EQ(exposureAt(seconds), 1) << seconds << " s";
}

// As it wanes towards the Sun the Moon keeps its size in the view from the Earth, so that it is not seen to go away:
// only its crescent thins, until the view widens to the Sun's glare as it becomes new, after LINE26's count begins.
TEST_F(Movie04Phases, TheWaningMoonKeepsItsSizeInTheViewFromTheEarth) {
    ASSERT_TRUE(_stage.root);
    const std::string moon = std::string(PIVOT) + "/Moon",
                      camera = std::string(PIVOT) + "/dynamic_phases:EarthView/EarthCamera";
    const auto shareOfTheView = [&](float seconds) {
        _stage.SampleAt(seconds);
        const Engine::SceneObject& view = _stage.Object(camera);
        const float distance = (_stage.At(moon) - view.Position()).Magnitude();
        return _stage.Object(moon).LossyScale().x / distance /
               std::tan(view.GetComponent<Camera>()->fieldOfView / 2 * std::numbers::pi_v<float> / 180);
    };
    const float atLastQuarter = shareOfTheView(113);
    for (const float seconds : {118.0f, 122.6f, 127.0f, 131.0f, 136.0f})
        EXPECT_NEAR(shareOfTheView(seconds) / atLastQuarter, 1, 0.03) << seconds << " s";
}

TEST_F(Movie04Phases, TheOpeningsNewMoonIsNamedAndTheDescentLeavesTheOrbitBehindBeforeItReachesTheBar) {
    ASSERT_TRUE(_stage.root);
    const std::string picture = std::string(PIVOT) + "/dynamic_phases:MoonPhase",
                      name = picture + "/dynamic_phases:MoonPhaseBg/new_moon",
                      orbit = std::string(SUN_CENTER) + "/orbit";
    // LINE01-02, 0 to 9 s: the larger Moon, new and dark, has its name just under it until its tag comes at 9.25 s.
    for (const float seconds : {2.3f, 6.8f}) {
        _stage.SampleAt(seconds);
        EXPECT_FLOAT_EQ(_stage.Object(name).GetComponent<Engine::TextMesh>()->GetColor().a, 1) << seconds << " s";
        const float radius = _stage.Object(picture + "/PhaseMoon").LossyScale().x;
        EXPECT_LT((_stage.At(name) - _stage.At(picture)).Magnitude(), 2.5f * radius) << seconds << " s";
    }
    _stage.SampleAt(9.6);
    EXPECT_FLOAT_EQ(_stage.Object(name).GetComponent<Engine::TextMesh>()->GetColor().a, 0) << "the tag names it now";
    // The camera comes down to the Earth from 19.6 s: the orbit, growing past the window, is gone by 23.8 s and the
    // larger Moon by 24 s, before either would cross the control bar or the window's edge.
    _stage.SampleAt(23.8);
    const auto* renderer = _stage.Object(orbit).GetComponent<Engine::MeshRenderer>();
    EXPECT_LT(renderer->SharedMaterial()->GetColor().a, 0.02f);
    _stage.SampleAt(24.1);
    EXPECT_FALSE(_stage.Object(picture).ActiveSelf());
}

TEST_F(Movie04Phases, WhileTheFullMoonIsSaidToStandOppositeTheSunASketchShowsTheSunBehindUs) {
    ASSERT_TRUE(_stage.root);
    const std::string sun = std::string(SUN_CENTER) + "/Sun", earth = std::string(SUN_CENTER) + "/Earth",
                      moon = std::string(PIVOT) + "/Moon";
    const std::string camera = std::string(PIVOT) + "/dynamic_phases:EarthView/EarthCamera",
                      sketch = camera + "/sun_behind";
    // LINE16, 80.3 to 85.3 s: "Two weeks after new Moon, it stands opposite the Sun."
    for (const float seconds : {81.5f, 82.8f, 84.5f}) {
        _stage.SampleAt(seconds);
        ASSERT_TRUE(_stage.Object(sketch).ActiveInHierarchy()) << seconds << " s";
        // The Moon, nearly full, stands opposite the Sun: the Sun lies behind the view from the Earth.
        EXPECT_GT(Angle(_stage.At(sun) - _stage.At(earth), _stage.At(moon) - _stage.At(earth)), 150) << seconds;
        // Not rays closing in on the Moon from all round, but the line seen from above: the Sun, then us on the
        // Earth, then the Moon, left to right across the view, the light's arrows pointing on to the Moon.
        const Engine::SceneObject& view = _stage.Object(camera);
        const auto across = [&](const char* part) {
            return view.InverseTransformPoint(_stage.At(sketch + "/inset/" + part));
        };
        EXPECT_LT(across("sun").x, across("to_earth").x);
        EXPECT_LT(across("to_earth").x, across("earth").x);
        EXPECT_LT(across("earth").x, across("to_moon").x);
        EXPECT_LT(across("to_moon").x, across("moon").x);
        for (const char* part : {"earth", "moon", "to_earth", "to_moon"})
            EXPECT_NEAR(across(part).y, across("sun").y, 1e-4) << part << ": in one row";
        for (const char* arrow : {"to_earth", "to_moon"})
            EXPECT_GT(Vector3::Dot(_stage.Object(sketch + "/inset/" + arrow).Right(), view.Right()), 0.99f) << arrow;
        // Beside the Moon's disc, clear of it and of the heading above it: the sketch's row, its Moon's name
        // included, ends left of the disc's limb, and stands within the disc's height.
        const Vector3 disc = view.InverseTransformPoint(_stage.At(moon));
        const float radius = _stage.Object(moon).LossyScale().x;
        EXPECT_LT((across("moon").x + 0.035f) / across("moon").z, (disc.x - radius) / disc.z) << seconds;
        EXPECT_LT(std::abs(across("sun").y / across("sun").z - disc.y / disc.z), radius / disc.z) << seconds;
    }
    _stage.SampleAt(87);
    EXPECT_FALSE(_stage.Object(sketch).ActiveInHierarchy()) << "the sketch goes with the line that names the Sun";
}

// At 720x1280 the opening camera keeps only its `upright` share of the 16:9 width about the middle: the sunlight's
// rays and names, and the larger Moon, stand inside that share while they show, not cut by the window's sides, the
// rays standing in their tall pose at the orbit's left side there, on the Sun's side, as in a landscape window.
TEST_F(Movie04Phases, TheOverviewsRaysAndNamesStandInsideAnUprightWindow) {
    ASSERT_TRUE(_stage.root);
    const SceneObject& camera = _stage.Object(Movie04::MARKER_CAMERA);
    const auto* lens = camera.GetComponent<StageLens>();
    ASSERT_TRUE(lens);
    // Across the 16:9 frame, 0 at its left side and 1 at its right: the camera leaves its field of view to the
    // player, which gives a 16:9 window its base one.
    const double frame =
        lens->animatesFov ? lens->designFov : StageVerticalFov(FormMovie{}.BaseCameraHorizintalFov, 1280, 720);
    const auto across = [&](Vector3 world) {
        const Vector3 local = camera.InverseTransformPoint(world);
        const double half = std::tan(frame / 2 * 3.14159265358979 / 180) * double(local.z) * 16 / 9;
        return 0.5 + double(local.x) / half / 2;
    };
    const std::string sunlight = std::string(SUN_CENTER) + "/sunlight/";
    const std::string picture = std::string(PIVOT) + "/dynamic_phases:MoonPhase";
    for (double seconds = 0.5; seconds < 24; seconds += 0.25) {
        _stage.SampleAt(seconds);
        for (StagePose* pose : _stage.player.GetComponentsInChildren<StagePose>(Inactive::Include))
            pose->Apply(1);
        // The window shows this much of the frame's width about its middle, less 3 % of its own width on either side.
        const double kept = StageLens::KeptWidth(720.0f / 1280, lens->upright), room = kept / 2 * 0.94;
        const float growth = StageLabel::Growth(720, 1280, lens->upright);
        const auto inside = [&](Vector3 world, const std::string& what) {
            EXPECT_LT(std::abs(across(world) - 0.5), room) << seconds << " s: " << what;
        };
        for (const char* ray : {"ray1", "ray2", "ray3", "ray4", "ray5"}) {
            const SceneObject& segment = _stage.Object(sunlight + ray);
            const auto* renderer = segment.GetComponent<MeshRenderer>();
            if (!segment.ActiveInHierarchy() || renderer->SharedMaterial()->GetColor().a < 0.05f)
                continue;
            for (const Vector3 end : {Vector3{0, 0, 0}, Vector3{1, 0, 0}})
                inside(segment.TransformPoint(end), ray);
        }
        for (const std::string& path : {sunlight + "name", picture + "/dynamic_phases:MoonPhaseBg/seen",
                                        picture + "/dynamic_phases:MoonPhaseBg/new_moon"}) {
            const SceneObject& object = _stage.Object(path);
            const auto* text = object.GetComponent<TextMesh>();
            const std::optional<Bounds> box = text->LocalBounds();
            if (!object.ActiveInHierarchy() || text->GetColor().a < 0.05f || !box)
                continue;
            const auto* label = object.GetComponent<StageLabel>();
            const float grown = label ? label->GrowthOn(growth) : 1;
            for (const float side : {-1.0f, 1.0f})
                inside(object.TransformPoint(box->center + Vector3{side * box->extents.x * grown, 0, 0}), path);
        }
        if (_stage.Object(picture).ActiveInHierarchy()) {
            const float radius = _stage.Object(picture + "/PhaseMoon").LossyScale().x;
            for (const float side : {-1.0f, 1.0f})
                inside(_stage.At(picture) + camera.Right() * (side * radius), "the larger Moon");
        }
    }
}

// The orbit is open where the Moon stands on it, in the view from above and in the closing view from the side, so
// that its line never crosses the Moon's disc, however large the Moon is drawn.
TEST_F(Movie04Phases, TheOrbitsLineStopsAtTheMoonsLimb) {
    ASSERT_TRUE(_stage.root);
    const std::string moon = std::string(PIVOT) + "/Moon";
    for (const char* orbit : {"orbit", "orbit_side"}) {
        const SceneObject& ring = _stage.Object(std::string(SUN_CENTER) + "/" + orbit);
        const auto* renderer = ring.GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->SharedMesh()) << orbit;
        // 2.3 s: the new Moon drawn large under its name; 72 and 130 s: the view from the Earth; 142.4 and 158 s: the
        // closing view, the Moon drawn large again.
        for (const double seconds : {2.3, 16.3, 72.0, 130.0, 142.4, 146.6, 158.0}) {
            _stage.SampleAt(seconds);
            // Degrees round the ring, in its own plane, from its +x.
            const auto round = [&](Vector3 world) {
                const Vector3 local = ring.InverseTransformPoint(world);
                return std::atan2(double(local.z), double(local.x)) * 180 / 3.14159265358979323846;
            };
            const double moonAt = round(_stage.At(moon));
            const double moonHalf =
                std::asin(std::min(1.0, double(_stage.Object(moon).LossyScale().x) / double(ring.LossyScale().x))) *
                180 / 3.14159265358979323846;
            // The opening is about the Moon, and wider than its disc: no point of the line lies on it.
            EXPECT_LT(std::abs(moonAt), 1) << orbit << ", " << seconds << " s";
            EXPECT_LT(std::abs(ring.InverseTransformPoint(_stage.At(moon)).y), 0.02f)
                << orbit << ", " << seconds << " s: the Moon rides on the orbit as drawn";
            double nearest = 360;
            for (const Vector3 vertex : renderer->SharedMesh()->Data().vertices)
                nearest =
                    std::min(nearest, std::abs(std::remainder(round(ring.TransformPoint(vertex)) - moonAt, 360.0)));
            EXPECT_GT(nearest, 1.1 * moonHalf) << orbit << ", " << seconds << " s";
            EXPECT_LT(nearest, 6) << orbit << ", " << seconds << " s: the line comes back beside the Moon";
        }
    }
}

// At the close, seen from the side, the sunlight is drawn as the overview draws it: arrows with heads that point away
// from the Sun, long enough to reach in over the Moon's orbit rather than standing beside it as a legend.
TEST_F(Movie04Phases, TheClosingViewsSunlightIsArrowsThatReachInOverTheMoonsOrbit) {
    ASSERT_TRUE(_stage.root);
    const std::string sunlight = std::string(SUN_CENTER) + "/sunlight_side/";
    const SceneObject& orbit = _stage.Object(std::string(SUN_CENTER) + "/orbit_side");
    for (const double seconds : {150.5, 158.4}) {
        _stage.SampleAt(seconds);
        const Vector3 sun = _stage.At(std::string(SUN_CENTER) + "/Sun"),
                      earth = _stage.At(std::string(SUN_CENTER) + "/Earth");
        // The orbit's end nearest the Sun, where the Moon stands at the start of the closing view.
        Vector3 towardsSun = orbit.InverseTransformDirection(sun - earth);
        towardsSun.y = 0;
        const Vector3 orbitNear = orbit.TransformPoint(towardsSun.Normalized());
        for (const char* ray : {"ray1", "ray2", "ray3"}) {
            const SceneObject& arrow = _stage.Object(sunlight + ray);
            const auto* renderer = arrow.GetComponent<MeshRenderer>();
            ASSERT_TRUE(renderer && renderer->SharedMesh()) << ray;
            EXPECT_TRUE(arrow.ActiveInHierarchy()) << seconds << " s: " << ray;
            EXPECT_GT(renderer->SharedMaterial()->GetColor().a, 0.5f) << seconds << " s: " << ray;
            const Vector3 from = arrow.TransformPoint({0, 0, 0}), to = arrow.TransformPoint({1, 0, 0});
            EXPECT_LT(Angle(to - from, earth - sun), 3) << seconds << " s: " << ray << " runs from the Sun";
            const Vector3 away = (earth - sun).Normalized();
            EXPECT_GT(Vector3::Dot(to - orbitNear, away), 8)
                << seconds << " s: " << ray << " reaches in over the orbit";
            // Its head: near the tip the mesh is several shafts wide.
            float shaft = 0, head = 0;
            for (const Vector3 vertex : renderer->SharedMesh()->Data().vertices)
                (vertex.x < 0.5f ? shaft : head) = std::max(vertex.x < 0.5f ? shaft : head, std::abs(vertex.y));
            EXPECT_GT(head, 3 * shaft) << ray << " has an arrowhead";
        }
    }
}

// In the overview the sunlight is drawn as the closing view draws it: arrows with heads that run from the Sun, their
// tips short of the larger Moon picture wherever it stands on its way round, so that no picture sits on a ray.
TEST_F(Movie04Phases, TheOverviewsSunlightIsArrowsClearOfTheMoonPictures) {
    ASSERT_TRUE(_stage.root);
    const std::string sunlight = std::string(SUN_CENTER) + "/sunlight/";
    const std::string picture = std::string(PIVOT) + "/dynamic_phases:MoonPhase";
    for (double seconds = 0.5; seconds < 24; seconds += 0.25) {
        _stage.SampleAt(seconds);
        const Vector3 sun = _stage.At(std::string(SUN_CENTER) + "/Sun"),
                      earth = _stage.At(std::string(SUN_CENTER) + "/Earth");
        const bool shown = _stage.Object(picture).ActiveInHierarchy();
        const Vector3 centre = _stage.At(picture), moon = _stage.At(std::string(PIVOT) + "/Moon");
        const float radius = _stage.Object(picture + "/PhaseMoon").LossyScale().x;
        for (const char* ray : {"ray1", "ray2", "ray3", "ray4", "ray5"}) {
            const SceneObject& arrow = _stage.Object(sunlight + ray);
            const auto* renderer = arrow.GetComponent<MeshRenderer>();
            ASSERT_TRUE(renderer && renderer->SharedMesh()) << ray;
            if (!arrow.ActiveInHierarchy() || renderer->SharedMaterial()->GetColor().a < 0.05f)
                continue;
            const Vector3 from = arrow.TransformPoint({0, 0, 0}), to = arrow.TransformPoint({1, 0, 0});
            EXPECT_LT(Angle(to - from, earth - sun), 3) << seconds << " s: " << ray << " runs from the Sun";
            // Seen from above, every point of the ray stays a margin away from both Moons.
            for (double t = 0; t <= 1; t += 0.05) {
                const Vector3 at = from + (to - from) * float(t);
                if (shown) {
                    Vector3 offPicture = at - centre;
                    offPicture.y = 0;
                    EXPECT_GT(offPicture.Magnitude(), radius * 1.25f)
                        << seconds << " s: " << ray << " on the larger Moon";
                }
                Vector3 off = at - moon;
                off.y = 0;
                EXPECT_GT(off.Magnitude(), 1.5f) << seconds << " s: " << ray << " on the Moon";
            }
        }
    }
    float shaft = 0, head = 0;
    const auto* renderer = _stage.Object(sunlight + "ray3").GetComponent<MeshRenderer>();
    for (const Vector3 vertex : renderer->SharedMesh()->Data().vertices)
        (vertex.x < 0.5f ? shaft : head) = std::max(vertex.x < 0.5f ? shaft : head, std::abs(vertex.y));
    EXPECT_GT(head, 3 * shaft) << "the overview's rays have arrowheads";
}

// LINE29-31 say that half of the Moon is always in sunlight: seen from the side at the close, the Moon is drawn large
// enough at 1280x720 for its lit half and its dark half to be told apart, and no larger than the Earth.
TEST_F(Movie04Phases, AtTheCloseTheMoonIsLargeEnoughToSeeItsLitHalf) {
    ASSERT_TRUE(_stage.root);
    const SceneObject& camera = _stage.Object("Movie/cameras/ClosingCamera");
    const auto* lens = camera.GetComponent<StageLens>();
    const double frame =
        lens && lens->animatesFov ? lens->designFov : StageVerticalFov(FormMovie{}.BaseCameraHorizintalFov, 1280, 720);
    const std::string moon = std::string(PIVOT) + "/Moon", earth = std::string(SUN_CENTER) + "/Earth";
    const auto pixels = [&](const std::string& body) {
        const double distance = double(camera.InverseTransformPoint(_stage.At(body)).z);
        const double across = 2 * double(_stage.Object(body).LossyScale().x) / distance;
        return across / (2 * std::tan(frame / 2 * 3.14159265358979 / 180)) * 720;
    };
    // From 149.6 s, 0.4 s into LINE29, to the end of LINE31.
    for (double seconds = 149.6; seconds < 160.4; seconds += 0.5) {
        _stage.SampleAt(seconds);
        EXPECT_GT(pixels(moon), 22) << seconds << " s";
        EXPECT_LT(_stage.Object(moon).LossyScale().x, _stage.Object(earth).LossyScale().x) << seconds << " s";
    }
}

// LINE03-04, seen from above: the Moon going round is drawn large enough that its lit half reads and the leader from
// its picture ends on a disc, not on a speck under the orbit's line, at every one of the eight phases.
TEST_F(Movie04Phases, FromAboveTheOrbitingMoonIsLargeEnoughToSeeItsLitHalf) {
    ASSERT_TRUE(_stage.root);
    const SceneObject& camera = _stage.Object(std::string(PIVOT) + "/dynamic_phases:CameraX/MasterCameraDynamic");
    const double frame = camera.GetComponent<Camera>()->fieldOfView;
    const std::string moon = std::string(PIVOT) + "/Moon";
    for (double seconds = 9.5; seconds < 19.25; seconds += 0.5) {
        _stage.SampleAt(seconds);
        const double distance = double(camera.InverseTransformPoint(_stage.At(moon)).z);
        const double across = 2 * double(_stage.Object(moon).LossyScale().x) / distance;
        EXPECT_GT(across / (2 * std::tan(frame / 2 * 3.14159265358979 / 180)) * 720, 18) << seconds << " s";
    }
}

// LINE27-28, seen from the side: the Earth's shadow is a dark lane that hides the stars behind it, its edges fainter
// than the orbit's line, not a pale box round its name; and the Moon at the orbit's sunward end stands well inside
// the window's left side, at 16:9 and at 4:3.
TEST_F(Movie04Phases, TheClosingViewsShadowIsDarkAndTheMoonKeepsClearOfTheLeftSide) {
    ASSERT_TRUE(_stage.root);
    const SceneObject& camera = _stage.Object("Movie/cameras/ClosingCamera");
    const std::string moon = std::string(PIVOT) + "/Moon";
    for (const double seconds : {141.0, 142.4, 144.0, 146.6, 148.0}) {
        _stage.SampleAt(seconds);
        const Color fill = _stage.Object(std::string(SUN_CENTER) + "/shadow")
                               .GetComponent<MeshRenderer>()
                               ->SharedMaterial()
                               ->GetColor();
        const Color edge = _stage.Object(std::string(SUN_CENTER) + "/shadow_edges/upper")
                               .GetComponent<MeshRenderer>()
                               ->SharedMaterial()
                               ->GetColor();
        const Color orbit = _stage.Object(std::string(SUN_CENTER) + "/orbit_side")
                                .GetComponent<MeshRenderer>()
                                ->SharedMaterial()
                                ->GetColor();
        EXPECT_LT(std::max({fill.r, fill.g, fill.b}), 0.05f) << seconds << " s";
        if (seconds > 143 && seconds < 146) {
            EXPECT_GT(fill.a, 0.8f) << seconds << " s: the shadow hides the stars behind it";
            // and the sky behind it is tinted, so that the dark cone reads against it rather than against black.
            const Color sky = _stage.Object("Movie/cameras/ClosingCamera/sky")
                                  .GetComponent<MeshRenderer>()
                                  ->SharedMaterial()
                                  ->GetColor();
            EXPECT_GT(sky.a * sky.b, 0.15f) << seconds << " s: the sky is blue-grey behind the shadow";
            EXPECT_LT(sky.a, 0.4f) << seconds << " s: and the stars still shine through it";
        }
        // Both go while the view closes in on the full Moon above the shadow (145.2-148.7 s), so that no line runs
        // out by the side of an upright window.
        EXPECT_LE(edge.a, orbit.a * 0.5f) << seconds << " s";
        if (seconds > 145.5 && seconds < 147.5) {
            EXPECT_EQ(orbit.a, 0) << seconds << " s";
        }
        const Vector3 local = camera.InverseTransformPoint(_stage.At(moon));
        const double radius = double(_stage.Object(moon).LossyScale().x);
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{800, 600}}) {
            const double frame = StageVerticalFov(FormMovie{}.BaseCameraHorizintalFov, width, height);
            const double half = std::tan(frame / 2 * 3.14159265358979 / 180) * double(local.z) * width / height;
            const double left = (double(local.x) - radius + half) / (2 * half) * width;
            EXPECT_GT(left, 0.06 * width) << seconds << " s at " << width << "x" << height;
        }
    }
}

} // namespace
} // namespace Orvane::Skyloom::Movies
