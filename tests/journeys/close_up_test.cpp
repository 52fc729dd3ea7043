#include "engine/base/files.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "loading/tiles/obj.h"
#include "loading/tiles/obj6.h"
#include "loading/tiles/obj6_layer.h"
#include "render/atmosphere/scattering.h"
#include "support/app/app_driver.h"
#include "support/basics/logged_errors.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ranges>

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

/// A place on the screen where two tiles meet, and the unit direction across their border.
struct Border {
    Vector2 at, across;
};

/// Every few pixels along the centre lines of the ground's face that lies nearest the camera: tiles meet there from the
/// first level down, and over a pole both lines run through it.
std::vector<Border> CentreLines(AppDriver& app, const Planet& body) {
    const auto& faces = body.CloseUp()->HiSurface()->Layers().front()->Faces();
    const auto vertices = [](const Orvane::Obj* face) -> const std::vector<Vector3>& {
        return face->Object().GetComponent<MeshRenderer>()->SharedMesh()->Data().vertices;
    };
    const int side = int(std::lround(std::sqrt(double(vertices(faces.front()).size())))), middle = side / 2;
    const auto world = [&](const Orvane::Obj* face, int column, int row) {
        return face->Object().TransformPoint(vertices(face)[std::size_t(row) * side + column]);
    };
    const Orvane::Obj* nearest = *std::ranges::min_element(faces, {}, [&](const Orvane::Obj* face) {
        return Vector3::Distance(world(face, middle, middle), app.Rig().MainPosition);
    });

    std::vector<Border> borders;
    const Vector2 screen = app.ScreenCentre() * 2;
    for (const bool alongRows : {false, true}) {
        for (int i = 0; i + 1 < side; ++i) {
            const auto cameraPoint = [&](int step) {
                const Vector3 place = alongRows ? world(nearest, step, middle) : world(nearest, middle, step);
                return app.Rig().MainCamera().WorldToScreenPoint(place);
            };
            const Vector3 from = cameraPoint(i), to = cameraPoint(i + 1);
            if (from.z <= 0 || to.z <= 0)
                continue;
            const Vector2 along = to.XY() - from.XY();
            const Vector2 across = Vector2{-along.y, along.x}.Normalized();
            for (float t = 0; t < along.Magnitude(); t += 3) {
                const Vector2 at = from.XY() + along.Normalized() * t;
                // Clear of the screen's edges and of the buttons in its corners and at its foot.
                if (at.x > 90 && at.y > 90 && at.x < screen.x - 90 && at.y < screen.y - 90)
                    borders.push_back({at, across});
            }
        }
    }
    return borders;
}

/// How sharply the brightness changes across the borders, as a multiple of how it changes across lines a few pixels
/// to either side: near 1 where tiles meet unseen, 2 or more where a line runs along their border.
float BorderContrast(const Image& image, std::span<const Border> borders) {
    const auto change = [&](Vector2 at, Vector2 across) {
        return std::abs(Brightness(image, at + across * 1.5f, 0) - Brightness(image, at - across * 1.5f, 0));
    };
    float onBorders = 0, beside = 0;
    for (const auto& [at, across] : borders) {
        onBorders += change(at, across);
        for (const float offset : {-8.0f, -5.0f, 5.0f, 8.0f})
            beside += change(at + across * offset, across) / 4;
    }
    return onBorders / std::max(beside, 1e-6f);
}

/// From just outside the distance at which the tiles take over, over `place` in the body's own axes: moves in to it and
/// checks that the first tiles look as the globe did.
void ExpectUnnoticedSwitch(AppDriver& app, const Planet& body, Vector3 place, const std::string& picture) {
    const BodyCloseUp& closeUp = *body.CloseUp();
    app.LookFrom(place, 1.15f * SwitchDistance(app) * body.Radius());
    app.Rig().Distance = SwitchDistance(app) * body.Radius();
    app.Step(2);
    const Image globe = app.Screenshot(picture + "_globe");
    ASSERT_FALSE(closeUp.IsShown());
    ASSERT_TRUE(app.StepUntil([&] { return closeUp.IsShown(); }));
    const Image firstTiles = app.Screenshot(picture + "_first_tiles");
    // The clouds rise by half a percent, which shifts them by a pixel or two: at the limb, where Venus's unbroken deck
    // meets the sky, that edge moves too.
    EXPECT_LT(WorstDifference(globe, firstTiles), body.Surface()->HasTexture(TextureKind::Clouds) ? 0.06f : 0.02f)
        << picture;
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
    ASSERT_NO_FATAL_FAILURE(ExpectUnnoticedSwitch(app, body, corner, picture + "_0"));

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

    const Vector3 pole = Sunniest(app, body, {{0.01f, 1, 0}, {0.01f, -1, 0}});
    app.LookFrom(pole);
    WaitForTiles(app, body);
    const Image atPole = app.Screenshot(picture + "_3_pole");
    EXPECT_EQ(CountHoles(app), 0);
    // Under the low Sun of a pole a step in the relief where tiles meet shows as a line.
    const std::vector<Border> borders = CentreLines(app, body);
    ASSERT_GT(borders.size(), 200u);
    EXPECT_LT(BorderContrast(atPole, borders), 1.4f) << "no line where the tiles meet";

    app.LookFromDaySide(10 * body.Radius());
    EXPECT_FALSE(closeUp.HiSurfActive());
    EXPECT_GT(Brightness(app.Capture(), app.ScreenCentre(), 20), 0.1f) << "the globe is back";
}

TEST_P(CloseUpOf, TilesTakeOverUnnoticedAtAPole) {
    AppDriver app;
    app.SetDate(2460483);
    const Planet& body = app.Visit(GetParam());
    // The pole's images are the most bent of all, from a map that crowds a whole row into one point.
    ExpectUnnoticedSwitch(app, body, Sunniest(app, body, {{0.01f, 1, 0}, {0.01f, -1, 0}}),
                          "closeup_" + GetParam() + "_4_pole");
}

INSTANTIATE_TEST_SUITE_P(Bodies, CloseUpOf, testing::Values("Earth", "Moon", "Mars", "Venus"),
                         [](const auto& test) { return test.param; });

/// How much the brightness changes from pixel to pixel, on average, in a square about the centre of the screen.
float Grain(const Image& image, int half) {
    float sum = 0;
    int count = 0;
    for (int y = image.height / 2 - half; y < image.height / 2 + half; ++y)
        for (int x = image.width / 2 - half; x < image.width / 2 + half; ++x) {
            const Color here = image.At(x, y).ToColor(), right = image.At(x + 2, y).ToColor(),
                        above = image.At(x, y + 2).ToColor();
            const float brightness = here.r + here.g + here.b;
            sum +=
                std::abs(brightness - right.r - right.g - right.b) + std::abs(brightness - above.r - above.g - above.b);
            count += 2;
        }
    return sum / 3 / float(count);
}

// Seen from as close as the camera comes, the Sun's glint on open sea shows the patches and streaks of the wind on
// the water, as it does from orbit, rather than lie on it as a smooth grey stain.
TEST(CloseUp, TheGlintOnTheSeaShowsTheWindOnTheWater) {
    AppDriver app;
    // The Sun stands over the Pacific, north of Hawaii, where the sky is clear.
    app.SetDate(2460483.5);
    const Planet& earth = app.Visit("Earth");
    const Vector3 toSun = (app.Body("Sun").LastPosition() - earth.LastPosition()).Normalized();
    app.LookFrom(toSun, app.Rig().MinDistance());
    WaitForTiles(app, earth);
    const Image sea = app.Screenshot("closeup_Earth_glint");
    EXPECT_GT(Brightness(sea, app.ScreenCentre(), 40), 0.3f) << "the glint";
    // A smooth lobe changes by a quarter of this.
    EXPECT_GT(Grain(sea, 60), 0.006f);
}

// A tile wholly in daylight leaves out the night lights, and one far enough into the night its relief and the glint
// on its water, since they would add nothing there: every vertex of it faces the Sun by more than the lights need to
// have faded out, or away from it by more than the sunlit part needs to have gone, and its shader interpolates
// between its vertices. The tiles about the terminator keep them all.
TEST(CloseUp, TilesLeaveOutWhatTheirLightMakesNothingOf) {
    constexpr PropertyId DAYLIT = "DAYLIT", NIGHTSIDE = "NIGHTSIDE";
    // Where Nightfall and Daylight's sunlit part in Surface/lighting.glsl reach nothing.
    constexpr float NIGHT_LIGHTS_GONE = 0.25f / 6, SUNLIGHT_GONE = -0.75f / 7;
    AppDriver app({.width = 640, .height = 360});
    const Planet& earth = app.Body("Earth");
    const Vector3 toSun = (app.Body("Sun").LastPosition() - earth.LastPosition()).Normalized();
    const Vector3 dusk =
        Vector3::Cross(toSun, earth.SurfaceTransform()->TransformDirection(Vector3::Up())).Normalized();
    app.LookFrom(0.05f * toSun + dusk, 1.3f);
    WaitForTiles(app, earth);
    app.Screenshot("closeup_Earth_terminator");

    int daylit = 0, nightside = 0, both = 0;
    for (const Orvane::Obj6Layer* layer : earth.CloseUp()->HiSurface()->Layers())
        for (const Orvane::Obj* face : layer->Faces()) {
            const MeshRenderer& renderer = MeshRenderer::On(face->Object());
            const MeshData& mesh = renderer.SharedMesh()->Data();
            for (int part = 0; part < std::ssize(mesh.subMeshes); ++part) {
                const Material& material = *renderer.SharedMaterial(part);
                if (material.GetShader()->Name() != "TileShader/DayNightBumpWater")
                    continue;
                const bool day = material.IsKeywordEnabled(DAYLIT), night = material.IsKeywordEnabled(NIGHTSIDE);
                ASSERT_FALSE(day && night) << part;
                (day ? daylit : night ? nightside : both) += 1;
                const Vector3 light = material.GetVector("_LightPos").XYZ();
                for (const std::uint32_t vertex : mesh.subMeshes[part]) {
                    const float facing = Vector3::Dot(light, mesh.normals[vertex]);
                    if (day) {
                        ASSERT_GT(facing, NIGHT_LIGHTS_GONE) << part;
                    }
                    if (night) {
                        ASSERT_LT(facing, SUNLIGHT_GONE) << part;
                    }
                }
            }
        }
    EXPECT_GT(daylit, 5);
    EXPECT_GT(nightside, 5);
    EXPECT_GT(both, 5) << "about the terminator";
}

// The sky's shell is left out of a view that the ground fills, and only where the ground would have hidden all of it:
// a plain renderer of the same mesh and material, which draws it whatever the view, changes nothing in either view.
TEST(CloseUp, TheSkyShellIsLeftOutOnlyWhereTheGroundHidesAllOfIt) {
    AppDriver app({.width = 640, .height = 360});
    app.SetDate(2460480.5);
    const Planet& earth = app.Visit("Earth");
    SceneObject& shell = *earth.Atmosphere()->Group()->Find("AtmFromSpace");
    auto& sky = *shell.GetComponent<MeshRenderer>();
    SceneObject& plain = shell.AddChild("Plain");
    plain.SetLayer(shell.Layer());
    auto& standIn = plain.AddComponent<MeshRenderer>(sky.SharedMesh(), sky.SharedMaterial());
    standIn.SetEnabled(false);
    const auto differing = [](const Image& a, const Image& b) {
        return std::ranges::count_if(std::views::iota(std::size_t(0), a.pixels.size()), [&](std::size_t i) {
            return a.pixels[i].r != b.pixels[i].r || a.pixels[i].g != b.pixels[i].g || a.pixels[i].b != b.pixels[i].b;
        });
    };
    for (const float distance : {1.25f, 4.0f}) {
        app.LookFromDaySide(distance * earth.Radius());
        if (distance < 2)
            WaitForTiles(app, earth);
        const bool groundOnly = distance < 2;
        EXPECT_EQ(Orvane::SeesOnlySphere(app.Rig().MainCamera(), earth.LastPosition(), 0.99f * earth.Radius()),
                  groundOnly);
        const Image spared = app.Capture();
        sky.SetEnabled(false);
        EXPECT_EQ(differing(spared, app.Capture()) > 1000, !groundOnly) << "the shell shows round the limb alone";
        standIn.SetEnabled(true);
        const Image drawn = app.Capture();
        EXPECT_TRUE(standIn.IsVisible());
        EXPECT_EQ(differing(spared, drawn), 0) << distance;
        sky.SetEnabled(true);
        standIn.SetEnabled(false);
    }
}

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

/// How much of the detail around the middle is fine: the brightness's changes over two pixels, against those over
/// twelve. A map enlarged past its cells has little of the first.
float Fineness(const Image& image) {
    const auto detail = [&](int step) {
        const auto level = [&](int x, int y) {
            const Color32 pixel = image.At(x, y);
            return float(pixel.r) + float(pixel.g) + float(pixel.b);
        };
        float sum = 0;
        for (int y = image.height / 4; y < image.height * 3 / 4; y += 3)
            for (int x = image.width / 4; x < image.width * 3 / 4; ++x)
                sum += std::pow(level(x - step, y) - 2 * level(x, y) + level(x + step, y), 2.0f);
        return sum;
    };
    return detail(2) / std::max(detail(12), 1.0f);
}

// From the closest distance the lights of the towns of Korea and Japan at night are as sharp as their ground by day:
// lights on black as fine as the day's map have more of their detail fine than the ground under soft clouds, and
// lights enlarged past their cells less.
TEST(CloseUp, TheNightLightsAreAsSharpAsTheDay) {
    AppDriver app;
    const Planet& earth = app.Visit("Earth");
    const SceneObject& globe = *earth.SurfaceTransform();
    const auto look = [&](double jd, float latitude, float longitude, const std::string& picture) {
        app.SetDate(jd);
        const float north = latitude * Mathf::DEG_TO_RAD, east = longitude * Mathf::DEG_TO_RAD;
        const Vector3 place{std::cos(north) * std::cos(east), std::sin(north), std::cos(north) * std::sin(east)};
        app.LookFrom(globe.TransformDirection(place), app.Rig().MinDistance());
        WaitForTiles(app, earth);
        return Fineness(app.Screenshot(picture));
    };
    for (const auto& [latitude, longitude, name] : {std::tuple{36.5f, 127.5f, "korea"}, {35.0f, 137.0f, "japan"}}) {
        // Nine at night there, and noon.
        const float night = look(2460483, latitude, longitude, std::string("closeup_Earth_night_") + name);
        const float day = look(2460483.625, latitude, longitude, std::string("closeup_Earth_day_") + name);
        EXPECT_GT(night, 1.25f * day) << name;
    }
}
