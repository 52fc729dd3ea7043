#include "astronomy/bodies/i_body_math.h"
#include "mathlib/numeric/math_ex.h"
#include "support/app/app_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

/// Greatest eclipse, in our own astronomy: the total lunar eclipse of 27 July 2018 and the total solar eclipse of
/// 8 April 2024.
constexpr double LUNAR_2018 = 2458327.3486, SOLAR_2024 = 2460409.2618;

float Grey(Color color) {
    return (color.r + color.g + color.b) / 3;
}

TEST(Eclipses, TheMoonInTheEarthsShadowIsDimAndRed) {
    AppDriver app;
    Planet& moon = app.Visit("Moon");
    const auto pictureAt = [&](double jd, const char* name) {
        app.SetDate(jd);
        app.LookFrom(app.Line("Moon", "Earth", jd).Normalized(), 5 * moon.Radius());
        app.Rest();
        return MeanColor(app.Screenshot(name), app.OnScreen(moon.LastPosition()), 30);
    };
    // Three hours before, the full Moon is still clear of the penumbra.
    const Color full = pictureAt(LUNAR_2018 - 3.0 / 24, "eclipse_lunar_before");
    const Color partial = pictureAt(LUNAR_2018 - 1.2 / 24, "eclipse_lunar_partial");
    const Color total = pictureAt(LUNAR_2018, "eclipse_lunar_total");
    EXPECT_GT(Grey(full), 0.3f) << "the full Moon is bright";
    EXPECT_LT(Grey(partial), 0.8f * Grey(full)) << "the Moon is half in the umbra";
    EXPECT_LT(Grey(total), 0.25f * Grey(full)) << "totality is far dimmer";
    EXPECT_GT(Grey(total), 0.02f) << "but the Moon is still seen";
    EXPECT_GT(total.r, 2 * total.g) << "copper red";
    EXPECT_GT(total.r, 2 * total.b);
    EXPECT_LT(std::abs(full.r - full.b), 0.1f) << "the full Moon is grey";
}

TEST(Eclipses, TheMoonsUmbraDarkensASpotOfTheEarth) {
    AppDriver app;
    Planet& earth = app.Visit("Earth");
    app.SetDate(SOLAR_2024);
    const Vector3 toSun = app.Line("Earth", "Sun", SOLAR_2024).Normalized();
    app.LookFrom(toSun, 4);
    app.Rest();
    const Image picture = app.Screenshot("eclipse_solar_earth");

    // The axis of the shadow, from the Moon away from the Sun, meets the Earth.
    const Vector3 moon = app.Line("Earth", "Moon", SOLAR_2024);
    const Vector3 axis = app.Line("Sun", "Moon", SOLAR_2024).Normalized();
    const float along = -Vector3::Dot(moon, axis);
    const float miss = (moon + axis * along).SqrMagnitude();
    ASSERT_LT(miss, 1);
    const Vector3 under = moon + axis * (along - std::sqrt(1 - miss));
    // Greatest eclipse was over Durango, Mexico.
    const Quaternion turn = Astronomy::LocalRotation(earth.Trajectory().ObjectMath(), SOLAR_2024).ToQuaternion();
    const Vector2 lonLat = MathLib::MathEx::DecartToLonLatDeg(Quaternion::Inverse(turn) * under);
    EXPECT_NEAR(lonLat.x, -104.1f, 1.5f);
    EXPECT_NEAR(lonLat.y, 25.3f, 1.5f);

    const Vector2 spot = app.OnScreen(earth.LastPosition() + under * earth.Radius());
    const Vector2 centre = app.OnScreen(earth.LastPosition());
    const float shadowed = Brightness(picture, spot, 1);
    EXPECT_LT(shadowed, 0.12f) << "the umbra is dark";
    // Around it the penumbra dims the day; on the far side of the disc it is full day.
    const float penumbra = Brightness(picture, Vector2::Lerp(spot, centre, 0.25f), 2);
    const float day = Brightness(picture, centre + (centre - spot), 4);
    EXPECT_GT(penumbra, shadowed + 0.03f);
    EXPECT_GT(day, penumbra + 0.05f);
    // The far side lies under the Sun's glint on the sea, whose wind patches dim it in places.
    EXPECT_GT(day, 0.28f);

    // Close up the tiles stand in for the globe, and their ground and clouds are in the shadow too.
    app.LookFrom(under, 1.4f);
    ASSERT_TRUE(app.StepUntil([&] { return earth.CloseUp()->IsShown(); }));
    app.Rest();
    const Image closeUp = app.Screenshot("eclipse_solar_close_up");
    const Vector2 below = app.OnScreen(earth.LastPosition() + under * earth.Radius());
    EXPECT_LT(Brightness(closeUp, below, 2), 0.12f);
    EXPECT_GT(Brightness(closeUp, below + Vector2{0, 300}, 8), 0.2f) << "the day beyond the penumbra";
}

} // namespace
