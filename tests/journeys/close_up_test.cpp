#include "engine/base/files.h"
#include "engine/graphics/graphics.h"
#include "loading/tiles/obj6.h"
#include "support/app/app_driver.h"
#include "support/basics/logged_errors.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

/// Long enough for a pass over both layers that has just begun, and for the next.
constexpr int TWO_PASSES = 84;
/// In radii: the globe just fills the height of the screen.
float SwitchDistance(AppDriver& app) {
    return app.Rig().GetDistanceToObjectByScreenSize(0.95f, 1);
}

void WaitForTiles(AppDriver& app, const Planet& body) {
    app.Step(TWO_PASSES);
    ASSERT_TRUE(app.StepUntil([&] {
        return std::ranges::none_of(body.CloseUp()->HiSurface()->Layers(),
                                    [](Orvane::Obj6Layer* layer) { return layer->TextureRequests().IsLoading(); });
    }));
    app.Step(2);
}

/// Of the places given in the body's own axes, the one where the Sun stands highest.
Vector3 Sunniest(AppDriver& app, const Planet& body, std::initializer_list<Vector3> places) {
    const SceneObject& globe = *body.SurfaceTransform();
    const Vector3 toSun = globe.InverseTransformDirection(app.Body("Sun").LastPosition() - body.LastPosition());
    return globe.TransformDirection(
        std::ranges::max(places, {}, [&](Vector3 place) { return Vector3::Dot(place, toSun); }));
}

/// The largest difference in brightness between two pictures, in blocks over the middle of the screen.
float WorstDifference(const Image& a, const Image& b) {
    float worst = 0;
    for (int y = -240; y <= 240; y += 40) {
        for (int x = -240; x <= 240; x += 40) {
            const Vector2 place{float(a.width / 2 + x), float(a.height / 2 + y)};
            const Color first = MeanColor(a, place, 20), second = MeanColor(b, place, 20);
            worst = std::max({worst, std::abs(first.r - second.r), std::abs(first.b - second.b)});
        }
    }
    return worst;
}

/// How much fine detail there is around the middle.
float Sharpness(const Image& image) {
    float sum = 0;
    for (int y = image.height / 4; y < image.height * 3 / 4; y += 3)
        for (int x = image.width / 4; x < image.width * 3 / 4; ++x)
            sum += std::pow(float(image.At(x - 4, y).g - 2 * image.At(x, y).g + image.At(x + 4, y).g), 2.0f);
    return sum;
}

/// The pixels through which the sky is seen.
int CountHoles(AppDriver& app) {
    Camera& sky = app.Rig().SkyCamera();
    const CameraSettings settings = sky;
    sky.cullingMask = 0;
    sky.clearMode = ClearMode::SolidColor;
    sky.backgroundColor = {1, 0, 1, 1};
    const Image image = app.Capture();
    static_cast<CameraSettings&>(sky) = settings;
    return int(std::ranges::count_if(image.pixels, [](Color32 c) { return std::min(c.r, c.b) > c.g + 120; }));
}

class CloseUpOf : public testing::TestWithParam<std::string> {};

TEST_P(CloseUpOf, TilesTakeOverUnnoticedAndSharpenDownToTheClosestDistance) {
    AppDriver app;
    app.SetDate(2460483);
    const std::string picture = "closeup_" + GetParam();
    const Planet& body = app.Visit(GetParam());
    const BodyCloseUp& closeUp = *body.CloseUp();
    EXPECT_FALSE(closeUp.HiSurfActive());

    // Three faces of the cube meet at each of these.
    const Vector3 corner = Sunniest(app, body, {{1, 1, 1}, {1, 1, -1}, {-1, 1, 1}, {-1, 1, -1}});
    app.LookFrom(corner, 1.15f * SwitchDistance(app) * body.Radius());
    app.Rig().Distance = SwitchDistance(app) * body.Radius();
    app.Step(2);
    const Image globe = app.Screenshot(picture + "_0_globe");
    ASSERT_FALSE(closeUp.IsShown());
    ASSERT_TRUE(app.StepUntil([&] { return closeUp.IsShown(); }));
    const Image firstTiles = app.Screenshot(picture + "_1_first_tiles");
    // The clouds rise by half a percent, which shifts them by a pixel or two.
    EXPECT_LT(WorstDifference(globe, firstTiles), body.Surface()->HasTexture(TextureKind::Clouds) ? 0.045f : 0.02f);

    app.Rig().Distance = app.Rig().MinDistance();
    const float coarse = Sharpness(app.Capture());
    app.Rig().Distance = SwitchDistance(app) * body.Radius();
    for (int i = 0; i < 30; ++i)
        app.Wheel(app.ScreenCentre(), 20);
    app.Wait(3);
    EXPECT_NEAR(body.LastCameraDistance() / body.Radius(), 1.3f, 0.01f);
    WaitForTiles(app, body);
    EXPECT_GT(Sharpness(app.Screenshot(picture + "_2_corner")), 1.2f * coarse);
    EXPECT_EQ(CountHoles(app), 0);

    app.LookFrom(Sunniest(app, body, {{0.01f, 1, 0}, {0.01f, -1, 0}}));
    WaitForTiles(app, body);
    app.Screenshot(picture + "_3_pole");
    EXPECT_EQ(CountHoles(app), 0);

    app.LookFromDaySide(10 * body.Radius());
    EXPECT_FALSE(closeUp.HiSurfActive());
    EXPECT_GT(Brightness(app.Capture(), app.ScreenCentre(), 20), 0.1f) << "the globe is back";
}

INSTANTIATE_TEST_SUITE_P(Bodies, CloseUpOf, testing::Values("Earth", "Moon", "Mars", "Venus"),
                         [](const auto& test) { return test.param; });

TEST(CloseUp, TileMemoryStaysBoundedWhileCircling) {
    AppDriver app({.width = 640, .height = 360});
    const Planet& earth = app.Body("Earth");
    app.LookFrom(Vector3::Right(), SwitchDistance(app));
    const int before = Graphics::GetStatistics().textures;
    int most = 0;
    for (int step = 0; step < 8; ++step) {
        app.LookFrom(Quaternion::Euler(step % 2 == 0 ? 35 : -35, 90.0f * float(step / 2), 0) * Vector3::Forward(),
                     1.3f);
        WaitForTiles(app, earth);
        most = std::max(most, Graphics::GetStatistics().textures - before);
    }
    EXPECT_GT(most, 50);
    EXPECT_LT(most, 250) << "the pack has 2,550";

    app.LookFrom(Vector3::Right(), 10);
    EXPECT_LE(Graphics::GetStatistics().textures - before, 30) << "only the roots stay";
}

TEST(CloseUp, ADamagedOrIncompletePackLeavesThePlainGlobe) {
    namespace fs = std::filesystem;
    for (const char* complaint : {"Earth.data", "Moon.index", "Mars.index"})
        ExpectError(complaint);
    const fs::path data = BuildDir() / "damaged-packs";
    AppDriver app({.width = 640, .height = 360, .prepare = [&](ScriptedHost& host) {
                       host.services.folders.packaged = data;
                       fs::remove_all(data);
                       fs::copy(DataDir(), data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
                       const auto damage = [&](const char* name, void (*change)(Bytes&)) {
                           Bytes bytes = *Files::ReadBytes(data / "streaming/Packs" / name);
                           change(bytes);
                           ASSERT_FALSE(Files::WriteAtomically(data / "streaming/Packs" / name, bytes));
                       };
                       damage("Earth.data", [](Bytes& bytes) { bytes.resize(bytes.size() / 2); });
                       damage("Moon.index", [](Bytes& bytes) { bytes[0] = 14; });
                       damage("Mars.index", [](Bytes& bytes) { std::fill(bytes.begin() + 60, bytes.end(), 0x7f); });
                       fs::remove(data / "streaming/Packs/Venus.data");
                   }});
    for (const std::string name : {"Earth", "Moon", "Mars", "Venus"}) {
        const Planet& body = app.Visit(name);
        app.LookFromDaySide(2 * body.Radius());
        ASSERT_EQ(body.CloseUp()->HiSurfActive(), name != "Venus");
        if (body.CloseUp()->HiSurfActive())
            WaitForTiles(app, body);
        EXPECT_FALSE(body.CloseUp()->IsShown()) << name;
        EXPECT_GT(Brightness(app.Capture(), app.ScreenCentre(), 60), 0.1f) << name;
    }
}

} // namespace
