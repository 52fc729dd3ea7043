/*
 * Draws point clouds and lines through two renderers on one camera and measures them by summing
 * the green channel over part of the captured picture. White shapes on a ground without green make
 * that sum their area times their opacity, which can be worked out beforehand. The 720 pixel view
 * with its 90 degree field of view shows one unit at distance z as 360 / z pixels. Clouds are
 * filled first and then uploaded with UpdateVBO before a frame is captured.
 */
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "render/lines/gl_line_renderer.h"
#include "render/points/gl_point_renderer.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Testing;

namespace {

/// The sum of the green channel over a rectangle, in white pixels.
float Ink(const Image& image, int x, int y, int width, int height) {
    // Pixels that are partly covered or faded count by their share, so a half-lit one adds about
    // 0.5.
    float sum = 0;
    for (int i = 0; i < width * height; ++i)
        sum += float(image.At(x + i % width, y + i / width).g) / 255;
    return sum;
}

class PointsAndLinesTest : public testing::Test {
protected:
    GLLine& AddLine(std::vector<Vector3> points) {
        auto& line = SceneObject::Create("Line").AddComponent<GLLine>();
        // The size is read here and for the colours before the points are moved into Data; after
        // that the vector is empty.
        line.count = std::ssize(points);
        line.Colors = std::make_shared<std::vector<ColorByte>>(points.size(), ColorByte(Color::White()));
        line.Data = std::make_shared<std::vector<Vector3>>(std::move(points));
        return line;
    }

    static void AddBlackWall(Rect area, float z) {
        // Black adds no ink of its own, so a wall can only take away from a sum.
        auto& wall = SceneObject::Create("Wall").AddComponent<MeshRenderer>(nullptr, Material::Create("Unlit/Black"));
        wall.OwnMesh().SetQuad(area);
        wall.Object().SetPosition({0, 0, z});
    }

    EngineDriver driver{{.width = 720, .height = 720, .makeRun = Testing::Runs::Render}};
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>(
        CameraSettings{.fieldOfView = 90, .nearClipPlane = 0.01f, .farClipPlane = Mathf::INFINITE});
    GLLineRenderer& lines = camera.Object().AddComponent<GLLineRenderer>();
    GLPointRenderer& points = camera.Object().AddComponent<GLPointRenderer>();
};

TEST(ColorByte, TruncatesAndWraps) {
    // Channels are scaled by 255, truncated and wrapped to a byte: 127.5 gives 127, 306 gives 306
    // - 256 = 50, and -25.5 gives -25 + 256 = 231.
    EXPECT_EQ(ColorByte(0.5f, 1.2f, -0.1f, 1).ToColor32(), (Color32{127, 50, 231, 255}));
}

TEST_F(PointsAndLinesTest, APointShrinksWithDistanceWithinItsLimitsAndThenFades) {
    GLPointsData& cloud = *points.ListPointsData->emplace_back(std::make_shared<GLPointsData>());
    cloud.Points = {{}};
    cloud.Colors = {ColorByte(Color::White())};
    cloud.Sizes = {40};
    cloud.Params = GLPointsParams(4, 32, 10, 8, 100);
    cloud.Tex = Texture::White();
    cloud.Active = true;
    cloud.UpdateVBO();
    const auto ink = [&] { return Ink(driver.Capture(), 330, 330, 60, 60); };

    // The width is 40 over the distance: 20 pixels at 2, so 400 in all. At 0.5 it would be 80 but
    // stops at 32, which gives 1024. At 20 it would be 2 but is held at 4, and fading takes those
    // 16 pixels down to 2.5. At -2 the point is behind the camera.
    for (const auto& [z, expected] : {std::pair(0.5f, 1024.0), {20, 2.5}, {-2, 0}, {2, 400}}) {
        cloud.SetPointPosition(0, {0, 0, z});
        EXPECT_NEAR(ink(), expected, 0.1) << z;
    }
    cloud.SetPointAlpha(0, 0.5f);
    cloud.Params.MaxAlpha = 0.5f;
    // The point's alpha and MaxAlpha multiply: 400 * 0.5 * 0.5 = 100.
    EXPECT_NEAR(ink(), 100, 2);
    EXPECT_EQ(cloud.Colors[0].a, 255);
    AddBlackWall({-1, -1, 2, 2}, 5);
    // The wall at 5 stands behind the point at 2 and still covers it, so solids win over points
    // whatever the depths here say.
    EXPECT_EQ(ink(), 0);

    EXPECT_THROW(cloud.SetPointColor(1, {}), std::out_of_range);
    const int objects = Graphics::GetStatistics().glObjects;
    cloud.UpdateVBO();
    driver.StepRendered();
    // A repeated upload must reuse the graphics objects of the first one, or each update would add
    // to the count.
    EXPECT_EQ(Graphics::GetStatistics().glObjects, objects);
}

// A software driver gets a large cloud in parts: each of its points is still drawn once, the last part's too.
TEST_F(PointsAndLinesTest, ALargeCloudIsDrawnWhole) {
    GLPointsData& cloud = *points.ListPointsData->emplace_back(std::make_shared<GLPointsData>());
    constexpr int COLUMNS = 100, ROWS = 81;
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
        // One pixel each, at its middle, on a plane 10 away that the view shows 20 wide.
        const auto place = [](int pixel) { return (float(pixel) + 0.5f - 360) / 36; };
        // The grid runs from pixel 40 to 634 across and to 680 up, with gaps between the points.
        // None overlap or leave the view, so each missing point lowers the sum by one.
        cloud.Points.push_back({place(40 + 6 * (i % COLUMNS)), place(40 + 8 * (i / COLUMNS)), 10});
        cloud.Colors.emplace_back(Color::White());
        cloud.Sizes.push_back(1);
    }
    cloud.Params = GLPointsParams(1, 1, 1, 0, 1);
    cloud.Tex = Texture::White();
    cloud.Active = true;
    cloud.UpdateVBO();
    EXPECT_EQ(Ink(driver.Capture(), 0, 0, 720, 720), COLUMNS * ROWS);
}

TEST_F(PointsAndLinesTest, ALineIsEvenlyThinAtAnySlantAndHiddenBehindSolids) {
    AddLine({{-20, 0, 10}, {20, 3, 10}});
    AddBlackWall({1, -5, 1, 10}, 5);
    const Image image = driver.Capture();
    for (int x = 0; x < 400; x += 7)
        EXPECT_NEAR(Ink(image, x, 300, 1, 200), 1.7, 0.3) << x;
    // The wall spans x from 1 to 2 at distance 5, which is columns 432 to 504, so column 440 lies
    // behind it.
    EXPECT_EQ(Ink(image, 440, 300, 50, 200), 0);
}

TEST_F(PointsAndLinesTest, AVastOrbitThatPassesTheCameraStaysInPlace) {
    // Floats near a million are 0.0625 apart. One such step at distance 1 is over 22 pixels, so
    // rounding in the transform would throw the line out of the narrow strip measured below.
    camera.Object().SetPosition({1e6f, 0, 0});
    AddLine({{1e6f, -1, -1e6f}, {1e6f, -1, 1e6f}});
    const Image image = driver.Capture();
    EXPECT_GT(Ink(image, 358, 0, 4, 360), 500);
    // Equal sums mean that no part of the line is drawn outside the strip.
    EXPECT_EQ(Ink(image, 358, 0, 4, 360), Ink(image, 0, 0, 720, 720));
}

TEST_F(PointsAndLinesTest, LinesKeepToTheirRangesFadeAndLeaveWhenDestroyed) {
    GLLine& line = AddLine({{-9, 0, 10}, {-3, 0, 10}, {3, 0, 10}, {9, 0, 10}});
    line.Colors = std::make_shared<std::vector<ColorByte>>(
        std::vector<ColorByte>{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 1}});
    line.start = 1;
    line.count = 1000;
    // Colours are taken from index 2 on, so the point at -3 gets the transparent one and the point
    // at 3 the opaque one. No colour is left for the point at 9, which ends the line at 3 despite
    // the count of 1000.
    line.colors_start = 2;
    // The line is drawn even though its object is inactive.
    line.Object().SetActive(false);
    const Image image = driver.Capture();
    EXPECT_EQ(Ink(image, 0, 350, 250, 20) + Ink(image, 470, 350, 250, 20), 0);
    EXPECT_GT(Ink(image, 440, 350, 10, 20), 4 * Ink(image, 270, 350, 10, 20));

    line.TargetAlpha = 0;
    driver.StepRendered(6);
    // The alpha moves toward its target by degrees: six drawn frames take off 0.1.
    EXPECT_NEAR(line.color.a, 0.9, 1e-3);
    lines.ignore = true;
    EXPECT_EQ(Ink(driver.Capture(), 0, 350, 720, 20), 0);
    // Ignoring the lines also halts their fade, as the captured frame in between did not change
    // the alpha.
    EXPECT_NEAR(line.color.a, 0.9, 1e-3);

    lines.ignore = false;
    line.Object().Destroy();
    driver.StepRendered();
    EXPECT_TRUE(lines.Lines.empty());
}

} // namespace
