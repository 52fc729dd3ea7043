/*
 * Runs the engine with graphics to check which texture formats it accepts and that the frame rate
 * display really reaches the picture.
 */
#include "core/diagnostics/fps_hud.h"
#include "core/start_core.h"
#include "core/utils/render_utils.h"
#include "support/engine/engine_driver.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Orvane;

TEST(RenderUtils, TheProbeAcceptsWhatTheEngineDrawsInto) {
    const Testing::EngineDriver driver({.makeRun = StartCore});
    EXPECT_TRUE(Utils::SupportsRenderTextureFormat(Utils::RenderTextureFormat::ARGB32));
    EXPECT_FALSE(Utils::SupportsRenderTextureFormat(Utils::RenderTextureFormat::ARGBHalf));
}

TEST(FPSHUD, ShowsAGoodRateInGreen) {
#ifdef NDEBUG
    // The skip leaves the test here, so a release build compiles the rest but does not run it.
    GTEST_SKIP() << "only development builds show the frame rate";
#endif
    Testing::EngineDriver driver({.width = 240, .height = 80, .makeRun = StartCore});
    const auto& hud = Engine::SceneObject::Create("HUD").AddComponent<FPSHUD>();
    driver.Wait(1.2);
    EXPECT_NEAR(hud.Fps(), 60, 0.1);
    const Engine::Image picture = driver.Screenshot("fps_hud");
    // Counts clearly green pixels instead of comparing pictures, which leaves the shape of the
    // digits free.
    EXPECT_GT(std::ranges::count_if(picture.pixels, [](Engine::Color32 c) { return c.g > 150 && c.r < 50; }), 40);
}
