/*
 * Checks the tracks that change a scene object from a curve: its switch, its alpha, a light or a
 * value handed to a script. Most tests build objects by hand, attach a track and set the time
 * directly with ChangeTime, while the first goes through a timeline. They hold the tracks to
 * depending on the time alone and to leaving shared materials untouched. Two plain functions
 * follow, for the stage's field of view and for the time text.
 */
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_mesh.h"
#include "mathlib/animation/timeline/animation.h"
#include "movies/player/form_movie.h"
#include "movies/tracks/animate_tracks.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"
#include "support/engine/shapes.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane;
using namespace Orvane::Skyloom::Movies;

namespace {

class MovieTrackTest : public ::testing::Test {
protected:
    // Runs without graphics, as the tests read the state of components and not pixels.
    Testing::EngineDriver driver{{.graphics = false, .makeRun = Testing::Runs::Movies}};
};

TEST_F(MovieTrackTest, AnObjectComesOnOnlyUnderAnActiveParentAndEveryTrackDependsOnlyOnTheTime) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = parent.AddChild("child");
    auto& track = child.AddComponent<AnimateObjectActivity>();
    track.envelope.Keys = {{0, false}, {5, true}, {10, true}};
    Motra::Animation timeline;
    // The timeline reads the track's length here, which is why it still answers 10 at the end,
    // after the track's object is gone.
    timeline.Add(track.Held());
    EXPECT_EQ(timeline.Length(), 10);

    timeline.SetTime(1);
    EXPECT_FALSE(child.ActiveSelf());
    parent.SetActive(false);
    timeline.SetTime(6);
    EXPECT_FALSE(child.ActiveSelf()) << "not under an inactive parent";
    parent.SetActive(true);
    // A slightly later time makes the timeline apply the track again, since the parent's return is
    // no change of time.
    timeline.SetTime(6.1f);
    EXPECT_TRUE(child.ActiveSelf()) << "but at the next time once it is active";
    timeline.SetTime(1);
    EXPECT_FALSE(child.ActiveSelf()) << "a seek backward restores the earlier state";

    // The timeline still holds the track, so setting a time after its object is destroyed must do
    // no harm.
    child.Destroy();
    driver.Step();
    timeline.SetTime(6);
    EXPECT_EQ(timeline.Length(), 10) << "read when added";
}

TEST_F(MovieTrackTest, AMaterialThatFadesToNothingSwitchesItsObjectOffAndItsOwnMaterialOnly) {
    // Both objects start with the same material, so fading it in place would fade the second one
    // too.
    const MaterialPtr shared = Material::Create("Unlit/Transparent");
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    a.AddComponent<MeshRenderer>(Testing::UnitSphere(), shared);
    b.AddComponent<MeshRenderer>(Testing::UnitSphere(), shared);
    auto& track = a.AddComponent<AnimateMaterial>();
    track.Bind(AnimateChannel::Alpha,
               AnimationCurve::Smooth(std::vector<std::pair<float, float>>{{0, 1}, {2, 0}, {4, 0.5f}}));
    EXPECT_EQ(track.Length(), 4);
    track.ChangeTime(2);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_EQ(b.GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a, 1) << "the other keeps its alpha";
    // Between the keys at 2 and 4 the alpha is above 0 again, so the track has to switch on an
    // object that it switched off itself.
    track.ChangeTime(3);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_GT(a.GetComponent<MeshRenderer>()->SharedMaterial()->GetColor().a, 0);
}

TEST_F(MovieTrackTest, AnAlphaTrackSwitchesOnlyWhenItsValueChangesAndSoNeverFightsAnOnOffTrack) {
    // Counts the changes, because a flicker within one frame cannot be seen from the final state.
    struct Switches final : Component {
        void OnEnable() override { ++on; }
        void OnDisable() override { ++off; }
        int on = 0, off = 0;
    };
    SceneObject& orb = SceneObject::Create("orb");
    orb.AddComponent<MeshRenderer>(Testing::UnitSphere(), Material::Create("Unlit/Transparent"));
    const Switches& switches = orb.AddComponent<Switches>();
    auto& alpha = orb.AddComponent<AnimateMaterial>();
    // Both ends are 0, so the alpha reads nothing at every time.
    alpha.Bind(AnimateChannel::Alpha, AnimationCurve::EaseInOut(0, 0, 10, 0));
    auto& activity = orb.AddComponent<AnimateObjectActivity>();
    activity.envelope.Keys = {{0, true}, {10, true}};
    // The two tracks disagree over the whole clip, as a faded orb that its switch keeps on does.
    for (int frame = 0; frame < 120; ++frame) {
        // In the first frame the alpha switches the orb off and the activity track switches it on
        // again. The alpha then stays at 0 and leaves the switch alone. Were it to act every time,
        // the count would reach 120.
        alpha.ChangeTime(float(frame) / 12);
        activity.ChangeTime(float(frame) / 12);
    }
    EXPECT_EQ(switches.off, 1) << "once, when the fade first reads nothing";
    EXPECT_TRUE(orb.ActiveSelf());
    // Going from 0 to 1 is a change, but towards on, so it adds nothing to the count.
    alpha.Bind(AnimateChannel::Alpha, AnimationCurve::EaseInOut(0, 1, 10, 1));
    alpha.ChangeTime(5);
    EXPECT_EQ(switches.off, 1);
    EXPECT_TRUE(orb.ActiveSelf());
}

TEST_F(MovieTrackTest, ALabelFadesByItsOwnColourAndLeavesTheSharedTextMaterialAlone) {
    SceneObject& label = SceneObject::Create("label");
    auto& text = label.AddComponent<TextMesh>("Gravity");
    // A copy of the colour, so that the comparison at the end is with the value from before the
    // fades.
    const Color shared = TextMesh::DefaultMaterial()->GetColor();
    auto& track = label.AddComponent<AnimateMaterial>();
    track.Bind(AnimateChannel::Alpha,
               AnimationCurve::Smooth(std::vector<std::pair<float, float>>{{0, 0}, {1, 1}, {2, 1}, {3, 0}}));
    track.ChangeTime(0);
    EXPECT_FALSE(label.ActiveSelf());
    track.ChangeTime(0.5f);
    EXPECT_TRUE(label.ActiveSelf());
    EXPECT_GT(text.GetColor().a, 0);
    EXPECT_LT(text.GetColor().a, 1) << "halfway in";
    track.ChangeTime(1.5f);
    EXPECT_EQ(text.GetColor().a, 1);
    EXPECT_EQ(text.GetColor().r, 1) << "only the alpha changes";
    track.ChangeTime(3);
    EXPECT_FALSE(label.ActiveSelf());
    EXPECT_EQ(TextMesh::DefaultMaterial()->GetColor(), shared) << "no other text fades with it";
}

TEST_F(MovieTrackTest, AGenericTrackHandsItsValueEveryTimeAndALightKeepsItsRange) {
    struct Responder final : AnimateGenericResponder {
        // Records each call, so that repeated values can be counted.
        void Animate(int channel, float value) override { calls.emplace_back(channel, value); }
        std::vector<std::pair<int, float>> calls;
    } responder;
    SceneObject& object = SceneObject::Create("script");
    auto& generic = object.AddComponent<AnimateGeneric>();
    generic.responder = &responder;
    generic.channel = 3;
    generic.curve.keys = {{0, 0}, {1, 2}};
    generic.ChangeTime(1);
    // The same time again must give a second call. Unlike the alpha track, this one does not wait
    // for a change.
    generic.ChangeTime(1);
    EXPECT_EQ(responder.calls, (std::vector<std::pair<int, float>>{{3, 2.0f}, {3, 2.0f}}));

    SceneObject& lamp = SceneObject::Create("lamp");
    auto& light = lamp.AddComponent<Light>();
    auto& track = lamp.AddComponent<AnimateLight>();
    driver.Step();
    // The curve ends at 20 but the intensity stops at 8. In the same way the green that runs to 3
    // below stops at 1.
    track.Bind(AnimateChannel::Intensity, AnimationCurve::EaseInOut(0, 0, 1, 20));
    track.ChangeTime(1);
    EXPECT_EQ(light.intensity, 8);
    track.Bind(AnimateChannel::Green, AnimationCurve::EaseInOut(0, 0, 1, 3));
    track.ChangeTime(1);
    EXPECT_EQ(light.color.g, 1);
}

TEST(StageVerticalFov, ShowsTheWholeFrameOnAnyWindow) {
    // On a 16:9 window 60 becomes 60 × 9 / 16 = 33.75, and on 4:3 it becomes 60 × 3 / 4 = 45.
    EXPECT_NEAR(StageVerticalFov(60, 1280, 720), 33.75f, 1e-4);
    EXPECT_NEAR(StageVerticalFov(60, 1024, 768), 45, 1e-4);
    // The same sum would give 20 here, so 33.75 is also the least angle and nothing is cut off
    // above or below.
    EXPECT_NEAR(StageVerticalFov(60, 2160, 720), 33.75f, 1e-4) << "a wide window shows more at the sides";
    const float portrait = StageVerticalFov(60, 720, 1280);
    // Turns the portrait window's vertical angle into the angle across it. This must equal the
    // width that a 16:9 window sees at 33.75, about 56.7 degrees.
    const float across = 2 * std::atan(std::tan(portrait * Mathf::DEG_TO_RAD / 2) * 720 / 1280) / Mathf::DEG_TO_RAD;
    EXPECT_NEAR(across, 2 * std::atan(16.0f / 9 * std::tan(33.75f * Mathf::DEG_TO_RAD / 2)) / Mathf::DEG_TO_RAD, 1e-3);
}

TEST(MovieTimeText, ReadsHoursMinutesSecondsAndMilliseconds) {
    // 3725.5 s is 3600 + 120 + 5.5, so one hour, two minutes and 5.5 seconds. The last case shows
    // the milliseconds padded to three digits.
    EXPECT_EQ(MovieTimeText(3725.5), "Time: 01:02:05,500");
    EXPECT_EQ(MovieTimeText(83.5), "Time: 00:01:23,500");
    EXPECT_EQ(MovieTimeText(0.007), "Time: 00:00:00,007");
}

} // namespace
