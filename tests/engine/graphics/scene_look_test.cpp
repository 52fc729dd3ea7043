#include "engine/graphics/camera.h"
#include "engine/graphics/cubemap.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "support/engine/engine_driver.h"
#include "support/engine/shapes.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Testing;

namespace {

constexpr Color32 RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, YELLOW{255, 255, 0}, CYAN{0, 255, 255},
    MAGENTA{255, 0, 255}, WHITE{255, 255, 255}, GREY{128, 128, 128};

Color ToColor(Color32 c) {
    return Color::FromBytes(c.r, c.g, c.b);
}

bool Near(Color32 a, Color32 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Show(Color32 c) {
    return fmt::format("({}, {}, {})", c.r, c.g, c.b);
}

class SceneLook : public testing::Test {
protected:
    ~SceneLook() override {
        RenderSettings::Apply({});
        Lightmaps::Clear();
    }

    static Camera& AddCamera(Vector3 position, Vector3 forward, CameraSettings settings = {}) {
        auto& camera = SceneObject::Create("Camera").AddComponent<Camera>(settings);
        camera.Object().SetPosition(position);
        camera.Object().SetRotation(
            Quaternion::LookRotation(forward, std::abs(forward.y) > 0.9f ? Vector3::Forward() : Vector3::Up()));
        return camera;
    }

    /// A square of `size` at `position` whose front faces the origin.
    static MeshRenderer& AddSquare(Color32 color, Vector3 position, float size, std::string_view shader,
                                   Vector3 facing = {}) {
        const auto material = Material::Create(shader);
        material->SetMainTexture(Texture::Create(Image::Filled(1, 1, color)));
        auto& square = SceneObject::Create("Square").AddComponent<MeshRenderer>(nullptr, material);
        square.OwnMesh().SetQuad(Rect::Around({}, {size, size}));
        const Vector3 away = facing.SqrMagnitude() > 0 ? facing : position.Normalized();
        square.Object().SetPosition(position);
        square.Object().SetRotation(
            Quaternion::LookRotation(away, std::abs(away.y) > 0.9f ? Vector3::Forward() : Vector3::Up()));
        return square;
    }

    Color32 Middle() {
        const Image image = driver.Capture();
        return image.At(image.width / 2, image.height / 2);
    }

    /// The middle of the picture with `square` shaded as if its front, the square's own -Z, faced the way its normals
    /// say; the square is gone again afterwards.
    Color32 SeenOnce(MeshRenderer& square) {
        Engine::MeshData& data = square.OwnMesh().Edit();
        data.normals.assign(data.vertices.size(), -Vector3::Forward());
        const Color32 middle = Middle();
        square.Object().Destroy();
        driver.Step();
        return middle;
    }

    /// The middle of the picture with a craft-lit square of `texel` 5 units ahead, turned to face `facing` but shaded
    /// as if its front looked straight at the camera.
    Color32 SeenCraftSquare(Color32 texel, Vector3 facing) {
        return SeenOnce(AddSquare(texel, {0, 0, 5}, 1, "Lit/Craft", facing));
    }

    EngineDriver driver{{.width = 160, .height = 120}};
};

TEST_F(SceneLook, FogMixesTheFogColourInByTheModeAndDistance) {
    Light::SetAmbient(Color::White());
    AddCamera({}, Vector3::Forward());
    AddSquare(WHITE, {0, 0, 5}, 0.2f, "Lit/Diffuse");
    struct Case {
        bool on;
        FogMode mode;
        float density;
        float visibility;
    };
    // Five units away: linear fog from 0 to 10 lets half through; e^-(0.1 x 5) and e^-(0.1 x 5)^2.
    for (const auto& [on, mode, density, visibility] :
         {Case{false, FogMode::Linear, 0, 1}, Case{true, FogMode::Linear, 0, 0.5f},
          Case{true, FogMode::Exponential, 0.1f, 0.6065f}, Case{true, FogMode::ExponentialSquared, 0.1f, 0.7788f}}) {
        RenderSettings settings = RenderSettings::Current();
        settings.fog = on;
        settings.fogMode = mode;
        settings.fogDensity = density;
        settings.fogStartDistance = 0;
        settings.fogEndDistance = 10;
        settings.fogColor = {0, 0, 1, 1};
        RenderSettings::Apply(settings);
        const auto expected = std::uint8_t(std::lround(255 * visibility));
        const Color32 seen = Middle();
        EXPECT_TRUE(Near(seen, {expected, expected, 255})) << int(mode) << " " << Show(seen);
    }
}

// Whatever a scene draws with stands in its fog: five units into linear fog that is whole at ten, each shader's
// colour goes halfway to the fog's blue, or, for a glow that adds light, halfway to nothing.
TEST_F(SceneLook, EveryShaderOfTheWorldStandsInTheFog) {
    Light::SetAmbient(Color::White());
    AddCamera({}, Vector3::Forward());
    struct Case {
        std::string_view shader;
        bool adds;
    };
    for (const auto& [shader, adds] :
         {Case{"Lit/Diffuse", false}, Case{"Lit/Craft", false}, Case{"Unlit/Texture", false},
          Case{"Unlit/Transparent", false}, Case{"Unlit/Additive", true}, Case{"Surface/Planet", false},
          Case{"Surface/PlanetBump", false}, Case{"Surface/Rings", false}, Case{"Surface/SolidNoLit", false},
          Case{"Surface/Stars", false}, Case{"Surface/Sun", false}, Case{"Halo/Lit", true}}) {
        MeshRenderer& square = AddSquare(WHITE, {0, 0, 5}, 0.2f, shader);
        Material& material = *square.SharedMaterial();
        material.SetTexture(PropertyId("_SecondTex"), Texture::Create(Image::Filled(1, 1, WHITE)));
        // A globe's shaders light the square as a globe at its terminator, dim but seen.
        material.SetVector(PropertyId("_LightPos"), {0, 0, 1, 1});
        RenderSettings settings = RenderSettings::Current();
        settings.fog = false;
        RenderSettings::Apply(settings);
        const Color32 clear = Middle();
        settings.fog = true;
        settings.fogMode = FogMode::Linear;
        settings.fogStartDistance = 0;
        settings.fogEndDistance = 10;
        settings.fogColor = {0, 0, 1, 1};
        RenderSettings::Apply(settings);
        const Color32 fogged = Middle();
        EXPECT_GT(clear.r, 25) << shader << " is not seen at all: " << Show(clear);
        EXPECT_NEAR(fogged.r, clear.r / 2, 8) << shader << " " << Show(clear) << " " << Show(fogged);
        EXPECT_NEAR(fogged.b, adds ? clear.b / 2 : clear.b / 2 + 128, 8) << shader << " " << Show(fogged);
        square.Object().Destroy();
        driver.Step();
    }
}

// A craft's solar cells under their glass, which the texture's alpha marks, are coppery seen face on and a dark
// gold-brown at a slant, as the station's wings are in the photographs, their grid still showing: a darker texel
// stays darker than its neighbour; every other matt finish keeps its colour from any side.
TEST_F(SceneLook, SolarCellsDarkenToGoldBrownAtASlantKeepingTheirGridAndOtherFinishesKeepTheirColour) {
    Light::SetAmbient(Color::White());
    AddCamera({}, Vector3::Forward());
    const Color32 CELLS{200, 143, 71, 0}, GAP{120, 86, 43, 0}, PAINT{200, 143, 71, 255};
    const auto seen = [&](Color32 texel, float slant) {
        return SeenCraftSquare(texel, Quaternion::AngleAxis(slant, Vector3::Up()) * Vector3::Forward());
    };
    const Color32 faceOn = seen(CELLS, 0), slanted = seen(CELLS, 80), gap = seen(GAP, 80);
    EXPECT_TRUE(Near(faceOn, CELLS, 12)) << Show(faceOn);
    EXPECT_LT(slanted.r, 0.6f * faceOn.r) << "darker at a slant " << Show(slanted);
    EXPECT_GT(slanted.r, slanted.g) << "gold-brown " << Show(slanted);
    EXPECT_GT(slanted.g, slanted.b) << "not violet " << Show(slanted);
    EXPECT_LT(gap.r + 15, slanted.r) << "the grid shows " << Show(gap) << " against " << Show(slanted);
    EXPECT_TRUE(Near(seen(PAINT, 0), PAINT) && Near(seen(PAINT, 80), PAINT)) << "paint is matt from every side";
}

// Where their glass mirrors the Sun towards the eye, the cells take a bright pale sheen; lit as brightly from another
// side they keep their copper, and paint keeps its colour either way.
TEST_F(SceneLook, SolarCellsShineWhereTheirGlassMirrorsTheLight) {
    AddCamera({}, Vector3::Forward());
    Light& sun = SceneObject::Create("Sun").AddComponent<Light>(Light::Type::Directional);
    const Vector3 normal = Quaternion::AngleAxis(30, Vector3::Up()) * -Vector3::Forward();
    // The eye's line mirrored in the face, and the light from behind the camera: both lit at the same angle.
    const Vector3 mirrored = Vector3::Forward() - normal * (2 * Vector3::Dot(Vector3::Forward(), normal));
    const auto seen = [&](Color32 texel, Vector3 toLight) {
        sun.Object().SetRotation(Quaternion::LookRotation(-toLight));
        return SeenCraftSquare(texel, -normal);
    };
    const Color32 CELLS{200, 143, 71, 0}, PAINT{200, 143, 71, 255};
    const Color32 glinting = seen(CELLS, mirrored), lit = seen(CELLS, -Vector3::Forward());
    EXPECT_GT(lit.r, 120) << "lit face on " << Show(lit);
    EXPECT_GT(int(glinting.b), int(lit.b) + 100) << Show(glinting) << " against " << Show(lit);
    EXPECT_TRUE(Near(seen(PAINT, mirrored), seen(PAINT, -Vector3::Forward()), 8)) << "paint has no sheen";
}

// The cover glass spreads its sheen in a broad soft glow: a light 30 degrees off the mirror angle still brightens the
// cells beyond paint of their colour, lit the same; one far off it does not.
TEST_F(SceneLook, SolarCellsGlowSoftlyNearTheMirrorAngle) {
    AddCamera({}, Vector3::Forward());
    Light& sun = SceneObject::Create("Sun").AddComponent<Light>(Light::Type::Directional);
    const Color32 CELLS{200, 143, 71, 0}, PAINT{200, 143, 71, 255};
    const auto seen = [&](Color32 texel, float off) {
        sun.Object().SetRotation(
            Quaternion::LookRotation(-(Quaternion::AngleAxis(off, Vector3::Up()) * -Vector3::Forward())));
        return SeenCraftSquare(texel, Vector3::Forward());
    };
    const Color32 nearCells = seen(CELLS, 30), nearPaint = seen(PAINT, 30);
    EXPECT_GT(int(nearCells.b), int(nearPaint.b) + 15) << Show(nearCells) << " against " << Show(nearPaint);
    EXPECT_TRUE(Near(seen(CELLS, 75), seen(PAINT, 75), 4)) << "far off the mirror angle, no glow";
}

// A craft's fill light, such as what its own sunlit bus scatters onto the back of its dish, comes from below: it lights
// a face that looks down, and leaves one that looks up dark.
TEST_F(SceneLook, ACraftsFillLightsWhatLooksDownAndNotWhatLooksUp) {
    Light::SetAmbient(Color::Black());
    Camera& camera = AddCamera({}, Vector3::Up());
    const auto seen = [&](Vector3 at) {
        camera.Object().SetRotation(Quaternion::LookRotation(at, Vector3::Forward()));
        MeshRenderer& square = AddSquare(WHITE, at, 4, "Lit/Craft");
        square.SharedMaterial()->SetColor(PropertyId("_FillColor"), {0.5f, 0.5f, 0.5f, 1});
        return SeenOnce(square);
    };
    EXPECT_TRUE(Near(seen({0, 5, 0}), GREY, 8)) << "the underside of what is overhead";
    EXPECT_TRUE(Near(seen({0, -5, 0}), {0, 0, 0}, 4)) << "the top of what is below";
}

// The sunlit Earth's light on a craft in orbit is a broad soft light from below, the Earth filling nearly all the sky
// there: it lights a face that looks down fully, a side more than half as much, and leaves one that looks up dark, on
// the matt finishes and the foil alike.
TEST_F(SceneLook, TheEarthsLightLightsWhatLooksDownASideWellAndNotWhatLooksUp) {
    Light::SetAmbient(Color::Black());
    Camera& camera = AddCamera({}, Vector3::Up());
    for (const std::string_view shader : {"Lit/Craft", "Lit/Reflective"}) {
        SCOPED_TRACE(shader);
        const auto seen = [&](Vector3 at) {
            camera.Object().SetRotation(
                Quaternion::LookRotation(at, std::abs(at.y) > 0.9f ? Vector3::Forward() : Vector3::Up()));
            MeshRenderer& square = AddSquare(WHITE, at, 4, shader);
            square.SharedMaterial()->SetColor(PropertyId("_EarthColor"), {0.8f, 0.8f, 0.8f, 1});
            square.SharedMaterial()->SetColor(PropertyId("_ReflectColor"), Color::Black());
            return SeenOnce(square);
        };
        const Color32 down = seen({0, 5, 0}), side = seen({5, 0, 0}), up = seen({0, -5, 0});
        EXPECT_TRUE(Near(down, {204, 204, 204}, 8)) << "the underside of what is overhead " << Show(down);
        EXPECT_GT(side.r, down.r * 0.6f) << "a side " << Show(side);
        EXPECT_LT(side.r, down.r * 0.8f) << "a side " << Show(side);
        EXPECT_TRUE(Near(up, {0, 0, 0}, 4)) << "the top of what is below " << Show(up);
    }
}

// The interface's flat views stand in no air, so a label drawn far from an orthographic camera keeps its colour.
TEST_F(SceneLook, AnOrthographicViewHasNoFog) {
    AddCamera({}, Vector3::Forward(),
              {.orthographic = true, .orthographicSize = 1, .nearClipPlane = 0.3f, .farClipPlane = 100});
    AddSquare(WHITE, {0, 0, 50}, 1, "Unlit/Transparent", Vector3::Forward());
    RenderSettings settings;
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogEndDistance = 10;
    settings.fogColor = {0, 0, 1, 1};
    RenderSettings::Apply(settings);
    EXPECT_TRUE(Near(Middle(), WHITE)) << Show(Middle());
}

TEST_F(SceneLook, TheSkyBoxIsDrawnBehindEverythingOnlyForCamerasThatAskForIt) {
    const auto sky = Material::Create("Sky/Gradient");
    sky->SetColor("_SkyColor", ToColor(BLUE));
    sky->SetColor("_HorizonColor", ToColor(WHITE));
    sky->SetColor("_GroundColor", ToColor(GREEN));
    sky->SetColor("_GlowColor", {1, 1, 1, 0});
    RenderSettings settings;
    settings.skybox = sky;
    RenderSettings::Apply(settings);

    Camera& camera = AddCamera({0, 100, 0}, Vector3::Up(), {.clearMode = ClearMode::Skybox});
    EXPECT_TRUE(Near(Middle(), BLUE)) << Show(Middle());
    camera.Object().SetRotation(Quaternion::LookRotation(-Vector3::Up(), Vector3::Forward()));
    EXPECT_TRUE(Near(Middle(), GREEN)) << Show(Middle());
    // What stands in front of it hides it.
    AddSquare(RED, {0, 95, 0}, 2, "Unlit/Texture", -Vector3::Up());
    EXPECT_TRUE(Near(Middle(), RED)) << Show(Middle());

    camera.clearMode = ClearMode::SolidColor;
    camera.backgroundColor = ToColor(MAGENTA);
    camera.Object().SetRotation(Quaternion::LookRotation(Vector3::Up(), Vector3::Forward()));
    EXPECT_TRUE(Near(Middle(), MAGENTA)) << Show(Middle());
}

TEST_F(SceneLook, ARendererIsLitTimesTheLightMapInItsSlot) {
    Light::SetAmbient(Color::White());
    AddCamera({}, Vector3::Forward());
    MeshRenderer& square = AddSquare(WHITE, {0, 0, 5}, 1, "Lit/Diffuse");
    Lightmaps::Set({Texture::Create(Image::Filled(1, 1, GREY))});
    EXPECT_TRUE(Near(Middle(), WHITE)) << "without a slot";
    square.SetLightmap(0);
    EXPECT_TRUE(Near(Middle(), GREY)) << Show(Middle());
    square.SetLightmap(3);
    EXPECT_TRUE(Near(Middle(), WHITE)) << "an empty slot";
    square.SetLightmap(0);
    Lightmaps::Clear();
    EXPECT_TRUE(Near(Middle(), WHITE)) << "after the maps are removed";
}

/// Six walls around the origin, one colour each; the wall behind -Z is in four quarters.
class CubeRoom : public SceneLook {
protected:
    CubeRoom() {
        for (const auto& [colour, place] : {std::pair{RED, Vector3{5, 0, 0}},
                                            {CYAN, {-5, 0, 0}},
                                            {GREEN, {0, 5, 0}},
                                            {MAGENTA, {0, -5, 0}},
                                            {BLUE, {0, 0, 5}}})
            AddSquare(colour, place, 10, "Unlit/Texture");
        for (const auto& [colour, x, y] :
             {std::tuple{YELLOW, -2.5f, 2.5f}, {WHITE, 2.5f, 2.5f}, {GREY, -2.5f, -2.5f}, {RED, 2.5f, -2.5f}})
            AddSquare(colour, {x, y, -5}, 5, "Unlit/Texture", -Vector3::Forward());
    }
};

TEST_F(CubeRoom, EachFaceOfARenderedCubeSeesAlongItsAxisUpright) {
    Camera& camera = AddCamera({}, Vector3::Forward());
    camera.SetEnabled(false);
    const CubemapPtr cube = Cubemap::Create(32);
    camera.RenderToCubemap(*cube);
    const Color32 centres[] = {RED, CYAN, GREEN, MAGENTA, BLUE};
    for (int face = 0; face < 5; ++face) {
        const Image image = cube->ReadFace(face);
        EXPECT_TRUE(Near(image.At(16, 16), centres[face])) << face << " " << Show(image.At(16, 16));
    }
    // Seen along -Z with +Y up, +X is on the left.
    const Image behind = cube->ReadFace(5);
    EXPECT_TRUE(Near(behind.At(24, 24), YELLOW)) << Show(behind.At(24, 24));
    EXPECT_TRUE(Near(behind.At(8, 24), WHITE));
    EXPECT_TRUE(Near(behind.At(24, 8), GREY));
    // The camera is as it was.
    EXPECT_EQ(camera.Object().Forward(), Vector3::Forward());
    EXPECT_FALSE(camera.customProjection);
}

TEST_F(CubeRoom, AReflectiveSphereMirrorsTheRoomThatItsCubeSaw) {
    constexpr int MIRROR_LAYER = 8;
    Camera& capture = AddCamera({}, Vector3::Forward(), {.cullingMask = ~Layers::Bit(MIRROR_LAYER)});
    capture.SetEnabled(false);
    const CubemapPtr cube = Cubemap::Create(64);
    capture.RenderToCubemap(*cube);

    const auto material = Material::Create("Lit/Reflective");
    material->SetMainTexture(Texture::Create(Image::Filled(1, 1, {0, 0, 0})));
    material->SetTexture("_Cube", cube);
    material->SetColor("_ReflectColor", Color::White());
    auto& sphere = SceneObject::Create("Sphere").AddComponent<MeshRenderer>(UnitSphere(), material);
    sphere.Object().SetLayer(MIRROR_LAYER);
    sphere.Object().SetLocalScale(Vector3::One() * 0.5f);
    AddCamera({0, 0, -3}, Vector3::Forward(), {.fieldOfView = 20});
    const Image image = driver.Screenshot("reflective_sphere");
    // In its middle it shows what is behind the camera, the left on the left; near its rim, what is beside it.
    EXPECT_TRUE(Near(image.At(74, 64), YELLOW, 20)) << Show(image.At(74, 64));
    EXPECT_TRUE(Near(image.At(86, 56), RED, 20)) << Show(image.At(86, 56));
    EXPECT_TRUE(Near(image.At(80, 60 + 24), GREEN, 40)) << Show(image.At(80, 84));
    EXPECT_TRUE(Near(image.At(80 + 24, 60), RED, 40)) << Show(image.At(104, 60));
}

} // namespace
