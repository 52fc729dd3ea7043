// A movie's Saturn, drawn by the stage's own body, takes the shadow of its rings on its globe as the solar system's
// Saturn does.
#include "engine/base/mathf.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "movies/bodies/planet_fake.h"
#include "movies/scripts/movie08_tracks.h"
#include "scene/bodies/parts/body_surface.h"
#include "scene/core/main_scene.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"
#include "support/engine/ring_shadow.h"
#include "support/movies/ready_picture.h"
#include "support/movies/staged_movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Orvane::Skyloom::Movies {
namespace {

using namespace Engine;

/// The mean brightness, 0 to 1, of the square `reach` pixels about `at`.
float Brightness(const Image& picture, Vector2 at, int reach) {
    float sum = 0;
    int count = 0;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const Color32& pixel = picture.At(int(at.x) + dx, int(at.y) + dy);
            sum += float(pixel.r + pixel.g + pixel.b) / 765;
            ++count;
        }
    return sum / float(count);
}

TEST(PlanetFakeRings, MovieEightsSaturnTakesTheBRingsShadowOnItsGlobe) {
    Testing::EngineDriver app{{.makeRun = Testing::Runs::Movies}};
    RegisterSceneTemplates();
    Testing::StagedMovie stage;
    ASSERT_TRUE(stage.Load("Movie08"));
    // Arrival: Saturn's close-up alone, through the close-up camera, lit from off the rings' plane.
    constexpr float ARRIVAL_SECONDS = 440, ARRIVAL_SUN = 24;
    SceneObject* closeUp = stage.player.Find("movie/___Saturn");
    ASSERT_TRUE(closeUp);
    for (const char* other : {"movie/___Earth", "movie/___Venus", "movie/___Jupiter"})
        stage.player.Find(other)->SetActive(false);
    closeUp->SetActive(true);
    stage.player.Find("movie/camera2")->SetActive(true);
    stage.SampleAt(ARRIVAL_SECONDS);
    Camera* camera = stage.player.FindComponent<Camera>(Movie08::CAMERA2);
    ASSERT_TRUE(camera);
    for (Camera* each : stage.root->GetComponentsInChildren<Camera>(Inactive::Include))
        each->Object().SetActive(each == camera);
    PlanetFake* saturn = nullptr;
    for (PlanetFake* body : stage.root->GetComponentsInChildren<PlanetFake>()) {
        body->SetMainCamera(camera);
        if (body->GetSettings().body == "Saturn")
            saturn = body;
    }
    ASSERT_TRUE(saturn && saturn->GetSettings().sun);
    // The first frame builds the globe; then the camera looks from the rings' unlit side, opened by 20 degrees, the
    // Sun 40 degrees round: from its own side the near rings hide the band where their shadow falls.
    app.Step();
    ASSERT_TRUE(saturn->Surface());
    const SceneObject& surface = saturn->Surface()->Object();
    const float radius = (surface.TransformPoint({1, 0, 0}) - surface.Position()).Magnitude();
    // The stage lights the close-up from high over the rings, where their shadow hugs the terminator; the Sun is
    // brought down to 24 degrees off their plane, on the same side, as it stood on the day of arrival.
    SceneObject& light = *saturn->GetSettings().sun.Get();
    const Vector3 pole = surface.TransformDirection(Vector3::Up()).Normalized();
    const Vector3 fromSaturn = light.Position() - surface.Position();
    const Vector3 level = (fromSaturn - pole * Vector3::Dot(fromSaturn, pole)).Normalized();
    const float side = Vector3::Dot(fromSaturn, pole) < 0 ? 1.0f : -1.0f;
    light.SetPosition(surface.Position() + (level * std::cos(ARRIVAL_SUN * Mathf::DEG_TO_RAD) -
                                            pole * (side * std::sin(ARRIVAL_SUN * Mathf::DEG_TO_RAD))) *
                                               fromSaturn.Magnitude());
    const Vector3 seen = Quaternion::AngleAxis(40, pole) * level * std::cos(20 * Mathf::DEG_TO_RAD) +
                         pole * (side * std::sin(20 * Mathf::DEG_TO_RAD));
    camera->Object().SetPosition(surface.Position() + seen * (6 * radius));
    camera->Object().LookAt(surface.Position(), pole);
    const Image picture = Testing::PictureWhenMapsAreIn(app, *stage.root, "movie08_saturn_ring_shadow", 20);

    // In the globe's axes and equatorial radii, the globe squashed along y and the rings in its equator.
    const float squash = surface.LocalScale().y / surface.LocalScale().x;
    const auto inRadii = [&](Vector3 world) {
        const Vector3 m = surface.InverseTransformPoint(world);
        return Vector3{m.x, m.y * squash, m.z};
    };
    const auto toWorld = [&](Vector3 e) { return surface.TransformPoint({e.x, e.y / squash, e.z}); };
    const Vector3 sun = surface.InverseTransformDirection(light.Position() - surface.Position()).Normalized();
    const Vector3 eye = inRadii(camera->Object().Position());
    ASSERT_GT(std::abs(sun.y), 0.2f) << "the Sun stands well off the rings' plane";

    // The B ring's shadow on the globe against places in full Sun.
    const Testing::RingShadowOnGlobe globe = Testing::SampleRingShadowOnGlobe(
        eye, sun, squash,
        [&](Vector3 place) -> std::optional<Vector2> {
            const Vector3 pixel = camera->WorldToScreenPoint(toWorld(place));
            if (pixel.z <= 0 || pixel.x < 4 || pixel.y < 4 || pixel.x > float(picture.width - 5) ||
                pixel.y > float(picture.height - 5))
                return std::nullopt;
            return Vector2{pixel.x, pixel.y};
        },
        [&](Vector2 at) { return Brightness(picture, at, 1); });
    ASSERT_GT(globe.shadowedCount, 10) << "the rings' shadow falls where the camera sees the globe";
    ASSERT_GT(globe.litCount, 10);
    EXPECT_LT(globe.shadowed / float(globe.shadowedCount), 0.5f * globe.lit / float(globe.litCount))
        << "the B ring's shadow lies dark on the globe: " << globe.shadowed / float(globe.shadowedCount) << " against "
        << globe.lit / float(globe.litCount);
}

} // namespace
} // namespace Orvane::Skyloom::Movies
