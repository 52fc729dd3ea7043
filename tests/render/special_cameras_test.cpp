/*
 * Checks the fisheye by its formulas, by the setup of its side cameras and by the finished dome
 * picture. MakeDome builds a source camera with its set of side cameras, a fisheye that uses the
 * set, and a fulldome that uses the fisheye and yields the picture. For the picture test the world
 * is a sphere coloured by direction, so DirectionAt, the source's rotation and Surroundings
 * together give the colour due at a pixel. Settings changed on the source reach the set when the
 * driver steps, so the tests step before they look.
 */
#include "engine/base/files.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "render/special/fisheye_camera.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Testing;

namespace {

// Keeps the two views apart: the source's mask holds layer 0 only and the fisheye's own camera
// draws this layer only.
constexpr int WARP_LAYER = 30;

/// The colour that the surroundings have in a direction: a smooth gradient, on which a seam would show as a jump.
Color Surroundings(Vector3 direction) {
    const Vector3 d = direction.Normalized();
    // Each axis runs from -1 to 1 and is brought to 0..1: straight ahead, (0, 0, 1), gives (0.5,
    // 0.5, 1).
    return {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.y, 0.5f + 0.5f * d.z, 1};
}

/// A sphere around the origin, seen from inside, coloured by direction.
void AddSurroundings() {
    MeshData sphere;
    constexpr int ROWS = 48, COLUMNS = 96;
    // Both bounds are inclusive: the last column repeats the first at longitude 2 pi, so the grid
    // closes without wrapping its indices, and each row holds 97 vertices.
    for (int j = 0; j <= ROWS; ++j)
        for (int i = 0; i <= COLUMNS; ++i) {
            const float lat = Mathf::PI * (float(j) / ROWS - 0.5f), lon = 2 * Mathf::PI * float(i) / COLUMNS;
            const Vector3 d{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            // A radius of 50 lies between the source's near plane at 0.1 and its far plane at
            // 1000.
            sphere.vertices.push_back(d * 50);
            sphere.colors.push_back(Color32::From(Surroundings(d)));
        }
    auto& triangles = sphere.subMeshes.emplace_back();
    for (int j = 0; j < ROWS; ++j)
        for (int i = 0; i < COLUMNS; ++i) {
            // One row further is COLUMNS + 1 = 97 indices, the repeated column included: at(1, 1)
            // in the first cell is vertex 98.
            const auto at = [&](int di, int dj) { return std::uint32_t((j + dj) * (COLUMNS + 1) + i + di); };
            triangles.insert(triangles.end(), {at(0, 0), at(1, 0), at(0, 1), at(1, 0), at(1, 1), at(0, 1)});
        }
    SceneObject::Create("Surroundings")
        .AddComponent<MeshRenderer>(Mesh::Create(std::move(sphere)), Material::Create("Unlit/Transparent"));
}

// Borrowed pointers into a dome that the scene holds; they are good only until the dome's root is
// destroyed.
struct Dome {
    Camera* source = nullptr;
    FisheyeCameras* set = nullptr;
    FisheyeCamera* fisheye = nullptr;
    FulldomeCamera* fulldome = nullptr;
};

/// A camera at the origin, turned by `rotation`, seen through a fisheye into a square dome picture. Built as a
/// template, since the components read their settings when they are created.
Dome MakeDome(Quaternion rotation, int size, bool infinite = false) {
    Dome dome;
    Scene::Build("TestDome", nullptr, [&](SceneObject& root) {
        SceneObject& sourceObject = root.AddChild("Source");
        sourceObject.SetRotation(rotation);
        dome.source = &sourceObject.AddComponent<Camera>(
            CameraSettings{.cullingMask = Layers::Bit(0), .nearClipPlane = 0.1f, .farClipPlane = 1000});
        // The source lends its pose, depth and near plane to the set; it does no drawing of its
        // own.
        dome.source->SetEnabled(false);
        dome.set = &sourceObject.AddComponent<FisheyeCameras>();
        dome.set->isUseInfiniteMatrix = infinite;

        SceneObject& fisheyeObject = root.AddChild("Fisheye");
        fisheyeObject.SetLayer(WARP_LAYER);
        fisheyeObject.SetPosition({1000, 0, 0});
        fisheyeObject.AddComponent<Camera>(CameraSettings{.depth = 50,
                                                          .cullingMask = Layers::Bit(WARP_LAYER),
                                                          .orthographic = true,
                                                          .orthographicSize = 0.5f,
                                                          .nearClipPlane = 0.01f,
                                                          .farClipPlane = 10});
        dome.fisheye = &fisheyeObject.AddComponent<FisheyeCamera>();
        dome.fisheye->sidesTextureSize = 256;
        dome.fisheye->mainCamera = &sourceObject;
        dome.fisheye->listOfCamerasSet = {dome.set};
        dome.fulldome = &fisheyeObject.AddComponent<FulldomeCamera>();
        dome.fulldome->textureSize = size;
        dome.fulldome->fisheyeCamera = dome.fisheye;
    });
    return dome;
}

/// The direction that the equidistant fisheye shows at a point of the dome picture, in the source's frame; none
/// outside the circle.
std::optional<Vector3> DirectionAt(float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f, r = std::sqrt(x * x + y * y);
    if (r > 0.5f)
        return std::nullopt;
    // The angle from the axis grows evenly with the radius, up to 90 degrees at r = 0.5. At (0.75,
    // 0.5) r is 0.25, theta 45 degrees and phi 0, which gives (0.7071, 0, 0.7071). In the centre
    // sin(theta) is 0, so phi does not matter.
    const float theta = r * Mathf::PI, phi = std::atan2(y, x);
    return Vector3{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
}

TEST(Fisheye, TheProjectionIsEquidistantAndRoundOnAWideView) {
    EXPECT_EQ(FisheyeCamera::CalcUV({0, 0, 1}), (Vector3{0.5f, 0.5f, 1}));
    // 45 degrees of the 180 across the picture is a quarter of it, hence 0.5 + 0.25.
    const Vector3 up45 = FisheyeCamera::CalcUV({0, 1, 1});
    EXPECT_NEAR(up45.x, 0.5f, 1e-6f);
    EXPECT_NEAR(up45.y, 0.75f, 1e-6f);
    // Directions behind the camera are not cut off: nearly 180 degrees lands at distance 1 from
    // the centre, twice the circle's radius. The small y gives the direction a definite side,
    // which exactly backwards lacks.
    const Vector3 behind = FisheyeCamera::CalcUV({0, 0.001f, -1});
    EXPECT_NEAR((behind.XY() - Vector2{0.5f, 0.5f}).Magnitude(), 1, 1e-3f);

    EngineDriver driver{{.width = 1280, .height = 720, .graphics = false, .makeRun = Testing::Runs::Render}};
    SceneObject& object = SceneObject::Create("Fisheye");
    object.AddComponent<Camera>();
    const auto& fisheye = object.AddComponent<FisheyeCamera>();
    const Vector3 right = fisheye.ConvertFromCartesian3dToFishEyeProj({1, 0, 0});
    // A right angle is half the picture's height from the centre; sideways it is divided by the
    // aspect to keep the circle round: 0.5 + 0.5 / 1.778 = 0.78125.
    EXPECT_NEAR(right.x, 0.5f + 0.5f / (1280.0f / 720), 1e-5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-6f);
}

TEST(Fisheye, TheSideCamerasLookAlongTheFacesAndFollowTheNearPlane) {
    EngineDriver driver{{.graphics = false, .makeRun = Testing::Runs::Render}};
    Dome dome = MakeDome({}, 64);
    dome.source->depth = 2.7f;
    driver.Step();
    // Right and left look 45 degrees to either side, so with 90 degrees each they meet straight
    // ahead and span the front half; top and bottom close it above and below.
    const std::pair<FisheyeCameras::Face, Vector3> expected[] = {{FisheyeCameras::RIGHT, {0.7071f, 0, 0.7071f}},
                                                                 {FisheyeCameras::TOP, {0, 1, 0}},
                                                                 {FisheyeCameras::BOTTOM, {0, -1, 0}},
                                                                 {FisheyeCameras::LEFT, {-0.7071f, 0, 0.7071f}}};
    for (const auto& [face, forward] : expected) {
        const Camera& side = *dome.set->SideCamera(face);
        EXPECT_NEAR((side.Object().Forward() - forward).Magnitude(), 0, 1e-4f) << FisheyeCameras::FACE_NAMES[face];
        EXPECT_EQ(side.fieldOfView, 90);
        EXPECT_EQ(side.target.texture, dome.fisheye->FaceTexture(face));
        EXPECT_EQ(side.PixelRect(), (Rect{0, 0, 256, 256}));
    }
    // The top camera's up is the opposite of the right face's forward, so the lower edge of its
    // picture meets the upper edge of the right face.
    EXPECT_NEAR((dome.set->topCamera()->Object().Up() - Vector3{-0.7071f, 0, -0.7071f}).Magnitude(), 0, 1e-4f);
    // The set's depth is a whole number: 2.7 is cut to 2, not rounded to 3.
    EXPECT_EQ(dome.set->Depth(), 2);

    dome.source->nearClipPlane = 0.01f;
    driver.Step();
    for (int face = 0; face < 4; ++face)
        EXPECT_EQ(dome.set->SideCamera(FisheyeCameras::Face(face))->nearClipPlane, 0.01f);
}

TEST(Fisheye, SetsAreKeptInDepthOrder) {
    EngineDriver driver{{.graphics = false, .makeRun = Testing::Runs::Render}};
    SceneObject& object = SceneObject::Create("Fisheye");
    object.AddComponent<Camera>();
    auto& fisheye = object.AddComponent<FisheyeCamera>();
    // Added out of order, so that the list has to be sorted in place by the step below.
    for (float depth : {3.f, 1.f, 2.f}) {
        SceneObject& source = SceneObject::Create("Source");
        source.AddComponent<Camera>().depth = depth;
        fisheye.listOfCamerasSet.emplace_back(&source.AddComponent<FisheyeCameras>());
    }
    driver.Step();
    std::vector<int> depths;
    for (const auto& set : fisheye.listOfCamerasSet)
        depths.push_back(set->Depth());
    EXPECT_EQ(depths, (std::vector{1, 2, 3}));
}

// The dome picture is compared with where each of its points must look: a face in the wrong place, a gap between
// faces or a stretched face shows as a colour far from the surroundings' in that direction.
TEST(Fisheye, TheDomePictureIsSeamlessAndShowsEachDirectionInItsPlace) {
    constexpr int SIZE = 512;
    EngineDriver driver{{.width = 640, .height = 640, .makeRun = Testing::Runs::Render}};
    AddSurroundings();
    struct Case {
        const char* name;
        Quaternion rotation;
        bool infinite;
    };
    for (const auto& [name, rotation, infinite] :
         {Case{"forward", {}, false}, Case{"turned", Quaternion::Euler(-30, 70, 10), false},
          Case{"infinite_far_plane", Quaternion::Euler(10, -40, 0), true}}) {
        Dome dome = MakeDome(rotation, SIZE, infinite);
        driver.StepRendered(2);
        const Image picture = dome.fulldome->Texture()->ReadOpaquePixels();
        // Saved before the checks, so that a failing case leaves its picture to look at. The
        // write's result tests true on failure.
        ASSERT_TRUE(!Files::WriteAtomically(ScreenshotPath(std::string("fulldome_") + name), picture.EncodePng()));
        float worst = 0, worstJump = 0;
        // The margin of 2 keeps the neighbours at x + 1 and y + 1, read below, inside the picture.
        for (int y = 2; y < SIZE - 2; y += 3)
            for (int x = 2; x < SIZE - 2; x += 3) {
                const auto direction = DirectionAt((x + 0.5f) / SIZE, (y + 0.5f) / SIZE);
                // The missing direction is tested first, as it is dereferenced below. The outer 4
                // pixels are skipped too, which keeps the neighbours of a sampled pixel within the
                // circle.
                if (!direction ||
                    (Vector2{x + 0.5f, y + 0.5f} - Vector2{SIZE / 2.0f, SIZE / 2.0f}).Magnitude() > SIZE / 2.0f - 4)
                    continue;
                // DirectionAt answers in the source's frame, while the surroundings are coloured
                // in the world's.
                const Color expected = Surroundings(rotation * *direction);
                const Color seen = picture.At(x, y).ToColor();
                worst = std::max({worst, std::abs(seen.r - expected.r), std::abs(seen.g - expected.g),
                                  std::abs(seen.b - expected.b)});
                const Color next = picture.At(x + 1, y).ToColor(), above = picture.At(x, y + 1).ToColor();
                worstJump = std::max({worstJump, std::abs(next.r - seen.r), std::abs(next.g - seen.g),
                                      std::abs(next.b - seen.b), std::abs(above.r - seen.r), std::abs(above.g - seen.g),
                                      std::abs(above.b - seen.b)});
            }
        // 0.04 allows about ten steps of an 8-bit channel. Between neighbours the angle changes by
        // at most pi / 512 = 0.0061, so the true colour moves by about 0.003 and a jump of 0.02
        // stands out.
        EXPECT_LT(worst, 0.04f) << name;
        EXPECT_LT(worstJump, 0.02f) << name;
        // Source and fisheye hang under one root, so this removes the whole dome and the next case
        // starts with its own cameras alone. The surroundings stay for all cases.
        dome.fisheye->Object().Root().DestroyImmediate();
        driver.Step();
    }
}

} // namespace
