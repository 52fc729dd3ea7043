/*
 * Drives the components that move a loaded scene by building small scenes in code, advancing them
 * frame by frame through an EngineDriver, and reading back transforms, track marks, camera state
 * and cube faces. Tests that step frames fill in a component's fields before the first step, then
 * compare the outcome with a position or angle worked out by hand. The geometry behind the
 * components (TurnFor, At, Driven, SizeFor) is checked directly, with no frames at all. Most cases
 * share a fixture without graphics; the cubemap case makes its own driver, since it has to read
 * rendered pixels.
 */
#include "engine/effects/skid_marks.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/cubemap.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/scene.h"
#include "loading/scene_components/cam_control.h"
#include "loading/scene_components/drive_path.h"
#include "loading/scene_components/generate_cubemap.h"
#include "loading/scene_components/rotate_object.h"
#include "loading/scene_components/static_wheel_tracks.h"
#include "loading/scene_components/wheel.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <functional>
#include <gtest/gtest.h>
#include <numbers>

using namespace Engine;
using namespace Orvane;
using namespace Testing;

namespace {

// Travel of this length is 360 degrees, so the cases can be written as fractions of it: a quarter
// of TURN is 90 degrees, whatever the wheel's size.
constexpr float TURN = ZKL_Wheel::WHEEL_CIRCUMFERENCE;

// The NAN case matters because a wheel's turns add up from frame to frame: one angle that is not a
// number would spoil the rotation from then on, so it has to count as no turn.
TEST(WheelTurn, OneCircumferenceForwardsIsOneTurnAndBackwardsTheOtherWay) {
    const struct {
        Vector3 delta;
        float degrees;
    } cases[] = {
        {{}, 0},
        {{TURN, 0, 0}, 360},
        {{-TURN, 0, 0}, -360},
        {{TURN / 4, 0, 0}, 90},
        // Sideways counts as forwards, by its length.
        {{0, 0, TURN / 2}, 180},
        {{NAN, 0, 0}, 0},
    };
    for (const auto& [delta, degrees] : cases)
        EXPECT_NEAR(ZKL_Wheel::TurnFor(delta, Vector3::Right()), degrees, 1e-3f) << delta.x << " " << delta.z;
    // Along the body's own right, wherever it faces.
    EXPECT_NEAR(ZKL_Wheel::TurnFor({0, 0, -TURN}, {0, 0, -1}), 360, 1e-3f);
}

// GoogleTest constructs the fixture anew for each test, so each starts with its own driver,
// without graphics. A test that has to read pixels can't use it.
class SceneParts : public testing::Test {
protected:
    EngineDriver driver{{.graphics = false}};
};

TEST_F(SceneParts, AWheelTurnsAboutItsAxleAsItsBodyMovesAndKeepsStillWithIt) {
    SceneObject& body = SceneObject::Create("Rover");
    SceneObject& hub = body.AddChild("Hub");
    auto& wheel = hub.AddChild("Wheel").AddComponent<ZKL_Wheel>();
    wheel.body = &body;
    wheel.rotateAround = {0, 0, 1};
    driver.Step();
    driver.Step(10);
    EXPECT_EQ(wheel.Object().LocalRotation(), Quaternion::Identity()) << "a body at rest";

    // The wheel has to follow its body, two levels up, and not its own local position, which never
    // changes here.
    body.SetPosition(body.Position() + Vector3{TURN / 4, 0, 0});
    driver.Step();
    EXPECT_NEAR(Quaternion::Angle(wheel.Object().LocalRotation(), Quaternion::AngleAxis(90, {0, 0, 1})), 0, 0.1f);
    // The turn adds to the one before: 90 degrees, less 180 for half a circumference backwards,
    // leaves -90. A wheel that took its angle from the last move alone would stand at 180.
    body.SetPosition(body.Position() - Vector3{TURN / 2, 0, 0});
    driver.Step();
    EXPECT_NEAR(Quaternion::Angle(wheel.Object().LocalRotation(), Quaternion::AngleAxis(-90, {0, 0, 1})), 0, 0.1f);
}

TEST_F(SceneParts, TracksAreLeftOnTheGroundOnlyByAWheelThatMovesEnough) {
    // A level square at y = 0, 100 units a side, so the hub's whole walk along x stays above it.
    MeshData flat{.vertices = {{-50, 0, -50}, {-50, 0, 50}, {50, 0, -50}, {50, 0, 50}},
                  .subMeshes = {{0, 1, 2, 2, 1, 3}}};
    auto& ground = SceneObject::Create("Ground").AddComponent<MeshCollider>(flat);
    SceneObject& hub = SceneObject::Create("Hub");
    hub.SetPosition({0, 0.3f, 0});
    auto& tracks = SceneObject::Create("Tracks").AddComponent<ZKL_StaticWheelTracks>();
    tracks.targetCollider = &ground;
    tracks.wheelTransform = &hub;
    tracks.maxMarks = 20;
    driver.Step();
    ASSERT_TRUE(tracks.Marks());

    // 0.004 a frame is less than 0.01 a physics step, however the steps fall.
    for (int frame = 0; frame < 120; ++frame) {
        hub.SetPosition(hub.Position() + Vector3{0.004f, 0, 0});
        driver.Step();
    }
    EXPECT_EQ(tracks.Marks()->Count(), 0);

    // At 0.05 a frame the hub goes 6 units, from x = 0.48 to 6.48, far more than 20 marks are
    // needed for, so the limit is certain to be reached.
    for (int frame = 0; frame < 120; ++frame) {
        hub.SetPosition(hub.Position() + Vector3{0.05f, 0, 0});
        driver.Step();
    }
    EXPECT_EQ(tracks.Marks()->Count(), 20) << "at most the mark count";
    const Bounds bounds = *tracks.Marks()->LocalBounds();
    EXPECT_NEAR(bounds.center.y, 0.01f, 1e-3f) << "on the ground, not at the hub";
    // The walk began near x = 0.48, so a strip starting beyond 2 shows that the oldest marks gave
    // way to new ones, and not that marking stopped at the twentieth.
    EXPECT_GT(bounds.Min().x, 2);

    // Beyond the ray's reach, or off the ground, there is nothing to mark.
    hub.SetPosition({0, 20, 0});
    driver.Step(10);
    hub.SetPosition({0, 20, 0});
    // Counted after the jump has had ten frames to settle, so that only the slide below could
    // change it. The slide goes at the pace that left marks on the ground, which leaves the height
    // as the only reason for none.
    const int quads = tracks.Marks()->QuadCount();
    for (int frame = 0; frame < 30; ++frame) {
        hub.SetPosition(hub.Position() + Vector3{0.05f, 0, 0});
        driver.Step();
    }
    EXPECT_EQ(tracks.Marks()->QuadCount(), quads);
}

TEST_F(SceneParts, AnArrayTurnsAboutItsOwnAxisAtItsSpeed) {
    SceneObject& array = SceneObject::Create("Array");
    array.SetRotation(Quaternion::Euler(0, 90, 0));
    auto& rotation = array.AddComponent<ZKL_RotateObject>();
    rotation.speed = 45;
    rotation.axis = {1, 0, 0};
    driver.Wait(2);
    // The starting rotation stands on the left, which makes the turn one about the object's own x
    // axis; the other order would turn it about the world's. The angle is 45 degrees a second for
    // 2 seconds.
    const Quaternion expected = Quaternion::Euler(0, 90, 0) * Quaternion::AngleAxis(90, {1, 0, 0});
    // Two degrees is about 0.04 s of turning, which leaves room for the wait to end a frame or so
    // off.
    EXPECT_LT(Quaternion::Angle(array.Rotation(), expected), 2);
}

TEST_F(SceneParts, ARoverDrivesRoundItsLoopFacingTheWayAlongItsX) {
    auto& drive = SceneObject::Create("Rover").AddComponent<DrivePath>();
    // A square of side 4, whose closing side from the last point to the first counts too: 16 in
    // all. Distance 6 is the whole first side and 2 along the second; -2 is the same as 14, which
    // is 2 along the closing side.
    drive.points = {{0, 1, 0}, {4, 1, 0}, {4, 1, 4}, {0, 1, 4}};
    drive.speed = 2;
    EXPECT_EQ(drive.Length(), 16);
    EXPECT_EQ(drive.At(6).first, (Vector3{4, 1, 2}));
    EXPECT_EQ(drive.At(-2).first, (Vector3{0, 1, 2})) << "before the start is the end of the loop";
    // Three seconds at speed 2 is distance 6, the point checked above; the 8 seconds further down
    // add 16, exactly one lap.
    driver.Wait(3);
    const SceneObject& rover = drive.Object();
    EXPECT_NEAR(Vector3::Distance(rover.Position(), {4, 1, 2}), 0, 0.1f);
    EXPECT_NEAR(Vector3::Distance(rover.Right(), {0, 0, 1}), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(rover.Up(), Vector3::Up()), 0, 1e-3f);
    driver.Wait(8);
    EXPECT_NEAR(Vector3::Distance(rover.Position(), {4, 1, 2}), 0, 0.1f) << "once round";
}

// A driver strays a little to either side of the loop, never the same way on two laps: the ruts of one lap run
// beside the last's, and the rover keeps facing the way it goes.
TEST_F(SceneParts, ASwayingRoverStraysBesideItsLoopAndNeverClosesItsTrack) {
    auto& drive = SceneObject::Create("Rover").AddComponent<DrivePath>();
    for (int n = 0; n < 64; ++n) {
        const float angle = 2 * Mathf::PI * float(n) / 64;
        drive.points.push_back({10 * std::cos(angle), 0, 6 * std::sin(angle)});
    }
    drive.sway = 0.3f;
    const float length = drive.Length();
    float widest = 0, apart = 0;
    // Driven is given the running distance over three laps, because its sway differs from lap to
    // lap, while At is given the distance within one lap, to find the point of the bare loop to
    // compare with.
    for (double d = 0; d < 3 * length; d += 0.25) {
        const auto [at, way] = drive.Driven(d);
        const Vector3 onLoop = drive.At(float(std::fmod(d, double(length)))).first;
        widest = std::max(widest, Vector3::Distance(at, onLoop));
        apart = std::max(apart, Vector3::Distance(at, drive.Driven(d + length).first));
        EXPECT_GT(Vector3::Dot(way, drive.At(float(std::fmod(d, double(length))) + 0.05f).second), 0.9f);
    }
    EXPECT_LE(widest, 0.3f + 1e-3f);
    // Without a lower bound a rover that never swayed would pass.
    EXPECT_GT(widest, 0.15f);
    EXPECT_GT(apart, 0.2f) << "a lap ends where it began";
}

// Through the corners of its loop, where the way turns by a few degrees at a time, a rover turns smoothly: its rear
// wheels, which lay the ruts, roll on forwards at every step, never swung sideways or back as a rover snapping round
// at each corner would swing them, which broke the ruts into offset patches.
TEST_F(SceneParts, ARoversRearWheelsRollOnSmoothlyThroughTheCornersOfItsLoop) {
    auto& drive = SceneObject::Create("Rover").AddComponent<DrivePath>();
    // A loop of 40 corners some 1.3 units apart, as the bake lays them.
    for (int n = 0; n < 40; ++n) {
        const float angle = 2 * Mathf::PI * float(n) / 40;
        drive.points.push_back({8 * std::cos(angle), 0, 8 * std::sin(angle)});
    }
    for (const float sway : {0.0f, 0.3f}) {
        SCOPED_TRACE(sway);
        drive.sway = sway;
        // A rear wheel, 1 unit behind the rover's middle and 1.1 to the side, about 1.5 from it.
        // Snapping round one corner's 9 degrees would throw it some 0.23 units, over ten times the
        // step of 0.02.
        const auto rear = [&](double d) {
            const auto [at, way] = drive.Driven(d);
            return at - way * 1.0f + Vector3::Cross(Vector3::Up(), way) * 1.1f;
        };
        float worst = 1;
        constexpr double STEP = 0.02;
        for (double d = 0; d < drive.Length(); d += STEP) {
            const Vector3 moved = rear(d + STEP) - rear(d);
            const Vector3 way = drive.Driven(d).second;
            // The share of a step that the wheel makes along the rover's way: 1 is the rover's own
            // pace, 0 a purely sideways move, and below 0 a roll backwards. The minimum keeps the
            // worst step of the lap.
            worst = std::min(worst, Vector3::Dot(moved, way) / float(STEP));
        }
        EXPECT_GT(worst, 0.8f) << "the rear wheels always roll on at nearly the rover's pace";
    }
}

TEST(CubemapSize, IsTheBundlesUpToTheLargestAndAQuarterOfItBelowQualityThree) {
    EXPECT_EQ(ZKL_GenerateCubemap::SizeFor(512, 100), 512);
    EXPECT_EQ(ZKL_GenerateCubemap::SizeFor(512, 2), 128);
    EXPECT_EQ(ZKL_GenerateCubemap::SizeFor(4096, 100), 1024);
    // A quarter of 32 would be 8, but the size does not go below 16.
    EXPECT_EQ(ZKL_GenerateCubemap::SizeFor(32, 1), 16);
}

TEST(Cubemaps, AreRenderedTwoFramesAfterTheStartIntoEveryMaterialOfTheObjectOnBlack) {
    EngineDriver driver{{.width = 64, .height = 64, .makeRun = Testing::Runs::Loading}};
    // The scene's sky is no part of what a mirror shows.
    const auto sky = Material::Create("Sky/Gradient");
    // All white, so that any sky drawn into a face would show up in the red channel read below.
    for (const char* colour : {"_SkyColor", "_HorizonColor", "_GroundColor"})
        sky->SetColor(colour, Color::White());
    RenderSettings settings = RenderSettings::Current();
    const RenderSettings before = settings;
    settings.skybox = sky;
    RenderSettings::Apply(settings);
    const auto matt = Material::Create("Lit/Diffuse"), foil = Material::Create("Lit/Reflective");
    auto& renderer = SceneObject::Create("Craft").AddComponent<MeshRenderer>(nullptr, matt);
    renderer.SetSharedMaterial(foil, 1);
    auto& generator = renderer.Object().AddComponent<ZKL_GenerateCubemap>();
    generator.cubemapSize = 64;
    driver.Step();
    EXPECT_FALSE(foil->GetTexture("_Cube"));
    driver.StepRendered(3);
    ASSERT_TRUE(generator.Cube());
    EXPECT_EQ(foil->GetTexture("_Cube"), generator.Cube());
    EXPECT_EQ(matt->GetTexture("_Cube"), generator.Cube());
    const SceneObject* camera = Scene::Find("/CubemapCamera");
    ASSERT_TRUE(camera);
    EXPECT_FALSE(camera->GetComponent<Camera>()->Enabled());
    EXPECT_EQ(camera->GetComponent<Camera>()->cullingMask, 1u);
    for (int face = 0; face < Cubemap::FACES; ++face) {
        const Image seen = generator.Cube()->ReadFace(face);
        EXPECT_EQ(seen.At(seen.width / 2, seen.height / 2).r, 0) << face;
    }
    // The settings are global, so they are put back for the tests that follow.
    RenderSettings::Apply(before);

    generator.SetEnabled(false);
    driver.Step();
    EXPECT_FALSE(Scene::Find("/CubemapCamera")) << "its camera goes with it";
}

// The development camera: it reports the start-up done, looks at the origin, orbits it with a drag at the same
// distance unless Z is held, and comes nearer with the wheel, unless the left Control key is held, no nearer than its
// limit; outwards it goes on.
TEST_F(SceneParts, TheSurfaceCameraOrbitsTheOriginAndStopsAtItsLimit) {
    std::vector<float> progress;
    const Connection reported = CamControl::ReportProgress().Connect([&](float done) { progress.push_back(done); });
    SceneObject& eye = SceneObject::Create("Eye");
    eye.SetPosition({0, 0, 10});
    auto& control = eye.AddComponent<CamControl>();
    control.limit = 9.5f;
    driver.Step(2);
    // Two frames have run, yet there is a single report.
    EXPECT_EQ(progress, std::vector<float>{1});
    EXPECT_GT(Vector3::Dot(eye.Forward(), -eye.Position().Normalized()), 0.9999f);

    const auto holding = [&](Key key, const std::function<void()>& act) {
        driver.Send(KeyEvent{.key = key, .down = true});
        act();
        driver.Send(KeyEvent{.key = key, .down = false});
    };
    holding(Key::Z, [&] { driver.Drag({300, 200}, {340, 200}); });
    EXPECT_EQ(eye.Position(), (Vector3{0, 0, 10})) << "Z holds it still";
    driver.Drag({300, 200}, {340, 200});
    // The drag is 40 pixels, so 40 degrees round a circle of radius 10 gives an x of about 6.43.
    // The absolute value leaves open which way the drag turns.
    EXPECT_NEAR(std::abs(eye.Position().x), 10 * std::sin(std::numbers::pi_v<float> / 180 * 40), 1e-2f)
        << "a degree for each pixel";
    EXPECT_NEAR(eye.Position().Magnitude(), 10, 1e-3f);
    EXPECT_GT(Vector3::Dot(eye.Forward(), -eye.Position().Normalized()), 0.9999f);

    holding(Key::LeftControl, [&] { driver.Wheel({300, 200}, 1); });
    EXPECT_NEAR(eye.Position().Magnitude(), 10, 1e-3f) << "the left Control key holds the wheel";
    // A notch is 0.1, so about five bring the eye from 10 to its limit of 9.5; the rest must not
    // take it further in than one step past that.
    for (int notch = 0; notch < 20; ++notch)
        driver.Wheel({300, 200}, 1);
    EXPECT_LT(eye.Position().Magnitude(), 9.6f);
    EXPECT_GT(eye.Position().Magnitude(), 9.5f - 0.1f - 1e-3f) << "no nearer than a step inside its limit";
    const float nearest = eye.Position().Magnitude();
    driver.Wheel({300, 200}, -2);
    EXPECT_NEAR(eye.Position().Magnitude(), nearest + 0.2f, 1e-3f);
}

} // namespace
