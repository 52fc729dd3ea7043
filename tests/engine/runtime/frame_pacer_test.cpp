/*
 * Checks when the frame pacer decides that the picture is still and may rest, and what wakes it.
 * Each case is a script of frames, played to a fresh pacer one check interval apart, with the
 * expected resting state after every frame. The pacer gets its pictures through a callback that
 * may fail, and compares successive ones. A second test runs at 60 frames a second and counts how
 * often that callback is used.
 */
#include "engine/runtime/frame_pacer.h"

#include <gtest/gtest.h>
#include <iterator>
#include <optional>

using namespace Engine;

namespace {

constexpr int SIDE = 100;

/// A grey picture whose first `changed` pixels are `level` brighter.
Image Picture(int changed = 0, int level = 100) {
    // Only red changes, and `level` may be at most 195, since 60 + 195 fills the byte.
    Image image = Image::Filled(SIDE, SIDE, {60, 60, 60, 255});
    for (int i = 0; i < changed; ++i)
        image.pixels[std::size_t(i)].r = std::uint8_t(60 + level);
    return image;
}

TEST(FramePacer, RestsWhileThePictureKeepsStillAndWakesOnAnEventOrAMovingPicture) {
    const double check = FramePacer::CHECK_SECONDS;
    // `few` is 10 of 10,000 pixels; `many` is the first whole number above the large share.
    const int few = 10, many = int(FramePacer::LARGE_SHARE * SIDE * SIDE) + 1;
    // One frame: whether something keeps the engine busy, the picture read (none when reading
    // fails), and whether the pacer should rest afterwards.
    struct Step {
        bool busy;
        std::optional<Image> picture;
        bool resting;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // Four still pictures, after which it rests, and then `after`.
    const auto rested = [](std::vector<Step> after) {
        // Four pictures make three comparisons, and rest begins with the third. The first picture
        // has nothing to be compared with.
        std::vector<Step> steps{
            {false, Picture(), false}, {false, Picture(), false}, {false, Picture(), false}, {false, Picture(), true}};
        steps.insert(steps.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
        return steps;
    };
    // What counts is the change from one picture to the next, so going back to the plain picture
    // is a change too. Four small changes in a row wake the pacer at the fourth, while four spread
    // over seven frames, with three still ones between, do not. After a large change, three equal
    // comparisons are needed again before it rests.
    const Case cases[] = {
        {"a still picture rests after a window of comparisons", rested({})},
        {"a drift within the tolerance is still",
         {{false, Picture(), false},
          {false, Picture(SIDE * SIDE, FramePacer::TOLERANCE), false},
          {false, Picture(), false},
          {false, Picture(SIDE * SIDE, FramePacer::TOLERANCE), true}}},
        {"a few pixels that change each time are a drift",
         {{false, Picture(), false}, {false, Picture(3), false}, {false, Picture(), false}, {false, Picture(3), true}}},
        {"one small change in the window still rests",
         {{false, Picture(), false},
          {false, Picture(), false},
          {false, Picture(few), false},
          {false, Picture(few), true}}},
        {"small changes that go on wake it", rested({{false, Picture(few), true},
                                                     {false, Picture(), true},
                                                     {false, Picture(few), true},
                                                     {false, Picture(), false}})},
        {"at rest, a few small changes close together are still a drift", rested({{false, Picture(few), true},
                                                                                  {false, Picture(), true},
                                                                                  {false, Picture(), true},
                                                                                  {false, Picture(), true},
                                                                                  {false, Picture(), true},
                                                                                  {false, Picture(few), true},
                                                                                  {false, Picture(), true}})},
        {"a large change wakes it at once, and the window starts again", rested({{false, Picture(many), false},
                                                                                 {false, Picture(many), false},
                                                                                 {false, Picture(many), false},
                                                                                 {false, Picture(many), true}})},
        {"the user, or a routine waiting for the next frame, wakes it at once", rested({{true, Picture(), false}})},
        {"without a picture it never rests",
         {{false, std::nullopt, false},
          {false, std::nullopt, false},
          {false, std::nullopt, false},
          {false, std::nullopt, false}}},
    };
    for (const Case& test : cases) {
        // A new pacer for each case, so no history carries over.
        FramePacer pacer;
        double now = 0;
        for (const Step& step : test.steps) {
            pacer.AfterFrame(now, step.busy, [&](Image& picture) {
                if (step.picture)
                    picture = *step.picture;
                return step.picture.has_value();
            });
            EXPECT_EQ(pacer.Resting(), step.resting) << test.what << " at " << now;
            // A whole interval passes between steps, which makes each step due for a comparison.
            now += check;
        }
    }
}

TEST(FramePacer, AtTheFullRateThePictureIsReadOnlyAFewTimesASecond) {
    FramePacer pacer;
    int reads = 0;
    const auto read = [&](Image& picture) {
        ++reads;
        picture = Picture();
        return true;
    };
    // The frames cover 41/60, about 0.68 seconds. Three reads give two comparisons, one short of
    // what rest takes, though the picture never changes.
    for (int frame = 0; frame < 42; ++frame)
        pacer.AfterFrame(frame / 60.0, false, read);
    EXPECT_EQ(reads, 3);
    EXPECT_FALSE(pacer.Resting());
}

} // namespace
