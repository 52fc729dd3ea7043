/*
 * Renders small scenes and reads pixels back to check the blur components, the camera fades and
 * the manager that renders other cameras. A test builds an engine driver, puts the component under
 * test on a camera or an object, steps or captures frames and looks at a few pixels or at the
 * component's state. The sources are flat areas of full colour, so a pixel far from an edge keeps
 * its value and one near it shows what the blur mixed in. Two tests compare a whole blurred
 * picture with a reference made in another way, and allow a small difference for rounding.
 */
#include "core/device/device.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "render/effects/blur_effect.h"
#include "render/effects/blur_manager.h"
#include "render/effects/cameras_effects_manager.h"
#include "render/effects/solar_fade_script.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Testing;

namespace {

using BluredRect = BlurManager::BluredRect;

constexpr int SIDE = 256;

/// White on the left half, black on the right.
RenderTexturePtr HalfWhite(bool leftWhite = true) {
    // Clears the whole texture to black, then narrows the viewport so that the second clear
    // reaches one half only. The scope must be set up first, since the clears go to the current
    // target. The white half starts at x = 0, or at 128 when it is on the right.
    RenderTexturePtr texture = RenderTexture::Create(SIDE, SIDE, DepthBuffer::Bits24);
    const Graphics::TargetScope scope(texture);
    Graphics::Clear(Color::Black());
    Graphics::SetViewport({leftWhite ? 0.0f : SIDE / 2.0f, 0, SIDE / 2.0f, SIDE});
    Graphics::Clear(Color::White());
    return texture;
}

// Takes the row counted from the top, as the blur rectangles are, while an image counts from the
// bottom: in a height of 256, a topY of 20 reads row 235.
float Red(const Image& image, int x, int topY) {
    return float(image.At(x, image.height - 1 - topY).r) / 255;
}

/// Notes the material's "_ViewPort" after its camera has drawn.
class ViewportProbe final : public Component, public CameraHooks {
public:
    // The probes append to one vector of the caller's, so the order of its entries is the order in
    // which the cameras drew.
    ViewportProbe(const MeshRenderer& renderer, std::vector<Vector4>& seen) : _renderer(&renderer), _seen(seen) {}

private:
    void OnPostRender(Camera&) override { _seen.push_back(_renderer->SharedMaterial()->GetVector("_ViewPort")); }

    Handle<const MeshRenderer> _renderer;
    std::vector<Vector4>& _seen;
};

class BlurManagerTest : public testing::Test {
protected:
    // Members are built in the order of declaration: the engine, then a camera in its scene, then
    // the manager on that camera's object. Each needs the one before it.
    EngineDriver driver{{.width = SIDE, .height = SIDE, .makeRun = Testing::Runs::Render}};
    // This camera clears nothing and draws no layer, so it adds nothing of its own to the captured
    // picture.
    Camera& camera = SceneObject::Create("Panels").AddComponent<Camera>(
        CameraSettings{.clearMode = ClearMode::Nothing, .cullingMask = 0});
    BlurManager& blur = camera.Object().AddComponent<BlurManager>();
};

TEST_F(BlurManagerTest, RectanglesRoundHalvesToEvenAndPadByTwiceTheBlurSize) {
    // Halves go to the even neighbour: 10.5 to 10 and 20.5 to 20, but 11.5 to 12 and 3.5 to 4.
    EXPECT_EQ(BlurManager::Rounded({10.5f, 11.5f, 20.5f, 3.5f}), (BluredRect{10, 12, 20, 4, 1}));
}

TEST_F(BlurManagerTest, BeginsAndEndsWithTheRectanglesOrAsItsOwnerDecides) {
    // With no handler connected the manager sets `begin` itself, to whether the list has anything
    // in it.
    blur.SetBluredRects({});
    EXPECT_FALSE(blur.begin);
    blur.SetBluredRects({{0, 0, 10, 10}});
    EXPECT_TRUE(blur.begin);
    blur.SetBluredRects({});
    EXPECT_FALSE(blur.begin);

    int begins = 0;
    // Once a handler is connected the decision is left to it: this one only counts, so `begin`
    // stays false even for a list with a rectangle.
    blur.onBeginBlur.Connect(blur, [&](BlurManager&) { ++begins; });
    blur.SetBluredRects({{0, 0, 10, 10}});
    blur.SetBluredRects({{0, 0, 20, 10}});
    EXPECT_EQ(begins, 2);
    EXPECT_FALSE(blur.begin);

    blur.busy = true;
    blur.SetBluredRects({{1, 1, 1, 1}});
    // While `busy` is set a new list does not take effect, and the rectangles of the call before
    // stay.
    EXPECT_EQ(blur.bluredRects(), (std::vector<BluredRect>{{0, 0, 20, 10}}));
}

TEST_F(BlurManagerTest, BlursOnlyInsideItsRectangleAndKeepsEachRectanglesOwnBlur) {
    blur.screenTexture = HalfWhite();
    // Astride the edge between white and black, and wholly inside each half.
    blur.SetBluredRects({{96, 64, 64, 128}, {16, 16, 48, 48}, {192, 16, 48, 48}});
    const Image first = driver.Capture();
    // Four pixels to either side of the edge at 128, the blur must have mixed in some of the other
    // half, but less than half.
    EXPECT_GT(Red(first, 124, 128), 0.55f);
    EXPECT_LT(Red(first, 124, 128), 0.95f);
    EXPECT_GT(Red(first, 132, 128), 0.05f);
    EXPECT_LT(Red(first, 132, 128), 0.45f);
    // Row 20 lies above the rectangle, which begins at 64, so the same two columns keep full white
    // and full black.
    EXPECT_EQ(Red(first, 124, 20), 1) << "sharp above the rectangle";
    EXPECT_EQ(Red(first, 132, 20), 0);
    EXPECT_GT(Red(first, 40, 40), 0.98f);
    EXPECT_LT(Red(first, 216, 40), 0.02f);

    // Unchanged rectangles paste what was blurred before, each its own, over the new picture.
    blur.needRedraw = false;
    driver.Capture();
    // The halves are swapped, so an old colour inside a rectangle can only come from the stored
    // blur: the new picture is black at (40, 40).
    blur.screenTexture = HalfWhite(false);
    const Image kept = driver.Capture();
    EXPECT_GT(Red(kept, 40, 40), 0.98f);
    EXPECT_LT(Red(kept, 216, 40), 0.02f);
    EXPECT_EQ(Red(kept, 40, 200), 0) << "outside, the new picture";

    // A rectangle changed in place is seen as changed.
    std::vector<BluredRect> rects = blur.bluredRects();
    // A difference of 0.001 in one intensity is enough for the list to count as changed. The blur
    // is then made again from the swapped picture although `needRedraw` is still false, and both
    // readings flip.
    rects[1].intensity = 0.999f;
    blur.SetBluredRects(rects);
    const Image changed = driver.Capture();
    EXPECT_LT(Red(changed, 40, 40), 0.02f);
    EXPECT_GT(Red(changed, 216, 40), 0.98f);
}

TEST_F(BlurManagerTest, EveryBlurTypeSmoothsTheEdge) {
    blur.screenTexture = HalfWhite();
    blur.SetBluredRects({{96, 64, 64, 128}});
    for (const auto type :
         {BlurManager::BlurType::StandardGauss, BlurManager::BlurType::SgxGauss, BlurManager::BlurType::SimpleBlur}) {
        blur.blurType = type;
        const Image picture = driver.Capture();
        // Columns 120 and 127 are both white in the source, and 134 is black. Without a blur the
        // first two would be equal, so this comparison fails for a type that does nothing.
        EXPECT_GT(Red(picture, 120, 128), Red(picture, 127, 128)) << int(type);
        EXPECT_GT(Red(picture, 127, 128), Red(picture, 134, 128)) << int(type);
        EXPECT_GT(Red(picture, 127, 128), 0.2f) << int(type);
        EXPECT_LT(Red(picture, 127, 128), 0.8f) << int(type);
    }
}

TEST(BluredInterfaceDynamicObject, TellsItsMaterialTheViewportOfEachCameraThatDrawsIt) {
    EngineDriver driver{{.width = 200, .height = 100, .makeRun = Testing::Runs::Render}};
    std::vector<Vector4> seen;
    auto& quad = SceneObject::Create("Glass").AddComponent<MeshRenderer>(nullptr, Material::Create("Unlit/Texture"));
    quad.OwnMesh().SetQuad({-1, -1, 2, 2});
    quad.Object().SetPosition({0, 0, 5});
    quad.Object().AddComponent<BluredInterfaceDynamicObject>();
    // The two cameras split the screen into halves and draw the same quad with the same material,
    // so the value has to be set again for each of them.
    for (const Rect viewport : {Rect{0, 0, 0.5f, 1}, Rect{0.5f, 0, 0.5f, 1}}) {
        Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>(CameraSettings{.viewport = viewport});
        camera.Object().AddComponent<ViewportProbe>(quad, seen);
    }
    driver.StepRendered();
    // A value left over from the other camera would show as two equal entries.
    EXPECT_EQ(seen, (std::vector<Vector4>{{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}}));
}

TEST(CameraFadeScript, WritesItsColourOnlyWhenItChangesAndCoversTheView) {
    EngineDriver driver{{.width = 64, .height = 64, .makeRun = Testing::Runs::Render}};
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>(
        CameraSettings{.clearMode = ClearMode::SolidColor, .backgroundColor = Color::White(), .cullingMask = 0});
    auto& fade = camera.Object().AddComponent<CameraFadeScript>();
    fade.SetMaterial(Material::Create("Orvane/TransparentColor"));
    fade.color = {0, 0, 0, 0.5f};
    const Image half = driver.Capture();
    // Half-transparent black over white leaves 255 * 0.5, about 128.
    EXPECT_NEAR(half.At(32, 32).r, 128, 2);
    fade.color = {0, 0, 0, 0.500001f};
    driver.Capture();
    // The second colour differs by only 0.000001 in alpha, which does not count as a change, so
    // the one write of the first frame is all there is.
    EXPECT_EQ(fade.ColorWrites(), 1);
}

TEST(SolarFadeScript, HoldsBlackAndFadesInWithCompletionsThatSayWhetherTheyFinished) {
    EngineDriver driver{{.width = 64, .height = 64, .makeRun = Testing::Runs::Render}};
    Camera& camera = SceneObject::Create("ExternalCamera")
                         .AddComponent<Camera>(CameraSettings{
                             .clearMode = ClearMode::SolidColor, .backgroundColor = Color::White(), .cullingMask = 0});
    auto& fade = camera.Object().AddComponent<SolarFadeScript>();
    std::vector<std::string> events;
    fade.FadeSpaceOutImmediately();
    fade.animationTime = 1.5f;
    // Fading out from a view that is already black still runs for the animation time. The view is
    // black after 1.4 of the 1.5 seconds, and by 1.6 the completion has been called with true.
    fade.FadeSpaceOutAnimated([&](bool done) { events.push_back(done ? "held" : "held-cut"); });
    driver.Wait(1.4);
    EXPECT_EQ(driver.Capture().At(32, 32).r, 0);
    driver.Wait(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"held"}));

    fade.animationTime = 1;
    fade.FadeSpaceInAnimated([&](bool done) { events.push_back(done ? "in" : "in-cut"); });
    driver.Wait(0.5);
    // The bounds are wide, so the test does not tie the fade to one curve; it only has to be well
    // under way after half of its second.
    const float midway = fade.Coverage();
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.8f);
    // A new fade cuts off the running one. The completion of the old one is called with false,
    // ahead of the new one's true, so each caller hears exactly once.
    fade.FadeSpaceOutAnimated([&](bool done) { events.push_back(done ? "out" : "out-cut"); });
    driver.Wait(1.2);
    EXPECT_EQ(events, (std::vector<std::string>{"held", "in-cut", "out"}));

    // Disabling the script also disables the overlay that it drives, so the white background shows
    // again although the last fade ended in black.
    fade.SetEnabled(false);
    EXPECT_FALSE(fade.Fade()->Enabled());
    EXPECT_EQ(driver.Capture().At(32, 32).r, 255);
    fade.SetEnabled(true);
    EXPECT_TRUE(fade.Fade()->Enabled());
}

/// A scene camera that clears its view to one colour, and the manager on a camera that renders before it.
class CamerasEffectsTest : public testing::Test {
protected:
    // Level 6 has the effects on, and level 0, which one test sets later, has them off. The level
    // goes in through `prepare`, so the settings hold it before the members below build the scene.
    explicit CamerasEffectsTest(int quality = 6)
        : driver({.width = 320,
                  .height = 180,
                  .prepare = [quality](ScriptedHost& host) { host.services.settings.Set("quality", double(quality)); },
                  .makeRun = Testing::Runs::Render}) {}

    Camera& AddSceneCamera(Color color, float depth) {
        return SceneObject::Create("Scene").AddComponent<Camera>(
            CameraSettings{.depth = depth, .backgroundColor = color, .cullingMask = 0});
    }

    EngineDriver driver;
    Camera& scene = AddSceneCamera(Color{1, 0, 0, 1}, 0);
    // Uses `scene`, so it must be declared after it. The depth of -100 against the scene's 0 is
    // what makes the manager's camera come first.
    CamerasEffectsManager& effects = [this]() -> CamerasEffectsManager& {
        SceneObject& object = SceneObject::Create("CamerasEffects");
        object.AddComponent<Camera>(CameraSettings{.depth = -100, .clearMode = ClearMode::Nothing, .cullingMask = 0});
        auto& manager = object.AddComponent<CamerasEffectsManager>();
        manager.mainCameras.emplace_back(&scene);
        return manager;
    }();
};

TEST_F(CamerasEffectsTest, BlursOnlyWhileSomethingShowsTheBlurAndAtAQuarterOfTheSize) {
    bool shown = false;
    // The callback captures `shown` by reference and is asked again in later frames, so changing
    // the local is enough to turn the blur on.
    effects.IsBlurShown = [&] { return shown; };
    EXPECT_EQ(driver.Capture().At(10, 10).r, 255);
    EXPECT_TRUE(effects.IsVisualEffectsActiveBlur());
    EXPECT_FALSE(scene.Enabled()) << "the manager renders it";
    EXPECT_FALSE(effects.BlurredLastFrame());
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled(CamerasEffectsManager::BLUR_KEYWORD));

    shown = true;
    EXPECT_EQ(driver.Capture().At(10, 10).r, 255);
    ASSERT_TRUE(effects.BlurredLastFrame());
    // A quarter of each side: 320 / 4 = 80 and 180 / 4 = 45.
    EXPECT_EQ(effects.BlurredTexture()->Width(), 80);
    EXPECT_EQ(effects.BlurredTexture()->Height(), 45);
    EXPECT_EQ(Shader::GetGlobalTexture(CamerasEffectsManager::BLURRED_TEXTURE), effects.BlurredTexture());
    // A scene of one colour looks the same after a blur, so full red here shows that the blur read
    // the finished picture.
    EXPECT_EQ(effects.BlurredTexture()->ReadPixels().At(40, 20).r, 255);
}

TEST_F(CamerasEffectsTest, BlursTheScreensOwnPictureAsItWouldACopyOfTheSceneDrawnOffScreen) {
    Camera& left = SceneObject::Create("Left").AddComponent<Camera>(CameraSettings{
        .depth = 1, .backgroundColor = Color{0, 0, 1, 1}, .cullingMask = 0, .viewport = {0, 0, 0.5f, 1}});
    effects.AddMainCamera(left);
    const Image screen = driver.Capture();
    // No IsBlurShown callback is set in this test, and the blur is made all the same.
    ASSERT_TRUE(effects.BlurredLastFrame());
    EXPECT_EQ(screen.At(10, 10).b, 255);
    EXPECT_EQ(screen.At(310, 10).r, 255);

    const RenderTexturePtr offScreen = RenderTexture::Create(320, 180, DepthBuffer::Bits24);
    // The order matters: the scene camera clears the whole target to red, so it must come before
    // the one that paints the left half blue. Each camera's target is emptied again afterwards,
    // which puts it back on the screen.
    for (Camera* camera : {&scene, &left}) {
        camera->target = offScreen;
        camera->Render();
        camera->target = {};
    }
    const RenderTexturePtr expected = RenderTexture::Create(80, 45);
    BlurEffect{}.Render(offScreen, {0, 0, 1, 1}, expected);

    const Image blurred = effects.BlurredTexture()->ReadPixels(), wanted = expected->ReadPixels();
    // The largest difference found in red or blue; green is left out because neither camera's
    // colour has it.
    int worst = 0;
    for (int y = 0; y < wanted.height; ++y)
        for (int x = 0; x < wanted.width; ++x)
            for (auto channel : {&Color32::r, &Color32::b})
                worst = std::max(worst, std::abs(int(blurred.At(x, y).*channel) - int(wanted.At(x, y).*channel)));
    EXPECT_LE(worst, 1);
    // Column 40 of 80 is where blue meets red, so both channels must be present. Without this, two
    // pictures that were merely scaled down could also agree.
    EXPECT_GT(blurred.At(40, 20).b, 40) << "the edge is soft";
    EXPECT_GT(blurred.At(40, 20).r, 40);
}

TEST_F(CamerasEffectsTest, AnEyeAddedWhileTheEffectsAreOffIsStillDrawn) {
    Device::SetDynamicQuality(0);
    driver.Step();
    EXPECT_FALSE(effects.IsVisualEffectsActiveBlur());
    EXPECT_TRUE(scene.Enabled());
    // The depth of 5 puts this camera over the red scene, so blue at (10, 10) shows that it was
    // drawn.
    Camera& eye = AddSceneCamera(Color{0, 0, 1, 1}, 5);
    effects.AddMainCamera(eye);
    EXPECT_EQ(driver.Capture().At(10, 10).b, 255);

    Device::SetDynamicQuality(6);
    EXPECT_EQ(driver.Capture().At(10, 10).b, 255);
    // With the effects on, the manager disables a camera that it renders itself, also one added
    // while they were off. Removing the camera hands it back enabled.
    EXPECT_FALSE(eye.Enabled());
    effects.RemoveMainCamera(eye);
    EXPECT_TRUE(eye.Enabled());
}

TEST_F(CamerasEffectsTest, SendsThePictureToItsOutputAndBlursThePartThatTheDeviceShows) {
    effects.ContentOutputRenderTexture = RenderTexture::Create(480, 180, DepthBuffer::Bits24);
    const Image screen = driver.Capture();
    EXPECT_EQ(screen.At(10, 10).r, 0) << "nothing reaches the screen";
    EXPECT_EQ(effects.ContentOutputRenderTexture->ReadPixels().At(400, 10).r, 255);
    // The output's shape is 480 / 180 and the screen's 320 / 180, so the device shows 320 / 480 =
    // 2/3 of the width, and half of the rest, 1/6, is cut from each side.
    const Rect part = CamerasEffectsManager::ScreenPartOf(480.0f / 180);
    EXPECT_NEAR(part.x, 1.0f / 6, 1e-6f);
    EXPECT_NEAR(part.width, 2.0f / 3, 1e-6f);
    // A shape that is only 0.0005 off the screen's counts as equal, and the whole picture is
    // taken.
    EXPECT_EQ(CamerasEffectsManager::ScreenPartOf(320.0f / 180 + 0.0005f), (Rect{0, 0, 1, 1}));
    // A quarter of the output's 480, so the size follows the output and not the screen, which
    // would give 80.
    EXPECT_EQ(effects.BlurredTexture()->Width(), 120);
}

TEST(BlurEffect, FoldedPassesBlurAsTheGaussiansOneAfterTheOther) {
    EngineDriver driver{{.width = SIDE, .height = SIDE, .makeRun = Testing::Runs::Render}};
    BlurEffect effect;
    ASSERT_TRUE(effect.CheckResources());
    const std::vector<float> kernel = effect.FoldedKernel();
    ASSERT_LE(kernel.size(), BlurEffect::FOLDED_WEIGHTS) << "two iterations fit the folded passes";
    // The kernel is stored from its centre outwards and is the same on both sides, so each weight
    // but the first counts twice. A total of 1 keeps the brightness.
    float total = kernel[0];
    for (std::size_t i = 1; i < kernel.size(); ++i)
        total += 2 * kernel[i];
    EXPECT_NEAR(total, 1, 1e-4f);

    // A white quarter in the bottom left, to blur across and down.
    const RenderTexturePtr source = RenderTexture::Create(SIDE, SIDE);
    {
        const Graphics::TargetScope scope(source);
        Graphics::Clear(Color::Black());
        Graphics::SetViewport({0, 0, SIDE / 2.0f, SIDE / 2.0f});
        Graphics::Clear(Color::White());
    }
    constexpr int SMALL = SIDE / 4;
    const RenderTexturePtr folded = RenderTexture::Create(SMALL, SMALL), apart = RenderTexture::Create(SMALL, SMALL),
                           across = RenderTexture::Create(SMALL, SMALL);
    effect.Render(source, {0, 0, 1, 1}, folded);
    Material& material = *effect.Material();
    {
        const Graphics::TargetScope scope(apart);
        // From here on the reference is made by hand: the downsampling pass alone, then one
        // horizontal and one vertical pass for each iteration.
        Graphics::DrawQuad(apart->Area(), material, source, {0, 0, 1, 1}, BlurEffect::DOWNSAMPLE);
    }
    for (int i = 0; i < effect.blurIterations; ++i) {
        // The offset grows by one with each iteration, so the passes cannot be run with one fixed
        // parameter.
        material.SetVector("_Parameter", {effect.blurSize + float(i), -effect.blurSize - float(i), 0, 0});
        // The two textures take turns as source and target, since a pass should not read the
        // texture that it writes. After each iteration the result is back in `apart`.
        Graphics::Blit(apart, across, material, BlurEffect::GAUSS_HORIZONTAL);
        Graphics::Blit(across, apart, material, BlurEffect::GAUSS_VERTICAL);
    }

    const Image one = folded->ReadPixels(), other = apart->ReadPixels();
    // Away from the borders, where the two clamp differently; each pass of the other also rounds to bytes.
    int worst = 0;
    // Of the 64 pixels on a side, 12 to 51 are compared.
    for (int y = 12; y < SMALL - 12; ++y)
        for (int x = 12; x < SMALL - 12; ++x)
            worst = std::max(worst, std::abs(int(one.At(x, y).r) - int(other.At(x, y).r)));
    EXPECT_LE(worst, 3);
    // The edge falls at column 32, so 30 is on the white side and 33 on the black one. Row 16 is
    // halfway up the white quarter, away from its upper edge.
    EXPECT_GT(one.At(SMALL / 2 - 2, SMALL / 4).r, 140) << "a soft edge";
    EXPECT_LT(one.At(SMALL / 2 + 1, SMALL / 4).r, 115);
    EXPECT_GT(one.At(SMALL / 2 + 1, SMALL / 4).r, 5);
    EXPECT_EQ(one.At(SMALL / 4, SMALL / 4).r, 255) << "far inside";
    EXPECT_EQ(one.At(3 * SMALL / 4, 3 * SMALL / 4).r, 0);
}

} // namespace
