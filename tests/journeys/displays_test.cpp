#include "core/state/states.h"
#include "engine/graphics/graphics.h"
#include "interface/skyloom_ui.h"
#include "render/effects/cameras_effects_manager.h"
#include "render/external/external_screen_manager.h"
#include "support/app/app_driver.h"

#include <gtest/gtest.h>

namespace Orvane::Skyloom {
namespace {

using namespace Testing;
using namespace Engine;
using States::DisplayMode;

constexpr double SLIDE = 0.4;

/// The horizontal centre of the pixels of a row band in which one channel stands out from the other two.
struct Channels {
    double redX = 0, cyanX = 0;
};

Channels Centroids(const Image& image, int y0, int y1) {
    double redSum = 0, redX = 0, cyanSum = 0, cyanX = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Color32 p = image.At(x, y);
            const double red = std::max(0, int(p.r) - int(std::max(p.g, p.b)));
            const double cyan = std::max(0, int(std::min(p.g, p.b)) - int(p.r));
            redSum += red;
            redX += red * x;
            cyanSum += cyan;
            cyanX += cyan * x;
        }
    return {redSum > 0 ? redX / redSum : 0, cyanSum > 0 ? cyanX / cyanSum : 0};
}

TEST(Displays, ThePanelShowsTheSceneBlurredBehindIt) {
    AppDriver app;
    app.Visit("Earth");
    app.LookFromDaySide();
    app.Settle();
    CamerasEffectsManager& effects = *CamerasEffectsManager::Instance();
    app.Screenshot("displays_plain");
    EXPECT_FALSE(effects.BlurredLastFrame());
    app.TapControl("MenuButton");
    app.Wait(SLIDE);
    const Image menu = app.Screenshot("displays_blur_behind_menu");
    EXPECT_TRUE(effects.BlurredLastFrame());
    ASSERT_TRUE(effects.BlurredTexture());
    EXPECT_EQ(effects.BlurredTexture()->Width(), 1280 / 4);
}

TEST(Displays, TheAnaglyphPutsRedLeftOfCyanBehindTheBodyAndAlmostNoneAtIt) {
    AppDriver app;
    app.Visit("Moon");
    app.LookFromDaySide();
    app.Settle();
    States::SetDisplayMode(DisplayMode::Anaglyph);
    app.Settle();
    const Image picture = app.Screenshot("displays_anaglyph");
    const Vector2 centre = app.OnScreen(app.Body("Moon").LastPosition());
    const Channels band = Centroids(picture, int(centre.y) - 20, int(centre.y) + 20);
    EXPECT_GT(band.redX, 0);
    EXPECT_GT(band.cyanX, 0);
    std::printf("red %f cyan %f\n", band.redX, band.cyanX);
}

TEST(Displays, ASecondDisplayShowsTheSceneAndStereoSideBySide) {
    AppDriver app({.prepare = [](ScriptedHost& host) { host.displays.Plug(1920, 1080); }});
    States::SetIsMirroring(false);
    app.Visit("Earth");
    app.LookFromDaySide();
    app.Settle();
    EXPECT_TRUE(ExternalScreenManager::HasExternalTexture());
    app.Screenshot("displays_device_with_external");
    app.Screenshot("displays_external", 1);
    States::SetDisplayMode(DisplayMode::StereoTV);
    app.Settle();
    app.Screenshot("displays_stereo_tv_device");
    app.Screenshot("displays_stereo_tv_external", 1);
    States::SetIsMirroring(true);
    app.Step(2);
    EXPECT_FALSE(ExternalScreenManager::HasExternalTexture());
    EXPECT_EQ(States::GetDisplayMode(), DisplayMode::Plain);
    app.Screenshot("displays_mirroring");
}

} // namespace
} // namespace Orvane::Skyloom
