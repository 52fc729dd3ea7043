/*
 * Checks the plain geometry behind captions: which overlapping boxes are kept, how a box is pushed
 * back on screen, and how text is scaled to a readable height. It works on bare rectangles and
 * numbers, so no engine is started. Each table row holds its input beside the expected result.
 */
#include "scene/bodies/parts/caption_layout.h"

#include <gtest/gtest.h>

namespace Orvane::Skyloom {
namespace {

using CaptionLayout::Candidate;
using Engine::Rect;

// In the chain, the middle box spans 30 to 70 and loses to the first, so it no longer stands in
// the way of the third at 60. In the last row the button removes the first box, which then hides
// nothing: the second stays and pushes out the third.
TEST(CaptionLayout, OverlappingNamesGiveWayToTheMoreImportant) {
    struct Case {
        const char* what;
        std::vector<Candidate> candidates;
        std::vector<Rect> obstacles;
        // One flag for each candidate, in the order given and not by importance.
        std::vector<bool> kept;
    };
    const std::vector<Case> cases{
        {"apart, all kept", {{{0, 0, 40, 12}, 1}, {{50, 0, 40, 12}, 2}}, {}, {true, true}},
        {"a continent over its desert, whatever the order",
         {{{10, 5, 40, 12}, 0.1f}, {{0, 0, 60, 16}, 3}},
         {},
         {false, true}},
        {"a chain: the middle one loses, both ends stay",
         {{{0, 0, 40, 12}, 3}, {{30, 0, 40, 12}, 2}, {{60, 0, 40, 12}, 1}},
         {},
         {true, false, true}},
        {"equals: the first given wins", {{{0, 0, 40, 12}, 1}, {{20, 4, 40, 12}, 1}}, {}, {true, false}},
        {"edges that only touch do not overlap", {{{0, 0, 40, 12}, 1}, {{40, 0, 40, 12}, 2}}, {}, {true, true}},
        {"under a button, even the most important goes",
         {{{0, 0, 40, 12}, 9}, {{100, 0, 40, 12}, 1}},
         {{{-10, -10, 30, 30}}},
         {false, true}},
        {"one that lost to a hidden one is not brought back by it",
         {{{0, 0, 40, 12}, 5}, {{30, 0, 40, 12}, 4}, {{60, 0, 40, 12}, 3}},
         {{{0, 0, 10, 10}}},
         {false, true, false}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CaptionLayout::Thin(test.candidates, test.obstacles), test.kept) << test.what;
}

TEST(CaptionLayout, ABoxIsMovedTheShortestWayInsideTheScreen) {
    // The right edge is -640 + 1280 = 640. A box from 620 to 680 is 40 too far, so it moves to
    // 580. One 1300 wide cannot fit in 1280 and gives no result.
    const Rect screen{-640, -360, 1280, 720};
    struct Case {
        Rect box;
        std::optional<Rect> inside;
    };
    for (const Case& test : std::vector<Case>{
             {{-20, 0, 40, 12}, Rect{-20, 0, 40, 12}},
             {{620, 0, 60, 12}, Rect{580, 0, 60, 12}},
             {{-700, -365, 80, 12}, Rect{-640, -360, 80, 12}},
             {{0, 355, 40, 12}, Rect{0, 348, 40, 12}},
             {{-700, 0, 1300, 12}, std::nullopt},
         }) {
        const auto moved = CaptionLayout::KeepInside(test.box, screen);
        // Has to stop the test on a mismatch, since the expected value is dereferenced below.
        ASSERT_EQ(moved.has_value(), test.inside.has_value());
        if (moved) {
            EXPECT_EQ(moved->x, test.inside->x);
            EXPECT_EQ(moved->y, test.inside->y);
            EXPECT_EQ(moved->width, test.box.width);
        }
    }
}

// Heights from 12 to 20 are left alone: 6 is doubled to 12, and 200 is cut to a tenth. A height of
// 0 gives 1 instead of a division by zero.
TEST(CaptionLayout, TextIsBroughtToAReadableHeight) {
    EXPECT_FLOAT_EQ(CaptionLayout::ReadableScale(6, 12, 20), 2);
    EXPECT_FLOAT_EQ(CaptionLayout::ReadableScale(15, 12, 20), 1);
    EXPECT_FLOAT_EQ(CaptionLayout::ReadableScale(200, 12, 20), 0.1f);
    EXPECT_FLOAT_EQ(CaptionLayout::ReadableScale(0, 12, 20), 1) << "nothing laid out yet";
}

} // namespace
} // namespace Orvane::Skyloom
