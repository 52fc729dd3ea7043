/*
 * Opens and closes a planet's cut-away with a bare template that has no animation, checking when
 * the interior counts as shown.
 */
#include "engine/scene/scene.h"
#include "scene/bodies/parts/planet_interior.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

namespace Orvane::Skyloom {
namespace {

TEST(PlanetInterior, ACutAwayWithoutItsClipStaysOpenUntilClosedAndThenGoesAtOnce) {
    Testing::EngineDriver app{{.graphics = false, .makeRun = Testing::Runs::Scene}};
    // Has to be registered before Open looks for "Rock"; "Nowhere" has no such template, so
    // opening it changes nothing.
    Engine::Scene::RegisterTemplate("PlanetSection/Rock/dissection",
                                    [](Engine::SceneObject& root) { Engine::SceneObject::Create("Rock", &root); });
    Engine::SceneObject& tilt = Engine::SceneObject::Create("TiltRock");
    const Engine::SceneObject& surface = Engine::SceneObject::Create("Surface", &tilt);

    PlanetInterior interior;
    interior.Open("Nowhere", surface, nullptr);
    EXPECT_FALSE(interior.IsInteriorOn()) << "a body without a cut-away keeps its globe";

    interior.Open("Rock", surface, nullptr);
    ASSERT_TRUE(interior.IsInteriorOn());
    interior.Update(surface);
    EXPECT_TRUE(interior.IsInteriorOn());

    // Closing is finished by the next Update: with no clip to play back, one call is enough.
    interior.BeginClosing();
    interior.Update(surface);
    EXPECT_FALSE(interior.IsInteriorOn());
}

} // namespace
} // namespace Orvane::Skyloom
