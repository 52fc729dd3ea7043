/*
 * Checks the orbit lines drawn behind the bodies and the two measures of how much of the Sun is
 * covered. The orbit tests step a trajectory through dates and look at its line, its nearest point
 * and its fading. The cover tests call plain functions with sizes and positions worked out by
 * hand, and need no engine.
 */
#include "astronomy/bodies/catalogue.h"
#include "scene/bodies/orbits/planet_trajectory.h"
#include "scene/bodies/planet_utils.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;

namespace {

TEST(Orbits, SlidingGivesTheSameLineAsSamplingAfresh) {
    Testing::EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Scene});
    for (const auto& [name, uniform] : {std::pair{"Mars", true}, {"1P_Halley", false}, {"Sedna", false}}) {
        const auto math = Astronomy::FindBodyMath(name);
        // Kept for all the dates, while a new one is made for each date; the two must agree
        // exactly, so no error may build up from one update to the next.
        PlanetTrajectory sliding(math, uniform);
        // Mixes short steps, as from 0 to 0.001 and from -0.7 to -0.7001, with long jumps both
        // forwards and backwards.
        for (const double revolutions : {0.0, 0.001, 0.3, 0.1, -0.7, -0.7001}) {
            const double jd = 2451545 + revolutions * sliding.OrbitPeriod();
            PlanetTrajectory fresh(math, uniform);
            GLLine slid, sampled;
            for (const auto& [orbit, line] : {std::pair{&sliding, &slid}, {&fresh, &sampled}}) {
                orbit->CalculateOrbitData(jd);
                orbit->UpdateOrbitRenderer(*line, true);
            }
            ASSERT_EQ(*slid.Data, *sampled.Data) << name << " at " << revolutions;
            const Vector3 exact = math->GetPosition(jd).ToVector3();
            EXPECT_LT(Vector3::Distance(sliding.NearestOrbitPoint(), exact), 2e-3f * exact.Magnitude()) << name;
            // The line is closed, its last point repeating the first, while its colour fades from
            // nearly clear to solid. Colours are read from colors_start on, not from the beginning
            // of their array.
            EXPECT_EQ(slid.Data->front(), slid.Data->back());
            EXPECT_LT((*slid.Colors)[slid.colors_start].a, 3);
            EXPECT_EQ((*slid.Colors)[slid.colors_start + slid.count - 1].a, 255);
        }
    }
}

TEST(Orbits, FreezeWhileTheClockOutrunsThemAndThawAfterwards) {
    Testing::EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Scene});
    PlanetTrajectory moon(Astronomy::FindBodyMath("Moon"), true);
    double jd = 2451545;
    // Each frame advances the date by a sixtieth of the daily rate, and jd keeps running while the
    // orbit is frozen.
    const auto run = [&](double daysPerSecond, int frames) {
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            moon.UpdateOrbitVisibility(daysPerSecond);
            moon.CalculateOrbitData(jd += daysPerSecond / 60);
        }
    };
    run(20, 30);
    EXPECT_EQ(moon.OrbitAlphaInv(), 1);
    run(40, 62);
    EXPECT_EQ(moon.OrbitAlphaInv(), 0);
    const Vector3 frozen = moon.NearestOrbitPoint();
    // Five frames at 40 days a second pass 3.3 days, about an eighth of the Moon's orbit, so an
    // orbit still updating would show it.
    run(40, 5);
    EXPECT_EQ(moon.NearestOrbitPoint(), frozen);
    run(1, 33);
    EXPECT_EQ(moon.OrbitAlphaInv(), 1);
    // Once thawed, the point must have caught up with the current date, not go on from where it
    // froze.
    EXPECT_EQ(moon.NearestOrbitPoint(), moon.GetSplinedPosition(jd).ToVector3());
}

// Seen from the origin, a Sun of radius 10 at 1000 looks as large as one of radius 1 at 100. With
// a planet of radius 2 the discs part at 3, so 3.1 gives no result. At 2 the planet's edge crosses
// the Sun's middle and the flare sits at -0.5, the centre of the free half. A planet behind the
// viewer or beyond the Sun covers nothing.
TEST(SunCover, FallsFromAllToNothingAsAPlanetCrossesTheDisc) {
    const auto coverAt = [](float x, float z = 100) {
        return PlanetUtils::CalculateSunIntersection(2, {x, 0, z}, {0, 0, 1000}, {}, 10);
    };
    EXPECT_FALSE(coverAt(3.1f));
    EXPECT_NEAR(coverAt(2)->visible, 0.5f, 0.01f);
    EXPECT_NEAR(coverAt(2)->flarePosition.x, -0.5f, 0.02f);
    EXPECT_LE(coverAt(0)->visible, 0);
    EXPECT_FALSE(coverAt(0, -100));
    EXPECT_FALSE(coverAt(0, 1100));
}

// The radii are angles. The first pair is apart, since 0.0048 + 0.00465 = 0.00945 is less than
// 0.0095. A smaller disc wholly inside the Sun hides the ratio of the areas: (0.0044 / 0.00465)
// squared is about 0.895.
TEST(SunDiscHidden, GrowsFromNothingToTotalOrAnnular) {
    constexpr float SUN = 0.00465f;
    struct Case {
        float occluder, apart, hidden;
    };
    // The Moon a little larger than the Sun, and a little smaller; one of the same size half across; the Earth seen
    // from the Moon, with its edge over the middle of the Sun and then just wholly over it.
    for (const auto [occluder, apart, hidden] :
         {Case{0.0048f, 0.0095f, 0}, Case{0.0048f, 0.0001f, 1}, Case{0.0044f, 0.0001f, 0.0044f * 0.0044f / (SUN * SUN)},
          Case{SUN, SUN, 0.391f}, Case{SUN, 0, 1}, Case{0.0166f, 0.0166f, 0.470f}, Case{0.0166f, 0.0166f - SUN, 1}}) {
        EXPECT_NEAR(PlanetUtils::SunDiscHidden(SUN, occluder, apart), hidden, 0.01f) << occluder << " " << apart;
    }
    // It deepens steadily as the occluder moves in, and is the same on either side.
    float last = 0;
    // Starts with the discs already touching, as 0.02 is less than 0.0166 + 0.00465, and moves in
    // past 0.01195, where the cover becomes total.
    for (float apart = 0.02f; apart >= 0; apart -= 0.0005f) {
        const float hidden = PlanetUtils::SunDiscHidden(SUN, 0.0166f, apart);
        EXPECT_GE(hidden, last);
        EXPECT_EQ(hidden, PlanetUtils::SunDiscHidden(SUN, 0.0166f, -apart));
        last = hidden;
    }
    EXPECT_EQ(last, 1);
}

} // namespace
