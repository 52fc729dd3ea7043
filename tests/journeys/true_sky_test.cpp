/*
 * Compares the simulated sky with well-known astronomy, at fixed dates where the result depends on
 * them. Each test starts an app, often with its clock set beforehand, aims the camera and then
 * checks either the geometry, through body positions and surface coordinates, or the colours of a
 * screenshot at the projected places. Other tests look for flicker and jitter by comparing
 * successive frames. The camera must have come to rest before a picture is taken, since points are
 * projected with the current view and have to match its pixels.
 */
#include "engine/graphics/mesh_renderer.h"
#include "loading/tiles/obj6.h"
#include "mathlib/numeric/math_ex.h"
#include "scene/bodies/building/star_info.h"
#include "scene/bodies/parts/body_rings.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/app_driver.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane::Skyloom;
using namespace Testing;
using namespace std::chrono;

namespace {

// The moment is captured by value because the hook runs after this function has returned.
DriverOptions At(sys_seconds moment) {
    return {.prepare = [moment](ScriptedHost& host) { host.clock.start = moment; }};
}

/// Longitude and latitude, in degrees, of the place on a body that has another overhead.
Vector2 PlaceUnder(const Planet& body, const Planet& other) {
    // The direction to the other body is turned into the surface's own frame, so the result
    // includes the body's tilt and its rotation at that moment. x is the longitude and y the
    // latitude.
    return Orvane::MathLib::MathEx::DecartToLonLatDeg(
        body.SurfaceTransform()->InverseTransformDirection(other.LastPosition() - body.LastPosition()));
}

// Goes the opposite way to PlaceUnder: from longitude and latitude to a point in the scene, with
// east positive.
Vector3 Place(const Planet& body, double longitude, double latitude) {
    return body.SurfaceTransform()->TransformPoint(
        Orvane::MathLib::MathEx::LonLatDegToDecart(longitude, latitude).ToVector3());
}

TEST(TrueSky, AtTheJuneSolsticeNoonStandsOverTheSahara) {
    AppDriver app(At(sys_days(2024y / June / 21) + 12h));
    const Planet& earth = app.Body("Earth");
    // The latitude is the tilt of the Earth's axis. The longitude is not 0 because the Sun runs
    // nearly 2 minutes behind the clock in late June, and the Earth turns a quarter of a degree a
    // minute.
    EXPECT_LT(Vector2::Distance(PlaceUnder(earth, app.Body("Sun")), {0.4f, 23.44f}), 0.7f);

    // Seen from the Sun's direction the whole visible disc is in daylight, so the colours below
    // are those of the ground.
    app.LookFrom(app.Body("Sun").LastPosition(), 3.4f);
    app.Rest();
    const Image picture = app.Screenshot("sky_solstice");
    const auto colorAt = [&](double longitude, double latitude) {
        return MeanColor(picture, app.OnScreen(Place(earth, longitude, latitude)));
    };
    const Color libya = colorAt(22, 25), atlantic = colorAt(-25, 22);
    // Sand is redder than blue and sea the reverse. A surface picture turned or mirrored against
    // the coordinates would put the wrong one under these points.
    EXPECT_GT(libya.r, libya.b + 0.1f);
    EXPECT_GT(atlantic.b, atlantic.r);
    EXPECT_GT(app.OnScreen(Place(earth, 22, 25)).x, app.ScreenCentre().x) << "east is to the right";
    // At this solstice the Sun does not set north of about 66.6 degrees, 90 less 23.4, so 76
    // degrees north is lit.
    EXPECT_GT(colorAt(-40, 76).r, 0.4f) << "the Arctic is lit";
}

TEST(TrueSky, TheMoonIsNewAtTheEclipseOf2024AndShowsItsNearSide) {
    AppDriver app(At(sys_days(2024y / April / 8) + 18h + 20min));
    const Planet& moon = app.Visit("Moon");
    // Both positions are taken from the scene's origin, so this is how far apart the two stand in
    // the sky from there.
    EXPECT_LT(Vector3::Angle(moon.LastPosition(), app.Body("Sun").LastPosition()), 0.6f);
    // The Moon's near side is centred on longitude and latitude 0, but libration swings it by
    // several degrees, hence the wide margin.
    EXPECT_LT(PlaceUnder(moon, app.Body("Earth")).Magnitude(), 10);
    // Looks at the Moon from the side opposite its own position, the near side, which is dark at
    // new moon.
    app.LookFrom(-moon.LastPosition());
    app.Rest();
    EXPECT_LT(Brightness(app.Screenshot("sky_new_moon"), app.ScreenCentre() + Vector2{60, 60}, 20), 0.25f);
}

TEST(TrueSky, SaturnsRingsAreEdgeOnInMarch2025AndOpenIn2017) {
    for (const auto& [day, opening] : {std::pair{2025y / March / 23, 0.0f}, {2017y / October / 17, 27.0f}}) {
        AppDriver app(At(sys_days(day)));
        const Planet& saturn = app.Visit("Saturn");
        // Updates the Earth for the current date before its position is read for the ring angle
        // and the camera.
        app.Body("Earth").UpdatePosition(TimeMachineManager::JD(), app.Body("Saturn"));
        // The rings lie in Saturn's equator, so the latitude that has the Earth overhead is the
        // angle at which they open: 0 is edge-on.
        EXPECT_NEAR(PlaceUnder(saturn, app.Body("Earth")).y, opening, 0.3f);
        app.LookFrom(app.Body("Earth").LastPosition());
        app.Rest();
        const Image picture = app.Screenshot("sky_saturn_" + std::to_string(int(day.year())));
        EXPECT_EQ(app.Label().Caption(), "Saturn");
        // Edge-on, the rings would be a broken line of dots.
        const float ringsOpacity = MeshRenderer::On(saturn.Rings()->Object()).SharedMaterial()->GetColor().a;
        // Both sides must agree: in 2025 the rings have to be faded below half, in 2017 they have
        // to stay at half or above.
        EXPECT_EQ(ringsOpacity < 0.5f, opening == 0) << ringsOpacity;
        // Neptune stood a degree from Saturn, behind it: its marker must not show cut by, or over, the disc.
        const Color neptune = MeanColor(picture, app.OnScreen(app.Body("Neptune").LastPosition()), 6);
        // Neptune's marker would tint this patch blue, so blue may exceed red by less than 0.05.
        EXPECT_LT(neptune.b, neptune.r + 0.05f);
    }
}

/// The share of pixels that change by more than a quarter of full scale between two pictures.
float ChangedShare(const Image& a, const Image& b) {
    int changed = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Color32 p = a.pixels[i], q = b.pixels[i];
        // The channel that changes most decides: a step from 100 to 170 in red alone counts, while
        // 40 in all three channels does not. Both pictures must be of the same size.
        changed += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 64;
    }
    return float(changed) / float(a.pixels.size());
}

/// Until no tile of the body's close-up surface is on its way: one that lands between two pictures is no flicker.
void WaitForTiles(AppDriver& app, const Planet& body) {
    // A body without a close-up surface has no tiles to wait for and returns at once.
    const auto* surface = body.CloseUp() ? body.CloseUp()->HiSurface() : nullptr;
    if (!surface)
        return;
    ASSERT_TRUE(app.StepUntil([&] {
        return std::ranges::none_of(surface->Layers(),
                                    [](Orvane::Obj6Layer* layer) { return layer->TextureRequests().IsLoading(); });
    }));
}

// Fighting depths would show as specks that come and go as the camera creeps back.
TEST(TrueSky, RingsCloudsAndHalosHoldStillAsTheCameraCreepsBack) {
    AppDriver app(At(sys_days(2017y / October / 17)));
    for (const char* name : {"Saturn", "Uranus", "Earth", "Venus", "Sun"}) {
        app.Visit(name);
        // Time is held so that the camera's small move is what differs between the two pictures.
        TimeMachineManager::SetSliderSpeed(0);
        for (const float radii : {2.5f, 12.0f, 120.0f}) {
            const float distance = app.Body(name).Radius() * radii;
            app.LookFromDaySide(distance);
            app.Wait(0.2);
            WaitForTiles(app, app.Body(name));
            const Image before = radii == 12 ? app.Screenshot(std::string("creep_") + name) : app.Capture();
            // A step of 0.05 percent, or 0.006 radii at a distance of 12, is too small to change
            // the picture noticeably by itself.
            app.Rig().Distance = distance * 1.0005f;
            app.Step(2);
            EXPECT_LT(ChangedShare(before, app.Capture()), 1e-3f) << name << " from " << radii << " radii";
        }
    }
}

TEST(TrueSky, PlanetsGoAnticlockwiseSeenFromTheNorth) {
    AppDriver app;
    app.Visit("Sun");
    // The slight lean away from straight overhead gives the view a definite heading.
    app.LookFrom({0, 1, 0.01f}, 3e6f);
    for (const Planet* planet : app.Scene().Bodies().PrimaryPlanets()) {
        if (!planet->ParentPlanet() || !planet->IsMainPlanet())
            continue;
        const PlanetTrajectory& orbit = planet->Trajectory();
        const Vector2 now = app.OnScreen(orbit.GetSplinedPosition(2460000).ToVector3()) - app.ScreenCentre();
        const Vector2 soon = app.OnScreen(orbit.GetPositionInNearestFuture(2460000).ToVector3()) - app.ScreenCentre();
        // The cross product is positive for an anticlockwise turn with y upwards: from (1, 0) to
        // (0, 1) it is 1.
        EXPECT_GT(now.x * soon.y - now.y * soon.x, 0) << planet->ObjectTag();
    }
}

TEST(TrueSky, OrionStandsTheRightWayRound) {
    AppDriver app;
    const auto star = [](const char* name) {
        // The name must be in the star list, as the result of the search is used directly.
        return std::ranges::find(StarInfo::All(), name, &StarInfo::Title)->Position;
    };
    // Orion stands beside the Earth's marker, not behind it.
    const Vector3 alnilam = star("Alnilam").Normalized();
    // The camera stands opposite the star and looks across the centre towards it, moved about 11
    // degrees sideways and 2 up.
    app.LookFrom(-alnilam + Vector3::Up() * 0.04f + Vector3::Cross(Vector3::Up(), alnilam).Normalized() * 0.2f, 1500);
    app.Rest();
    const Image picture = app.Screenshot("sky_orion");
    const Vector2 betelgeuse = app.OnScreen(star("Betelgeuse")), rigel = app.OnScreen(star("Rigel"));
    // Betelgeuse is at the upper left and Rigel at the lower right as seen from the north; a
    // mirrored sky would swap their x.
    EXPECT_TRUE(betelgeuse.x < rigel.x && betelgeuse.y > rigel.y);
    EXPECT_GT(MeanColor(picture, betelgeuse, 3).r, MeanColor(picture, betelgeuse, 3).b);
    for (const char* name : {"Betelgeuse", "Rigel", "Bellatrix", "Alnitak", "Alnilam", "Mintaka"})
        EXPECT_GT(Brightness(picture, app.OnScreen(star(name)), 1), 0.3f) << name;
}

TEST(TrueSky, NothingJittersBesideTheSpaceStationOrSedna) {
    AppDriver app(ARecentDay());
    for (const char* name : {"25544", "Sedna"}) {
        const Planet& body = app.Visit(name);
        app.LookFromDaySide();
        app.Rest();
        app.Screenshot(std::string("beside_") + name);
        // A point away from the body's centre shows unsteady rotation as well as unsteady
        // position.
        const auto corner = [&] { return app.OnScreen(body.SurfaceTransform()->TransformPoint({0.5f, 0.5f, 0.5f})); };
        for (int frame = 0; frame < 120; ++frame) {
            const Vector2 before = corner();
            app.Step();
            // Compared with the frame just before, not the first, so slow steady motion passes
            // while a sudden jump fails.
            ASSERT_LT(Vector2::Distance(corner(), before), 0.1f) << name;
        }
    }
}

} // namespace
