/*
 * Renders small scenes in a 160 x 120 window and checks pixels, draw counts and visibility to pin
 * down how cameras, renderers, hooks and image effects work together. The Add helpers build the
 * scene, then the driver runs frames or captures a picture; Middle captures anew and returns the
 * centre pixel, so a change between two calls shows in the second. Draw and clear counts are those
 * of the latest frame and are read right after it. Rehearsing is a global switch, so the cases
 * that turn it on turn it off at their end.
 */
#include "engine/graphics/camera.h"
#include "engine/graphics/cubemap.h"
#include "engine/graphics/gl/device.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "support/allocations/allocations.h"
#include "support/basics/logged_errors.h"
#include "support/engine/engine_driver.h"
#include "support/engine/shapes.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace Engine;
using namespace Testing;

namespace {

constexpr Color32 BLACK{0, 0, 0}, RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, WHITE{255, 255, 255};

/// Red and green below, blue and white above.
TexturePtr Quarters() {
    return Texture::Create(Image{2, 2, {RED, GREEN, BLUE, WHITE}}, {.filter = TextureFilter::Point});
}

class Hook : public Component, public CameraHooks {
public:
    std::function<void()> before = [] {}, after = [] {};

private:
    void OnPreRender(Camera&) override { before(); }
    void OnPostRender(Camera&) override { after(); }
};

class Tint : public Component, public ImageEffect {
public:
    explicit Tint(Color color) { _material->SetColor(color); }

private:
    void OnRenderImage(const RenderTexturePtr& source) override { Graphics::DrawFullViewport(source, *_material); }

    MaterialPtr _material = Material::Create("Unlit/Transparent");
};

class RenderingTest : public testing::Test {
protected:
    static Camera& AddCamera(const CameraSettings& settings = {}) {
        return SceneObject::Create("Camera").AddComponent<Camera>(settings);
    }

    /// One unit is one pixel, and the origin is in the middle.
    static Camera& AddFlatCamera() {
        // The near plane lies behind the camera, so a square at a negative z, such as -5, is drawn
        // too. The camera looks along +Z, so a smaller z is nearer.
        return AddCamera({.orthographic = true, .orthographicSize = 60, .nearClipPlane = -100, .farClipPlane = 100});
    }

    // Under the flat camera the square covers x 60 to 100 and y 40 to 80, and so the middle pixel
    // (80, 60).
    static MeshRenderer& AddSquare(Color32 color, float z, std::string_view shader = "Unlit/Texture") {
        auto& square = SceneObject::Create("Square").AddComponent<MeshRenderer>(nullptr, Material::Create(shader));
        square.OwnMesh().SetQuad(Rect::Around({}, {40, 40}));
        square.SharedMaterial()->SetMainTexture(Texture::Create(Image::Filled(1, 1, color)));
        square.Object().SetPosition({0, 0, z});
        return square;
    }

    Color32 Middle(int display = 0) {
        const Image image = driver.Capture(display);
        return image.At(image.width / 2, image.height / 2);
    }

    EngineDriver driver{{.width = 160, .height = 120}};
};

TEST_F(RenderingTest, ALitTexturedSphereIsTheRightWayUpAndRound) {
    AddCamera().Object().SetPosition({0, 0, -2.5f});
    const auto material = Material::Create("Lit/Diffuse");
    material->SetMainTexture(Quarters());
    SceneObject::Create("Sphere").AddComponent<MeshRenderer>(UnitSphere(), material);
    SceneObject::Create("Sun").AddComponent<Light>(Light::Type::Point).Object().SetPosition({100, 0, -100});

    const Image image = driver.Screenshot("lit_sphere");
    const Color32 lowerLeft = image.At(65, 45), lowerRight = image.At(95, 45), upperLeft = image.At(65, 75);
    EXPECT_TRUE(lowerLeft.r > 60 && lowerLeft.g == 0 && lowerLeft.b == 0);
    EXPECT_TRUE(upperLeft.b > 60 && upperLeft.r == 0);
    EXPECT_GT(lowerRight.g, lowerLeft.r + 50) << "the side towards the light is the brighter";
    EXPECT_EQ(image.At(38, 62), BLACK) << "the night side";
    // The radius is 60 tan(asin(1 / 2.5)) / tan(30 degrees) = 45.4 pixels, across and upwards.
    EXPECT_NE(image.At(123, 61), BLACK);
    // From the middle at (80, 60) the rim falls at x = 125.4 and y = 105.4, so 123 and 103 are
    // inside it, 127 and 107 outside.
    EXPECT_EQ(image.At(127, 61), BLACK);
    EXPECT_NE(image.At(82, 103), BLACK);
    EXPECT_EQ(image.At(82, 107), BLACK);
}

TEST_F(RenderingTest, AMinimizedOrPausedWindowRendersNothing) {
    int renders = 0;
    AddCamera().Object().AddComponent<Hook>().before = [&] { ++renders; };
    driver.StepRendered();
    ASSERT_EQ(renders, 1);
    driver.Host().displays.visible = false;
    driver.StepRendered(3);
    EXPECT_EQ(renders, 1) << "minimized or hidden";
    driver.Host().displays.visible = true;
    driver.Send(AppEvent::Paused);
    driver.StepRendered(3);
    EXPECT_EQ(renders, 1) << "paused";
    driver.Send(AppEvent::Resumed);
    driver.StepRendered();
    EXPECT_GT(renders, 1);
}

TEST_F(RenderingTest, ASteadyFrameAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "under the sanitizers allocations are not counted";
#endif
    AddCamera().Object().SetPosition({0, 0, -2.5f});
    const auto material = Material::Create("Lit/Diffuse");
    material->SetMainTexture(Quarters());
    SceneObject::Create("Sphere").AddComponent<MeshRenderer>(UnitSphere(), material);
    SceneObject::Create("Sun").AddComponent<Light>(Light::Type::Point).Object().SetPosition({100, 0, -100});
    Camera& overlay = AddFlatCamera();
    overlay.depth = 1;
    overlay.clearMode = ClearMode::Depth;
    AddSquare(RED, 0, "Unlit/Transparent");
    AddSquare(GREEN, 1, "Unlit/Transparent");
    // The first frames may allocate while buffers and caches fill, so counting starts after them.
    driver.StepRendered(3);
    // Capturing builds an image and so must allocate; without this check a counter that never
    // counts would pass the zero below.
    EXPECT_GT(CountAllocations([&] { driver.Capture(); }), 0) << "allocations are counted";
    EXPECT_EQ(CountAllocations([&] { driver.StepRendered(); }), 0);
}

TEST_F(RenderingTest, AViewportClipsItsCameraAndItsClear) {
    AddCamera({.backgroundColor = {0.2f, 0.2f, 0.2f}, .cullingMask = 0});
    Camera& panel = AddFlatCamera();
    panel.SetPixelRect({100, 10, 80, 30});
    EXPECT_EQ(panel.PixelRect(), (Rect{100, 10, 60, 30}));
    // Half of the viewport's 30 rows, so a unit is still a pixel. The middle is now (130, 25) and
    // the square spans x 110 to 150 and y 5 to 45, of which the viewport leaves rows 10 to 39.
    panel.orthographicSize = 15;
    AddSquare(WHITE, 0).SharedMaterial()->SetMainTexture(Quarters());

    const Image image = driver.Screenshot("clipped_viewport");
    EXPECT_EQ(image.At(110, 10), RED);
    EXPECT_EQ(image.At(149, 10), GREEN);
    EXPECT_EQ(image.At(110, 39), BLUE);
    EXPECT_EQ(image.At(100, 20), BLACK);
    for (const Color32 outside : {image.At(110, 9), image.At(110, 40), image.At(99, 20)})
        EXPECT_EQ(outside, (Color32{51, 51, 51}));
}

TEST_F(RenderingTest, TransparentThingsGoByQueueThenDepthThenTree) {
    AddFlatCamera();
    MeshRenderer& red = AddSquare(RED, 0, "Unlit/Transparent");
    MeshRenderer& green = AddSquare(GREEN, 1, "Unlit/Transparent");
    EXPECT_EQ(Middle(), RED);
    // At equal depth the order in the tree decides, and green was created later. Moved by 5, it
    // still covers the middle.
    green.Object().SetPosition({5, 0, 0});
    EXPECT_EQ(Middle(), GREEN);
    // A child comes after its parent in the tree, so red is now drawn last.
    red.Object().SetParent(&green.Object());
    EXPECT_EQ(Middle(), RED);
    green.SharedMaterial()->SetQueue(RenderQueue::OVERLAY);
    EXPECT_EQ(Middle(), GREEN);
}

TEST_F(RenderingTest, ACameraThatDrawsSolidsNearestFirstKeepsTheOrderOfAQueueWithABlendedPass) {
    AddCamera({.orthographic = true,
               .orthographicSize = 60,
               .nearClipPlane = -100,
               .farClipPlane = 100,
               .opaqueNearestFirst = true});
    AddSquare(GREEN, 10);
    MeshRenderer& red = AddSquare(RED, 0);
    EXPECT_EQ(Middle(), RED);
    // A blended pass that writes no depth, nearer than the solid behind it in the same queue: drawn first, the solid
    // would cover it.
    red.Object().SetActive(false);
    AddSquare(BLUE, -5, "Unlit/Transparent").SharedMaterial()->SetQueue(RenderQueue::GEOMETRY);
    EXPECT_EQ(Middle(), BLUE);
}

TEST_F(RenderingTest, BackFacesAreCulledButMirroredObjectsAreNot) {
    AddFlatCamera();
    SceneObject& square = AddSquare(RED, 0).Object();
    // Mirroring reverses the winding of the triangles, so the side that counts as the front must
    // be reversed with it, or the square would vanish.
    square.SetLocalScale({-1, 1, 1});
    EXPECT_EQ(Middle(), RED);
    square.SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(Middle(), BLACK);
}

TEST_F(RenderingTest, LaterCamerasClearDepthOnlyWhenTheyNeedIt) {
    AddFlatCamera().cullingMask = Layers::Bit(0);
    AddSquare(RED, 0);
    Camera& overlay = AddFlatCamera();
    overlay.cullingMask = Layers::Bit(1);
    overlay.clearMode = ClearMode::Depth;
    driver.StepRendered(2);
    // The overlay has nothing to draw on its layer yet, so its depth clear is left out; the two
    // counted are the first camera's.
    EXPECT_EQ(Graphics::GetStatistics().clears, 2) << "colour and depth, once";

    // At z = 50 green lies behind red; it shows because the overlay first clears the depth that
    // red wrote.
    AddSquare(GREEN, 50).Object().SetLayer(1);
    EXPECT_EQ(Middle(), GREEN);
    overlay.clearMode = ClearMode::Nothing;
    EXPECT_EQ(Middle(), RED);
    overlay.clearMode = ClearMode::Depth;
    // Now drawn first, the overlay is wiped out by the other camera's clear.
    overlay.depth = -1;
    EXPECT_EQ(Middle(), RED);
}

TEST_F(RenderingTest, NothingIsLostFromTheNearestToTheFarthest) {
    Camera& camera = AddCamera({.nearClipPlane = 1e-4f, .farClipPlane = Mathf::INFINITE});
    const Quaternion askew = Quaternion::Euler(17, 123, 40);
    camera.Object().SetRotation(askew);
    const auto place = [&](SceneObject& object, float distance) {
        object.SetPosition(askew * Vector3::Forward() * distance);
        object.SetRotation(askew);
        // A square of 40 units scaled by distance / 100 is 0.4 times the distance wide, so it
        // looks the same size at each step. Red, twice as far and twice as big, covers the same
        // pixels, and depth has to tell the two apart.
        object.SetLocalScale(Vector3::One() * (distance / 100));
    };
    SceneObject& nearer = AddSquare(GREEN, 0).Object();
    SceneObject& farther = AddSquare(RED, 0).Object();
    for (float distance = 2e-4f; distance < 3e14f; distance *= 10) {
        place(nearer, distance);
        place(farther, distance * 2);
        EXPECT_EQ(Middle(), GREEN) << distance;
    }
}

TEST_F(RenderingTest, PointsAndRaysAgreeWithTheProjection) {
    for (const bool orthographic : {false, true}) {
        // The right half of the window has its centre at (120, 60), so a point to the right of and
        // above the view axis must land beyond both numbers.
        Camera& camera = AddCamera({.orthographic = orthographic, .viewport = {0.5f, 0, 0.5f, 1}});
        camera.Object().SetPosition({3, 4, 5});
        camera.Object().SetLocalEulerAngles({20, 70, 0});
        const Vector3 world = camera.Object().TransformPoint({1, 2, 10});
        const Vector3 screen = camera.WorldToScreenPoint(world);
        EXPECT_GT(screen.x, 120);
        EXPECT_GT(screen.y, 60);
        EXPECT_NEAR(screen.z, 10, 1e-4);
        EXPECT_LT(Vector3::Distance(camera.ScreenToWorldPoint(screen), world), 1e-4);
        const Ray ray = camera.ScreenPointToRay(screen.XY());
        EXPECT_LT(Vector3::Distance(ray.GetPoint(Vector3::Distance(ray.origin, world)), world), 1e-4);
        EXPECT_NEAR(camera.Object().InverseTransformPoint(ray.origin).z, camera.nearClipPlane, 1e-4);
    }
}

TEST_F(RenderingTest, RenderersLearnWhetherTheyAreSeen) {
    AddFlatCamera();
    MeshRenderer& square = AddSquare(RED, 0);
    std::vector<bool> changes;
    const Connection connection = square.VisibilityChanged.Connect([&](bool visible) { changes.push_back(visible); });
    // The view reaches 80 to each side and the square 20 from its centre, so it leaves at 100: at
    // 99 a strip one pixel wide still shows, at 101 nothing. Going from 0 to 99 therefore reports
    // no change.
    for (const float x : {0, 99, 101, 0}) {
        square.Object().SetPosition({x, 0, 0});
        driver.StepRendered();
        EXPECT_EQ(square.IsVisible(), x < 100);
    }
    // Switching the renderer off reports the last false at once, without another frame.
    square.SetEnabled(false);
    EXPECT_EQ(changes, (std::vector{true, false, true, false}));
}

TEST_F(RenderingTest, AChangedMeshShowsInTheNextFrame) {
    AddFlatCamera();
    Mesh& mesh = AddSquare(WHITE, 0, "Unlit/Transparent").OwnMesh();
    EXPECT_EQ(Middle(), WHITE);
    for (const Color32 color : {RED, BLUE}) {
        mesh.SetColor(color.ToColor());
        EXPECT_EQ(Middle(), color);
    }
    mesh.SetQuad({10, 10, 5, 5});
    EXPECT_EQ(Middle(), BLACK);
}

TEST_F(RenderingTest, AKeptPictureIsCopiedUntilWhatItShowsChanges) {
    Camera& camera = AddFlatCamera();
    camera.keepsPicture = true;
    std::vector<MeshRenderer*> squares;
    for (const auto& [color, x] : {std::pair(RED, -50.0f), std::pair(GREEN, 0.0f), std::pair(BLUE, 50.0f)}) {
        squares.push_back(&AddSquare(color, 0));
        squares.back()->Object().SetPosition({x, 0, 0});
    }
    const auto drawCalls = [&] {
        driver.StepRendered();
        return Graphics::GetStatistics().drawCalls;
    };
    // Three squares take three draws. The second frame finds nothing changed, so it draws the
    // picture once more to keep it, at the cost of one extra draw; from the third on a single copy
    // is enough.
    EXPECT_EQ(drawCalls(), 3) << "drawn";
    EXPECT_EQ(drawCalls(), 4) << "drawn again, and kept";
    EXPECT_EQ(drawCalls(), 1) << "copied";

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a material's value",
         [&] { squares[1]->SharedMaterial()->SetMainTexture(Texture::Create(Image::Filled(1, 1, WHITE))); }},
        {"a place",
         [&] {
             squares[0]->Object().SetPosition({-50, 20, 0});
         }},
        {"the view",
         [&] {
             camera.Object().SetPosition({10, 0, 0});
         }},
        {"the background",
         [&] {
             camera.backgroundColor = {0.2f, 0.2f, 0.2f};
         }},
        {"a global value", [&] { Shader::SetGlobalFloat("_Unread", 1); }},
        {"the viewport",
         [&] {
             camera.SetPixelRect({0, 0, 120, 120});
         }},
        {"a viewport away from the corner",
         [&] {
             // The window has room for rows 20 to 119 only, and the copy has to land at the offset
             // (30, 20), not in the corner.
             camera.SetPixelRect({30, 20, 120, 120});
         }},
        {"a renderer switched off", [&] { squares[2]->SetEnabled(false); }},
    };
    for (const auto& [change, make] : changes) {
        // The first frame after the change is drawn, the second drawn and kept, and the captured
        // third is the copy. Comparing it with a picture drawn afresh would expose a change that
        // went unnoticed.
        make();
        EXPECT_GT(drawCalls(), 1) << change << " is drawn";
        driver.StepRendered();
        const Image kept = driver.Capture();
        EXPECT_EQ(Graphics::GetStatistics().drawCalls, 1) << change << " is kept";
        camera.keepsPicture = false;
        EXPECT_EQ(kept, driver.Capture()) << change;
        camera.keepsPicture = true;
        // Two frames draw and keep the picture again, so that the next change also starts from a
        // kept one.
        driver.StepRendered(2);
    }
}

TEST_F(RenderingTest, DrawsThatALaterCameraClearsOverWaitForTheirRehearsalsAndAreNotKeptUnfinished) {
    driver.Host().displays.sideContexts = [] { return CreateSideContext(); };
    Camera& below = AddFlatCamera();
    below.keepsPicture = true;
    AddSquare(RED, 0);
    // Clears the whole window to blue and draws nothing, so what the camera below it draws cannot
    // be seen and may wait.
    Camera& cover = AddCamera({.depth = 1, .backgroundColor = {0, 0, 1}, .cullingMask = 0});
    Graphics::RehearseHiddenDraws(true);
    driver.StepRendered(2);
    const Gl::Device& device = *Gl::Device::Current();
    const int held = device.HeldDraws();
    EXPECT_GT(held, 0) << "a new kind of draw waits";
    EXPECT_EQ(Middle(), BLUE) << "under the cover";
    const auto rehearsed = [&] {
        // Polls for at most 1000 x 10 ms, about ten seconds, so a rehearsal that does not end
        // fails the test instead of hanging it.
        for (int wait = 0; wait < 1000 && Graphics::IsRehearsing(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !Graphics::IsRehearsing();
    };
    ASSERT_TRUE(rehearsed());
    // The kept picture is shown from the frame after it was drawn twice: on a software driver that too is a new
    // kind of draw, held until it has been rehearsed in turn.
    driver.StepRendered(2);
    ASSERT_TRUE(rehearsed());
    // Draws held earlier are in this count, so the check is that it stops growing, not that it is
    // zero.
    const int settled = device.HeldDraws();
    driver.StepRendered(2);
    EXPECT_EQ(device.HeldDraws(), settled) << "drawn once rehearsed";

    // What the camera below keeps is its whole picture, not one with the square left out.
    cover.SetEnabled(false);
    EXPECT_EQ(Middle(), RED);
    Graphics::RehearseHiddenDraws(false);
}

TEST_F(RenderingTest, ALaterCameraThatBlendsItsPictureOverThroughAnImageEffectHidesNothing) {
    driver.Host().displays.sideContexts = [] { return CreateSideContext(); };
    AddFlatCamera();
    AddSquare(RED, 0);
    // The clear colour is transparent and the effect blends its picture over the screen, so the
    // red below must stay visible and none of its draws may be held. A tint of all ones leaves
    // colours as they are.
    AddCamera({.depth = 1, .backgroundColor = Color::Clear(), .cullingMask = 0})
        .Object()
        .AddComponent<Tint>(Color{1, 1, 1, 1});
    Graphics::RehearseHiddenDraws(true);
    EXPECT_EQ(Middle(), RED);
    EXPECT_EQ(Gl::Device::Current()->HeldDraws(), 0);
    Graphics::RehearseHiddenDraws(false);
}

TEST_F(RenderingTest, UnderACoverWhatADrawnOverCameraOrItsHookDrawsIntoATextureOfItsOwnIsDrawnAtOnce) {
    driver.Host().displays.sideContexts = [] { return CreateSideContext(); };
    AddSquare(RED, 0);
    Camera& offscreen = AddFlatCamera();
    // Disabled, so that it renders when the hook calls it and not in the frame's own round of
    // cameras.
    offscreen.SetEnabled(false);
    offscreen.target = RenderTexture::Create(160, 120, DepthBuffer::Bits24);
    const RenderTexturePtr blitted = RenderTexture::Create(16, 16);
    // Seen only around a point, in a kind of draw of its own, which is held unless it must be drawn.
    constexpr int AROUND = 5;
    offscreen.cullingMask = ~Layers::Bit(AROUND);
    AddSquare(GREEN, 0, "Unlit/Transparent").Object().SetLayer(AROUND);
    const CubemapPtr cube = Cubemap::Create(16);
    Camera& around = AddCamera({.cullingMask = Layers::Bit(AROUND), .nearClipPlane = 1, .farClipPlane = 100});
    around.SetEnabled(false);
    // From 50 units away in a cube face's 90 degree view, the square's half width of 20 fills 0.4
    // of the half face, about 3 of 8 texels each way, so texel (8, 8) lies inside it.
    around.Object().SetPosition({0, 0, -50});
    Camera& covered = AddFlatCamera();
    covered.cullingMask = ~Layers::Bit(AROUND);
    covered.Object().AddComponent<Hook>().after = [&] {
        offscreen.Render();
        Graphics::Blit(Texture::Create(Image::Filled(1, 1, GREEN)), blitted);
        // Its faces go through a temporary texture of the frame, but the cube is kept.
        around.RenderToCubemap(*cube, 1 << 4);
    };
    AddCamera({.depth = 1, .backgroundColor = {0, 0, 1}, .cullingMask = 0});
    Graphics::RehearseHiddenDraws(true);
    driver.StepRendered();
    EXPECT_GT(Gl::Device::Current()->HeldDraws(), 0);
    // A texture that may be kept for later is never left unfinished.
    EXPECT_EQ(offscreen.target.texture->ReadPixels().At(80, 60), RED) << "rendered by a camera";
    EXPECT_EQ(blitted->ReadPixels().At(8, 8), GREEN) << "drawn into by a hook";
    EXPECT_EQ(cube->ReadFace(4).At(8, 8), GREEN) << "a cube rendered by a hook";
    Graphics::RehearseHiddenDraws(false);
}

TEST_F(RenderingTest, AHookCanRenderAnotherCameraAndSurvivesItsOwnFailure) {
    Camera& hidden = AddFlatCamera();
    hidden.SetEnabled(false);
    hidden.target = RenderTexture::Create(160, 120, DepthBuffer::Bits24);
    AddSquare(WHITE, 0).SharedMaterial()->SetMainTexture(Quarters());
    Hook& hook = AddCamera({.clearMode = ClearMode::Nothing, .cullingMask = 0}).Object().AddComponent<Hook>();
    hook.before = [&] {
        hidden.Render();
        // This camera is already rendering and would run this hook again, so the nested call has
        // to be turned away or it would never end.
        Camera::Current()->Render();
        Graphics::Blit(hidden.target.texture, nullptr);
        // The exception is logged and goes no further: the frame carries on and the hook after
        // rendering still runs.
        throw std::runtime_error("a bad hook");
    };
    hook.after = [&] {
        // A quad of 10 x 10 pixels in the corner, showing the lower right quarter of the texture,
        // which is green; (9, 9) is the last pixel inside it.
        Graphics::DrawQuad({0, 0, 10, 10}, *Material::Create("Unlit/Texture"), Quarters(), {0.5f, 0, 0.5f, 0.5f});
        hook.Object().DestroyImmediate();
    };
    ExpectError("a bad hook");
    const Image image = driver.Capture();
    EXPECT_EQ(image.At(70, 70), BLUE);
    EXPECT_EQ(image.At(9, 9), GREEN);
    EXPECT_EQ(image.At(10, 9), BLACK);
}

TEST_F(RenderingTest, ImageEffectsChainAndBlendOverTheTarget) {
    AddCamera({.backgroundColor = BLUE.ToColor(), .cullingMask = 0});
    Camera& panel = AddFlatCamera();
    panel.backgroundColor = Color::Clear();
    panel.viewport = {0.5f, 0, 0.5f, 1};
    // The effects run one after the other: white x (1, 1, 0) x (0, 1, 1) = (0, 1, 0), which is
    // green.
    panel.Object().AddComponent<Tint>(Color{1, 1, 0, 1});
    panel.Object().AddComponent<Tint>(Color{0, 1, 1, 1});
    AddSquare(WHITE, 0);
    const Image image = driver.Capture();
    EXPECT_EQ(image.At(120, 60), GREEN);
    // The square starts at x = 100; at 90 the panel's picture is transparent and the first
    // camera's blue remains.
    EXPECT_EQ(image.At(90, 60), BLUE);
}

TEST_F(RenderingTest, AReplacementShaderDrawsItsTagAndBlackensTheOtherSolids) {
    Camera& camera = AddFlatCamera();
    camera.backgroundColor = BLUE.ToColor();
    AddSquare(RED, 5, "Unlit/Transparent");
    AddSquare(GREEN, 0).Object().SetPosition({30, 0, 0});
    camera.RenderWithShader(Shader::Find("Unlit/Additive"), "RenderType");
    const Image image = Graphics::ReadScreen();
    // Red alone covers this pixel and is added to the blue background. At x = 95 the solid square,
    // nearer and now black, hides it.
    EXPECT_EQ(image.At(80, 60), (Color32{255, 0, 255}));
    EXPECT_EQ(image.At(95, 60), BLACK);
}

TEST_F(RenderingTest, EachDisplayHasAPictureOfItsOwnSize) {
    AddCamera({.backgroundColor = RED.ToColor()});
    // The second display is not plugged in yet, and until it is this camera must not disturb the
    // first one's picture.
    AddCamera({.backgroundColor = GREEN.ToColor(), .target = RenderTarget::Display(1)});
    EXPECT_EQ(Middle(), RED);
    driver.Host().displays.Plug(64, 32);
    driver.Host().displays.SetActive(1, true);
    driver.Host().displays.Resize(200, 90);
    EXPECT_EQ(driver.Capture(0), Image::Filled(200, 90, RED));
    EXPECT_EQ(driver.Capture(1), Image::Filled(64, 32, GREEN));
}

} // namespace
