// The compiled stage of the movie of sizes: what the words compare is on stage, whole in the window, when they say it.
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "movies/stage/billboard.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"
#include "support/movies/staged_movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvane::Skyloom::Movies {
namespace {

using namespace Engine;

constexpr double DEGREE = 3.14159265358979323846 / 180;
constexpr std::string_view CAMERA = "Movie/cameras/MainCamera", MARS = "Movie/bodies/Mars",
                           EARTH = "Movie/bodies/Earth", VENUS = "Movie/bodies/Venus";

class SizesStage : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_stage.Load("Movie01")); }

    /// Where a point falls in a 16:9 window, from 0 to 1 across and up: the camera's field of view is its height.
    Vector2 Seen(Vector3 world) const {
        const SceneObject& camera = _stage.Object(CAMERA);
        const Vector3 local = camera.InverseTransformPoint(world);
        const double half = std::tan(camera.GetComponent<Camera>()->fieldOfView / 2 * DEGREE) * double(local.z);
        return Vector2{float(0.5 + local.x / (half * 16 / 9) / 2), float(0.5 + local.y / half / 2)};
    }

    /// The body's disc lies wholly in the window and above the subtitles, in the bottom fifth.
    void ExpectWhole(std::string_view body, double seconds) const {
        const SceneObject& object = _stage.Object(body);
        EXPECT_TRUE(object.ActiveInHierarchy()) << body << " at " << seconds << " s";
        const float radius = object.LossyScale().x;
        for (const Vector3 side : {Vector3{-1, 0, 0}, Vector3{1, 0, 0}, Vector3{0, -1, 0}, Vector3{0, 1, 0}}) {
            const Vector2 at = Seen(object.Position() + side * radius);
            EXPECT_GT(at.x, 0.0f) << body << " at " << seconds << " s";
            EXPECT_LT(at.x, 1.0f) << body << " at " << seconds << " s";
            EXPECT_GT(at.y, 0.2f) << body << " at " << seconds << " s";
            EXPECT_LT(at.y, 1.0f) << body << " at " << seconds << " s";
        }
    }

    Testing::EngineDriver _app{{.graphics = false, .makeRun = Testing::Runs::Movies}};
    Testing::StagedMovie _stage;
};

TEST_F(SizesStage, MarsSurfaceIsComparedWithTheEarthsDryLandWithBothOnStage) {
    // The middle of LINE08, "Yet its surface is about as big as all the dry land on the Earth".
    _stage.SampleAt(33.55);
    ExpectWhole(MARS, 33.55);
    ExpectWhole(EARTH, 33.55);
    // Each figure stands just above its body.
    for (const auto& [name, body] : {std::pair{"Movie/mars_surface_name", MARS}, {"Movie/earth_land_name", EARTH}}) {
        const SceneObject& label = _stage.Object(name);
        EXPECT_TRUE(label.ActiveInHierarchy()) << name;
        const Vector3 above = label.Position() - _stage.At(body);
        EXPECT_NEAR(above.x, 0, 0.01) << name;
        EXPECT_GT(above.y, _stage.Object(body).LossyScale().x) << name;
        EXPECT_LT(above.y, 1.5 * _stage.Object(body).LossyScale().x) << name;
        const Vector2 at = Seen(label.Position());
        EXPECT_GT(at.x, 0.15f) << name;
        EXPECT_LT(at.x, 0.85f) << name;
    }
}

TEST_F(SizesStage, VenusJoinsTheRowBetweenMarsAndTheEarthWithoutCrossingIt) {
    // The middles of LINE09 and LINE10: Venus beside the Earth, its twin in size.
    for (double seconds : {38.05, 42.4}) {
        _stage.SampleAt(seconds);
        ExpectWhole(VENUS, seconds);
        ExpectWhole(EARTH, seconds);
    }
    // On its way in it passes behind the Earth, never through it.
    for (double seconds = 34.4; seconds <= 36.6; seconds += 1.0 / 24) {
        _stage.SampleAt(seconds);
        const float apart = (_stage.At(VENUS) - _stage.At(EARTH)).Magnitude();
        EXPECT_GT(apart, _stage.Object(VENUS).LossyScale().x + _stage.Object(EARTH).LossyScale().x) << seconds;
    }
}

TEST_F(SizesStage, UranusIsShownSpinningAboutAnAxisTippedOverOnItsSide) {
    // The middle of LINE16, "It spins tipped over on its side".
    _stage.SampleAt(67.2);
    constexpr std::string_view URANUS = "Movie/bodies/Uranus";
    const SceneObject& uranus = _stage.Object(URANUS);
    ExpectWhole(URANUS, 67.2);
    // Its axis lies 97.8 degrees from its orbit's pole, near enough: seen lying across the window, not upright.
    const Vector3 axis = uranus.TransformDirection(Vector3::Up());
    EXPECT_GT(std::acos(std::abs(double(axis.y))) / DEGREE, 75);
    const Vector2 pole = Seen(uranus.Position() + axis * uranus.LossyScale().x), centre = Seen(uranus.Position());
    EXPECT_GT(std::abs(pole.x - centre.x) * 16 / 9, 3 * std::abs(pole.y - centre.y)) << "across the window";
    // The axis is drawn through it, and the spin arrow turns about it beyond a pole.
    for (const char* part : {"Movie/bodies/Uranus/axis", "Movie/bodies/Uranus/spin"})
        EXPECT_TRUE(_stage.Object(part).ActiveInHierarchy()) << part;
    const Vector3 arrow = _stage.At("Movie/bodies/Uranus/spin") - uranus.Position();
    EXPECT_GT(std::abs(double(Vector3::Dot(arrow.Normalized(), axis))), 0.99) << "on the axis";
    EXPECT_GT(arrow.Magnitude(), uranus.LossyScale().x) << "beyond the pole";
    // Large enough to be seen at a glance: its loop more than half as wide as the planet.
    EXPECT_GT(_stage.Object("Movie/bodies/Uranus/spin").LossyScale().x, 0.55f * uranus.LossyScale().x);
    // Only while it is said.
    _stage.SampleAt(62);
    EXPECT_FALSE(_stage.Object("Movie/bodies/Uranus/spin").ActiveInHierarchy());
    _stage.SampleAt(71.2);
    EXPECT_FALSE(_stage.Object("Movie/bodies/Uranus/spin").ActiveInHierarchy());
}

TEST_F(SizesStage, TheFirstWorldUnderTheHeadingIsNamedADwarfPlanet) {
    // The middle of LINE01: the heading asks about the planets over Pluto alone, which is named for what it is.
    _stage.SampleAt(2.5);
    constexpr std::string_view NAME = "Movie/cameras/MainCamera/pluto_name", PLUTO = "Movie/bodies/Pluto";
    ASSERT_TRUE(_stage.Object(NAME).ActiveInHierarchy());
    const Vector2 name = Seen(_stage.At(NAME)), pluto = Seen(_stage.At(PLUTO));
    EXPECT_NEAR(name.x, pluto.x, 0.02);
    EXPECT_LT(name.y, pluto.y) << "under it";
    EXPECT_GT(name.y, 0.25f) << "above the subtitles";
    // It goes before Pluto, drawing near, could reach it.
    for (double seconds = 1; seconds < 3.5; seconds += 0.25) {
        _stage.SampleAt(seconds);
        const float radius =
            (Seen(_stage.At(PLUTO) + Vector3{0, _stage.Object(PLUTO).LossyScale().x, 0}).y - Seen(_stage.At(PLUTO)).y);
        EXPECT_LT(Seen(_stage.At(NAME)).y + 0.03f, Seen(_stage.At(PLUTO)).y - radius) << seconds;
    }
    _stage.SampleAt(4);
    EXPECT_FALSE(_stage.Object(NAME).ActiveInHierarchy());
}

TEST_F(SizesStage, ProminencesStandAllRoundTheSunsLimbAndSomeRiseHighAboveIt) {
    // The middle of LINE24, "The loops at its edge are prominences: clouds of hot gas", with the whole Sun in view.
    _stage.SampleAt(97.6);
    const SceneObject& sun = _stage.Object("Movie/bodies/Sun");
    const float radius = sun.LossyScale().x;
    std::vector<double> around;
    int high = 0;
    for (const SceneObject* loop : _stage.Object("Movie/prominences").Children()) {
        ASSERT_TRUE(loop->ActiveInHierarchy()) << loop->Name();
        const Vector3 out = loop->Position() - sun.Position();
        const Vector3 inView{out.x, out.y, 0};
        // Each stands on the limb, its feet behind the disc, rising outward.
        EXPECT_NEAR(inView.Magnitude() / radius, 1, 0.02) << loop->Name();
        EXPECT_GT(Vector3::Dot(loop->TransformDirection(Vector3::Up()), inView.Normalized()), 0.99) << loop->Name();
        // The arch rises some three eighths of the picture's height above its feet.
        const float rises = 0.37f * loop->GetComponent<Billboard>()->height;
        EXPECT_GT(rises, 0.08f * radius) << loop->Name() << ": a prominence, not a speck";
        high += rises > 0.15f * radius;
        around.push_back(std::atan2(double(out.y), double(out.x)) / DEGREE);
        const Vector2 top = Seen(loop->Position() + loop->TransformDirection(Vector3::Up()) * rises);
        EXPECT_GT(top.y, 0.2f) << loop->Name() << ": above the subtitles";
        EXPECT_LT(top.y, 1.0f) << loop->Name();
    }
    EXPECT_GE(around.size(), 5u);
    EXPECT_GE(high, 3) << "several of them larger than the whole Earth, seen so";
    // All round the limb: no stretch of it without one much wider than a third of the circle, the widest being
    // the bottom of the disc, just above the subtitles, where one would reach into them.
    std::ranges::sort(around);
    double widest = around.front() + 360 - around.back();
    for (std::size_t n = 1; n < around.size(); ++n)
        widest = std::max(widest, around[n] - around[n - 1]);
    EXPECT_LT(widest, 130);
}

TEST_F(SizesStage, WhileTheSunIsMeasuredByTheEarthTheEarthsNameIsTiedToItNotToNeptune) {
    // The middle of LINE22, "The Sun is 109 times as wide as the Earth": the Earth is a speck beside Neptune.
    _stage.SampleAt(90.8);
    const SceneObject& earth = _stage.Object("Movie/bodies/EarthOverSun");
    const SceneObject& neptune = _stage.Object("Movie/bodies/Neptune");
    const SceneObject& leader = _stage.Object("Movie/earth_far_leader");
    ASSERT_TRUE(leader.ActiveInHierarchy());
    ASSERT_TRUE(_stage.Object("Movie/earth_far_name").ActiveInHierarchy());
    // A ring round the Earth, in the sky just off the Sun's limb, and a line from it leftwards to the name, which
    // stands in the dark beside the row rather than on the bright disc.
    const SceneObject& mark = _stage.Object("Movie/earth_far_mark");
    ASSERT_TRUE(mark.ActiveInHierarchy());
    EXPECT_NEAR(mark.Position().x, earth.Position().x, 0.5f);
    EXPECT_NEAR(mark.Position().y, earth.Position().y, 0.5f);
    const Vector3 near = leader.TransformPoint({}), far = leader.TransformPoint({1, 0, 0});
    EXPECT_NEAR(near.y, earth.Position().y, 0.5f);
    EXPECT_NEAR(far.y, earth.Position().y, 0.5f);
    EXPECT_LT(near.x, earth.Position().x - earth.LossyScale().x) << "it stops short of the Earth";
    EXPECT_LT(far.x, near.x);
    EXPECT_LT(earth.Position().x + earth.LossyScale().x, neptune.Position().x - neptune.LossyScale().x);
    // The name ends where the line does, left of the Earth, away from Neptune.
    const Vector3 name = _stage.At("Movie/earth_far_name");
    EXPECT_LT(name.x, far.x + 0.5f);
    EXPECT_GT(name.x, far.x - 10);
}

TEST_F(SizesStage, AtTheCloseTheRowEndsOnJupiterWholeInsideTheWindow) {
    // LINE25, "Many of them are larger than the whole Earth", over the limb to the movie's last frame: the row ends on
    // the largest planet of all, whole, and Saturn's rings (their outer edge 2.33 of Saturn's radii out) and Jupiter
    // stand well inside the window's sides and above the subtitles. A window of another shape shows this 16:9 frame
    // whole; an upright one stands Jupiter under the row (its tall pose).
    const SceneObject& saturn = _stage.Object("Movie/bodies/Saturn");
    const SceneObject& jupiter = _stage.Object("Movie/bodies/Jupiter");
    for (double seconds : {101.4, 102.9, 104.1}) {
        _stage.SampleAt(seconds);
        const float rings = 2.33f * saturn.LossyScale().x;
        EXPECT_LT(Seen(saturn.Position() + Vector3{rings, 0, 0}).x, 0.96f) << seconds;
        EXPECT_GT(Seen(saturn.Position() - Vector3{rings, 0, 0}).x, 0.04f) << seconds;
        EXPECT_LT(Seen(saturn.Position() + Vector3{rings, 0, 0}).x,
                  Seen(jupiter.Position() - Vector3{jupiter.LossyScale().x, 0, 0}).x)
            << seconds << ": Jupiter stands beyond the rings, not on them";
        EXPECT_LT(Seen(jupiter.Position() + Vector3{jupiter.LossyScale().x, 0, 0}).x, 0.96f) << seconds;
        ExpectWhole("Movie/bodies/Jupiter", seconds);
    }
}

} // namespace
} // namespace Orvane::Skyloom::Movies
