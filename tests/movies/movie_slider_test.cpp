/*
 * Drives a slider with simulated touches and checks its two ways of moving: a drag sets the
 * progress directly, while a tap sets a goal that later frames approach at the slider's speed. The
 * steps build on each other, as the glide starts where the drag ended.
 */
#include "movies/player/movie_slider.h"
#include "support/basics/runs.h"
#include "support/ui/ui_driver.h"
#include "ui/builder.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane::Interface;
using namespace Orvane::Skyloom::Movies;

namespace {

TEST(MovieSlider, FollowsADragAtOnceAndGlidesToATappedPoint) {
    Testing::UiStage stage{{.makeRun = Testing::Runs::Movies}};
    MovieSlider* slider = nullptr;
    stage.Build([&](SceneObject& root) {
        const Node node = Add<MovieSlider>(Attach(root).Fill(), "Seek").Size(464, TOUCH_SIZE).TakesInput();
        AddIconButton(node, "MovieSliderButton", "Icons/Play");
        node->speed = 0.5f;
        slider = node;
    });
    int actions = 0;
    const auto connection = slider->OnUserAction.Connect([&](MovieSlider&) { ++actions; });
    const Rect rect = slider->ScreenRect();
    const float y = rect.y + rect.height / 2;
    // The thumb travels 32 points short of either end: 200 points each side of the centre.
    const auto at = [&](float share) { return Vector2(rect.x + 32 + share * (rect.width - 64), y); };

    // On a track of 400 points, these shares lie 132 and 232 points from the left edge.
    stage.Press(at(0.25f));
    stage.MoveTo(at(0.5f), 3);
    EXPECT_NEAR(slider->Progress(), 0.5f, 1e-3) << "a drag moves it at once";
    stage.Release();
    // Press, move and release together count as one user action.
    EXPECT_EQ(actions, 1);
    const Button& thumb = stage.Get<Button>("Subject/Seek/MovieSliderButton");
    EXPECT_NEAR(Testing::UiDriver::CenterOf(thumb).x, at(0.5f).x, 1);

    // From 0.5 to 1 at 0.5 a second takes one second: about 0.75 after the first wait, and exactly
    // 1 after 1.1 s in all.
    stage.Tap(at(1));
    EXPECT_LT(slider->Progress(), 0.6f) << "a tap glides there at half the track a second";
    stage.Wait(0.5);
    EXPECT_NEAR(slider->Progress(), 0.75f, 0.05f);
    stage.Wait(0.6);
    EXPECT_EQ(slider->Progress(), 1);
    EXPECT_EQ(slider->ProgressAt({rect.x - 10, y}), -1) << "off the control";
    slider->SetProgress(2);
    EXPECT_EQ(slider->Progress(), 1);
}

} // namespace
