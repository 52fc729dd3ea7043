// The stand-alone body visual in a bare scene: a camera, a light and the body, with no solar system.
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "movies/bodies/planet_fake.h"
#include "scene/bodies/parts/body_surface.h"
#include "scene/core/main_scene.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvane::Skyloom {
namespace {

using Engine::Vector3;

int Brightness(Engine::Color32 pixel) {
    return pixel.r + pixel.g + pixel.b;
}

class PlanetFakeTest : public testing::Test {
protected:
    PlanetFakeTest() {
        RegisterSceneTemplates();
        _light.SetPosition(LIGHT);
        _camera = &_eye.AddComponent<Engine::Camera>(
            Engine::CameraSettings{.fieldOfView = 40, .nearClipPlane = 0.01f, .farClipPlane = 1e5f});
    }

    /// A body of radius 1 at the origin, seen from `distance` away along -Z, turned by `rotation` (Euler degrees).
    PlanetFake& Show(std::string body, float distance, Vector3 rotation = {}) {
        _eye.SetPosition({0, 0, -distance});
        Engine::SceneObject& object = Engine::SceneObject::Create(body);
        object.SetLocalEulerAngles(rotation);
        return object.AddComponent<PlanetFake>(
            PlanetFake::Settings{.body = std::move(body), .sun = &_light, .mainCamera = _camera, .rotateSpeed = 0});
    }

    /// Waits for the textures and a few more frames, then saves the picture.
    Engine::Image Look(PlanetFake& body, const std::string& name) {
        EXPECT_TRUE(_app.StepUntil([&] { return body.Surface() && body.Surface()->TexturesPrepared(); }));
        _app.Step(30);
        return _app.Screenshot(name);
    }

    Engine::Color32 PixelAt(const Engine::Image& picture, Vector3 world) const {
        const Vector3 screen = _camera->WorldToViewportPoint(world);
        const int x = int(screen.x * float(picture.width)), y = int(screen.y * float(picture.height));
        EXPECT_TRUE(screen.z > 0 && x >= 0 && x < picture.width && y >= 0 && y < picture.height);
        return picture.At(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
    }

    /// The points of the globe's face towards the camera that are nearest to the light, and farthest from it.
    std::pair<Vector3, Vector3> DayAndNight(float depth = 0.75f) const {
        const Vector3 toLight = LIGHT.Normalized(), toEye = -Vector3::Forward();
        return {(toLight + toEye).Normalized() * depth, (-toLight + toEye).Normalized() * depth};
    }

    static constexpr Vector3 LIGHT{-1000, 250, -600};
    Testing::EngineDriver _app{{.makeRun = Testing::Runs::Movies}};
    Engine::SceneObject& _light = Engine::SceneObject::Create("Light");
    Engine::SceneObject& _eye = Engine::SceneObject::Create("Eye");
    Engine::Camera* _camera = nullptr;
};

TEST(PlanetFakeLevels, TheMeshLevelFollowsTheScreenSizeWithTheFinerMeshAtEachThreshold) {
    struct Case {
        float size;
        int levels, index;
    };
    for (const Case& at : {Case{0, 4, 0},
                           {0.0499f, 4, 0},
                           {0.05f, 4, 1},
                           {0.1499f, 4, 1},
                           {0.15f, 4, 2},
                           {0.25f, 4, 3},
                           {40, 4, 3},
                           {0.05f, 2, 1},
                           {0.9f, 2, 1},
                           {0.9f, 1, 0}})
        EXPECT_EQ(PlanetFake::LodIndexFor(at.size, at.levels), at.index) << at.size << " " << at.levels;
}

TEST_F(PlanetFakeTest, TheEarthIsLitOnTheSideTowardsItsLightWithItsAtmosphere) {
    PlanetFake& earth = Show("Earth", 4);
    const Engine::Image picture = Look(earth, "planet_fake_earth");
    // Radius 1 from 4 away in a 40-degree view: the radius over half the view's height.
    EXPECT_NEAR(earth.ScreenSize(), 1 / (4 * std::tan(20 * Engine::Mathf::DEG_TO_RAD)), 1e-3f);
    EXPECT_EQ(earth.LodIndex(), 3);
    const auto [day, night] = DayAndNight();
    EXPECT_GT(Brightness(PixelAt(picture, day)), 120) << "the half towards the light is lit";
    EXPECT_GT(Brightness(PixelAt(picture, day)), 3 * Brightness(PixelAt(picture, night)) + 30);
    EXPECT_LT(Brightness(PixelAt(picture, {1.8f, 0.5f, 0})), 40) << "space about it stays black";
    EXPECT_TRUE(earth.Object().Find("RealAtmosphere") || earth.Object().Find("Atmosphere")->ActiveSelf())
        << "it has an atmosphere";

    // The movie of the Moon's phases hands the body the camera it switches to.
    Engine::SceneObject& other = Engine::SceneObject::Create("Other");
    other.SetPosition({0, 0, -40});
    auto& far = other.AddComponent<Engine::Camera>(Engine::CameraSettings{.depth = -1, .fieldOfView = 40});
    earth.SetMainCamera(&far);
    _app.Step(2);
    EXPECT_NEAR(earth.ScreenSize(), 0.025f / std::tan(20 * Engine::Mathf::DEG_TO_RAD), 1e-3f);
    EXPECT_EQ(earth.LodIndex(), 1);
}

// Textures still loading when the body goes are dropped on arrival, and the next body of the same maps gets its own.
TEST_F(PlanetFakeTest, TexturesArrivingAfterTheBodyIsGoneAreDropped) {
    PlanetFake& first = Show("Mars", 4);
    _app.Step(2);
    first.Object().Destroy();
    _app.Step(30);
    PlanetFake& second = Show("Mars", 4);
    const Engine::Image picture = Look(second, "planet_fake_mars_again");
    EXPECT_GT(Brightness(PixelAt(picture, DayAndNight().first)), 60);
}

// A body comes in drawn with its smallest maps, which stand in until those of its size have loaded: one prepared
// while hidden, as a stage's bodies are, has loaded them meanwhile; one whose maps are still on their way, as when a
// seek brings it in at once, reads them in its first frame.
TEST_F(PlanetFakeTest, ABodyComesInWithItsSmallestMapsThenThoseOfItsSize) {
    PlanetFake& mars = Show("Mars", 4);
    mars.Object().SetActive(false);
    mars.Prepare();
    ASSERT_TRUE(_app.StepUntil([&] { return mars.Surface()->TexturesPrepared(); }));
    EXPECT_FALSE(mars.Surface()->MainMaterial()->MainTexture()) << "nothing is drawn while it is hidden";
    PlanetFake& venus = Show("Venus", 4);
    venus.Object().SetActive(false);
    venus.Prepare();

    for (PlanetFake* body : {&mars, &venus})
        body->Object().SetActive(true);
    _app.Step();
    for (const PlanetFake* body : {&mars, &venus}) {
        const Engine::TexturePtr first = body->Surface()->MainMaterial()->MainTexture();
        ASSERT_TRUE(first) << body->GetSettings().body << " is grey in its first frame";
        EXPECT_EQ(first->Width(), 256) << body->GetSettings().body;
    }
    venus.Object().SetActive(false);
    const Engine::Image picture = Look(mars, "planet_fake_mars_came_in");
    EXPECT_GT(mars.Surface()->MainMaterial()->MainTexture()->Width(), 256) << "then the maps of its size";
    EXPECT_GT(Brightness(PixelAt(picture, DayAndNight().first)), 60);
}

// A sphere between the body and its light casts its shadow on the day side, as the solar system's eclipses are drawn:
// dark under it while it is shown, lit again once it is switched off.
TEST_F(PlanetFakeTest, AShownCasterDarkensTheDaySideUnderItsShadow) {
    _light.SetLocalScale(Vector3::One() * 300);
    const Vector3 toLight = LIGHT.Normalized();
    const Vector3 under = (toLight - Vector3::Forward()).Normalized();
    Engine::SceneObject& moon = Engine::SceneObject::Create("Caster");
    moon.SetPosition(under + toLight * 0.75f);
    moon.SetLocalScale(Vector3::One() * 0.27f);
    _eye.SetPosition({0, 0, -4});
    PlanetFake& shadowed = Engine::SceneObject::Create("Earth").AddComponent<PlanetFake>(PlanetFake::Settings{
        .body = "Earth", .sun = &_light, .mainCamera = _camera, .rotateSpeed = 0, .shadowCasters = {&moon}});
    const Engine::Image eclipse = Look(shadowed, "planet_fake_eclipse");
    const Vector3 beside = (under + Vector3::Up() * 0.9f).Normalized();
    EXPECT_LT(Brightness(PixelAt(eclipse, under)), 40) << "dark under the caster";
    EXPECT_GT(Brightness(PixelAt(eclipse, beside)), 120) << "lit beyond its penumbra";
    moon.SetActive(false);
    const Engine::Image lit = Look(shadowed, "planet_fake_eclipse_over");
    EXPECT_GT(Brightness(PixelAt(lit, under)), 120);
}

TEST_F(PlanetFakeTest, TheMoonShowsAGradualTerminator) {
    PlanetFake& moon = Show("Moon", 4);
    const Engine::Image picture = Look(moon, "planet_fake_moon");
    const auto [day, night] = DayAndNight();
    const int lit = Brightness(PixelAt(picture, day)), dark = Brightness(PixelAt(picture, night));
    EXPECT_GT(lit, 100);
    EXPECT_LT(dark, 40);
    // Halfway between, on the terminator, the light falls off without a hard edge.
    const Vector3 middle = (day + night).Normalized() * 0.75f;
    const int edge = Brightness(PixelAt(picture, middle));
    EXPECT_LT(edge, lit);
    EXPECT_GE(edge, dark);
}

TEST_F(PlanetFakeTest, SaturnsRingsStandAboutItLitFromAbove) {
    PlanetFake& saturn = Show("Saturn", 7, {-25, 0, 0});
    const Engine::Image picture = Look(saturn, "planet_fake_saturn");
    ASSERT_TRUE(saturn.Object().Find("Rings"));
    EXPECT_TRUE(saturn.Object().Find("Rings")->ActiveInHierarchy());
    // The B ring, well outside the globe along the ring plane's line across the view.
    EXPECT_GT(Brightness(PixelAt(picture, {-1.75f, 0, 0})), 90) << "the rings shine beside the globe";
    EXPECT_LT(Brightness(PixelAt(picture, {-3.2f, 0, 0})), 40) << "and end before three radii";
}

TEST_F(PlanetFakeTest, TheSunGlowsAndThrowsProminences) {
    PlanetFake& sun = Show("Sun", 4);
    const Engine::Image picture = Look(sun, "planet_fake_sun");
    ASSERT_TRUE(sun.Object().Find("Glow1") && sun.Object().Find("Glow2"));
    EXPECT_GT(Brightness(PixelAt(picture, {0, 0, -0.9f})), 400) << "the disc is bright";
    EXPECT_GT(Brightness(PixelAt(picture, {1.08f, 0, 0})), Brightness(PixelAt(picture, {1.6f, 1.2f, 0})) + 20)
        << "a glow surrounds the limb";
    const Engine::SceneObject& protos = *sun.Object().Find("Protos");
    const auto shown =
        std::ranges::count_if(protos.Children(), [](const Engine::SceneObject* proto) { return proto->ActiveSelf(); });
    EXPECT_GT(shown, 0) << "prominences rise at the limb";
}

TEST_F(PlanetFakeTest, SeenCloseToItsLimbTheSunsGlowsFadeSoThatTheSkyAboveItIsDim) {
    PlanetFake& sun = Show("Sun", 4);
    const auto glows = [&] {
        _app.Step(2);
        float alpha = 0;
        for (const char* glow : {"Glow1", "Glow2"})
            alpha += sun.Object().Find(glow)->GetComponent<Engine::MeshRenderer>()->SharedMaterial()->GetColor().a;
        return alpha;
    };
    const float whole = glows();
    // A narrow view on the limb: the disc's radius seven times the view's half height.
    _camera->fieldOfView = 4;
    _eye.SetPosition({1, 0, -4});
    const float close = glows();
    EXPECT_GT(whole, 0.9f);
    EXPECT_LT(close, 0.5f * whole) << "the glows, which outshine a darkened limb seen close, fade";
    // Drawn back again, they come back.
    _camera->fieldOfView = 40;
    EXPECT_NEAR(glows(), whole, 0.2f);
}

} // namespace
} // namespace Orvane::Skyloom
