/*
 * Runs the whole app through scripted user journeys and checks both the scene's state and the
 * brightness or colour of its pictures. Each test starts its own AppDriver, changes the date,
 * camera, selection, window or data files, and lets frames pass before it measures, because screen
 * positions and captions hold only for the frame just drawn. Two helpers compare the discs of
 * bodies, as drawn at that moment, with captions and with on-screen controls. Screenshots are
 * saved along the way under names that tell the journeys apart.
 */
#include "app/run_application.h"
#include "app/skyloom_app.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "scene/bodies/building/star_info.h"
#include "scene/bodies/orbits/satellite_elements.h"
#include "scene/bodies/parts/hud_object.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "support/basics/logged_errors.h"

#include <algorithm>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

// Opening::Watch leaves the start-up to the test, which steps through the loading itself and calls
// FinishOpening only after it has seen the camera still far out.
TEST(Exploring, ColdStartShowsTheLoadingScreenThenFliesInToTheEarth) {
    AppDriver app({}, AppDriver::Opening::Watch);
    app.Screenshot("start_loading");
    EXPECT_TRUE(RunApplication::IsActive());
    // The loading screen and its fade change the picture too little from one frame to the next to be seen as
    // moving; from the start of the load a routine waits for every frame, so that the frames are not slowed to those
    // of a picture at rest.
    app.Step();
    int framesAtRest = 0;
    ASSERT_TRUE(app.StepUntil([&] {
        // The end of loading is tested before counting, so the frame on which the loading screen
        // goes is not held against the count.
        if (!RunApplication::IsActive())
            return true;
        // A due time of 0 means that a routine wants the very next frame. The comparison adds 0 or
        // 1, so this counts the frames on which no routine did.
        framesAtRest += World::Current().Routines().NextDue() != 0.0;
        return false;
    }));
    EXPECT_EQ(framesAtRest, 0);
    EXPECT_GT(app.Rig().Distance, 1e12f);
    app.Screenshot("start_flying_in");

    app.FinishOpening();
    const Planet& earth = app.Body("Earth");
    EXPECT_TRUE(earth.Selected());
    EXPECT_NEAR(earth.PlanetScreenSize(), 0.5, 0.03);
    EXPECT_GT(Brightness(app.Screenshot("start_earth"), app.ScreenCentre(), 100), 0.05f);
}

TEST(Exploring, DragTurnsPinchAndWheelZoomAndAFlingKeepsTurning) {
    AppDriver app;
    const Vector2 centre = app.ScreenCentre();
    // Taken before the drag: a world point that starts under the middle of the screen, so its
    // later x shows how far the globe has turned with the finger.
    const Vector3 facing = app.Rig().PositionFromAlphaTheta().Normalized();
    app.Drag(centre, centre + Vector2{150, 0});
    app.Wait(1);
    EXPECT_GT(app.OnScreen(facing).x, centre.x + 20) << "the globe follows the finger";
    app.Screenshot("gesture_dragged");

    float distance = app.Rig().Distance;
    app.Pinch(centre, 100, 250);
    app.Wait(1);
    // Spreading the fingers from 100 to 250 zooms in; the bound only asks for a clear change, not
    // for an exact ratio.
    EXPECT_LT(app.Rig().Distance, 0.8f * distance);
    app.Screenshot("gesture_pinched");
    distance = app.Rig().Distance;
    app.Wheel(centre, -4);
    app.Wait(1);
    EXPECT_GT(app.Rig().Distance, 1.1f * distance);
    // Far more wheel travel than the zoom needs, so that the distance runs into its lower limit
    // and the check below tests the stop itself.
    for (int i = 0; i < 30; ++i)
        app.Wheel(centre, 20);
    app.Wait(4);
    EXPECT_NEAR(app.Rig().Distance, app.Rig().MinDistance(), 0.01f);

    app.Fling(centre, centre + Vector2{200, 0});
    // The long wait lets the fast part of the fling die away, leaving only the slow, steady
    // turning to be measured.
    app.Wait(8);
    const Vector3 before = app.Rig().MainPosition;
    app.Step(10);
    // One degree over ten frames, so about 0.1 degree a frame: the turning must neither stop nor
    // run on at the speed of the fling.
    EXPECT_NEAR(Vector3::Angle(before, app.Rig().MainPosition), 1, 0.05f);
    app.Screenshot("gesture_flung");
}

TEST(Exploring, TapOnAMarkerFliesThere) {
    AppDriver app;
    app.LookFrom({0.3f, 0.6f, 1}, 250);
    app.Wait(1);
    app.Screenshot("marker_moon");
    // The tap lands 12 to the side of the Moon's centre, so it passes only if the marker accepts
    // touches around it.
    app.Tap(app.OnScreen(app.Body("Moon").LastPosition()) + Vector2{12, 0});
    EXPECT_TRUE(app.Body("Moon").Selected());
    // Must be checked before Settle, which lets the flight run to its end.
    EXPECT_TRUE(app.Scene().Flight().Pending());
    app.Settle();
    EXPECT_LT(Vector2::Distance(app.OnScreen(app.Body("Moon").LastPosition()), app.ScreenCentre()), 1);
    EXPECT_NEAR(app.Body("Moon").PlanetScreenSize(), 0.5, 0.03);
    app.Rest();
    EXPECT_EQ(app.Label().Caption(), "Moon");
    app.Screenshot("marker_moon_reached");
}

TEST(Exploring, EveryBodyIsTexturedAndLit) {
    constexpr int SIDE = 240, COLUMNS = 9;
    AppDriver app(ARecentDay({.width = SIDE, .height = SIDE}));
    // Nine columns by six rows give 54 cells. A 55th body would get row -1 in the copy below, so a
    // longer list needs a taller sheet.
    Image sheet = Image::Filled(SIDE * COLUMNS, SIDE * 6);
    int count = 0;
    for (Planet* body : app.Scene().Bodies().AllPlanets()) {
        // A satellite that has come down, such as ERBS, is no longer drawn.
        if (!body->Surface() || !body->IsInService(TimeMachineManager::JD()))
            continue;
        app.Visit(body->ObjectTag());
        if (body->ParentPlanet())
            app.LookFromDaySide();
        app.Rest();
        const Image picture = app.Capture();
        EXPECT_EQ(app.Label().Caption(), body->ShortTitle());
        EXPECT_EQ(app.Label().CaptionAlpha(), 1) << body->ObjectTag();
        EXPECT_TRUE(body->IsAnySurfaceVisible() && body->Surface()->MainMaterial()->MainTexture()) << body->ObjectTag();
        EXPECT_GT(Brightness(picture, app.ScreenCentre(), 20), 0.06f) << body->ObjectTag();
        // Copies the picture row by row, filling the sheet from its highest row index down. Body
        // 10 goes to column 10 % 9 = 1 and row 5 - 10 / 9 = 4, so its corner is at x 240, y 960.
        for (int y = 0; y < SIDE; ++y)
            std::copy_n(&picture.At(0, y), SIDE, &sheet.At(count % COLUMNS * SIDE, (5 - count / COLUMNS) * SIDE + y));
        ++count;
    }
    // An exact count, so that a body wrongly skipped above fails the test; it has to change when
    // bodies are added or go out of service on the chosen day.
    EXPECT_EQ(count, 52);
    // The write returns something that tests false on success, hence ASSERT_FALSE.
    ASSERT_FALSE(Files::WriteAtomically(ScreenshotPath("every_body"), sheet.EncodePng()));
}

TEST(Exploring, ZoomingOutPassesTheBeltsTheStarsAndTheGalaxy) {
    AppDriver app;
    app.Visit("Sun");
    const PointsManager& points = app.Scene().Sky().Points();
    const auto view = [&](const std::string& name, Vector3 direction, float distance) {
        app.LookFrom(direction, distance);
        app.Wait(1.5);
        return app.Screenshot(name);
    };
    view("out_inner_system", {0, 0.6f, 1}, 2.4e5f);
    EXPECT_TRUE(points.asteroidPointsData1->Active);
    view("out_outer_system", {0, 0.6f, 1}, 3e6f);
    // Each set of points belongs to a range of distances: farther out the next set must come on
    // and the nearer one must go off, not just be covered.
    EXPECT_TRUE(points.kuiperPointsData1->Active && !points.asteroidPointsData1->Active);
    view("out_stars", {0, 0.6f, 1}, 6e10f);
    const Image galaxy = view("out_galaxy", {0.87f, 0.55f, -0.35f}, 2e14f);
    EXPECT_TRUE(points.galaxyPointsData->Active && !points.starsPointsData->Active);
    EXPECT_GT(Brightness(galaxy, app.ScreenCentre(), 100), 0.1f);
}

TEST(Exploring, TapOnAStarsCaptionFliesToThatStar) {
    AppDriver app;
    app.LookFrom({0, 0.6f, 1}, 3e10f);
    app.Wait(2);
    const auto& stars = StarInfo::All();
    const auto sirius = std::ranges::find(stars, "Sirius", &StarInfo::Title);
    app.Tap(app.OnScreen(sirius->Position));
    app.Settle();
    // A star goes through the same selection as the planets, so it is read back as the selected
    // planet.
    EXPECT_EQ(app.Scene().SelectedPlanet()->Title(), "Sirius");
    const Color color = MeanColor(app.Screenshot("star_sirius"), app.ScreenCentre(), 30);
    EXPECT_GT(color.b, 0.7f);
    EXPECT_GE(color.b, color.r);

    app.Visit("Mars");
    EXPECT_FALSE(app.Scene().Bodies().AllStars().front()->IsAnySurfaceVisible());
}

TEST(Exploring, OrreryEnlargesTheBodiesAndGivesThemBack) {
    AppDriver app;
    Testing::ToggleViewMode();
    app.Settle();
    EXPECT_EQ(app.Scene().CurrentState(), SceneState::OrreryMode);
    EXPECT_EQ(app.Body("Earth").Radius(), 40);
    // In the orrery a moon is scaled to nothing until its own planet's family is picked. Picking
    // Io below brings up its sister Europa, while the Earth's Moon stays at 0.
    EXPECT_EQ(app.Body("Io").GlobalMultiplier(), 0);
    app.LookFrom({0.2f, 0.5f, 1}, 7000);
    app.Wait(1);
    app.Screenshot("orrery");

    app.Scene().Selection().SolarObjectSelectedFromSearch("Jupiter/Io");
    app.Settle();
    EXPECT_EQ(app.Body("Europa").GlobalMultiplier(), 1);
    EXPECT_EQ(app.Body("Moon").GlobalMultiplier(), 0);
    app.Screenshot("orrery_io");

    Testing::ToggleViewMode();
    app.Settle();
    EXPECT_EQ(app.Scene().CurrentState(), SceneState::ProportionalMode);
    // Goes over all the bodies, since the orrery changes both the radius and the multiplier and
    // either could be left behind.
    for (const Planet* body : app.Scene().Bodies().AllPlanets())
        EXPECT_TRUE(body->Radius() == body->RealRadius() && body->GlobalMultiplier() == 1) << body->ObjectTag();
}

/// Which drawn disc, if any, lies over a point of the screen: the body's own, or a nearer body's.
const Planet* DiscOver(AppDriver& app, const Planet& owner, Vector2 point) {
    const Ray ray = app.Rig().MainCamera().ScreenPointToRay(point);
    for (const Planet* body : app.Scene().Bodies().AllPlanets()) {
        if (!body->IsAnySurfaceVisible() || body->Visibility() == 0 || body->LODIndex() < 0)
            continue;
        // Only a nearer body can cover the caption, so those as far away or farther are passed
        // over. The owner is let through, because a caption must not lie on its own disc either.
        if (body != &owner && body->LastCameraDistance() >= owner.LastCameraDistance())
            continue;
        // Returns the first hit in list order, which need not be the nearest; callers only learn
        // that some disc is there.
        if (ray.HitSphere(body->LastPosition(), body->Radius()))
            return body;
    }
    return nullptr;
}

TEST(Exploring, CaptionsStayClearOfTheDiscsBeforeThem) {
    AppDriver app;
    app.SetDate(2460483);
    const Planet& io = app.Visit("Io");
    // From beside Io, with Jupiter and its other moons at one side of the view.
    const Vector3 fromJupiter = (io.LastPosition() - app.Body("Jupiter").LastPosition()).Normalized();
    const Vector3 aside = Vector3::Cross(fromJupiter, Vector3::Up()).Normalized();
    // The camera looks past Io towards Jupiter, turned off their line by about 11, 17 and 24
    // degrees, so Jupiter's disc moves sideways behind the captions.
    for (const float sideways : {0.2f, 0.3f, 0.45f}) {
        app.LookFrom(fromJupiter + aside * sideways + Vector3::Up() * 0.05f);
        app.Wait(1);
        app.Screenshot("captions_beside_jupiter_" + std::to_string(int(sideways * 100)));
        int shown = 0;
        for (const HudObject* hud : Scene::FindComponents<HudObject>()) {
            const SceneObject& caption = *hud->Object().Find("target")->Find("caption");
            const Renderer& text = *caption.GetComponent<Renderer>();
            const bool drawn = caption.ActiveInHierarchy() && text.Enabled() && hud->HudPosition().z >= 0;
            // A caption faded below 5 percent counts as hidden, as does one whose position is
            // behind the camera.
            if (!drawn || text.SharedMaterial()->GetColor().a < 0.05f)
                continue;
            ++shown;
            const Planet& owner = app.Body(hud->Object().Name());
            const Bounds box = text.WorldBounds();
            // Tests nine points of the text's box: corners, middles of the edges and centre. The
            // box is measured from the middle of the screen, so ScreenCentre is added.
            for (const float x : {-1.0f, 0.0f, 1.0f})
                for (const float y : {-1.0f, 0.0f, 1.0f}) {
                    const Vector3 corner = box.center + Vector3{box.extents.x * x, box.extents.y * y, 0};
                    const Planet* disc = DiscOver(app, owner, app.ScreenCentre() + corner.XY());
                    // The message is evaluated only when the check fails, and then disc is not
                    // null.
                    EXPECT_EQ(disc, nullptr) << owner.ObjectTag() << "'s caption lies over " << disc->ObjectTag();
                }
        }
        // Without this the test would pass when no caption was drawn at all.
        EXPECT_GT(shown, 2);
    }
}

TEST(Exploring, CometKeepsItsTailAwayFromTheSunAtEveryScale) {
    AppDriver app;
    app.SetDate(2446470.5); // Halley's perihelion of 1986, when its tails were long
    const Planet& comet = app.Visit("1P_Halley");
    const Vector3 fromSun = (comet.LastPosition() - app.Body("Sun").LastPosition()).Normalized();
    for (const auto& [name, distance] : {std::pair{"comet_near", 0.03f}, {"comet_far", 3000.0f}}) {
        // Looks at right angles to the line from the Sun, so the tail lies across the picture and
        // is not foreshortened.
        app.LookFrom(Vector3::Cross(fromSun, Vector3::Up()), distance);
        app.Wait(1);
        const Image picture = app.Screenshot(name);
        // Scales with the viewing distance, 0.0036 at 0.03 and 360 at 3000, so both measuring
        // points fall at about the same place on the screen at either scale.
        const Vector3 reach = fromSun * (distance * 0.12f);
        EXPECT_GT(Brightness(picture, app.OnScreen(reach), 8), Brightness(picture, app.OnScreen(-reach), 8) + 0.05f);
    }
}

TEST(Exploring, OnlyTurningTheScreenChangesTheDistance) {
    AppDriver app;
    const float distance = app.Rig().Distance;
    // Widths from 1200 down to 850 all stay above the height of 720, so the screen remains
    // landscape and the distance must hold. Only the later 540 by 960 turns it to portrait and
    // frames the Earth anew.
    for (int width = 1200; width > 800; width -= 50) {
        app.Host().displays.Resize(width, 720);
        app.Step(2);
    }
    EXPECT_NEAR(app.Rig().Distance, distance, 1e-3f);
    app.Host().displays.Resize(540, 960);
    app.Wait(1);
    app.Settle();
    EXPECT_NEAR(app.Body("Earth").PlanetScreenSize(), 0.5, 0.05);
    app.Screenshot("portrait");
}

TEST(Exploring, FlightsGoRoundBodiesInTheWay) {
    AppDriver app;
    // Starts on the side of the Earth away from the Moon, so that the straight way there would
    // lead through the globe.
    app.LookFrom(-app.Body("Moon").LastPosition() + Vector3{0, 0.5f, 0});
    app.Scene().Selection().SetSelectedPlanet(&app.Body("Moon"), true);
    // Steps frame by frame instead of settling, because a pass through the globe would not show in
    // the final position.
    while (app.Scene().Flight().Pending()) {
        app.Step();
        ASSERT_GT(app.Rig().MainPosition.Magnitude(), 1.15f);
    }
}

TEST(Exploring, ReloadedSceneRestoresTheViewUnlessThatIsDamaged) {
    AppDriver app;
    app.Visit("Saturn");
    app.LookFrom({1, 0.5f, 0}, 90);
    const float theta = app.Rig().Theta;
    Scene::Load(std::string(MAIN_SCENE));
    app.Wait(0.2);
    EXPECT_TRUE(app.Body("Saturn").Selected());
    EXPECT_NEAR(app.Rig().Distance, 90, 0.01f);
    EXPECT_NEAR(app.Rig().Theta, theta, 1e-3f);

    std::vector<std::string> warnings;
    // Keeps only the warnings about the saved view, so that other warnings during a reload do not
    // upset the count.
    const Log::Listener listener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning && line.starts_with("The saved view"))
            warnings.emplace_back(line);
    });
    // The first text names a real body but ends after three lines; the second is a single name
    // that matches no body.
    for (const char* damaged : {"Saturn\nFalse\n2.4E+006\n", "Vulcan"}) {
        // Switched off before the text is written, so that anything the scene stores on going
        // inactive cannot replace the damaged view.
        app.Scene().Object().SetActive(false);
        Preferences::Main().SetString("CurrentState", damaged);
        Scene::Load(std::string(MAIN_SCENE));
        app.Wait(0.2);
        EXPECT_TRUE(app.Body("Earth").Selected());
    }
    EXPECT_EQ(warnings.size(), 2u);
    app.Visit("Mars");
    app.Restart();
    EXPECT_TRUE(app.Body("Earth").Selected()) << "a cold start ignores the saved view";
}

TEST(Exploring, NamesAndViewsThatMatchNothingChangeNothing) {
    AppDriver app(ARecentDay());
    app.Visit("Mars");
    const float distance = app.Rig().Distance;
    ViewKeeper& views = app.Scene().Views();
    // A complete view of the present state with only the body's name changed, so the refusal below
    // can come only from that name.
    SavedView unknown = views.SaveCurrentState();
    unknown.body = "Vulcan";
    int warnings = 0;
    const Log::Listener listener([&](Log::Level level, std::string_view) { warnings += level == Log::Level::Warning; });
    EXPECT_FALSE(views.LoadBookmark("no-such-bookmark"));
    // Checked before the other failing calls, as the listener counts every warning and they may
    // add their own.
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(views.LoadCurrentState(unknown));
    EXPECT_FALSE(app.Scene().Selection().SatelliteSelectedFromStore("sat99999"));
    // Gives a wrongly accepted view or selection a frame in which to show itself.
    app.Step();
    EXPECT_TRUE(app.Body("Mars").Selected());
    EXPECT_EQ(app.Rig().Distance, distance);

    // The same call with a known number must work, which shows that the refusal above was due to
    // the number.
    EXPECT_TRUE(app.Scene().Selection().SatelliteSelectedFromStore("sat25544"));
    EXPECT_TRUE(app.Body("25544").Selected());
}

TEST(Exploring, SatelliteViewsLendOrbitsAndThePresentTakesThemBack) {
    AppDriver app(ARecentDay());
    const auto lines = [&](const char* name) {
        return app.Body(name).Object().GetComponent<SatelliteElements>()->GetCurrentTLE();
    };
    // Read before any view is loaded, since loading one replaces the satellite's lines.
    const auto live = lines("25544");
    ViewKeeper& views = app.Scene().Views();
    app.Visit("25544");
    SavedView view = views.SaveCurrentState();
    for (const char* other : {"20580", "27386"}) {
        // The view still names 25544 but now carries another satellite's lines, so loading it puts
        // 25544 on a borrowed orbit.
        std::tie(view.tle1, view.tle2) = lines(other);
        ASSERT_TRUE(views.LoadCurrentState(view));
        EXPECT_EQ(lines("25544"), lines(other));
    }
    TimeMachineManager::SetNow(true);
    app.Step(2);
    EXPECT_EQ(lines("25544"), live) << "the second view lent its orbit over the first, not over the live one";
}

TEST(Exploring, BodiesLeftBehindGiveBackTheirLargeTexturesAndGetThemAgainOnReturn) {
    AppDriver app;
    const auto width = [&](std::string_view name) {
        const TexturePtr texture = app.Body(name).Surface()->MainMaterial()->MainTexture();
        return texture ? texture->Width() : 0;
    };
    const int close = width("Earth");
    EXPECT_GT(close, 256);
    app.Visit("Neptune");
    // 256 is the width left once the large texture is given back. That happens some frames after
    // leaving, hence the stepping.
    EXPECT_TRUE(app.StepUntil([&] { return width("Earth") == 256; })) << width("Earth");
    EXPECT_GT(width("Neptune"), 256);
    app.Screenshot("left_behind_neptune");
    app.Visit("Earth");
    // No stepping here: the large texture must already be back when Visit returns.
    EXPECT_EQ(width("Earth"), close);
    EXPECT_TRUE(app.StepUntil([&] { return width("Neptune") == 256; })) << width("Neptune");
    app.Screenshot("left_behind_earth_again");
}

TEST(Exploring, MissingAndTruncatedFilesAreLoggedAndTheAppStaysUsable) {
    namespace fs = std::filesystem;
    // Announced before the driver starts, because the damaged files are already read during
    // start-up.
    for (const char* complaint : {"Earth00", "Night texture", "Stars.dat", "GalaPoints.dat", "StarNames.txt"})
        ExpectError(complaint);
    AppDriver app({.prepare = [](ScriptedHost& host) {
        const fs::path data = host.services.folders.packaged = BuildDir() / "damaged-data";
        // Clears what an earlier run left, as the copy below reports an error on files that
        // already exist.
        fs::remove_all(data);
        // Hard links give a full data folder without copying its contents. Removing a link leaves
        // the source file in place.
        fs::copy(DataDir(), data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
        fs::remove(data / "streaming/DDSTextures/Night/Earth00.dds");
        fs::remove(data / "streaming/GalaPoints.dat");
        for (const char* name : {"DDSTextures/Main/Earth00.dds", "Stars.dat", "StarNames.txt"}) {
            const fs::path file = data / "streaming" / name;
            // A linked file shares its bytes with the source data, so the shortened text has to
            // replace the file; cutting it in place would damage the source too.
            ASSERT_FALSE(Files::WriteAtomically(file, Files::ReadText(file)->substr(0, 300)));
        }
    }});
    app.Visit("Mars");
    app.LookFromDaySide();
    EXPECT_GT(Brightness(app.Capture(), app.ScreenCentre(), 30), 0.2f);
}

/// The bodies whose discs lie under a control, as drawn now; markers, which are smaller, are left out.
std::vector<std::string> DiscsUnderControls(AppDriver& app) {
    std::vector<std::string> covered;
    const Engine::Camera& camera = app.Rig().MainCamera();
    for (const Planet* body : app.Scene().Bodies().AllPlanets()) {
        if (body == app.Scene().SelectedPlanet() || !body->IsAnySurfaceVisible())
            continue;
        const Vector3 centre = camera.WorldToScreenPoint(body->LastPosition());
        // A point on the edge of the disc, found along the camera's right so that its distance
        // from the centre on screen is the disc's radius in the picture.
        const Vector2 rim = app.OnScreen(body->LastPosition() + camera.Object().Right() * body->DrawnRadius());
        const float radius = (rim - centre.XY()).Magnitude();
        if (centre.z <= 0 || radius < 6)
            continue;
        for (const Engine::Rect& control : app.Scene().CaptionObstacles()) {
            if (!camera.PixelRect().Overlaps(control))
                continue;
            // The gap from the centre to the control along x, or 0 when the centre is within its
            // width. For a control from 100 to 200 and a centre at 230 it is max(-130, 0, 30) =
            // 30.
            const float dx = std::max({control.x - centre.x, 0.0f, centre.x - control.XMax()});
            const float dy = std::max({control.y - centre.y, 0.0f, centre.y - control.YMax()});
            // Compares squares: gaps of 30 and 40 give 2500, which a disc of radius 60, 3600,
            // overlaps. A body is listed once for each control it reaches.
            if (dx * dx + dy * dy < radius * radius)
                covered.push_back(body->ObjectTag());
        }
    }
    return covered;
}

TEST(Exploring, TheOrreryFramesAPickedBodyWithTheControlsClear) {
    // Dates and picks after which the orrery's framing would have left a planet or a moon under the clock, a corner
    // button or the label.
    for (const DriverOptions& screen : {DriverOptions{1280, 720, DESKTOP_DPI}, DriverOptions{800, 600, DESKTOP_DPI}}) {
        // One app serves all dates and picks of a screen size, so each framing starts from the one
        // before; the order of the picks is part of the test.
        AppDriver app(ARecentDay(screen));
        Testing::ToggleViewMode();
        app.Settle();
        for (const double jd : {2461285.5, 2461346.5, 2461468.5})
            for (const char* pick : {"Earth", "Sun", "Jupiter", "Sun", "Mars"}) {
                const std::string name =
                    fmt::format("orrery_controls_{}x{}_{:.0f}_{}", screen.width, screen.height, jd, pick);
                SCOPED_TRACE(name);
                app.SetDate(jd);
                app.Scene().Selection().SolarObjectSelectedFromSearch(pick);
                app.Settle();
                app.Wait(1.5);
                const std::vector<std::string> covered = DiscsUnderControls(app);
                EXPECT_THAT(covered, testing::IsEmpty());
                // Pictures are kept for every failure, but otherwise only for Jupiter and the Sun.
                if (!covered.empty() || std::string_view(pick) == "Jupiter" || std::string_view(pick) == "Sun")
                    app.Screenshot(name);
            }
    }
}

} // namespace
