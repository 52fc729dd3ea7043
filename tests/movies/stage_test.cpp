/*
 * Checks the way from a movie's stage, written as JSON, to a scene that its clip animates.
 * ReadStage turns the text into a StageFile and a list of warnings, BuildStage hangs the objects
 * under a player and gives it an Animation, and sampling that Animation at a chosen time moves the
 * objects. Most tests share one small fixture: it is read as written, read with a single fault put
 * in, damaged at random, built and sampled, and compared with a movie script's tracks. The reader
 * and the script check work on plain data, while whatever builds a scene or loads a packaged stage
 * first needs a live EngineDriver. The packaged stages are read at the end for a rule about what
 * may hang on a globe.
 */
#include "engine/effects/animation.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/text/text_mesh.h"
#include "movies/bodies/planet_fake.h"
#include "movies/scripts/all_scripts.h"
#include "movies/stage/billboard.h"
#include "movies/stage/stage_builder.h"
#include "movies/stage/stage_check.h"
#include "movies/stage/stage_lens.h"
#include "support/basics/mutator.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Orvane::Skyloom::Movies;

namespace {

// A small stage in the shape of the movie of the Moon's phases, with what the script of that movie addresses.
constexpr std::string_view FIXTURE = R"({
  "frames": 3960, "frameRate": 24,
  "materials": {
    "moon": { "shader": "Unlit/Transparent", "color": "#ffffffff" },
    "ring": { "shader": "Unlit/Transparent", "color": "#80c0ff80", "queue": 2990 }
  },
  "objects": [
    { "path": "Movie" },
    { "path": "Movie/cameras" },
    { "path": "Movie/cameras/OpeningCamera", "position": [0, 2, -10], "camera": { "fov": 40, "far": 500 } },
    { "path": "Movie/cameras/ClosingCamera", "active": false,
      "camera": { "fov": 30, "clear": null, "layers": ["Default"], "depth": 2 } },
    { "path": "Movie/dynamic_phases:group", "rotation": [0, 90, 0] },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter" },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot" },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:CameraX" },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:CameraX/MasterCameraDynamic",
      "camera": { "fov": 33, "near": 0.1, "far": 1000, "clear": "#102030" } },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:EarthView" },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:EarthView/EarthCamera",
      "camera": { "fov": 10 } },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:MoonPhase" },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:MoonPhase/dynamic_phases:MoonPhaseBg",
      "picture": [4, 2], "material": "moon" },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:MoonPhase/dynamic_phases:MoonPhaseBg/textMarker",
      "position": [0, 1.2, 0] },
    { "path": "Movie/pot_360 1", "picture": [1, 1], "material": "ring", "scale": [2, 2, 2] },
    { "path": "Movie/pot_360 2", "picture": [1, 1], "material": "ring", "tall": { "offset": [0, -3, 0] } },
    { "path": "Movie/names", "active": false },
    { "path": "Movie/names/trop_cancer", "label": "MOVIE04_TITLE2", "labelSize": 0.5, "labelAnchor": "left" },
    { "path": "Movie/sunlight", "position": [-1000, 0, 0] },
    { "path": "Movie/dynamic_phases:group/dynamic_phases:SunCenter/Earth", "rotation": [0, 0, 23.4],
      "body": { "name": "Earth", "light": "Movie/sunlight", "camera": "Movie/cameras/OpeningCamera",
                "rotateSpeed": 2, "cloudsColor": "#ffffff", "prominences": false, "shadows": ["Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot"] } }
  ],
  "curves": [
    { "path": "Movie/pot_360 1", "property": "position.x", "keys": [[0, 0], [24, 10], [48, 10, 0, 0], [72, 0]] },
    { "path": "Movie/pot_360 1", "property": "color.a", "tangents": "flat", "keys": [[0, 0], [48, 1]] },
    { "path": "Movie/names", "property": "active", "keys": [[0, 0], [240, 1], [480, 0]] },
    { "path": "Movie/dynamic_phases:group", "property": "rotation.z", "keys": [[0, 0], [96, 45]] },
    { "path": "Movie/cameras/OpeningCamera", "property": "fov", "keys": [[0, 40], [3960, 20]] }
  ]
})";

// Gives each caller a StageFile of its own to change. Any warning fails the calling test, so a
// fixture that is edited badly shows here first. The message asks for the first warning only when
// the expectation has failed, so front() is not reached on an empty list. If there is no stage at
// all, value() throws.
StageFile Fixture() {
    auto reading = ReadStage(FIXTURE, "fixture");
    EXPECT_TRUE(reading.warnings.empty()) << reading.warnings.front();
    return reading.stage.value();
}

TEST(StageFile, ReadsTheTreeAndTheClipAsWritten) {
    const StageFile stage = Fixture();
    EXPECT_EQ(stage.frames, 3960);
    // The fixture names no clip, so this is the reader's default. StageBuilderTest looks its
    // animation state up by the same name, and a change of the default must be made there too.
    EXPECT_EQ(stage.clipName, "Take 001");
    ASSERT_EQ(stage.objects.size(), 20u);
    const StageObject* ring = stage.Find("Movie/pot_360 1");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->Name(), "pot_360 1");
    EXPECT_EQ(ring->ParentPath(), "Movie");
    EXPECT_EQ(ring->picture->x, 1);
    // The colour is written #80c0ff80, red first and alpha last, so alpha is 0x80, which is 128 of
    // 255.
    EXPECT_EQ(stage.materials.at("ring").color.a, 128.0f / 255);
    const StageObject* closing = stage.Find("Movie/cameras/ClosingCamera");
    EXPECT_FALSE(closing->active);
    EXPECT_EQ(stage.Find("Movie/names/trop_cancer")->labelAnchor, LabelAnchor::Left);
    // This object has no label at all; its anchor still holds the default, which a label without a
    // labelAnchor would get.
    EXPECT_EQ(stage.Find("Movie/pot_360 1")->labelAnchor, LabelAnchor::Middle);
    EXPECT_FALSE(ring->tall);
    ASSERT_TRUE(stage.Find("Movie/pot_360 2")->tall);
    EXPECT_EQ(stage.Find("Movie/pot_360 2")->tall->offset, (Vector3{0, -3, 0}));
    EXPECT_EQ(stage.Find("Movie/pot_360 2")->tall->scale, 1) << "the scale is kept by default";
    EXPECT_FALSE(closing->camera->clearColor) << "clears only the depth";
    EXPECT_EQ(closing->camera->layers, std::vector<std::string>{"Default"});
    const StageBody& earth = *stage.Find("Movie/dynamic_phases:group/dynamic_phases:SunCenter/Earth")->body;
    EXPECT_EQ(earth.name, "Earth");
    EXPECT_EQ(earth.light, "Movie/sunlight");
    EXPECT_EQ(earth.rotateSpeed, 2);
    EXPECT_EQ(earth.cloudsColor, Color::White());
    EXPECT_FALSE(earth.color) << "keeps the body's own";
    EXPECT_FALSE(earth.prominences);
    EXPECT_TRUE(earth.atmosphere);
    EXPECT_EQ(earth.shadows, std::vector<std::string>{
                                 "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot"});
    ASSERT_EQ(stage.curves.size(), 5u);
    EXPECT_EQ(stage.curves[2].tangents, StageTangents::Step) << "activity always steps";
    // A key is a frame and a value, and may go on with its slopes. The key [48, 10, 0, 0] writes
    // them, so its slope is a real 0, whereas [24, 10] leaves them out and its slope stays empty.
    // The two must not be confused: an empty slope leaves the choice to the curve's tangents.
    EXPECT_EQ(stage.curves[0].keys[2].outSlope, 0);
    EXPECT_FALSE(stage.curves[0].keys[1].outSlope);
}

// Each fault leaves out the entry it is in, and what stands on that entry, and says where; the rest of the stage
// stands.
TEST(StageFile, LeavesOutFaultyEntriesAndSaysWhere) {
    // One fault: the piece of the fixture to find, what stands in its place, and a part of the
    // first warning that must come of it. The views point at string literals, so they outlive the
    // loop.
    struct Case {
        std::string_view find, replace, warning;
    };
    // Each replacement keeps the text valid JSON, so that the fault lies in one entry and not in
    // the whole file. For example, a tall of 2 is followed by a spare key "x" that takes over the
    // old braces. The numbers in the warnings count from 0: objects[2] is the opening camera,
    // after Movie and Movie/cameras, and curves[2] is the one that switches the names.
    const Case cases[] = {
        {R"("#80c0ff80")", R"("#80c0ff8")", R"(fixture: materials "ring": color is not a colour)"},
        {R"("queue": 2990)", R"("queue": "back")", R"(fixture: materials "ring": queue is not a number)"},
        {R"("path": "Movie/cameras" })", R"("path": "Movie/camera" })",
         R"(objects[2] "Movie/cameras/OpeningCamera": its parent "Movie/cameras" is not listed)"},
        {R"("fov": 33,)", R"("fov": 330,)", R"(camera fov is not between 0 and 180)"},
        {R"("fov": 33,)", R"("fov": 33, "upright": 0,)", R"(camera upright is not a share of the picture's width)"},
        {R"("fov": 33,)", R"("fov": 33, "upright": 1.5,)", R"(camera upright is not a share of the picture's width)"},
        {R"("property": "color.a")", R"("property": "upright")", R"(upright needs a camera on the object)"},
        {R"([[0, 0], [240, 1], [480, 0]])", R"([[0, 0], [480, 1], [240, 0]])",
         R"(curves[2] "Movie/names": the key at frame 240 is not after)"},
        {R"([3960, 20])", R"([3961, 20])", R"(the key at frame 3961 lies outside the clip's 3960 frames)"},
        {R"("property": "fov")", R"("property": "alpha")", R"("alpha" is not a property that a curve drives)"},
        {R"("path": "Movie/names", "property")", R"("path": "Movie/name", "property")",
         R"(curves[2] "Movie/name": the path names no object)"},
        {R"("property": "color.a")", R"("property": "clear.r")", R"(clear.r needs a camera on the object)"},
        {R"("property": "color.a")", R"("property": "exposure")", R"(exposure needs a body on the object)"},
        {R"("picture": [1, 1], "material": "ring", "tall")", R"("picture": [1, 1], "tall")",
         "a mesh or picture needs a material"},
        {R"("light": "Movie/sunlight")", R"("light": "Movie/sun")",
         R"("Movie/dynamic_phases:group/dynamic_phases:SunCenter/Earth": the body's light "Movie/sun" is not an object)"},
        {R"("camera": "Movie/cameras/OpeningCamera",)", R"("camera": "Movie/cameras",)",
         R"(the body's camera "Movie/cameras" is not a camera of the stage)"},
        {R"("light": "Movie/sunlight",)", "", "body needs the paths of its light and its camera"},
        {R"("rotateSpeed": 2)", R"("rotateSpeed": "2")", "rotateSpeed is not a number"},
        {R"("labelAnchor": "left")", R"("labelAnchor": "start")",
         R"(labelAnchor "start" is not middle, left or right)"},
        {R"("prominences": false)", R"("prominences": 0)", "prominences is not true or false"},
        {R"("offset": [0, -3, 0])", R"("offset": [0, -3])", "offset is not three numbers"},
        {R"("offset": [0, -3, 0])", R"("scale": 0)", "tall scale is not above 0"},
        {R"("tall": {)", R"("tall": 2, "x": {)", "tall is not an object"},
        {R"(CameraPivot"])", R"(CameraPivoting"])",
         R"(the body's shadow "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivoting" is not)"},
        {R"("shadows": [)", R"("shadows": [1, )", "shadows is not a list of at most two paths"},
        {R"("rotation": [0, 0, 23.4],)", R"("mesh": "Models/Planet360", "material": "moon",)",
         "a body holds no mesh, picture or label of its own"},
    };
    for (const Case& fault : cases) {
        std::string text(FIXTURE);
        // Only the first match is replaced, so a search text must be long enough to hit the entry
        // that is meant. That is why the picture without a material is found together with the
        // "tall" after it: the plain picture and material also stand on "Movie/pot_360 1", which
        // comes earlier. A text that is no longer in the fixture stops the test here, before
        // replace would throw on npos.
        const auto at = text.find(fault.find);
        ASSERT_NE(at, std::string::npos) << fault.find;
        text.replace(at, fault.find.size(), fault.replace);
        const StageReading reading = ReadStage(text, "fixture");
        ASSERT_TRUE(reading.stage) << fault.find;
        ASSERT_FALSE(reading.warnings.empty()) << fault.find;
        // The fault itself must be reported first; warnings about entries that depended on it may
        // follow.
        EXPECT_NE(reading.warnings[0].find(fault.warning), std::string::npos) << reading.warnings[0];
        EXPECT_LE(reading.warnings.size(), 5u) << "only what stands on the faulty entry goes with it";
        // The bound comes from the renamed "Movie/cameras". Its two cameras lose their parent and
        // go, which leaves 18 of the 20 objects. The Earth, whose body names one of those cameras,
        // must therefore stay in the list as an object.
        EXPECT_GE(reading.stage->objects.size(), 18u);
    }
    // These faults concern the stage as a whole, so nothing can be kept: empty text, a list in
    // place of an object, a length of 0 frames, a frame rate written as a string, and a sole
    // object whose path starts with a slash. The reader must still say why it refused.
    for (const std::string_view whole : {"", "[]", R"({"frames": 0, "objects": [{"path": "Movie"}]})",
                                         R"({"frames": 10, "frameRate": "24", "objects": [{"path": "Movie"}]})",
                                         R"({"frames": 10, "objects": [{"path": "/Movie"}]})"}) {
        const StageReading reading = ReadStage(whole, "fixture");
        EXPECT_FALSE(reading.stage) << whole;
        EXPECT_FALSE(reading.warnings.empty()) << whole;
    }
}

// A damaged file is read into a stage that holds together, or refused; building whatever was read never fails.
TEST(StageFile, DamagedFilesGiveWholeStagesOrNone) {
    const Testing::EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Movies});
    // The fixed number starts the mutator the same way on each run. Every round damages a new copy
    // of the intact fixture, so damage does not pile up from one round to the next.
    Testing::Mutator mutate(181);
    int damaged = 0;
    const int rounds = Testing::MutationRounds(400);
    for (int round = 0; round < rounds; ++round) {
        const StageReading reading = ReadStage(mutate(std::string(FIXTURE)), "damaged");
        // Counts a text as damaged when it was refused or drew a warning. A mutation may also
        // leave a text that reads without complaint, and such a stage goes through the same checks
        // below.
        damaged += !reading.stage || !reading.warnings.empty();
        if (!reading.stage)
            continue;
        const StageFile& stage = *reading.stage;
        ASSERT_TRUE(stage.frames > 0 && std::isfinite(stage.frameRate) && stage.frameRate >= 1);
        // The first object is the root and has no parent to look for, so the check starts at 1.
        for (std::size_t i = 1; i < stage.objects.size(); ++i)
            ASSERT_TRUE(stage.Find(stage.objects[i].ParentPath())) << stage.objects[i].path;
        for (const StageCurve& curve : stage.curves) {
            ASSERT_TRUE(stage.Find(curve.path));
            // Frames must strictly rise. Two keys on one frame would leave a stretch of no length
            // between them, over which no value can be interpolated.
            for (std::size_t k = 1; k < curve.keys.size(); ++k)
                ASSERT_GT(curve.keys[k].frame, curve.keys[k - 1].frame);
        }
        // One round in eight is also built and sampled, starting with round 0; 400 rounds give at
        // most 50 builds, fewer where the stage was refused. The player is destroyed at once, so
        // that the next build does not share the world with its objects.
        if (round % 8 == 0) {
            SceneObject& player = SceneObject::Create("player");
            ASSERT_TRUE(BuildStage(stage, player, "damaged"));
            player.GetComponent<Animation>()->PlayAll();
            player.GetComponent<Animation>()->Sample();
            player.DestroyImmediate();
        }
    }
    // Guards the test itself: if the mutations rarely did harm, the checks above would pass
    // without proving much.
    EXPECT_GT(damaged, rounds / 2);
}

// The fixture stage, built under a player and ready to sample. The order of the members matters,
// because they are initialised from top to bottom: the driver must live before an object is
// created, the stage must be read before it is built, and the Animation and its state are there to
// be found only once BuildStage has run.
struct StageBuilderTest : testing::Test {
    Testing::EngineDriver driver{{.graphics = false, .makeRun = Testing::Runs::Movies}};
    SceneObject& player = SceneObject::Create("FormMovie");
    StageFile stage = Fixture();
    SceneObject* root = BuildStage(stage, player, "fixture");
    Animation& animation = *player.GetComponent<Animation>();
    AnimationState& take = *animation.State("Take 001");

    // Puts the stage in its pose at a frame, which may be fractional or earlier than the last one
    // sampled. Everything is set playing first, then the time is set, and only then does Sample
    // write the values to the objects. At 24 frames a second, frame 1980 is 82.5 seconds.
    void SampleAtFrame(float frame) {
        animation.PlayAll();
        take.time = take.clip.FrameTime(frame);
        animation.Sample();
        animation.PauseAll();
    }
};

TEST_F(StageBuilderTest, AnAnimatedFieldOfViewKeepsItsFramingOnAnyWindow) {
    const auto* lens = player.FindComponent<StageLens>("Movie/cameras/OpeningCamera");
    ASSERT_TRUE(lens);
    EXPECT_FALSE(player.FindComponent<StageLens>(Movie04::MARKER_CAMERA)) << "its clip leaves its field of view alone";
    // The curve takes the angle from 40 to 20 degrees over 3960 frames, so halfway it stands at
    // 30. The lens must hold this angle as the design angle, from which the one for the window's
    // shape is worked out.
    SampleAtFrame(1980);
    EXPECT_NEAR(lens->designFov, 30, 1e-3);

    // As wide as 16:9 or wider, the author's angle holds; narrower, the 16:9 frame's width still fits across.
    constexpr float DESIGN = 20, DEGREE = 3.14159265f / 180;
    // For 4:3, half of 20 degrees has a tangent of 0.1763; times 16/9 and divided by 4/3 that
    // gives 0.2351, a half angle of 13.23 degrees, so the framed angle is about 26.5. The tangent
    // is what scales with the picture's width, so scaling the angle itself would miss the frame's
    // edges.
    for (const float aspect : {16.0f / 9, 21.0f / 9, 4.0f / 3, 9.0f / 16, 1.0f / 3}) {
        const float framed = StageLens::Framed(DESIGN, aspect);
        if (aspect >= StageLens::REFERENCE_ASPECT)
            EXPECT_FLOAT_EQ(framed, DESIGN) << aspect;
        else
            EXPECT_NEAR(std::tan(framed * DEGREE / 2) * aspect, 16.0f / 9 * std::tan(DESIGN * DEGREE / 2), 1e-5)
                << aspect;
    }
}

TEST_F(StageBuilderTest, BuildsTheTreeAsTheScriptsAddressIt) {
    ASSERT_EQ(root, player.Find("Movie"));
    const auto path = [&](std::string_view wanted) { return player.Find(wanted); };
    ASSERT_TRUE(path(Movie04::TEXT_MARKER));
    EXPECT_NEAR(path(Movie04::TEXT_MARKER)->LocalPosition().y, 1.2f, 1e-6);
    const auto* camera = player.FindComponent<Camera>(Movie04::MARKER_CAMERA);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->fieldOfView, 33);
    EXPECT_EQ(camera->backgroundColor, Color::FromBytes(0x10, 0x20, 0x30));
    EXPECT_EQ(player.FindComponent<Camera>("Movie/cameras/ClosingCamera")->clearMode, ClearMode::Depth);
    EXPECT_FALSE(path("Movie/cameras/ClosingCamera")->ActiveSelf());
    EXPECT_FALSE(path("Movie/names")->ActiveSelf());
    // The object's own switch stays on although its parent is off. Switching the parent on is then
    // enough to show the name.
    EXPECT_TRUE(path("Movie/names/trop_cancer")->ActiveSelf());
    ASSERT_TRUE(player.FindComponent<TextMesh>("Movie/names/trop_cancer"));
    EXPECT_EQ(player.FindComponent<TextMesh>("Movie/names/trop_cancer")->Anchor(), TextAnchor::MiddleLeft)
        << "the name starts at its object and grows away from it";
    const auto* earth =
        player.FindComponent<Orvane::Skyloom::PlanetFake>("Movie/dynamic_phases:group/dynamic_phases:SunCenter/Earth");
    ASSERT_TRUE(earth);
    // The file gives the light and the camera as paths; by now they must have become the very
    // object and component of the built stage.
    EXPECT_EQ(earth->MainCamera(), player.FindComponent<Camera>("Movie/cameras/OpeningCamera"));
    EXPECT_EQ(earth->GetSettings().sun.Get(), path("Movie/sunlight"));
    EXPECT_EQ(earth->GetSettings().rotateSpeed, 2);

    const auto* background = player.FindComponent<MeshRenderer>(
        "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:MoonPhase/"
        "dynamic_phases:MoonPhaseBg");
    ASSERT_TRUE(background && background->SharedMesh());
    // A picture of 4 by 2 is centred on its object, so its corners run from (-2, -1) to (2, 1).
    // The vertices go bottom left, top left, bottom right, top right, and both triangles turn the
    // same way round, which keeps the whole picture facing one side. Changing the order of the
    // vertices means changing the texture coordinates and the indices with it.
    const MeshData& quad = background->SharedMesh()->Data();
    EXPECT_EQ(quad.vertices.front(), (Vector3{-2, -1, 0}));
    EXPECT_EQ(quad.vertices.back(), (Vector3{2, 1, 0}));
    EXPECT_EQ(quad.uv[1], (Vector2{0, 1}));
    EXPECT_EQ(quad.subMeshes, (std::vector<std::vector<std::uint32_t>>{{0, 1, 2, 2, 1, 3}}));

    // A material drawn in a queue of its own goes before the transparent ones of its shader's queue.
    const auto* ring = player.FindComponent<MeshRenderer>("Movie/pot_360 1");
    ASSERT_TRUE(ring && ring->SharedMaterial());
    EXPECT_EQ(ring->SharedMaterial()->Queue(), 2990);
    EXPECT_EQ(background->SharedMaterial()->Queue(), RenderQueue::TRANSPARENT);
}

TEST_F(StageBuilderTest, TheClipDrivesTheStageAtTheFrameRateForTheWholeLength) {
    EXPECT_EQ(take.clip.FrameRate(), 24);
    EXPECT_EQ(take.clip.Length(), 165) << "3960 frames, though the last key of most curves is earlier";
    EXPECT_EQ(take.wrapMode, WrapMode::ClampForever);

    SceneObject& ring = *player.Find("Movie/pot_360 1");
    SceneObject& other = *player.Find("Movie/pot_360 2");
    SceneObject& names = *player.Find("Movie/names");
    SceneObject& group = *player.Find("Movie/dynamic_phases:group");
    // What one frame must show. A turn of 0 skips the check of the group's angles in that row.
    struct Expected {
        float frame, x, alpha;
        bool names;
        float turn;
    };
    // The alpha has flat tangents, so with t as the share of the 48 frames it follows 3t² - 2t³:
    // 0.5 at frame 24, and at frame 36, where t is 0.75, 1.6875 - 0.84375 = 0.84375. The names
    // step, so frames 239 and 240 differ, as do 479 and 480, with no blend between. The last row
    // goes back from frame 480 to 36: a pose must depend on the time alone, not on what was
    // sampled before.
    for (const Expected& at : {Expected{0, 0, 0, false, 0},
                               {24, 10, 0.5f, false, 45.0f / 4},
                               {48, 10, 1, false, 22.5f},
                               {239, 0, 1, false, 45},
                               {240, 0, 1, true, 45},
                               {479, 0, 1, true, 45},
                               {480, 0, 1, false, 45},
                               {36, 10, 0.84375f, false, 0}}) {
        SampleAtFrame(at.frame);
        EXPECT_NEAR(ring.LocalPosition().x, at.x, 1e-4) << at.frame;
        EXPECT_EQ(ring.LocalScale().y, 2) << "the other axes keep their values";
        EXPECT_NEAR(ring.GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a, at.alpha, 1e-4) << at.frame;
        EXPECT_EQ(names.ActiveSelf(), at.names) << at.frame;
        if (at.turn > 0) {
            // The curve drives only the z angle, while the 90 degrees about y come from the
            // object's authored rotation. Writing one angle must not reset the others.
            EXPECT_NEAR(group.LocalRotation().EulerAngles().y, 90, 1e-3) << "the turn keeps its other angles";
        }
    }
    SampleAtFrame(30);
    EXPECT_GT(ring.LocalPosition().x, 10 - 1e-4f) << "holds between equal keys, no overshoot";
    EXPECT_NE(ring.GetComponent<MeshRenderer>()->SharedMaterial(),
              other.GetComponent<MeshRenderer>()->SharedMaterial());
    EXPECT_EQ(other.GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a, 128.0f / 255)
        << "fading one object leaves the other that shared its material";
    SampleAtFrame(1980);
    EXPECT_NEAR(player.FindComponent<Camera>("Movie/cameras/OpeningCamera")->fieldOfView, 30, 1e-3);
}

// The authored alpha is 00 and the fade ends at 0.8, so the final value tells which of the two
// colours the picture shows.
TEST(StageBuilder, APictureFirstShownAfterItsFadeKeepsTheFadesColour) {
    // Built as a scene builds it, a picture under a group that starts off is only created when the group is first
    // switched on. A seek can fade the picture first and then switch the group on: the picture must show the fade,
    // not its material as authored.
    constexpr std::string_view STAGE = R"({
      "frames": 48, "frameRate": 24,
      "materials": { "copper": { "color": "#a8482000" } },
      "objects": [ { "path": "movie" }, { "path": "movie/group", "active": false },
                   { "path": "movie/group/picture", "picture": [1, 1], "material": "copper" } ],
      "curves": [ { "path": "movie/group/picture", "property": "color.a", "keys": [[0, 0], [24, 0.8]] },
                  { "path": "movie/group", "property": "active", "keys": [[0, 0], [12, 1]] } ]
    })";
    Testing::EngineDriver driver{{.graphics = false, .makeRun = Testing::Runs::Movies}};
    SceneObject& player = SceneObject::Create("FormMovie");
    // Holding the hooks during the build keeps the picture under its inactive group in the state
    // that the test needs: not yet created when the fade is first applied.
    World::Current().WithHooksHeld(
        [&] { ASSERT_TRUE(BuildStage(*ReadStage(STAGE, "fixture").stage, player, "fixture")); });
    Animation& animation = *player.GetComponent<Animation>();
    animation.PlayAll();
    // One second is frame 24, where the fade has ended and the group, switched on at frame 12, is
    // active. A single Sample therefore has to apply both changes, as a seek does.
    animation.State("Take 001")->time = 1;
    animation.Sample();
    animation.PauseAll();
    ASSERT_TRUE(player.Find("movie/group/picture")->ActiveInHierarchy());
    EXPECT_NEAR(player.FindComponent<MeshRenderer>("movie/group/picture")->SharedMaterial()->GetColor().a, 0.8, 1e-4);
}

TEST(ScriptCheck, EveryPathOfTheScriptResolvesOrTheMovieAndPathAreNamed) {
    // The check compares paths, cameras and lengths in the data that was read, so nothing is built
    // and no engine is started.
    const StageFile stage = Fixture();
    EXPECT_EQ(CheckScript(stage, Movie04::TRACKS), std::vector<std::string>{});
    EXPECT_EQ(CheckScript(stage, *ScriptTracksOf("Movie01")), std::vector<std::string>{});
    EXPECT_EQ(ScriptTracksOf("MovieUnknown"), nullptr);

    StageFile broken = stage;
    // The marker has no children, so taking it out breaks one path and no other. The closing
    // camera keeps its object and loses just its camera, which must give a different message from
    // a missing object, and the clip is made one frame longer than the script's tracks. The
    // messages are compared as a list, so their order counts too.
    std::erase_if(broken.objects, [](const StageObject& object) { return object.path.ends_with("textMarker"); });
    for (StageObject& object : broken.objects)
        if (object.path == "Movie/cameras/ClosingCamera")
            object.camera.reset();
    broken.frames = 3961;
    EXPECT_EQ(CheckScript(broken, Movie04::TRACKS),
              (std::vector<std::string>{
                  "Movie04: the script addresses \"Movie/dynamic_phases:group/dynamic_phases:SunCenter/"
                  "dynamic_phases:CameraPivot/dynamic_phases:MoonPhase/dynamic_phases:MoonPhaseBg/textMarker\", which "
                  "the stage lacks",
                  "Movie04: the script takes the camera of \"Movie/cameras/ClosingCamera\", which has none",
                  "Movie04: the script's tracks end at frame 3960, the clip at frame 3961",
              }));
}

// A sphere hung just outside a globe has facets that dip below the globe's finer ones in a pattern of
// polygons, and the globe loses the depth test there: the Earth of the zodiac movie was drawn full of black holes by an
// earthshine shell. What a globe adds to itself belongs in its own surface, such as the `nightGlow` of its body.
TEST(PackagedStages, NoPropHangsOnAGlobe) {
    const Testing::EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Movies});
    for (int movie = 1; movie <= 8; ++movie) {
        const std::string resource = fmt::format("Movies/Movie{:02}", movie);
        const auto text = Resources::LoadText(resource);
        ASSERT_TRUE(text) << resource;
        const StageReading reading = ReadStage(*text, resource);
        ASSERT_TRUE(reading.stage) << resource;
        for (const StageObject& body : reading.stage->objects) {
            if (!body.body)
                continue;
            for (const StageObject& object : reading.stage->objects) {
                const Vector3 scale = object.scale;
                // A shell is a planet mesh scaled evenly to within a tenth of its parent's size:
                // 1.05 counts, while 1.5 or an uneven scale does not. The scale is the object's
                // own as written in the file, without those of the objects between it and the
                // body.
                const bool shell = object.mesh.starts_with("Models/Planet") && scale.x == scale.y &&
                                   scale.y == scale.z && std::abs(scale.x - 1) < 0.1f;
                // The slash after the body's path limits the match to what lies beneath it.
                // Without it the body would match itself, and so would a neighbour whose name
                // merely begins the same way.
                EXPECT_FALSE(object.path.starts_with(body.path + "/") && shell) << resource << ": " << object.path;
            }
        }
    }
    const auto zodiac = ReadStage(*Resources::LoadText("Movies/Movie07"), "Movie07");
    const StageObject* earth = zodiac.stage->Find("movie/box1/all_earth/earth");
    ASSERT_TRUE(earth && earth->body);
    EXPECT_TRUE(earth->body->nightGlow) << "the Earth seen from its night side keeps its shape";
}

} // namespace
