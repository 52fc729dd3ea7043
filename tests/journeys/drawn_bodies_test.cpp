// Bodies look as their pages describe them: comets by their distance from the Sun, stars by their type, and
// satellites only while they were in orbit.
#include "engine/scene/scene.h"
#include "render/sun/protuberance.h"
#include "scene/bodies/orbits/satellite_elements.h"
#include "scene/bodies/parts/comet_tail.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/app_driver.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace Engine;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

constexpr double JD_2020 = 2458849.5, JD_2026 = 2461041.5;
/// Halley's last perihelion, 9 February 1986.
constexpr double HALLEY_PERIHELION = 2446470.5;

TEST(DrawnBodies, SatellitesAreShownOnlyBetweenLaunchAndReentry) {
    AppDriver app;
    // The element sets that ship with the app, of 22 February 2022, for a date that the live ones do not reach.
    constexpr double JD_2022 = 2459731.5;
    constexpr std::pair<const char*, const char*> ERBS{
        "1 15354U 84108B   22053.60164268  .00020725  00000-0  27452-3 0  9993",
        "2 15354  57.0018 271.0868 0011692 134.8119 225.3895 15.58273504 63114"};
    constexpr std::pair<const char*, const char*> SUZAKU{
        "1 28773U 05025A   22053.48480166  .00004671  00000-0  20922-3 0  9994",
        "2 28773  31.3820 332.7699 0004828 283.1944  76.8165 15.19658053917517"};

    // ERBS came down on 8 January 2023 and Suzaku on 5 January 2025; the station and Hubble are still up.
    // The live sets cover 2026; the shipped ones are lent for 2022.
    const std::pair<double, std::vector<std::pair<const char*, bool>>> cases[] = {
        {JD_2026, {{"15354", false}, {"28773", false}, {"25544", true}, {"20580", true}}},
        {JD_2022, {{"15354", true}, {"28773", true}}},
    };
    for (const auto& [jd, satellites] : cases) {
        if (jd == JD_2022) {
            for (const auto& [number, lines] : {std::pair{"15354", ERBS}, {"28773", SUZAKU}})
                ASSERT_TRUE(app.Body(number).Object().GetComponent<SatelliteElements>()->SetTLETrajectoryForSatellite(
                    lines.first, lines.second));
        }
        app.SetDate(jd);
        app.Visit("Earth");
        app.LookFromDaySide(8);
        app.Rest();
        app.Screenshot(jd == JD_2026 ? "satellites_2026" : "satellites_2022");
        for (const auto& [number, shown] : satellites) {
            SCOPED_TRACE(testing::Message() << number << " at " << jd);
            const Planet& body = app.Body(number);
            EXPECT_EQ(body.Visibility() != 0, shown);
            if (!shown) {
                EXPECT_FALSE(body.IsAnySurfaceVisible());
            }
        }
    }
    // Launches and re-entries, whatever element sets cover.
    const std::tuple<const char*, double, bool> dates[] = {
        {"15354", JD_2020, true},    {"15354", 2445977.5, false}, {"15354", 2459952.6, false},
        {"28773", 2460680.4, true},  {"28773", 2460680.6, false}, {"20580", 2447892.5, false},
        {"25544", 2451137.4, false}, {"25544", JD_2026, true},
    };
    for (const auto& [number, jd, inService] : dates) {
        EXPECT_EQ(app.Body(number).IsInService(jd), inService) << number << " at " << jd;
    }

    // A satellite past its end still opens from its page, though nothing is drawn where it was.
    app.SetDate(JD_2026);
    const Planet& erbs = app.Visit("15354");
    EXPECT_TRUE(erbs.Selected());
    EXPECT_FALSE(erbs.IsAnySurfaceVisible());
}

TEST(DrawnBodies, ACometsComaAndTailsFadeAsItGoesOutFromTheSun) {
    AppDriver app;
    // Halley 0.6 AU from the Sun, then 3 AU on its way out, then near its aphelion at 35 AU.
    const std::tuple<const char*, double, float, float> cases[] = {
        {"comet_fade_perihelion", HALLEY_PERIHELION, 0.08f, 1},
        {"comet_fade_3_au", HALLEY_PERIHELION + 180, 0.01f, 0.85f},
        {"comet_fade_35_au", JD_2026, -0.01f, 0.01f},
    };
    float brightestTail = 0;
    for (const auto& [name, jd, least, most] : cases) {
        SCOPED_TRACE(name);
        app.SetDate(jd);
        const Planet& comet = app.Visit("1P_Halley");
        const Vector3 fromSun = (comet.LastPosition() - app.Body("Sun").LastPosition()).Normalized();
        app.LookFrom(Vector3::Cross(fromSun, Vector3::Up()), 0.03f);
        app.Wait(1);
        const Image picture = app.Screenshot(name);
        const Vector3 reach = fromSun * (0.03f * 0.12f);
        // The tail, beside the nucleus, against the sky on the side of the Sun.
        const float tail = Brightness(picture, app.OnScreen(reach), 8) - Brightness(picture, app.OnScreen(-reach), 8);
        if (brightestTail == 0)
            brightestTail = tail;
        EXPECT_GE(tail, least) << tail;
        EXPECT_LE(tail, most * brightestTail + 0.005f);
    }
    for (const auto& [au, activity] : {std::pair{0.6, 1.0f}, {1.5, 1.0f}, {3.25, 0.5f}, {5.0, 0.0f}, {35.0, 0.0f}}) {
        EXPECT_NEAR(CometTail::Activity(au), activity, 1e-6f) << au << " AU";
    }
}

/// The colour just off a star's limb, as drawn: the mean of the first pixels past its bright disc to the right,
/// to the left and above.
Color GlowOffTheLimb(const Image& picture, Vector2 centre) {
    Color sum = Color::Clear();
    for (const Vector2 step : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, -1}}) {
        Vector2 at = centre;
        while (Brightness(picture, at, 0) > 0.7f && at.x > 0 && at.x < float(picture.width) && at.y > 0)
            at = at + step;
        sum = sum + MeanColor(picture, at + step * 2, 1);
    }
    return sum * (1 / 3.0f);
}

TEST(DrawnBodies, CometsAndStarsCloseUp) {
    AppDriver app;
    for (const auto& [name, jd] : {std::pair{"halley_far", JD_2026}, {"halley_near", HALLEY_PERIHELION}}) {
        app.SetDate(jd);
        const Planet& comet = app.Visit("1P_Halley");
        const Vector3 fromSun = (comet.LastPosition() - app.Body("Sun").LastPosition()).Normalized();
        app.LookFrom(Vector3::Cross(fromSun, Vector3::Up()), 0.03f);
        app.Wait(1);
        app.Screenshot(std::string(name) + "_close");
        app.LookFrom(Vector3::Cross(fromSun, Vector3::Up()), 3000);
        app.Wait(1);
        app.Screenshot(std::string(name) + "_wide");
    }
    app.SetDate(JD_2026);
    enum Glow { Warm, Cold, Either };
    for (const auto& [name, tag, glow] : {std::tuple{"star_betelgeuse", "star9", Warm},
                                          {"star_rigel", "star7", Cold},
                                          {"star_sirius", "star1", Either},
                                          {"star_alpha_centauri", "star3", Warm}}) {
        SCOPED_TRACE(name);
        app.Scene().Selection().StarSelectedFromSearch(tag);
        app.Settle();
        app.Wait(2);
        app.Rest();
        const Image picture = app.Screenshot(name);
        // The glow round the limb is of the star's own temperature: no warm rim on a hot blue-white star.
        const Color rim = GlowOffTheLimb(picture, app.OnScreen(app.Scene().SelectedPlanet()->LastPosition()));
        if (glow == Warm) {
            EXPECT_LT(rim.b, 0.8f * rim.r) << rim.r << " " << rim.g << " " << rim.b;
        } else if (glow == Cold) {
            EXPECT_GT(rim.b, rim.r) << rim.r << " " << rim.g << " " << rim.b;
        }
        // Only the Sun throws prominences, in its own colour; the Sun is a point from here.
        EXPECT_EQ(std::ranges::count_if(
                      Scene::FindComponents<Orvane::Protuberance>(Inactive::Include),
                      [](const Orvane::Protuberance* proto) { return proto->Object().ActiveInHierarchy(); }),
                  0);
    }
    app.Visit("Sun");
    app.Rest();
    app.Screenshot("star_sun");
}

} // namespace
