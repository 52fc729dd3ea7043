#include "astronomy/bodies/i_body_math.h"
#include "mathlib/numeric/math_ex.h"
#include "support/app/app_driver.h"
#include "support/engine/ring_shadow.h"

#include <gtest/gtest.h>

#include <optional>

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

/// 1 July 2004, the day Cassini reached Saturn: the Sun 24 degrees south of the rings.
constexpr double CASSINI_ARRIVAL = 2453187.5;

TEST(Eclipses, SaturnsRingsShadeItsGlobeAndTheGlobeShadesTheRings) {
    AppDriver app;
    Planet& saturn = app.Visit("Saturn");
    app.SetDate(CASSINI_ARRIVAL);
    app.Settle();
    const SceneObject& surface = saturn.Surface()->Object();
    const float radius = (surface.TransformPoint({1, 0, 0}) - surface.Position()).Magnitude();
    const float squash = surface.LocalScale().y;
    const Vector3 toSunWorld = (app.Scene().Bodies().sun->LastPosition() - saturn.LastPosition()).Normalized();
    const Vector3 pole = surface.TransformDirection(Vector3::Up());
    // From the rings' unlit side, opened by 20 degrees, the Sun 40 degrees round: from its own side the near rings
    // would hide the band where their shadow falls.
    const Vector3 level = (toSunWorld - pole * Vector3::Dot(toSunWorld, pole)).Normalized();
    const float side = Vector3::Dot(toSunWorld, pole) < 0 ? 1.0f : -1.0f;
    const Vector3 seen = Quaternion::AngleAxis(40, pole) * level;
    app.LookFrom(seen * std::cos(20 * Mathf::DEG_TO_RAD) + pole * (side * std::sin(20 * Mathf::DEG_TO_RAD)),
                 6 * radius);
    app.Rest();
    const Image picture = app.Screenshot("saturn_ring_shadows");

    // In the globe's axes and equatorial radii, the globe squashed along y and the rings in its equator.
    const Vector3 sun = surface.InverseTransformDirection(toSunWorld).Normalized();
    const auto inRadii = [&](Vector3 world) {
        const Vector3 m = surface.InverseTransformPoint(world);
        return Vector3{m.x, m.y * squash, m.z};
    };
    const auto toWorld = [&](Vector3 e) { return surface.TransformPoint({e.x, e.y / squash, e.z}); };
    const Vector3 eye = inRadii(app.Rig().MainCameraTransform().Position());
    ASSERT_LT(std::abs(Vector3::Dot(sun, Vector3::Up())), 0.45f);
    // How near the line from a point along a direction passes the globe's middle, in its radii; 2 if it turns away.
    const auto miss = [&](Vector3 from, Vector3 along) {
        const Vector3 o{from.x, from.y / squash, from.z}, d{along.x, along.y / squash, along.z};
        const float b = Vector3::Dot(o, d);
        return b >= 0 ? 2.0f : std::sqrt(std::max(o.SqrMagnitude() - b * b / d.SqrMagnitude(), 0.0f));
    };
    const auto onPicture = [&](Vector2 at) {
        return at.x > 4 && at.y > 4 && at.x < float(picture.width - 5) && at.y < float(picture.height - 5);
    };

    // The globe: the B ring's shadow on it against places in full Sun.
    const RingShadowOnGlobe globe = SampleRingShadowOnGlobe(
        eye, sun, squash,
        [&](Vector3 place) -> std::optional<Vector2> {
            const Vector2 at = app.OnScreen(toWorld(place));
            return onPicture(at) ? std::optional{at} : std::nullopt;
        },
        [&](Vector2 at) { return Brightness(picture, at, 1); });
    ASSERT_GT(globe.shadowedCount, 10) << "the rings' shadow falls where the camera sees the globe";
    ASSERT_GT(globe.litCount, 10);
    EXPECT_LT(globe.shadowed / float(globe.shadowedCount), 0.4f * globe.lit / float(globe.litCount))
        << "the B ring's shadow lies dark on the globe";

    // The rings: at each radius across the B and A rings, places in the globe's shadow against places in the Sun, on
    // the face the camera sees, the globe not in the way. The shadow reaches as far as the squashed globe sends it,
    // out to the A ring's edge with the Sun this low.
    for (const float reach : {1.6f, 1.7f, 1.8f, 2.1f, 2.2f, 2.26f}) {
        float dark = 0, bright = 0;
        int darkCount = 0, brightCount = 0;
        for (int step = 0; step < 720; ++step) {
            const float angle = float(step) / 2 * Mathf::DEG_TO_RAD;
            const Vector3 place{reach * std::cos(angle), 0, reach * std::sin(angle)};
            if (miss(place, (eye - place).Normalized()) < 1.1f)
                continue;
            const Vector2 at = app.OnScreen(toWorld(place));
            if (!onPicture(at))
                continue;
            const float shade = miss(place, sun);
            if (shade < 0.9f) {
                dark += Brightness(picture, at, 1);
                ++darkCount;
            } else if (shade > 1.1f) {
                bright += Brightness(picture, at, 1);
                ++brightCount;
            }
        }
        ASSERT_GT(brightCount, 10) << reach;
        if (darkCount == 0)
            continue;
        EXPECT_LT(dark / float(darkCount), 0.45f * bright / float(brightCount))
            << "the globe's shadow on the rings " << reach << " radii out";
    }

    // As Cassini's scene shows it, for the eye: from the Sun's side, the rings opened by 20 degrees, the Sun well
    // round to the left, where the band of the rings' shadow shows below their near arc.
    app.LookFrom(Quaternion::AngleAxis(-75, pole) * level * std::cos(20 * Mathf::DEG_TO_RAD) -
                     pole * (side * std::sin(20 * Mathf::DEG_TO_RAD)),
                 6 * radius);
    app.Rest();
    app.Screenshot("saturn_ring_shadows_sun_side");
}

} // namespace
