#include "app/skyloom_app.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/light.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "movies/spacecraft/render_settings.h"
#include "movies/spacecraft/scene_main.h"
#include "scene/core/solar_system.h"
#include "support/app/app_driver.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

bool InScene(std::string_view id) {
    return Engine::Scene::ActiveName() == id && Spacecraft::ZKL_SceneMain::Instance() && !CameraFade::Current();
}

bool BackHome() {
    return Engine::Scene::ActiveName() == MAIN_SCENE && SolarSystem::CurrentPlanet() && !CameraFade::Current();
}

// Each scene opens behind its fade, shows its craft, and closes to the solar system with its light as it was.
TEST(ScenesJourney, EachSceneOpensAndClosesToTheSameSolarSystem) {
    AppDriver app;
    const auto before = Spacecraft::RenderSettings::Current();
    for (int index = 0; index < 6; ++index) {
        const std::string id = fmt::format("Scene{:02}", index);
        Launcher::Show3dScene(id);
        ASSERT_TRUE(app.StepUntil([&] { return InScene(id); })) << id;
        app.Wait(1.5);
        app.Screenshot("scene_" + id);
        app.PressBack();
        ASSERT_TRUE(app.StepUntil(BackHome)) << id;
        EXPECT_TRUE(Spacecraft::RenderSettings::Current() == before) << id;
    }
}

} // namespace
