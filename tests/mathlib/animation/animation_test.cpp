#include "engine/scene/scene_object.h"
#include "mathlib/animation/engine_animated_entity.h"
#include "mathlib/animation/screen_projections.h"
#include "mathlib/animation/smooth_float.h"
#include "mathlib/animation/timeline/primitive_animation.h"
#include "support/engine/engine_driver.h"

#include <gmock/gmock.h>

using namespace Orvane;
using namespace Orvane::MathLib;
using testing::ElementsAre;

namespace {

struct Lamp : Engine::Component, Motra::IAnimatable {
    Member FindMember(std::string_view name) override {
        return name == "self" ? Member(this) : name == "brightness" ? Member(Field(brightness)) : Member();
    }
    bool OnMessage(std::string_view, std::string_view data) override {
        heard += data;
        return true;
    }

    float brightness = 0;
    std::string heard;
};

class AnimationTest : public testing::Test {
protected:
    Testing::EngineDriver driver{{.graphics = false}};
    Lamp& lamp = Engine::SceneObject::Create("Lamp").AddComponent<Lamp>();
};

} // namespace

TEST_F(AnimationTest, ProjectionsAgreeWithTheirInverses) {
    EXPECT_EQ(MathEx::WorldToSquarePoint({1, 2, 4}, {}, 1), Vector3D(0.25, 0.5, 1));
    EXPECT_EQ(MathEx::WorldToScreenPoint({1, 2, 4}, {}, 1), Vector3D(730, 540, 1));
    EXPECT_EQ(MathEx::WorldToViewportPoint({1, 2, -4}, {}, 1), Vector3D(0, 0, -1));
    const QuaternionD camera = QuaternionD::EulerDeg(10, 40, 5);
    const Vector3D world = camera * Vector3D(0.3, -0.2, 1);
    EXPECT_EQ(MathEx::ViewportToWorldPoint(MathEx::WorldToViewportPoint(world, camera, 0.5), camera, 0.5), world);
    EXPECT_EQ(MathEx::DistanceFromScreenBorders({640, 0, 1}), 0);
}

TEST_F(AnimationTest, ARetargetedValueKeepsItsPlaceAndKeepsMoving) {
    driver.Wait(1);
    SmoothFloat distance(HermiteSpline(0.8f, 0.7f, 0.9f));
    distance.SetTarget(10);
    distance.Update();
    driver.Wait(0.3);
    const float before = distance.Current();
    distance.SetTarget(20);
    distance.Update();
    EXPECT_EQ(distance.Current(), before);
    driver.Step();
    EXPECT_GT(distance.Current(), before + 0.3f);
    driver.Wait(1);
    EXPECT_FLOAT_EQ(distance.Current(), 20);
    EXPECT_TRUE(distance.IsComplete());
}

TEST_F(AnimationTest, ANewerChangeSupersedesARunningOne) {
    std::vector<bool> outcomes;
    const auto note = [&](bool reached) { outcomes.push_back(reached); };
    auto value = std::make_unique<EngineAnimatedFloat>(
        2, [&](float x) { lamp.brightness = x; }, lamp);
    EXPECT_EQ(lamp.brightness, 2);
    value->ChangeValue(4, 1, note);
    driver.Wait(0.5);
    EXPECT_NEAR(lamp.brightness, 3, 0.1);
    value->ChangeValue(0, 0.5f, note);
    driver.Wait(1);
    EXPECT_EQ(lamp.brightness, 0);
    value->ChangeValue(9, 1, note);
    value.reset();
    driver.Wait(2);
    EXPECT_THAT(outcomes, ElementsAre(false, true));
}

TEST_F(AnimationTest, ATimelineMovesItsTracksAndFiresEachEventOnce) {
    auto ramp = std::make_unique<Motra::EnvelopeLinearFloat>();
    ramp->Keys = {{0, 0}, {10, 100}};
    Motra::Animation timeline;
    timeline.Add(std::make_unique<Motra::PrimitiveAnimation>(Engine::Handle<Motra::IAnimatable>(lamp, lamp),
                                                             "self|brightness", std::move(ramp)));
    timeline.Commands.emplace_back(lamp).events = {{3, "Cue", "a"}, {9, "Cue", "b"}};
    timeline.SetPosition(0.2f);
    EXPECT_FLOAT_EQ(lamp.brightness, 20);
    timeline.AddTime(1);
    timeline.AddTime(1);
    EXPECT_EQ(lamp.heard, "a");
    EXPECT_EQ(timeline.AddTimeCycle(10), 1);
    EXPECT_EQ(lamp.heard, "aba");
    EXPECT_EQ(timeline.AddTime(-5), -1);
    EXPECT_EQ(lamp.heard, "abaa");
}

TEST_F(AnimationTest, AHeldTrackFollowsTheTimeUntilItsOwnerIsGone) {
    struct Track final : Engine::Component, Motra::IAnimationObject {
        float Length() const override { return 4; }
        void ChangeTime(float time) override { last = time; }
        float last = -1;
    };
    auto& track = Engine::SceneObject::Create("track").AddComponent<Track>();
    Motra::Animation timeline;
    timeline.Add(std::make_unique<Motra::HeldTrack>(Engine::Handle<Motra::IAnimationObject>(track, track)));
    EXPECT_EQ(timeline.Length(), 4);
    timeline.SetPosition(0.5f);
    EXPECT_EQ(track.last, 2);
    track.Object().DestroyImmediate();
    timeline.SetPosition(1); // Must reach nothing now.
    Motra::HeldTrack gone{Engine::Handle<Motra::IAnimationObject>()};
    EXPECT_EQ(gone.Length(), 0);
}
