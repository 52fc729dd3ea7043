/*
 * Checks how a picture is cropped to a screen of another shape, and how the screen status follows
 * the plugged displays and the mirroring choice. The fixture plugs a second display into the
 * scripted host while the driver is being prepared; the test then changes the global States and
 * reads back what ExternalScreenManager made of it. Graphics are switched off, so sizes, depths
 * and status values are compared and not pixels.
 */
#include "core/state/states.h"
#include "render/external/camera_render_texture.h"
#include "render/external/external_screen_manager.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Testing;
using States::DisplayMode;

namespace {

TEST(CameraRenderTexture, CropsToFillAndKeepsOnePixelToTheUnit) {
    // The picture's shape comes first and the screen's second. A 4:3 screen shows (4/3) / (16/9) =
    // 0.75 of a 16:9 picture's width, with 0.125 cut from each side.
    const Rect wide = CameraRenderTexture::ShownPart(1920.0f / 1080, 2048.0f / 1536);
    EXPECT_NEAR(wide.x, 0.125f, 1e-4f);
    EXPECT_NEAR(wide.width, 0.75f, 1e-4f);
    // This screen is wider than the picture, so the width stays whole and the height shrinks to
    // (16/9) / (20/9) = 0.8.
    const Rect tall = CameraRenderTexture::ShownPart(1920.0f / 1080, 2400.0f / 1080);
    EXPECT_EQ(tall.x, 0);
    EXPECT_NEAR(tall.height, 0.8f, 1e-4f);

    EngineDriver driver{{.width = 1000, .height = 1081, .graphics = false, .makeRun = Testing::Runs::Render}};
    SceneObject& object = SceneObject::Create("Presenter");
    const Camera& camera = object.AddComponent<Camera>();
    object.AddComponent<CameraRenderTexture>();
    // Half the height in whole numbers: 1081 gives 540 and not 540.5.
    EXPECT_EQ(camera.orthographicSize, 540);
    EXPECT_EQ(camera.cullingMask, 0u);
}

class ExternalScreenTest : public testing::Test {
protected:
    EngineDriver driver{{.width = 2400,
                         .height = 1080,
                         .graphics = false,
                         .prepare = [](ScriptedHost& host) { host.displays.Plug(1920, 1080); },
                         .makeRun = Testing::Runs::Render}};
    std::vector<bool> changes;
    Connection listening;

    void Listen() {
        listening = ExternalScreenManager::ExternalScreenChanged().Connect([this](bool on) {
            changes.push_back(on);
            // The texture must already match the new state when listeners are told, so that they
            // can use it in the handler.
            EXPECT_EQ(ExternalScreenManager::HasExternalTexture(), on);
        });
    }
};

TEST_F(ExternalScreenTest, TheStatusFollowsTheDisplaysAndTheMirroringChoice) {
    States::SetIsMirroring(false);
    Listen();
    EXPECT_EQ(States::GetScreenStatus(), ScreenStatus::External);
    ASSERT_TRUE(ExternalScreenManager::HasExternalTexture());
    EXPECT_EQ(ExternalScreenManager::ExternalTexture()->Width(), 1920);
    EXPECT_EQ(ExternalScreenManager::ExternalCamera()->depth, 100);
    EXPECT_EQ(ExternalScreenManager::DeviceCamera()->depth, 19);
    EXPECT_TRUE(driver.Host().displays.IsActive(1));

    // The device shows the middle band of the picture, so its middle is the picture's.
    EXPECT_EQ(ExternalScreenManager::ConvertPosition({1200, 540}), (Vector2{960, 540}));

    States::SetDisplayMode(DisplayMode::StereoTV);
    States::SetIsMirroring(true);
    EXPECT_EQ(States::GetScreenStatus(), ScreenStatus::Mirroring);
    EXPECT_FALSE(ExternalScreenManager::HasExternalTexture());
    EXPECT_FALSE(ExternalScreenManager::DeviceCamera());
    // Mirroring also takes the display mode back to Plain.
    EXPECT_EQ(States::GetDisplayMode(), DisplayMode::Plain);
    States::SetDisplayMode(DisplayMode::StereoTV);
    EXPECT_EQ(States::GetDisplayMode(), DisplayMode::Plain) << "only with an external display";

    States::SetIsMirroring(false);
    driver.Host().displays.Unplug();
    driver.Step();
    EXPECT_EQ(States::GetScreenStatus(), ScreenStatus::Device);
    EXPECT_FALSE(ExternalScreenManager::HasExternalTexture());
    // Off when mirroring began, on when it ended, off when the display was unplugged. Listening
    // started after the first SetIsMirroring, so the setup leaves no entry.
    EXPECT_EQ(changes, (std::vector{false, true, false}));
}

} // namespace
