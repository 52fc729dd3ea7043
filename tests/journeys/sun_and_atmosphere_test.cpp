#include "engine/scene/scene.h"
#include "render/atmosphere/scattering.h"
#include "render/sun/flares_manager.h"
#include "render/sun/protuberance.h"
#include "render/sun/sun_surface_effect.h"
#include "support/app/app_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

constexpr double SUMMER_2024 = 2460483;

/// The point of the screen towards `direction` from a body's centre, at a multiple of the radius of its disc.
Vector2 Beside(AppDriver& app, const Planet& body, Vector3 direction, float discRadii) {
    const Vector3 centre = body.LastPosition(), fromCentre = app.Rig().MainPosition - centre;
    const float distance = fromCentre.Magnitude(), radius = body.Radius();
    const Vector3 toCamera = fromCentre / distance;
    const Vector3 across = (direction - toCamera * Vector3::Dot(direction, toCamera)).Normalized();
    const float towards = radius * radius / distance;
    const Vector3 rim = centre + toCamera * towards + across * std::sqrt(radius * radius - towards * towards);
    return app.OnScreen(centre) + (app.OnScreen(rim) - app.OnScreen(centre)) * discRadii;
}

/// The mean of the absolute differences in brightness over a square.
float Change(const Image& a, const Image& b, Vector2 centre, int radius) {
    float sum = 0;
    for (int y = -radius; y <= radius; y += 2)
        for (int x = -radius; x <= radius; x += 2) {
            const Color first = a.At(int(centre.x) + x, int(centre.y) + y).ToColor();
            const Color second = b.At(int(centre.x) + x, int(centre.y) + y).ToColor();
            sum += std::abs(first.r + first.g + first.b - second.r - second.g - second.b) / 3;
        }
    return sum / float((radius + 1) * (radius + 1));
}

/// Disc and halo meet without a ring: the limb is no brighter than the disc inside it, and just outside the glow
/// is orange, where a halo that saturated over the disc would draw a yellow outline.
void ExpectASoftLimb(AppDriver& app, const Planet& sun, const Image& picture) {
    for (const Vector3 side : {Vector3::Up(), Vector3::Forward(), -Vector3::Up()}) {
        const float inside = Brightness(picture, Beside(app, sun, side, 0.9f), 4);
        for (const float radii : {0.99f, 1.0f})
            EXPECT_LT(Brightness(picture, Beside(app, sun, side, radii), 1), inside + 0.1f) << "at " << radii;
        const Color glow = MeanColor(picture, Beside(app, sun, side, 1.02f), 1);
        EXPECT_LT(glow.g, 0.85f * glow.r) << "the glow over the sky is orange";
    }
}

std::vector<Protuberance*> AliveProminences() {
    std::vector<Protuberance*> alive;
    for (Protuberance* proto : Scene::FindComponents<Protuberance>(Inactive::Include))
        if (proto->Object().ActiveInHierarchy())
            alive.push_back(proto);
    return alive;
}

TEST(Sun, CloseUpShowsAMovingSurfaceAGlowAndProminences) {
    AppDriver app;
    app.SetDate(SUMMER_2024);
    const Planet& sun = app.Visit("Sun");
    app.LookFrom(Vector3::Right(), 4 * sun.Radius());
    auto& effect = *app.Rig().MainCamera().Object().GetComponent<SunSurfaceEffect>();
    ASSERT_TRUE(effect.Enabled()) << "the surface effect is on while the Sun is in view";

    const Image first = app.Capture();
    app.Wait(3);
    const Image later = app.Screenshot("sun_1_close_up");
    EXPECT_GT(Change(first, later, app.ScreenCentre(), 60), 0.01f) << "the granulation flows";

    // Just off the limb the glow lights the black sky; further out it has faded.
    const Vector2 corona = Beside(app, sun, Vector3::Up(), 1.08f);
    effect.enableBlur = false;
    const float without = Brightness(app.Capture(), corona, 2);
    effect.enableBlur = true;
    const float with = Brightness(app.Capture(), corona, 2);
    EXPECT_GT(with, without + 0.1f);
    EXPECT_LT(Brightness(later, Beside(app, sun, Vector3::Up(), 1.6f), 2), 0.05f);
    const Color glow = MeanColor(later, corona, 2);
    EXPECT_GT(glow.r, glow.b + 0.2f) << "the glow is warm";
    ExpectASoftLimb(app, sun, later);

    // Prominences rise on their own; those on the limb show against the sky, and none stains the disc.
    app.LookFrom(Vector3::Right(), 2.2f * sun.Radius());
    app.Wait(4);
    EXPECT_GE(AliveProminences().size(), 3);
    const Image withProminences = app.Screenshot("sun_2_prominences");
    for (Protuberance* proto : AliveProminences())
        proto->Object().SetActive(false);
    const Image bare = app.Capture();
    EXPECT_LT(Change(withProminences, bare, app.ScreenCentre(), 200), 0.005f) << "the disc is as good as untouched";
    float offDisc = 0;
    for (int y = 4; y < bare.height - 4; y += 8)
        for (int x = 4; x < bare.width - 4; x += 8)
            offDisc += Change(withProminences, bare, {float(x), float(y)}, 2);
    EXPECT_GT(offDisc, 2) << "the prominences show beyond the limb";

    // Two eyes in place of the main camera each get the effect, bound to the Sun.
    SolarCamera& eyes = app.Rig().Main();
    eyes.SetStereo(true);
    app.Step();
    for (const Camera* eye : {eyes.Left(), eyes.Right()}) {
        const auto* copy = eye->Object().GetComponent<SunSurfaceEffect>();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->Enabled());
        EXPECT_EQ(copy->sunTransform, sun.SurfaceTransform());
    }
    eyes.SetStereo(false);
}

TEST(Sun, OutOfSightItIsNeitherMaskedNorBlurred) {
    AppDriver app({}, AppDriver::Opening::Orrery);
    auto& effect = *app.Rig().MainCamera().Object().GetComponent<SunSurfaceEffect>();
    ASSERT_TRUE(effect.Enabled());
    // Switching it off and on drops the camera that draws its mask.
    effect.SetEnabled(false);
    effect.SetEnabled(true);
    app.StepRendered(3);
    EXPECT_EQ(effect.ShaderCamera(), nullptr) << "the opening view's Sun is out of the picture";

    const Planet& sun = app.Visit("Sun");
    app.LookFrom(Vector3::Right(), 4 * sun.Radius());
    app.StepRendered(3);
    EXPECT_NE(effect.ShaderCamera(), nullptr) << "a Sun in sight glows";
}

TEST(Sun, LimbIsSoftWithoutTheSurfaceEffect) {
    AppDriver app({.prepare = [](ScriptedHost& host) { host.services.settings.Set("quality", 2.0); }});
    app.SetDate(SUMMER_2024);
    const Planet& sun = app.Visit("Sun");
    app.LookFrom(Vector3::Right(), 4 * sun.Radius());
    app.Wait(1);
    EXPECT_FALSE(app.Rig().MainCamera().Object().GetComponent<SunSurfaceEffect>()->Enabled());
    ExpectASoftLimb(app, sun, app.Screenshot("sun_without_surface_effect"));
}

TEST(Sun, FlaresLieOnTheLineThroughTheSunAndFadeBehindAPlanet) {
    AppDriver app;
    app.SetDate(SUMMER_2024);
    const Planet& earth = app.Visit("Earth");
    const Planet& sun = app.Body("Sun");
    const auto& flares = *Scene::FindComponent<FlaresManager>();
    const Vector3 toSun = (sun.LastPosition() - earth.LastPosition()).Normalized();

    // The Sun beside the Earth: the flares shine.
    app.LookFrom(Quaternion::AngleAxis(165, Vector3::Up()) * toSun, 6);
    app.Wait(1);
    ASSERT_EQ(flares.Luminance(), 1);
    const Image lit = app.Screenshot("sun_3_flares");
    const Vector2 sunOnScreen = app.OnScreen(sun.LastPosition()) - app.ScreenCentre();
    ASSERT_EQ(flares.Flares().size(), FlaresManager::FLARE_COUNT);
    for (std::size_t i = 0; i < flares.Flares().size(); ++i) {
        const Vector2 place = flares.Flares()[i]->Position().XY();
        const Vector2 expected = sunOnScreen * (1 - flares.Positions()[i]);
        EXPECT_NEAR(place.x, expected.x, 3) << i;
        EXPECT_NEAR(place.y, expected.y, 3) << i;
    }
    // The large ring lies across the centre from the Sun.
    const Vector2 ring = app.ScreenCentre() - sunOnScreen * 1.131f;

    // Behind the Earth the Sun is hidden and the flares go out within half a second.
    app.LookFrom(-toSun, 6);
    app.Step(10);
    EXPECT_GT(flares.Luminance(), 0);
    EXPECT_LT(flares.Luminance(), 1);
    app.Wait(0.5);
    EXPECT_EQ(flares.Luminance(), 0);
    EXPECT_FALSE(flares.Flares().front()->ActiveSelf());
    const Image eclipsed = app.Screenshot("sun_4_eclipsed");
    EXPECT_LT(Brightness(eclipsed, ring, 30), Brightness(lit, ring, 30));
}

TEST(Earth, HasABlueLimbAReddenedTerminatorAndLightsAtNight) {
    AppDriver app;
    app.SetDate(SUMMER_2024);
    const Planet& earth = app.Visit("Earth");
    ASSERT_NE(earth.Atmosphere(), nullptr);
    SceneObject& sky = *earth.Atmosphere()->Group()->Find("AtmFromSpace");
    SceneObject& ground = *earth.Atmosphere()->Group()->Find("GroundFromSpace");
    const Vector3 toSun = (app.Body("Sun").LastPosition() - earth.LastPosition()).Normalized();

    app.LookFrom(Quaternion::AngleAxis(95, Vector3::Up()) * toSun + Vector3::Up() * 0.15f, 4);
    const Image picture = app.Screenshot("earth_1_terminator");

    const Vector2 limb = Beside(app, earth, toSun, 1.015f);
    sky.SetActive(false);
    const Color bare = MeanColor(app.Capture(), limb, 1);
    sky.SetActive(true);
    const Color blue = MeanColor(picture, limb, 1);
    EXPECT_GT(blue.b, bare.b + 0.15f) << "the sky shines round the sunlit limb";
    EXPECT_GT(blue.b, blue.r + 0.1f);

    // Just on the day side of the terminator, the air reddens the light.
    const Vector3 toCamera = (app.Rig().MainPosition - earth.LastPosition()).Normalized();
    const Vector3 dusk = ((toCamera - toSun * Vector3::Dot(toCamera, toSun)).Normalized() + toSun * 0.12f).Normalized();
    const Vector2 terminator = app.OnScreen(earth.LastPosition() + dusk * earth.Radius());
    auto& groundLight = *ground.GetComponent<GroundFromSpace>();
    groundLight.SetEnabled(false);
    const Color plain = MeanColor(app.Capture(), terminator, 6);
    groundLight.SetEnabled(true);
    const Color reddened = MeanColor(picture, terminator, 6);
    EXPECT_GT(reddened.r / std::max(reddened.b, 0.01f), 1.3f * plain.r / std::max(plain.b, 0.01f));

    // The night side keeps its city lights.
    app.LookFrom(-toSun + Vector3::Up() * 0.3f, 4);
    const Image night = app.Screenshot("earth_2_night");
    int lights = 0;
    for (const Color32 pixel : night.pixels)
        lights += pixel.r > 90 && pixel.r > pixel.b + 30;
    EXPECT_GT(lights, 200);
}

} // namespace

namespace {

/// Pixels from the disc's centre to where the sky's glow ends, towards an angle in degrees on the screen.
float GlowEdge(const Image& picture, Vector2 centre, float limb, float degrees) {
    const float angle = degrees * Mathf::DEG_TO_RAD;
    const Vector2 towards{std::cos(angle), std::sin(angle)};
    float edge = limb;
    for (float r = limb; r < limb * 1.2f; r += 0.25f) {
        const Vector2 p = centre + towards * r;
        if (p.x < 0 || p.y < 0 || p.x >= float(picture.width) || p.y >= float(picture.height))
            break;
        // The first dark pixel ends the glow, so that a star beyond it does not count.
        if (Brightness(picture, p, 0) <= 0.12f)
            break;
        edge = r;
    }
    return edge;
}

TEST(Earth, TheSkysOuterEdgeIsRoundCloseToTheGround) {
    AppDriver app;
    app.SetDate(SUMMER_2024);
    const Planet& earth = app.Visit("Earth");
    const Vector3 toSun = (app.Body("Sun").LastPosition() - earth.LastPosition()).Normalized();
    // Low over the day side, where the shell's outline is large on the screen.
    app.LookFrom(Quaternion::AngleAxis(70, Vector3::Up()) * toSun, 2.4f * earth.Radius());
    const Image picture = app.Screenshot("earth_3_low_limb");
    const Vector2 centre = app.OnScreen(earth.LastPosition());
    const float limb = Vector2::Distance(Beside(app, earth, Vector3::Up(), 1), centre);

    std::vector<float> edges;
    // Round the sunlit limb, which is on the screen from top to bottom.
    for (float degrees = -40; degrees <= 40; degrees += 0.5f)
        edges.push_back(GlowEdge(picture, centre, limb, degrees));
    // The glow's width changes slowly with the light; a shell of flat faces would give steps of about 3 pixels here.
    const auto [least, most] = std::ranges::minmax(edges);
    EXPECT_LT(most - least, 2.0f) << "the edge lies between " << least - limb << " and " << most - limb
                                  << " pixels beyond the ground";
}

/// Where the sky's glow shows, what lies behind it shows no more than through a tenth: the glow hides the stars as the
/// ground hides those behind the planet. A grey sky stands in for the stars, since they are too sparse to measure.
TEST(Earth, TheSkyHidesTheStarsBehindIt) {
    AppDriver app;
    app.SetDate(SUMMER_2024);
    const Planet& earth = app.Visit("Earth");
    const Vector3 toSun = (app.Body("Sun").LastPosition() - earth.LastPosition()).Normalized();
    app.LookFrom(Quaternion::AngleAxis(70, Vector3::Up()) * toSun, 2.4f * earth.Radius());
    SceneObject& sky = *earth.Atmosphere()->Group()->Find("AtmFromSpace");
    // The Milky Way's camera clears the picture first.
    Camera& background = app.Rig().SkyCamera();
    const LayerMask drawn = background.cullingMask;
    const Color clear = background.backgroundColor;
    const auto capture = [&](bool withSky, bool grey) {
        sky.SetActive(withSky);
        background.cullingMask = grey ? LayerMask{} : drawn;
        background.backgroundColor = grey ? Color{0.5f, 0.5f, 0.5f, 1} : clear;
        return app.Screenshot(std::string("earth_4_sky") + (withSky ? "" : "_without") + (grey ? "_on_grey" : ""));
    };
    const Image glow = capture(true, false), bare = capture(false, false);
    const Image over = capture(true, true), grey = capture(false, true);
    capture(true, false);

    const auto brightness = [](const Image& image, std::size_t i) {
        const Color pixel = image.pixels[i].ToColor();
        return (pixel.r + pixel.g + pixel.b) / 3;
    };
    float behind = 0, seen = 0;
    for (std::size_t i = 0; i < glow.pixels.size(); ++i)
        if (brightness(glow, i) - brightness(bare, i) > 0.15f) {
            behind += std::max(0.0f, brightness(grey, i) - brightness(bare, i));
            seen += std::max(0.0f, brightness(over, i) - brightness(glow, i));
        }
    ASSERT_GT(behind, 100) << "the glow stands over the sky";
    EXPECT_LT(seen, 0.1f * behind) << "of the sky behind the glow, so much shows through it";
}

} // namespace
