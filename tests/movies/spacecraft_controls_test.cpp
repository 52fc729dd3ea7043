/*
 * Drives the spacecraft cameras with simulated drags, wheel turns, pinches and twists, and
 * compares where they end up with values worked out by hand. The orbit tests share a fixture that
 * sets up one camera and one target; the ground tests build a small collision mesh and move a body
 * or camera against it. Because camera moves are eased over several frames, a test gives its
 * input, lets time pass and only then measures. The last tests look at the scene catalogue and the
 * texts and icons it hands out. Where a test uses a UI stage, it is created before the scene
 * objects.
 */
#include "core/localization/localization.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/scene.h"
#include "movies/catalogue/shelf.h"
#include "movies/spacecraft/control_camera.h"
#include "movies/spacecraft/craft_framing.h"
#include "movies/spacecraft/ground_body.h"
#include "movies/spacecraft/landed_camera_control.h"
#include "movies/spacecraft/scene_info_object.h"
#include "movies/spacecraft/scene_provider.h"
#include "support/basics/runs.h"
#include "support/ui/ui_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom::Spacecraft;
using namespace Testing;

namespace {

// The angle is taken from the cross and dot products together, so the lengths cancel and neither
// vector needs normalising. It stays accurate near 0 and 180 degrees, where an arc cosine loses
// precision, which matters for limits as tight as 0.01 degrees. The result lies between 0 and 180
// and carries no sign.
float DegreesBetween(Vector3 a, Vector3 b) {
    return std::atan2(Vector3::Cross(a, b).Magnitude(), Vector3::Dot(a, b)) * Mathf::RAD_TO_DEG;
}

/// A camera five units from its target, on +Z, turned by the orbiting control.
class OrbitCamera : public testing::Test {
protected:
    // The settings go in before the first frame, and two frames then run so that a test finds the
    // camera already at its start: five units out along +Z with +Y up.
    OrbitCamera() {
        camera.AddComponent<Camera>();
        control.Anchor = {Interface::BOTH_SIDE, Interface::BOTH_SIDE};
        control.SetMouseControl(true);
        control.targetTransform = &target;
        control.cameraTransform = &camera;
        control.minDistance = 2;
        control.maxDistance = 20;
        control.startCameraDistance = 5;
        control.startDir = {0, 0, 1};
        control.startUp = {0, 1, 0};
        // World units of distance for each pixel of pinch: fingers closing by 300 pixels move the
        // camera 15 units away.
        control.zoomCoeficient = 0.05f;
        ui.Step(2);
    }

    // Points from the target to the camera and isn't normalised, so its length is the distance.
    Vector3 Direction() const { return camera.Position() - target.Position(); }
    float Distance() const { return Direction().Magnitude(); }

    // Must stay the first member: members are initialised in order, and the objects below are
    // created on this stage. They are held by reference, so the fixture doesn't own them.
    UiStage ui{{.makeRun = Testing::Runs::Movies}};
    SceneObject& target = SceneObject::Create("Target");
    SceneObject& camera = SceneObject::Create("Camera");
    ControlCamera& control = SceneObject::Create("Control").AddComponent<ControlCamera>();
    // The middle of a 1280 by 720 window, which gives the trackball its radius of 640 pixels.
    const Vector2 centre{640, 360};
};

TEST_F(OrbitCamera, ADragTurnsTheCameraAroundItsTargetEasedAndADragOffTheBallDoesNothing) {
    EXPECT_NEAR(Distance(), 5, 1e-4f);
    EXPECT_LT(DegreesBetween(Direction(), {0, 0, 1}), 0.01f);
    ui.Press(centre);
    ui.MoveTo(centre + Vector2{100, 0}, 4);
    // Read straight after the move, while the turn is still being eased in; the second's wait that
    // follows is longer than the 0.6 s the easing takes.
    const float early = DegreesBetween(Direction(), {0, 0, 1});
    ui.Wait(1);
    ui.Release();
    // A drag across the middle turns as far as the trackball says: half the longer side is its radius.
    const float whole = DegreesBetween(Direction(), {0, 0, 1});
    // From the middle, a point 100 pixels out lies on a ball of radius 640 at a depth of the root
    // of 640² - 100², about 632. The angle is atan(100 / 632), just under 9 degrees.
    EXPECT_NEAR(whole, std::atan2(100.0f, std::sqrt(640.0f * 640 - 100 * 100)) * Mathf::RAD_TO_DEG, 0.3f);
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(early, 0.95f * whole) << "the turn is eased in over 0.6 s";
    EXPECT_NEAR(Distance(), 5, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(Direction(), {0, 1, 0}), 0, 1e-3f) << "a level drag keeps the camera level";
    EXPECT_GT(camera.Up().y, 0.999f);

    const Vector3 before = Direction();
    // Both ends are outside the 640 pixel radius: {5, 5} is about 728 pixels from the middle and
    // {40, 30} about 685. A drag that lies wholly out there must leave the camera where it is.
    ui.Drag({5, 5}, {40, 30});
    ui.Wait(1);
    EXPECT_LT(DegreesBetween(Direction(), before), 0.01f) << "the corners lie outside the ball";
}

// A camera that keeps its horizon turns about the up when dragged sideways, whatever its height, and a drag up or down
// stops it short of the pole rather than carrying it over.
TEST_F(OrbitCamera, KeepingTheHorizonASidewaysDragKeepsTheHeightAndATiltStopsShortOfThePole) {
    // This flag switches the control to keeping its horizon.
    control.landedObject = true;
    // The camera's elevation above the target in degrees, negative below it. It is the arc sine of
    // the unit direction's y.
    const auto height = [&] { return std::asin(Direction().Normalized().y) * Mathf::RAD_TO_DEG; };
    ui.Drag(centre, centre + Vector2{0, -200});
    ui.Wait(1);
    const float tilted = height();
    // The magnitude is tested because the sign depends on which way the drag carries the camera;
    // here it only matters that the tilt is clear of zero before the sideways drag.
    EXPECT_GT(std::abs(tilted), 10) << "a vertical drag raises or lowers the camera";
    // Runs 150 pixels off the middle on purpose: on a free ball such a drag would change the
    // height as well. Both ends are about 335 pixels out, well inside the ball.
    ui.Drag(centre + Vector2{-300, 150}, centre + Vector2{300, 150});
    ui.Wait(1);
    EXPECT_NEAR(height(), tilted, 0.1f) << "off the middle, a sideways drag still only turns about the up";
    EXPECT_LT(std::abs(camera.Right().y), 1e-4f) << "the horizon stays level";
    // By the ball's measure a 600 pixel drag across the middle is worth about 56 degrees, so six
    // of them would go far past the pole if nothing held the camera back.
    for (int drag = 0; drag < 6; ++drag)
        ui.Drag(centre + Vector2{0, 300}, centre + Vector2{0, -300});
    ui.Wait(1);
    EXPECT_NEAR(std::abs(height()), 90 - ControlCamera::POLE_MARGIN, 0.01f) << "short of the pole";
    // An up that still points upwards shows that the camera stopped on its own side and didn't go
    // over the top.
    EXPECT_GT(camera.Up().y, 0);
    EXPECT_NEAR(Distance(), 5, 1e-3f);
}

TEST_F(OrbitCamera, WheelAndPinchZoomStopAtTheLimitsWithoutARubberBand) {
    ui.Wheel(centre, 3);
    ui.Wait(1);
    // Positive notches bring the camera nearer, each by WHEEL_NOTCH times the zoom coefficient.
    EXPECT_NEAR(Distance(), 5 - 3 * ControlCamera::WHEEL_NOTCH * 0.05f, 1e-3f);

    // The closest approach is followed frame by frame, because a rubber band would dip under the
    // limit and spring back, which the final distance alone wouldn't show.
    float nearest = Distance();
    ui.Wheel(centre, 40);
    for (int frame = 0; frame < 90; ++frame) {
        ui.Step();
        nearest = std::min(nearest, Distance());
    }
    EXPECT_NEAR(nearest, 2, 1e-3f);
    EXPECT_NEAR(Distance(), 2, 1e-3f);

    // The spread shrinks from 400 to 100 pixels, so the camera should go from 2 to 2 + 300 * 0.05
    // = 17. That is below the limit of 20, so the clamp plays no part in this step.
    ui.Pinch(centre, 400, 100);
    ui.Wait(1);
    EXPECT_NEAR(Distance(), 2 + 300 * 0.05f, 0.3f) << "fingers moving together take the camera away";
    // Far more notches than the remaining 3 units need, so the camera must end exactly at the
    // greatest distance.
    ui.Wheel(centre, -100);
    ui.Wait(1);
    EXPECT_NEAR(Distance(), 20, 1e-3f);
}

TEST_F(OrbitCamera, ATwistTurnsTheViewOnlyWhenTheCameraTurnsWithItsObject) {
    const auto twist = [&] {
        // The two fingers turn by 0.2 rad about their midpoint, keeping their spread.
        const Vector2 from{100, 0}, to{100 * std::cos(0.2f), 100 * std::sin(0.2f)};
        // Calls the two-finger handler directly with the new positions and the movement of each
        // finger. The second finger mirrors the first about the centre, so the midpoint stays
        // still and the pair only turns.
        control.OnMove2({centre + to, centre - to}, {to - from, from - to});
        ui.Wait(1);
    };
    twist();
    // The first twist must leave nothing behind, or the angle measured after the second would be
    // wrong.
    EXPECT_GT(camera.Up().y, 0.999f);
    control.rotateWithObject = true;
    twist();
    // The view turns by twice the angle of the fingers: 0.2 rad of twist gives 0.4 rad, about 22.9
    // degrees.
    EXPECT_NEAR(DegreesBetween(camera.Up(), {0, 1, 0}), 2 * 0.2f * Mathf::RAD_TO_DEG, 0.5f);
    EXPECT_NEAR(Distance(), 5, 1e-3f);
}

TEST_F(OrbitCamera, TheStartPositionComesBackEased) {
    // Both the direction and the distance are disturbed, so the way back has to restore the two
    // together.
    ui.Drag(centre, centre + Vector2{150, 120});
    ui.Wheel(centre, 4);
    ui.Wait(1);
    // Without a real displacement first, the checks on the return would pass for a camera that
    // never moved.
    ASSERT_GT(DegreesBetween(Direction(), {0, 0, 1}), 10);
    control.MoveToStartPosition();
    // Measured twice: after 0.2 s the camera must still be visibly away, which rules out a jump,
    // and after a full second it must have arrived.
    ui.Wait(0.2);
    EXPECT_GT(DegreesBetween(Direction(), {0, 0, 1}), 2) << "on its way";
    ui.Wait(0.8);
    EXPECT_LT(DegreesBetween(Direction(), {0, 0, 1}), 0.1f);
    EXPECT_GT(camera.Up().y, 0.999f);
    EXPECT_NEAR(Distance(), 5, 1e-3f);
}

/// A square of ground 40 units across at height 0, with a step 2 high on its +X half and the step's face.
MeshData Ground() {
    // Vertices 0 to 3 are the floor for x from -20 to 0, and 4 to 7 the top of the step for x from
    // 0 to 20. The face between them reuses the edge at x = 0 of each.
    MeshData mesh;
    mesh.vertices = {{-20, 0, -20}, {-20, 0, 20}, {0, 0, 20},  {0, 0, -20},
                     {0, 2, -20},   {0, 2, 20},   {20, 2, 20}, {20, 2, -20}};
    // Two triangles for each of the three surfaces. The order of the corners sets which way a
    // surface faces: the floor and the step's top face up, and the step's face looks towards -X,
    // over the floor. Reversing a triangle would turn its surface round.
    mesh.subMeshes = {{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 3, 2, 5, 3, 5, 4}};
    return mesh;
}

// A window taller than wide turns the start view a little about the craft's up, towards the side from which a long
// craft is foreshortened and held whole from nearer; a wide window, and a craft no nearer from any side, keep theirs.
TEST(CraftFraming, ATallWindowTurnsTheStartViewALittleToHoldALongCraftLarger) {
    // Twelve units long on X and two high, so how wide it looks depends strongly on the side it is
    // seen from.
    const std::vector<Vector3> rod = {{-6, 0, 0}, {6, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    // Seen at 40 degrees from square on.
    const Vector3 side = Vector3{std::sin(40 * Mathf::DEG_TO_RAD), 0, std::cos(40 * Mathf::DEG_TO_RAD)},
                  up = Vector3::Up();
    const FrameWindow tall{.width = 720, .height = 1280, .fieldOfView = 50};
    // The last argument is the most the view may turn, in degrees. The start is 40 degrees from
    // square on, so the full 25 brings it to 65, still short of end on; the limit is what stops
    // it.
    const Vector3 turned = StartDirectionForWindow(rod, side, up, tall, 25);
    EXPECT_NEAR(DegreesBetween(turned, side), 25, 0.1f) << "as far as it may turn";
    EXPECT_GT(turned.x, side.x) << "towards end on";
    EXPECT_NEAR(Vector3::Dot(turned, up), 0, 1e-4f) << "about the up, the horizon kept";
    // Turning is only worth it if the craft can be held whole from nearer, here by more than 7
    // percent.
    EXPECT_LT(DistanceToHoldWhole(rod, turned, up, tall), 0.93f * DistanceToHoldWhole(rod, side, up, tall));
    const FrameWindow wide{.width = 1280, .height = 720, .fieldOfView = 50};
    // Compared exactly: when no turn is wanted the given direction must come back unchanged, not
    // recomputed.
    EXPECT_EQ(StartDirectionForWindow(rod, side, up, wide, 25), side);
    // A drum, round about the up, is seen alike from every side.
    std::vector<Vector3> drum = {{0, 1, 0}, {0, -1, 0}};
    // One point for each degree of the rim. The rim is only sampled, so the tiny differences
    // between sides that this leaves must not be taken for a gain.
    for (int degree = 0; degree < 360; ++degree)
        drum.emplace_back(std::cos(float(degree) * Mathf::DEG_TO_RAD), 0, std::sin(float(degree) * Mathf::DEG_TO_RAD));
    EXPECT_EQ(StartDirectionForWindow(drum, side, up, tall, 25), side);
}

TEST(CameraBody, LandsAtEyeHeightStopsAtWallsAndRisesOffTheGround) {
    UiStage ui{{.makeRun = Testing::Runs::Movies}};
    SceneObject::Create("Ground").AddComponent<MeshCollider>(Ground());
    auto& controller = SceneObject::Create("Body").AddComponent<CharacterController>();
    // The body's eye height is 0.5 and its radius 0.2; the expected heights and the stopping
    // distance at the wall below follow from these.
    CameraBody body(controller, 0.5f, 0.2f);

    // Move takes a place and a displacement and returns the place reached. From height 3, a fall
    // of 10 is cut short with the eye 0.5 above the floor.
    const Vector3 landed = body.Move({-5, 3, 0}, {0, -10, 0});
    EXPECT_NEAR(landed.y, 0.5f, 0.03f);
    EXPECT_TRUE(body.IsGrounded());
    // The step on the +X half is four times the eye's height: a wall.
    const Vector3 stopped = body.Move(landed, {10, 0, 0});
    // The wall stands at x = 0 and the body's radius keeps its centre about 0.2 in front of it.
    // The bounds leave slack on both sides, but show that the body neither entered the wall nor
    // stopped far from it.
    EXPECT_LT(stopped.x, -0.2f + 0.05f);
    EXPECT_GT(stopped.x, -0.5f);
    EXPECT_NEAR(stopped.y, 0.5f, 0.03f);
    const Vector3 raised = body.Move(stopped, {0, 1, 0});
    EXPECT_NEAR(raised.y, 1.5f, 0.03f) << "a move up leaves the ground";
    EXPECT_FALSE(body.IsGrounded());

    // A frame is run after the destruction and before the body is used again. From then on Move is
    // plain addition: {1, 2, 3} plus {1, 0, 0}.
    controller.Object().Destroy();
    ui.Step();
    EXPECT_EQ(body.Move({1, 2, 3}, {1, 0, 0}), (Vector3{2, 2, 3})) << "with its controller gone it moves freely";
}

// Over the ground's floor (x < 0) and against its step's face at x = 0, with the camera kept 0.2 off what it meets.
TEST(CameraCollision, GoesStraightWhenFreeSlidesAlongWhatItMeetsAndStaysWhenTheSlideIsBlocked) {
    UiStage ui{{.makeRun = Testing::Runs::Movies}};
    SceneObject::Create("Ground").AddComponent<MeshCollider>(Ground());
    // `old` is where the camera is, `wanted` where it would go and `prevWanted` where it would
    // have gone a frame earlier. The movement between the last two sets how far one step may take
    // it.
    struct Case {
        const char* what;
        Vector3 old, wanted, prevWanted, expected;
    };
    // In the first case the wanted place moved 1, so the camera goes 2 of the 10 units. In the
    // slanted case it moved by the root of 1.25, about 1.118: the camera meets the floor at x = -9
    // and slides on by 1.118 to x = -7.882, kept 0.2 above it. In the step's case the floor is met
    // at x = -0.5, and the same slide would pass the face at x = 0, so the camera stays.
    for (const auto& [what, old, wanted, prevWanted, expected] : {
             Case{"free: at most twice as far as the wanted place moved",
                  {-10, 5, 0},
                  {-10, 5, 10},
                  {-10, 5, 9},
                  {-10, 5, 2}},
             Case{"free and near: all the way", {-10, 5, 0}, {-10, 5, 1}, {-10, 5, -5}, {-10, 5, 1}},
             Case{"straight into the floor: stops off it", {-10, 0.5f, 0}, {-10, -2, 0}, {-10, 0, 0}, {-10, 0.2f, 0}},
             Case{"down at a slant: slides along the floor",
                  {-10, 0.5f, 0},
                  {-7, -1, 0},
                  {-8, -0.5f, 0},
                  {-10 + 1 + std::sqrt(1.25f), 0.2f, 0}},
             Case{"a slide into the step's face: stays",
                  {-1.5f, 0.5f, 0},
                  {1.5f, -1, 0},
                  {0.5f, -0.5f, 0},
                  {-1.5f, 0.5f, 0}},
             Case{"the wanted place still: off the first surface between",
                  {-10, 0.5f, 0},
                  {-10, -1, 0},
                  {-10, -1, 0},
                  {-10, 0.2f, 0}},
         }) {
        const Vector3 got = ControlCamera::CheckCameraCollision(old, {}, wanted, prevWanted, 0.2f);
        EXPECT_LT(Vector3::Distance(got, expected), 1e-3f)
            << what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
    }
}

TEST(LandedCamera, NeverPitchesOverTheTopAndWalksOnTheGroundWithoutSinking) {
    UiStage ui{{.makeRun = Testing::Runs::Movies}};
    SceneObject::Create("Ground").AddComponent<MeshCollider>(Ground());
    SceneObject& target = SceneObject::Create("Target");
    target.SetLocalPosition({-6, 1, 0});
    SceneObject& camera = SceneObject::Create("Camera");
    camera.AddComponent<Camera>();
    camera.SetRotation(Quaternion::Euler(20, 0, 0));
    auto& control = SceneObject::Create("Control").AddComponent<LandedCameraControl>();
    control.Anchor = {Interface::BOTH_SIDE, Interface::BOTH_SIDE};
    control.SetMouseControl(true);
    control.targetTransform = &target;
    control.cameraTransform = &camera;
    // The control owns this body, which keeps the camera's eye 0.5 above whatever it stands on.
    control.controller =
        std::make_unique<CameraBody>(SceneObject::Create("Body").AddComponent<CharacterController>(), 0.5f, 0.2f);
    control.distance = 5;
    ui.Step(2);
    EXPECT_NEAR(control.y, 20, 1e-3f);

    // The lowest height is followed through each frame after a drag, since a camera that sank and
    // came back up would look right at the end.
    float lowest = camera.Position().y;
    for (int drag = 0; drag < 4; ++drag) {
        ui.Drag({640, 200}, {640, 600});
        for (int frame = 0; frame < 30; ++frame) {
            ui.Step();
            lowest = std::min(lowest, camera.Position().y);
        }
    }
    EXPECT_GE(lowest, 0.5f - 1e-4f) << "the capsule stands on the ground";
    EXPECT_GE(control.y, 0) << "on the ground it looks no lower than level";

    // Two long drags the opposite way, more than enough to reach the top, so that the limit rather
    // than the length of the drag decides where the camera stops.
    ui.Drag({640, 700}, {640, 20});
    ui.Drag({640, 700}, {640, 20});
    EXPECT_LE(control.y, 89);
    ui.Wait(2);
    // A cosine above 0.99 puts the camera within about 8 degrees of straight above its target. The
    // distance is checked too, because the ground had kept the camera from its proper orbit
    // earlier.
    EXPECT_GT(Vector3::Dot((camera.Position() - target.Position()).Normalized(), Vector3::Up()), 0.99f);
    EXPECT_NEAR((camera.Position() - target.Position()).Magnitude(), 5, 0.05f);
}

TEST(SceneCatalogue, HasEveryRowsSceneWithItsTextsAndIcon) {
    UiStage ui{{.makeRun = Testing::Runs::Movies}};
    const SceneProvider scenes;
    // One below the first index and one past the last both give null rather than an item.
    EXPECT_EQ(scenes.GetSceneItem(-1), nullptr);
    EXPECT_EQ(scenes.GetSceneItem(int(Skyloom::SCENE_ROWS.size())), nullptr);
    EXPECT_EQ(scenes.sceneItems().size(), Skyloom::SCENE_ROWS.size());
    const SceneItem& first = *scenes.GetSceneItem(0);
    EXPECT_EQ(first.sceneStringID, "Scene00");
    EXPECT_EQ(first.sceneTitle, "Hubble Space Telescope · 3D scene");
    // A description equal to its own key would mean that no text had been found for it.
    EXPECT_NE(first.sceneDescription, "Scene00_detail_desc");
    for (const SceneItem& item : scenes.sceneItems()) {
        // The row names the craft as the scene's own title does, and says that it is a scene, not the satellite.
        const std::string subject = Localization::Localize(item.sceneStringID + "_object", "name");
        EXPECT_EQ(item.sceneTitle, subject + " · 3D scene") << item.sceneStringID;
        // Ends the test when an icon is absent, because the next line reads through the pointer.
        // At the ordinary pixel density the icon is 48 pixels wide.
        ASSERT_NE(item.sceneIcon, nullptr) << item.sceneStringID;
        EXPECT_EQ(item.sceneIcon->Width(), 48);
    }
    EXPECT_EQ(scenes.GetSceneItem(3)->sceneStringID, "Scene03");
    EXPECT_TRUE(SceneProvider::IsSceneId("Scene05"));
    // Ids that are close but wrong: no number, one digit instead of two, a path in front, a
    // lower-case initial, and nothing at all. Only an exact match counts.
    for (const char* id : {"SceneUnknown", "Scene5", "../Scene05", "scene05", ""})
        EXPECT_FALSE(SceneProvider::IsSceneId(id)) << id;
}

TEST(SceneCatalogue, ASharpScreenGetsTheLargerIcons) {
    // Twice the desktop density, so the catalogue should pick icons of twice the width, 96 pixels
    // instead of 48. The stage has to exist before the provider is made.
    UiStage ui({.width = 2560, .height = 1440, .dpi = 2 * DESKTOP_DPI, .makeRun = Testing::Runs::Movies});
    EXPECT_EQ(SceneProvider().GetSceneItem(1)->sceneIcon->Width(), 96);
}

TEST(SceneInfo, KeysItsTextsByTheScenesName) {
    UiStage ui{{.makeRun = Testing::Runs::Movies}};
    auto& info = SceneObject::Create("Scene").AddComponent<SceneInfoObject>();
    // The two names are deliberately different, so the checks show which one each result is built
    // from: the object tag is the scene's name in lower case, and the gallery tag is the object's
    // name with a capital first letter.
    info.sceneName = "Scene02";
    info.objectName = "lunarModule";
    EXPECT_EQ(info.ObjectTag(), "scene02");
    EXPECT_EQ(info.GalleryTag(), "LunarModule");
    // The facts are keyed by the scene's name as written, with its capital kept, unlike the object
    // tag.
    EXPECT_EQ(info.GetFactsIdentifiers(), std::vector<std::string>{"Scene02"});
    EXPECT_EQ(info.Title(), "Apollo Lander and Rover");
    EXPECT_FALSE(info.AtlasAvailability());
}

} // namespace
