/*
 * Checks ray hits on colliders, the camera fade and the particle emitter, each on scene objects
 * under an engine driver. The colliders need no graphics; the other two are also judged by
 * captured pixels. Time passes through driver.Wait, so the expected values follow from the seconds
 * waited.
 */
#include "engine/effects/camera_fade.h"
#include "engine/effects/collider.h"
#include "engine/effects/particle_emitter.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Testing;

namespace {

TEST(Colliders, RaysHitTheNearestShapeInItsObjectsPose) {
    const EngineDriver driver({.graphics = false});
    auto& sphere = SceneObject::Create("Planet").AddComponent<SphereCollider>(1);
    sphere.Object().SetPosition({0, 0, 1e6f});
    // The largest scale counts, so the radius is 10 and a ray 6 beside the centre hits sqrt(100 -
    // 36) = 8 before it.
    sphere.Object().SetLocalScale({2, 10, 2});
    auto& card = SceneObject::Create("Caption").AddComponent<BoxCollider>(Vector3{4, 1, 0});
    card.Object().SetPosition({0, 0, 5});
    // Turned on its side, the card is 1 wide and 4 high: a ray at height 1.9 hits it, one 0.6 to
    // the side does not.
    card.Object().SetLocalEulerAngles({0, 0, 90});

    const auto nearest = Collider::RaycastScene({{0, 1.9f, 0}});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->collider.Get(), &card);
    EXPECT_NEAR(nearest->distance, 5, 1e-5);
    EXPECT_NEAR(nearest->normal.z, -1, 1e-5);
    EXPECT_NEAR(Collider::RaycastScene({{6, 0, 0}}).value().distance, 1e6 - 8, 0.1);

    EXPECT_FALSE(card.Raycast({{0.6f, 0, 0}})) << "beside it";
    EXPECT_FALSE(card.Raycast({{0, 0, 6}})) << "past it";
    EXPECT_FALSE(sphere.Raycast({{0, 0, 1e6f}})) << "inside it";
    EXPECT_FALSE(Collider::Linecast({}, {0, 0, 4})) << "short of it";
    card.Object().SetActive(false);
    EXPECT_FALSE(card.Raycast({}));
}

TEST(CameraFade, CoversTheScreenEasesAwayAndReportsItsEnd) {
    EngineDriver driver({.width = 32, .height = 16});
    SceneObject::Create("Camera").AddComponent<Camera>().backgroundColor = Color::White();
    CameraFade& fade = CameraFade::Add(1);
    EXPECT_EQ(driver.Capture(), Image::Filled(32, 16));

    const Color32 red{255, 0, 0}, green{0, 255, 0};
    // Adding a fade again reuses the one there is. The tall picture is cropped to the wide screen,
    // which leaves only its green middle, and point filtering keeps the red from bleeding in.
    EXPECT_EQ(&CameraFade::Add(1, Texture::Create(Image{1, 3, {red, green, red}}, {.filter = TextureFilter::Point})),
              &fade);
    EXPECT_EQ(driver.Capture(), Image::Filled(32, 16, green)) << "cropped, not squeezed";

    fade.FadeTo(0, 0.8f, CameraFade::Remove);
    driver.Wait(0.2);
    // A quarter of the 0.8 s has passed, and the fade starts slowly: (1/4)² = 1/16 is gone.
    EXPECT_NEAR(fade.Amount(), 1 - 1.0 / 16, 0.02);
    driver.Wait(0.7);
    EXPECT_EQ(CameraFade::Current(), nullptr);
    EXPECT_EQ(driver.Capture(), Image::Filled(32, 16, {255, 255, 255}));
}

TEST(ParticleEmitter, StreamsAlongItsVelocityAndDiesOutWhenStopped) {
    EngineDriver driver({.width = 160, .height = 120});
    SceneObject::Create("Camera").AddComponent<Camera>().Object().SetPosition({0, 0, -10});
    auto& tail = SceneObject::Create("Tail").AddComponent<ParticleEmitter>(
        ParticleSettings{.rate = 50, .lifetime = 2, .worldVelocity = {3, 0, 0}}, Material::Create("Unlit/Additive"));
    // The velocity is given in world space, so turning the object must not turn the stream.
    tail.Object().SetLocalEulerAngles({0, 90, 0});
    tail.Play();
    // 50 a second for 2 s make 100, and they are there at once, without a time of filling up.
    EXPECT_NEAR(tail.ParticleCount(), 100, 1);
    driver.Wait(3);
    EXPECT_NEAR(tail.ParticleCount(), 100, 1);
    const Image image = driver.Capture();
    EXPECT_GT(image.At(110, 60).r, 100);
    EXPECT_EQ(image.At(50, 60).r, 0);

    tail.Stop();
    // Just over one lifetime, so even the last particle sent out has died.
    driver.Wait(2.1);
    EXPECT_EQ(tail.ParticleCount(), 0);
}

} // namespace
