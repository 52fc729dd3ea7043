/*
 * Runs animation clips through a real engine loop and checks which clips play, the time they stand
 * at, the value they write and the events they send; the curve tests need no engine. The fixture's
 * clips all write to one shared value and report to one listener, so a test reads the outcome
 * there after letting the driver wait. Waits go a little past a clip's end, or stay clear of an
 * event, so that the frame length does not decide the result.
 */
#include "engine/effects/animation.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

struct AnimationTest : testing::Test {
    struct Listener : Component {
        // Collects the argument of every message whatever its name, so the order of the letters in
        // `heard` is the order of the events.
        bool OnMessage(std::string_view, std::string_view argument) override {
            heard += argument;
            return true;
        }
        std::string heard;
    };

    // Makes a two-second clip that eases from 10 to 20 and sends its own name at one second, then
    // starts it. Layer and wrap mode are set before Play, because playing a clip stops the others
    // on its layer. Tests hold the returned reference across later calls, so adding a clip must
    // not move the states already there.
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

    // Members are set up in the order written: the engine, then the object with its player, then
    // the listener on that same object.
    Testing::EngineDriver driver{{.graphics = false}};
    Animation& player = SceneObject::Create("animator").AddComponent<Animation>();
    Listener& listener = player.Object().AddComponent<Listener>();
    float value = 0;
};

TEST_F(AnimationTest, ClampedClipEasesSendsItsEventOnceAndKeepsPlaying) {
    Add("a", 1, WrapMode::ClampForever);
    driver.Wait(0.5);
    // A quarter of the way through, the ease is 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, and 10 + 10 *
    // 0.15625 = 11.5625.
    EXPECT_NEAR(value, 11.5625, 1e-3);
    driver.Wait(5);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(listener.heard, "a");

    Add("b", 2, WrapMode::Loop);
    EXPECT_TRUE(player.IsPlaying("a"));
    Add("c", 1, WrapMode::Once);
    EXPECT_FALSE(player.IsPlaying("a"));
    driver.Wait(3.5);
    // In 3.5 seconds the loop of "b" passes its event at 1 and 3 seconds, and "c" passes its own
    // once at 1, after "b" in the same frame.
    EXPECT_EQ(listener.heard, "abcb");
}

TEST_F(AnimationTest, ClipPlayedOnceEndsAtEitherEnd) {
    AnimationState& state = Add("a", 0, WrapMode::Once);
    driver.Wait(2.1);
    EXPECT_EQ(value, 20);
    EXPECT_FALSE(player.IsPlaying());

    // Played backwards, the clip has to begin at its end; it then finishes at time 0, where the
    // curve gives 10.
    state.SetNormalizedTime(1);
    state.speed = -1;
    player.Play("a");
    driver.Wait(2.1);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AnimationTest, ClipsPauseWhereTheyAreAndSeekTogether) {
    AnimationState& a = Add("a", 0, WrapMode::ClampForever);
    AnimationState& b = Add("b", 0, WrapMode::ClampForever);
    // With lengths of 2 and 4 seconds, a shared seek by fraction and one by seconds give different
    // times.
    b.clip.ExtendTo(4);
    EXPECT_FALSE(a.playing) << "same layer";
    player.PlayAll();
    EXPECT_TRUE(a.playing && b.playing) << "every state plays, whatever its layer";
    driver.Wait(0.5);
    player.PauseAll();
    driver.Wait(1);
    EXPECT_NEAR(a.time, 0.5, 0.02);
    player.Play("a");
    driver.Wait(0.5);
    EXPECT_NEAR(a.time, 1, 0.02) << "goes on from where it paused";

    // Half gives 1 of 2 seconds and 2 of 4; shares outside 0 to 1 stop at the nearer end.
    for (const auto& [share, timeA, timeB] : {std::tuple{0.5f, 1.0f, 2.0f}, {1.5f, 2.0f, 4.0f}, {-1.0f, 0.0f, 0.0f}}) {
        player.SeekAllNormalized(share);
        EXPECT_EQ(a.time, timeA) << share;
        EXPECT_EQ(b.time, timeB) << share;
    }
    player.SeekAll(3);
    EXPECT_EQ(a.time, 2) << "clamped to the clip";
    EXPECT_EQ(b.time, 3);

    player.PauseAll();
    player.SeekAll(1);
    // Cleared so that any write by Sample would show. Without a name it passes over paused clips;
    // with one it samples the clip at its current time, here 1 second, the middle of the ease.
    value = 0;
    player.Sample();
    EXPECT_EQ(value, 0) << "nothing plays";
    player.Sample("a");
    EXPECT_EQ(value, 15);
    EXPECT_EQ(player.AllStates().size(), 2u);
}

TEST_F(AnimationTest, QueuedClipsPlayOneAfterAnother) {
    AnimationState& a = Add("a", 0, WrapMode::Once);
    AnimationState& b = Add("b", 1, WrapMode::Once);
    AnimationState& c = Add("c", 2, WrapMode::ClampForever);
    // The three clips were all running, as each has its own layer. PlayNow stops them across
    // layers, unlike a plain Play.
    player.PlayQueued("a", QueueMode::PlayNow);
    EXPECT_TRUE(a.playing);
    EXPECT_FALSE(b.playing || c.playing) << "the others stop";
    player.PlayQueued("b");
    // A name without a clip must not hold up the queue: "c" still follows "b".
    player.PlayQueued("missing");
    player.PlayQueued("c");
    driver.Wait(1);
    EXPECT_TRUE(a.playing && !b.playing);
    driver.Wait(1.1);
    EXPECT_TRUE(b.playing && !a.playing) << "starts when the one before ends";
    // 2.1 seconds have passed and "a" took 2 of them, so "b" stands near 0.1.
    EXPECT_LT(b.time, 0.2);
    driver.Wait(2);
    EXPECT_TRUE(c.playing && !b.playing);
    driver.Wait(3);
    EXPECT_TRUE(c.playing) << "a clamped clip holds its end";
    EXPECT_EQ(value, 20);

    player.PlayQueued("a", QueueMode::PlayNow);
    EXPECT_TRUE(a.playing && !c.playing);
    // "a" had run to its end before, so playing it from the queue starts it over.
    EXPECT_EQ(a.time, 0);
}

TEST(AnimationClip, KeysSitOnAFrameGrid) {
    AnimationClip clip;
    EXPECT_EQ(clip.FrameRate(), 24);
    EXPECT_EQ(clip.FrameTime(790), 32.916668f);
    clip.SetCurve(AnimationCurve::EaseInOut(0, 0, 10, 1), [](float) {});
    clip.ExtendTo(clip.FrameTime(2500));
    // Extending to less than the present length leaves it as it is.
    clip.ExtendTo(5);
    EXPECT_EQ(clip.Length(), 2500.0f / 24);
}

// Sampled finely, a smooth curve passes through its keys and stays within each span's two values.
TEST(AnimationCurve, SmoothTangentsPassThroughTheKeysWithoutOvershooting) {
    using Points = std::vector<std::pair<float, float>>;
    const Points cases[] = {
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
        {{0, 0}, {1, 0}, {1.5f, 1}, {4, 1}, {4.1f, 5}},
        {{0, 0}, {1, 10}, {2, 0}},
        {{0, 1}, {0.1f, 2}, {5, 100}, {5.2f, 101}},
        {{0, 5}, {24, -5}, {48, -5.1f}, {72, 30}},
        {{2, 7}},
    };
    for (const Points& points : cases) {
        const AnimationCurve curve = AnimationCurve::Smooth(points);
        AnimationCurve added;
        // Adds the keys last to first; testing before the decrement keeps the unsigned index from
        // wrapping below 0.
        for (std::size_t i = points.size(); i-- > 0;)
            added.AddKey(points[i].first, points[i].second);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [time, value] = points[i];
            EXPECT_EQ(curve.Evaluate(time), value) << time;
            EXPECT_EQ(added.keys[i].inSlope, curve.keys[i].inSlope) << "added in any order " << time;
            if (i + 1 == points.size())
                continue;
            const float low = std::min(value, points[i + 1].second), high = std::max(value, points[i + 1].second);
            for (int step = 1; step < 100; ++step) {
                const float at = time + (points[i + 1].first - time) * float(step) / 100;
                const float sample = curve.Evaluate(at);
                EXPECT_TRUE(sample >= low - 1e-4f && sample <= high + 1e-4f) << at << " gives " << sample;
            }
        }
        EXPECT_EQ(curve.keys.front().outSlope, 0) << "flat at the start";
        EXPECT_EQ(curve.keys.back().inSlope, 0) << "and at the end";
    }
    const AnimationCurve peak = AnimationCurve::Smooth(cases[2]);
    EXPECT_EQ(peak.keys[1].inSlope, 0) << "flat at a turning point";
    // Only the span from 1 to 2 is straight: the slopes at the first and last key are flat, so the
    // outer spans bend.
    const AnimationCurve line = AnimationCurve::Smooth(cases[0]);
    EXPECT_NEAR(line.Evaluate(1.5f), 1.5f, 1e-6) << "a straight line stays straight between inner keys";

    AnimationCurve replaced = AnimationCurve::Smooth(cases[0]);
    // A key already stands at time 2, so this replaces its value and the count stays 4.
    replaced.AddKey(2, 1);
    EXPECT_EQ(replaced.keys.size(), 4u);
    EXPECT_EQ(replaced.Evaluate(2), 1);
    EXPECT_EQ(replaced.keys[1].inSlope, 0) << "neighbours follow: the values around it are now 0, 1, 1";
}

TEST(AnimationCurve, ASpanBetweenEqualKeysHoldsTheirValueExactly) {
    // A value read through a truncation, as a day count is, must not dip below a held key between its two ends.
    AnimationCurve curve;
    for (const auto& [time, value] :
         {std::pair{0.0f, -1180.0f}, {420.9f, -2451.0f}, {434.8f, -2451.0f}, {437.6f, -2628.0f}})
        curve.keys.push_back({time, value});
    // Truncated to a whole number, -2450.9998 would become -2450, so nearly equal is not enough.
    // The first miss ends the test, as the loop takes about 1,390 steps.
    for (float time = 420.9f; time <= 434.8f; time += 0.01f)
        ASSERT_EQ(curve.Evaluate(time), -2451.0f) << time;
}

TEST(AnimationCurve, StepsHoldEachValueUntilTheNextTime) {
    const std::pair<float, float> points[] = {{0, 0}, {2, 1}, {3, 1}, {5, 2}};
    const AnimationCurve curve = AnimationCurve::Steps(points);
    // A step takes effect at its own time: 1.99 still gives 0 and 2 gives 1. Times outside the
    // keys take the nearest end's value.
    for (const auto& [time, value] : {std::pair{-1.0f, 0.0f}, {1.99f, 0.0f}, {2, 1}, {4.99f, 1}, {5, 2}, {9, 2}})
        EXPECT_EQ(curve.Evaluate(time), value) << time;
}

} // namespace
