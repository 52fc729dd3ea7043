/*
 * Drives the whole app through a scripted host and checks what reaches the device's screen and a
 * second display: blur behind a panel, anaglyph, side-by-side stereo, mirroring, unplugging, a
 * fisheye dome and the fade at launch. Tests change mode through States or by tapping the menu,
 * step frames so that the change takes hold, then read the camera rig and ExternalScreenManager
 * and measure captured pictures. ExtentOf turns a picture into the left and right edges of a body,
 * so that pictures of different sizes or eyes can be compared. States and the managers are reached
 * statically, so the order of mode change, step and capture matters within a test.
 */
#include "core/state/states.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"
#include "interface/skyloom_ui.h"
#include "render/effects/cameras_effects_manager.h"
#include "render/effects/solar_fade_script.h"
#include "render/external/external_screen_manager.h"
#include "render/special/fisheye_camera.h"
#include "render/sun/sun_effect_manager.h"
#include "render/sun/sun_surface_effect.h"
#include "scene/core/solar_system.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"

#include <gmock/gmock.h>

namespace Orvane::Skyloom {
namespace {

using namespace Testing;
using namespace Engine;
using States::DisplayMode;

// The wait after a tap that moves a panel. A picture or a second tap taken sooner could meet the
// panel halfway.
constexpr double SLIDE = 0.4;
constexpr int EXTERNAL_WIDTH = 1920, EXTERNAL_HEIGHT = 1080;

// The sizes are captured by value, because the callback runs after this function has returned.
DriverOptions WithSecondDisplay(int width = EXTERNAL_WIDTH, int height = EXTERNAL_HEIGHT) {
    return {.prepare = [=](ScriptedHost& host) {
        host.displays.Plug(width, height);
        host.services.settings.Set("quality", 6.0);
    }};
}

/// Columns, within [x0, x1) of a band of rows about `y`, where the channel is bright: the extent of a body.
struct Extent {
    // -1 means that no column was bright. Width() is then 0, but a single bright column also gives
    // 0, since it is the distance between the outer columns and not their count.
    int left = -1, right = -1;

    float Middle() const { return (left + right) / 2.0f; }
    int Width() const { return right - left; }
};

// Channel 0 is red, 1 is green and any other value is blue. Dark gaps between the first and last
// bright columns count as part of the body, so the range must leave out other bright things. The
// rows read run from y - 3 to y + 3.
Extent ExtentOf(const Image& image, int y, int x0, int x1, int channel, int threshold = 40) {
    Extent extent;
    for (int x = x0; x < x1; ++x) {
        int bright = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            const Color32 p = image.At(x, y + dy);
            bright += (channel == 0 ? p.r : channel == 1 ? p.g : p.b) > threshold;
        }
        // A majority of the seven rows must be bright, so a star or speck up to three rows high
        // does not widen the body.
        if (bright >= 4) {
            // The left edge is set once, by the first bright column, while the right edge moves on
            // with each later one. This relies on x0 not being negative, as a negative left means
            // "not found yet".
            extent.left = extent.left < 0 ? x : extent.left;
            extent.right = x;
        }
    }
    return extent;
}

TEST(Displays, AnOpenPanelShowsTheSceneBlurredBehindIt) {
    AppDriver app;
    app.Visit("Earth");
    app.LookFromDaySide();
    app.Settle();
    CamerasEffectsManager& effects = *CamerasEffectsManager::Instance();
    const Image plain = app.Screenshot("displays_plain");
    EXPECT_FALSE(effects.BlurredLastFrame()) << "nothing shows the blur";

    app.TapControl("MenuButton");
    app.Wait(SLIDE);
    const Image menu = app.Screenshot("displays_blur_behind_menu");
    ASSERT_TRUE(effects.BlurredLastFrame());
    // The blur is made at a quarter of the screen's width: 320 for 1280.
    EXPECT_EQ(effects.BlurredTexture()->Width(), 1280 / 4);

    // Below the last row the panel is empty glass: where the scene behind is brighter, so is the glass.
    std::vector<std::pair<float, float>> samples;
    for (int x = 24; x < 380; x += 16)
        samples.emplace_back(Brightness(plain, {float(x), 70}, 6), Brightness(menu, {float(x), 70}, 6));
    // Pairs sort by their first member, so the front and back are the samples where the plain
    // scene is darkest and brightest, each with the glass over the same spot.
    std::ranges::sort(samples);
    const auto& [darkScene, darkGlass] = samples.front();
    const auto& [brightScene, brightGlass] = samples.back();
    // Without contrast in the scene the next check would say nothing. At the least contrast
    // allowed, 0.05, the glass must differ by more than 0.005.
    ASSERT_GT(brightScene - darkScene, 0.05f);
    EXPECT_GT(brightGlass - darkGlass, 0.1f * (brightScene - darkScene));

    // With the blur refused, the glass must be even from one end to the other, which shows that
    // the differences above came from the blur.
    effects.IsBlurShown = [] { return false; };
    const Image sharp = app.Capture();
    EXPECT_LT(std::abs(Brightness(sharp, {float(24), 70}, 6) - Brightness(sharp, {float(364), 70}, 6)), 0.01f);
}

TEST(Displays, TheAnaglyphsEyesDifferALittleAtTheSelectedBodyWithTheLeftEyeToTheRight) {
    AppDriver app;
    app.Visit("Moon");
    app.LookFromDaySide();
    app.Settle();
    States::SetDisplayMode(DisplayMode::Anaglyph);
    app.Settle();
    // Without the notice that the switch brings, which covers the middle for a few seconds.
    Testing::LiveSolarSystem()->Hint().CloseStereoInfo();
    app.Step();
    ASSERT_TRUE(app.Rig().Stereo().LeftAnaglyphMainCamera());
    const Image picture = app.Screenshot("displays_anaglyph");
    const Vector2 centre = app.OnScreen(app.Body("Moon").LastPosition());
    // Around the body only, since the Milky Way lies behind it.
    const int x0 = int(centre.x) - 260, x1 = int(centre.x) + 260;
    // One eye is read from the red channel and the other from green, which stands for cyan. The
    // threshold of 60 is the same for both, so that their edges are comparable.
    const Extent red = ExtentOf(picture, int(centre.y), x0, x1, 0, 60);
    const Extent cyan = ExtentOf(picture, int(centre.y), x0, x1, 1, 60);
    ASSERT_GT(red.Width(), 100);
    // The eyes turn to a point twice as far as the body, so it stands a little before the screen: crossed, by
    // 2 x 0.002 x 2d x (1/d - 1/2d) = 0.004 radians.
    const float expected = 0.004f * (picture.height / 2.0f) / std::tan(app.Rig().HalfFieldOfView());
    // Positive when the left eye's red picture lies to the right of the cyan one, as for a body in
    // front of the screen.
    const float shift = red.Middle() - cyan.Middle();
    EXPECT_NEAR(shift, expected, 1.5f);
    EXPECT_LT(shift / float(red.Width()), 0.02f);

    States::SetDisplayMode(DisplayMode::Plain);
    app.Settle();
    EXPECT_FALSE(app.Rig().Stereo().LeftAnaglyphMainCamera());
    const Image plain = app.Capture();
    // The view has not moved, so the same band and columns serve again, and the two channels must
    // now share one middle.
    EXPECT_NEAR(ExtentOf(plain, int(centre.y), x0, x1, 0, 60).Middle(),
                ExtentOf(plain, int(centre.y), x0, x1, 1, 60).Middle(), 0.5f);
}

// The label's info button goes in anaglyph, and the user is told where it went, with the glasses' notice when that
// comes too; it comes back in the plain display.
TEST(Displays, AnaglyphSaysWhyTheInfoButtonWent) {
    AppDriver app;
    app.Visit("Moon");
    app.Settle();
    States::SetDisplayMode(DisplayMode::Anaglyph);
    app.Step(2);
    EXPECT_THAT(Testing::LiveSolarSystem()->Hint().Text(), testing::HasSubstr("no info button in anaglyph"));
    app.Wait(0.5);
    app.Screenshot("displays_anaglyph_hint");
    States::SetDisplayMode(DisplayMode::Plain);
    app.Step(2);
    EXPECT_EQ(Testing::LiveSolarSystem()->Hint().Text(), "");
}

TEST(Displays, ASecondDisplayShowsTheSceneAndAStereoTvSeesItSideBySide) {
    AppDriver app(WithSecondDisplay());
    States::SetIsMirroring(false);
    app.Visit("Earth");
    app.LookFromDaySide();
    app.Settle();
    ASSERT_TRUE(ExternalScreenManager::HasExternalTexture());
    EXPECT_TRUE(app.Host().displays.IsActive(1));
    const Image device = app.Screenshot("displays_device_with_external");
    const Image external = app.Screenshot("displays_external", 1);
    ASSERT_EQ(external.width, EXTERNAL_WIDTH);
    const Extent onDevice = ExtentOf(device, device.height / 2, 0, device.width, 2);
    const Extent onExternal = ExtentOf(external, external.height / 2, 0, external.width, 2);
    // Widths are compared in device pixels: 900 columns of the 1920 wide picture are 600 of the
    // device's 1280.
    EXPECT_NEAR(onExternal.Width() * 1280.0f / EXTERNAL_WIDTH, onDevice.Width(), 4);

    States::SetDisplayMode(DisplayMode::StereoTV);
    app.Settle();
    ASSERT_TRUE(app.Rig().IsStereoTV());
    app.Screenshot("displays_stereo_tv_device");
    const Image stereo = app.Screenshot("displays_stereo_tv_external", 1);
    const Extent left = ExtentOf(stereo, stereo.height / 2, 0, stereo.width / 2, 2);
    const Extent right = ExtentOf(stereo, stereo.height / 2, stereo.width / 2, stereo.width, 2);
    EXPECT_NEAR(left.Width(), onExternal.Width() / 2.0f, 8) << "squeezed to half the width";
    EXPECT_NEAR(right.Width(), left.Width(), 4);
    // Taking off half the picture's width puts the right eye's middle in the left eye's columns.
    // Middles at 483 and 1440 give 483 - (1440 - 960) = 3.
    const float leftEyeShift = left.Middle() - (right.Middle() - stereo.width / 2.0f);
    EXPECT_GT(leftEyeShift, 0.5f) << "crossed at the body";
    EXPECT_LT(leftEyeShift, 8);

    // Mirroring gives up the external texture and also ends stereo TV, so the mode is read back as
    // Plain without having been set here.
    States::SetIsMirroring(true);
    app.Step(2);
    EXPECT_EQ(States::GetScreenStatus(), ScreenStatus::Mirroring);
    EXPECT_FALSE(ExternalScreenManager::HasExternalTexture());
    EXPECT_FALSE(app.Host().displays.IsActive(1));
    EXPECT_EQ(States::GetDisplayMode(), DisplayMode::Plain);
    const Image mirrored = app.Screenshot("displays_mirroring");
    EXPECT_NEAR(ExtentOf(mirrored, mirrored.height / 2, 0, mirrored.width, 2).Width(), onDevice.Width(), 4);

    States::SetIsMirroring(false);
    app.Step(2);
    EXPECT_TRUE(ExternalScreenManager::HasExternalTexture());
    // Exact equality, since the same view is drawn again at the same size after the texture was
    // given up and made anew.
    EXPECT_EQ(ExtentOf(app.Capture(1), EXTERNAL_HEIGHT / 2, 0, EXTERNAL_WIDTH, 2).Width(), onExternal.Width());
}

TEST(Displays, TheMenusDisplayPageChoosesTheSecondDisplaysUseAndTheDepth) {
    AppDriver app(WithSecondDisplay());
    States::SetIsMirroring(true);
    app.Step(2);
    app.TapControl("MenuButton");
    app.Wait(SLIDE);
    app.TapText("Display");
    app.Wait(SLIDE);
    app.Screenshot("displays_menu_mirroring");
    app.TapText("Scene only");
    app.Step(2);
    EXPECT_EQ(States::GetScreenStatus(), ScreenStatus::External);
    EXPECT_TRUE(ExternalScreenManager::HasExternalTexture());
    app.TapText("3D TV");
    app.Wait(SLIDE);
    EXPECT_EQ(States::GetDisplayMode(), DisplayMode::StereoTV);
    EXPECT_TRUE(app.Rig().IsStereoTV());
    app.Screenshot("displays_menu_stereo_tv");
    app.Screenshot("displays_menu_stereo_tv_external", 1);

    // Unplugged while the page is open and stereo TV is on: the mode must fall back and the page
    // must change its text by itself.
    app.Host().displays.Unplug();
    app.Step(2);
    EXPECT_EQ(States::GetDisplayMode(), DisplayMode::Plain);
    app.Screenshot("displays_menu_unplugged");
    EXPECT_TRUE(IsShown(*FindText("None is connected")));
}

TEST(Displays, ATapOnTheDeviceFindsWhatTheExternalPictureShowsThere) {
    // Taller than the device: the device shows the middle band of the external picture.
    AppDriver app(WithSecondDisplay(1920, 1200));
    States::SetIsMirroring(false);
    app.Visit("Earth");
    app.LookFromDaySide(40);
    app.Settle();
    // The main camera draws into the external texture, so its screen points are pixels of the 1920
    // x 1200 picture and not of the device.
    const Camera& main = app.Rig().MainCamera();
    ASSERT_EQ(main.target.texture, ExternalScreenManager::ExternalTexture());
    const Vector3 inPicture = main.WorldToScreenPoint(app.Body("Moon").LastPosition());
    // A point behind the camera would still give an x and y, but they would mean nothing.
    ASSERT_GT(inPicture.z, 0);
    const float scale = 1920.0f / 1280;
    // Scaled to the device's width the picture is 800 rows high, 80 more than the device, so 40
    // are cut off at each end. The picture's centre (960, 600) becomes (640, 400 - 40), the
    // device's centre.
    const Vector2 onDevice{inPicture.x / scale, inPicture.y / scale - (1200 * 1280.0f / 1920 - 720) / 2};
    EXPECT_NEAR((ExternalScreenManager::ConvertPosition(onDevice) - inPicture.XY()).Magnitude(), 0, 0.01f);
    app.Tap(onDevice);
    app.Settle();
    EXPECT_EQ(app.Scene().SelectedPlanet()->ObjectTag(), "Moon");
}

TEST(Displays, UnpluggingTheSecondDisplayInStereoTvLeavesThePlainSceneOnTheDevice) {
    AppDriver app(WithSecondDisplay());
    States::SetIsMirroring(false);
    app.Visit("Earth");
    app.LookFromDaySide();
    States::SetDisplayMode(DisplayMode::StereoTV);
    app.Settle();
    ASSERT_TRUE(app.Rig().IsStereoTV());
    int changes = 0;
    // Connected only now, so that displays found at launch are not counted. The weights tell the
    // calls apart: a total of 1 is a single call with false, whereas one with true adds 10.
    ExternalScreenManager::DisplaysChanged().Connect(app.Scene(), [&](bool several) { changes += several ? 10 : 1; });

    app.Host().displays.Unplug();
    app.Step(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(States::GetScreenStatus(), ScreenStatus::Device);
    EXPECT_EQ(States::GetDisplayMode(), DisplayMode::Plain);
    EXPECT_FALSE(app.Rig().IsStereoTV());
    EXPECT_FALSE(ExternalScreenManager::HasExternalTexture());
    const Image device = app.Screenshot("displays_unplugged");
    EXPECT_GT(ExtentOf(device, device.height / 2, 0, device.width, 2).Width(), 200);
}

TEST(Displays, StereoTvEyesWithoutASecondDisplayDrawAndGoAway) {
    AppDriver app;
    app.Visit("Earth");
    app.LookFromDaySide();
    app.Settle();
    StereoModes& stereo = app.Rig().Stereo();
    // Switched on at the rig itself and not through States, which reaches the eyes with no
    // external texture to draw into.
    stereo.TurnStereoTvOn();
    EXPECT_FALSE(stereo.StereoTVRenderObject());
    ASSERT_TRUE(app.Rig().Main().Left());
    EXPECT_GT(Brightness(app.Capture(), app.ScreenCentre(), 20), 0.05f);
    stereo.TurnStereoTvOff();
    EXPECT_FALSE(app.Rig().Main().Left());
    // The main camera must be active again once the eyes are gone, or the device would have
    // nothing to show.
    EXPECT_TRUE(app.Rig().MainCamera().Object().ActiveInHierarchy());
    EXPECT_GT(Brightness(app.Capture(), app.ScreenCentre(), 20), 0.05f);
}

/// A dome camera far off that sees only the fisheye's warp surfaces, fed by the sky, star and main cameras.
FisheyeCamera& BuildDome(CameraManager& rig) {
    constexpr int WARP_LAYER = 31;
    FisheyeCamera* fisheye = nullptr;
    Scene::Build("Dome", nullptr, [&](SceneObject& root) {
        root.SetLayer(WARP_LAYER);
        // Far above the scene, so that the warp surfaces and the bodies stay out of each other's
        // way.
        root.SetPosition({0, 1e6f, 0});
        root.AddComponent<Camera>(CameraSettings{.depth = 20,
                                                 .cullingMask = Layers::Bit(WARP_LAYER),
                                                 .orthographic = true,
                                                 .orthographicSize = 0.5f,
                                                 .nearClipPlane = 0.01f,
                                                 .farClipPlane = 10});
        // The pointer is filled in while Build runs its callback and is dereferenced after it. The
        // scene owns the component, and callers only borrow it.
        fisheye = &root.AddComponent<FisheyeCamera>();
        fisheye->sidesTextureSize = 512;
        fisheye->mainCamera = &rig.MainCamera().Object();
        // Each call adds a component to the rig's own cameras, so a test builds one dome per app.
        for (Camera* source : {&rig.SkyCamera(), &rig.StarCamera(), &rig.MainCamera()})
            fisheye->listOfCamerasSet.emplace_back(&source->Object().AddComponent<FisheyeCameras>());
    });
    return *fisheye;
}

TEST(Displays, AFisheyeOfTheSceneShowsTheForwardHalfOfTheSkyInACircle) {
    AppDriver app;
    app.Visit("Earth");
    app.LookFromDaySide(6);
    app.Settle();
    const FisheyeCamera& fisheye = BuildDome(app.Rig());
    app.StepRendered(3);
    const Image picture = app.Screenshot("displays_fisheye");
    // The Earth ahead fills the middle; beyond 90 degrees, outside the circle, nothing is drawn.
    EXPECT_GT(Brightness(picture, {640, 360}, 10), 0.1f);
    // The circle's radius is half of 720, so its left edge is at 640 - 360 = 280. The patch about
    // 270 reaches to 274 and stays outside.
    EXPECT_EQ(Brightness(picture, {640 - 370, 360}, 4), 0);
    const Vector3 ahead = fisheye.WorldToViewportPoint(app.Body("Earth").LastPosition());
    EXPECT_NEAR(ahead.x, 0.5f, 0.01f);
    EXPECT_NEAR(ahead.y, 0.5f, 0.01f);
}

TEST(Displays, TheSunsGlowFollowsItThroughTheFisheye) {
    AppDriver app;
    const Planet& sun = app.Visit("Sun");
    // The distance of four radii fixes the disc's angular size, which the 0.25 below relies on.
    app.LookFrom(Vector3::Right(), 4 * sun.Radius());
    app.Settle();
    FisheyeCamera& fisheye = BuildDome(app.Rig());
    auto& glow = fisheye.Object().AddComponent<SunSurfaceEffect>();
    glow.UseDefaultShaders();
    glow.blurIterations = 7;
    SunEffectManager::SetSurfaceEffectParams(glow, sun.SurfaceTransform(), SunEffectManager::SUN_COLOR,
                                             SunEffectManager::SUN_COLOR, true);
    app.StepRendered(3);
    const Image picture = app.Screenshot("displays_fisheye_sun");
    // The same view without the glow is the measure for comparison, so that light from the Sun's
    // own disc is not taken for corona.
    glow.SetEnabled(false);
    app.StepRendered(2);
    const Image bare = app.Capture();

    // Just off the limb in the dome picture: the disc's radius there is its angle over pi, in picture heights.
    const Vector3 middle = fisheye.WorldToViewportPoint(sun.LastPosition());
    // The picture's 720 rows span pi radians. asin(0.25) is 0.253, so the disc's radius is about
    // 58 pixels, and 1.2 times that lies some 12 pixels off the limb.
    const float disc = std::asin(0.25f) / Mathf::PI * 720;
    const Vector2 corona{middle.x * 1280, middle.y * 720 + 1.2f * disc};
    EXPECT_GT(Brightness(picture, corona, 2), Brightness(bare, corona, 2) + 0.1f);
    EXPECT_LT(Brightness(picture, {640 - 370, 360}, 4), 0.01f) << "nothing beyond the circle";
}

TEST(Displays, AtLaunchTheSecondDisplayStaysBlackAndThenFadesIn) {
    AppDriver app(WithSecondDisplay(), AppDriver::Opening::Watch);
    ASSERT_TRUE(app.StepUntil([] { return Testing::LiveSolarSystem() != nullptr; }));
    ASSERT_TRUE(ExternalScreenManager::ExternalCamera());
    const SolarFadeScript* fade = ExternalScreenManager::ExternalCamera()->Object().GetComponent<SolarFadeScript>();
    ASSERT_TRUE(fade);
    // Full coverage and a black picture are both checked, as either could hold without the other.
    EXPECT_EQ(fade->Coverage(), 1);
    EXPECT_EQ(Brightness(app.Capture(1), {960, 540}, 20), 0);
    app.FinishOpening();
    app.Wait(3);
    // The fade switches itself off when done but stays on the camera, so the pointer taken before
    // the opening is still good.
    EXPECT_FALSE(fade->Enabled());
    const Image shown = app.Screenshot("displays_external_after_launch", 1);
    EXPECT_GT(Brightness(shown, {960, 540}, 200), 0.01f);
}

TEST(Displays, SwitchingModesAHundredTimesLeavesNoGlObjectBehind) {
    AppDriver app(WithSecondDisplay());
    States::SetIsMirroring(false);
    app.Visit("Earth");
    // Frames are drawn first so that what a mode let go of falls out of use, then unused assets
    // are unloaded. Counting without the unloading would include objects merely waiting to be
    // freed.
    const auto settled = [&] {
        app.StepRendered(12);
        Graphics::UnloadUnusedAssets();
        return Graphics::GetStatistics().glObjects;
    };
    // Run round and round, these six steps make every change from one of the three modes to
    // another, in both directions.
    const DisplayMode cycle[] = {DisplayMode::Anaglyph, DisplayMode::StereoTV, DisplayMode::Plain,
                                 DisplayMode::StereoTV, DisplayMode::Anaglyph, DisplayMode::Plain};
    // One round before the first count, so that what is made once, on a mode's first use, is not
    // taken for a leak.
    for (const DisplayMode mode : cycle) {
        States::SetDisplayMode(mode);
        app.StepRendered();
    }
    const int before = settled();
    for (int i = 0; i < 100; ++i) {
        States::SetDisplayMode(cycle[i % std::size(cycle)]);
        app.StepRendered();
    }
    // The loop ends on index 99 % 6 = 3, which is StereoTV. The count is only comparable with the
    // first one in Plain.
    States::SetDisplayMode(DisplayMode::Plain);
    EXPECT_EQ(settled(), before);
}

} // namespace
} // namespace Orvane::Skyloom
