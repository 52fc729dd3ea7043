#include "engine/effects/animation.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct AnimationTest : testing::Test {
    struct Listener : Component {
        bool OnMessage(std::string_view, std::string_view argument) override {
            heard += argument;
            return true;
        }
        std::string heard;
    };

    AnimationState& Add(const std::string& name, int layer, WrapMode wrapMode) {
        AnimationClip clip;
        clip.SetCurve(AnimationCurve::EaseInOut(0, 10, 2, 20), [this](float sample) { value = sample; });
        clip.AddEvent({1, "Halfway", name});
        AnimationState& state = player.AddClip(name, std::move(clip));
        state.layer = layer;
        state.wrapMode = wrapMode;
        player.Play(name);
        return state;
    }

    Testing::EngineDriver driver{{.graphics = false}};
    Animation& player = SceneObject::Create("animator").AddComponent<Animation>();
    Listener& listener = player.Object().AddComponent<Listener>();
    float value = 0;
};

TEST_F(AnimationTest, ClampedClipEasesSendsItsEventOnceAndKeepsPlaying) {
    Add("a", 1, WrapMode::ClampForever);
    driver.Wait(0.5);
    EXPECT_NEAR(value, 11.5625, 1e-3);
    driver.Wait(5);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(listener.heard, "a");

    Add("b", 2, WrapMode::Loop);
    EXPECT_TRUE(player.IsPlaying("a"));
    Add("c", 1, WrapMode::Once);
    EXPECT_FALSE(player.IsPlaying("a"));
    driver.Wait(3.5);
    EXPECT_EQ(listener.heard, "abcb");
}

TEST_F(AnimationTest, ClipPlayedOnceEndsAtEitherEnd) {
    AnimationState& state = Add("a", 0, WrapMode::Once);
    driver.Wait(2.1);
    EXPECT_EQ(value, 20);
    EXPECT_FALSE(player.IsPlaying());

    state.SetNormalizedTime(1);
    state.speed = -1;
    player.Play("a");
    driver.Wait(2.1);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(player.IsPlaying());
}

} // namespace
