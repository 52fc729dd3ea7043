#include "mathlib/numeric/easing/animated_entity.h"
#include "mathlib/numeric/easing/animator.h"
#include "mathlib/numeric/keyframes/envelopes.h"
#include "mathlib/numeric/keyframes/key_helpers.h"

#include <gmock/gmock.h>

using namespace Orvane;
using namespace Orvane::MathLib;

TEST(AnimatedEntity, EasesAndReportsTheEndOneStepLate) {
    AnimatedFloat value;
    int finished = 0;
    value.OnFinish = [&] { ++finished; };
    value.StartAnimation(1, 0, Curve::NonLinear, 1);
    EXPECT_NEAR(value.Update(0.25f), 0.1464f, 1e-4);
    EXPECT_EQ(value.Update(5), 1);
    EXPECT_TRUE(value.Processing());
    EXPECT_EQ(finished, 0);
    value.Update(0);
    EXPECT_EQ(finished, 1);
    value.StartAnimation(3, 1, Curve::Linear, 0);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(value.Current(), 3);
}

TEST(AnimatedEntity, TheFinishCallbackMayStartAnotherMoveAndReplaceItself) {
    AnimatedQuaternionD turn;
    turn.OnFinish = [&] {
        turn.StartAnimation(QuaternionD::YRotation(2), {}, Curve::Linear, 1);
        turn.OnFinish = nullptr;
    };
    turn.StartAnimation({}, {}, Curve::Linear, 1);
    turn.Update(1);
    EXPECT_NEAR(QuaternionD::Angle({}, turn.Update(0.25f)), 0.5, 1e-6);
}

TEST(Animator, AQueueAdvancesOneChildAStep) {
    std::vector<float> seen;
    const auto note = [&](float value) { seen.push_back(value); };
    const auto root = Animator::Queue(Animator::Parallel(Animator::Lerp(0, 1, 1, note), Animator::Lerp(0, 4, 8, note)),
                                      Animator::Lerp(3, 3, 5, note), Animator::Single([&] { note(9); }));
    int steps = 0;
    for (; !root->HasEnded(); ++steps)
        root->Update(0.5f);
    EXPECT_THAT(seen, testing::ElementsAre(0.5f, 4, 1, 9));
    EXPECT_EQ(steps, 4);
}

TEST(Envelopes, BehaveOutsideTheirKeysWhereverTheFirstLies) {
    using enum Motra::Behavior;
    const std::tuple<Motra::Behavior, float, float> cases[] = {{CONSTANT, 7, 4},  {LINEAR, 7, 5},    {REPEAT, 7, 1},
                                                               {OSCILLATE, 7, 3}, {OSCILLATE, 1, 1}, {OSCILLATE, 11, 1},
                                                               {OFFSET, 11, 9},   {OFFSET, 1, -1}};
    for (const auto& [behavior, time, expected] : cases) {
        const Motra::Curve curve{{{{2, 0, 1}, {6, 4, 1}}, behavior, behavior}};
        EXPECT_FLOAT_EQ(curve.Evaluate(time), expected) << int(behavior) << " at " << time;
    }
    Motra::EnvelopeLinearFloat sampled;
    sampled.Keys = {{0, 0}, {2, 10}};
    sampled.PostBehave = LINEAR;
    EXPECT_EQ(std::get<float>(sampled.Evaluate(1)), 5);
    EXPECT_EQ(std::get<float>(sampled.Evaluate(9)), 10);

    Motra::EnvelopeBoolean flag;
    EXPECT_TRUE(flag.ValueAt(0));
    flag.Keys = {{1, true}, {2, false}, {3, true}};
    EXPECT_TRUE(flag.ValueAt(2));
    EXPECT_FALSE(flag.ValueAt(2.5f));
    EXPECT_TRUE(flag.ValueAt(3));
}

TEST(Envelopes, TangentKeysMeetTheirValuesAndSlopes) {
    const Motra::TangentKey<float> keys[] = {{0, 1, 0, 45}, {2, 5, -45, 0, Motra::TangentType::Step}, {3, 9}};
    const Motra::Curve curve{{Motra::Helper2::TangentToEquationsOfMotionFloat(keys)}};
    EXPECT_NEAR(curve.Evaluate(2), 5, 1e-5);
    EXPECT_NEAR((curve.Evaluate(0.001f) - 1) / 0.001, 1, 0.02);
    EXPECT_NEAR((5 - curve.Evaluate(1.999f)) / 0.001, -1, 0.02);
    EXPECT_EQ(curve.Evaluate(2.9f), 5);
    EXPECT_FALSE(Motra::Helper2::TangentToEquationsOfMotionVector3(keys, keys, std::span(keys, 2)));
}
