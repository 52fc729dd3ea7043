#include "app/skyloom_app.h"
#include "core/clock/simulation_clock.h"
#include "core/state/states.h"
#include "engine/effects/camera_fade.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "interface/skyloom_ui.h"
#include "render/sun/star_view.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "support/app/side_scene.h"
#include "views/info/info_provider.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom;
using namespace Testing;

namespace {

enum class Exit { CloseButton, BackKey };

class SceneChangeTest : public ::testing::TestWithParam<Exit> {};

/// What the saved view brings back: the body, and the camera's direction and distance from it.
struct View {
    std::string body;
    Vector3 direction;
    float distance = 0;

    static View Of(AppDriver& app) {
        const Vector3 offset = app.Rig().MainPosition - app.Scene().SelectedCentre();
        return {app.Scene().SelectedPlanet()->ObjectTag(), offset.Normalized(), app.Rig().Distance};
    }
};

TexturePtr EarthMap(AppDriver& app) {
    return app.Body("Earth").Surface()->MainMaterial()->MainTexture();
}

// The user leaves the Earth for another scene as for a movie, closes that scene with its own button or the back key,
// and finds the Earth as they left it, drawn with the very textures it had.
TEST_P(SceneChangeTest, ReturnsToTheSavedViewWithTheTexturesKept) {
    AppDriver app;
    SideScene::Register();
    app.LookFrom({0.3f, 0.4f, -1}, 6);
    const View before = View::Of(app);
    const Texture* map = EarthMap(app).get();
    ASSERT_NE(map, nullptr);

    Launcher::ShowMovie(app.Interface(), std::string(SideScene::NAME));
    ASSERT_TRUE(app.StepUntil([] { return Engine::Scene::ActiveName() == SideScene::NAME; }));
    app.Wait(1);
    EXPECT_EQ(Testing::LiveSolarSystem(), nullptr);
    EXPECT_EQ(Testing::LiveInterface(), nullptr);
    EXPECT_EQ(TimeMachineManager::SliderSpeed(), 0) << "the time machine's controls are gone with the interface";
    EXPECT_EQ(IStarScene::Current(), nullptr);
    EXPECT_EQ(InfoProvider::Instance().InfoObject(), nullptr);
    EXPECT_EQ(SimulationClock::Current(), nullptr);

    // A tap on nothing, and the wheel, reach the scene's own controls only.
    app.Tap(app.ScreenCentre());
    app.Wheel(app.ScreenCentre(), 3);
    EXPECT_EQ(Engine::Scene::ActiveName(), SideScene::NAME);
    if (GetParam() == Exit::CloseButton)
        app.TapControl("CloseButton");
    else
        app.PressBack();
    ASSERT_TRUE(
        app.StepUntil([] { return Engine::Scene::ActiveName() == MAIN_SCENE && Testing::LiveSelectedPlanet(); }));
    app.Settle();
    ASSERT_TRUE(app.StepUntil([] { return !CameraFade::Current(); }));

    const View after = View::Of(app);
    EXPECT_EQ(after.body, before.body);
    EXPECT_NEAR(after.distance, before.distance, 0.01f * before.distance);
    EXPECT_GT(Vector3::Dot(after.direction, before.direction), 0.999f);
    EXPECT_EQ(EarthMap(app).get(), map);

    // The main scene takes input again, in the states in which it always has.
    app.TapControl("SearchButton");
    EXPECT_TRUE(app.StepUntil([] { return Testing::LiveInterface()->Panels().IsAnyOpened(); }));
}

INSTANTIATE_TEST_SUITE_P(Exits, SceneChangeTest, ::testing::Values(Exit::CloseButton, Exit::BackKey));

} // namespace
