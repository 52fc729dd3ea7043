/*
 * Checks an easing timer by explicit times, the sorting of two-finger movements by bare vectors,
 * and the touch detector by simulated fingers in a running scene.
 */
#include "scene/core/camera/animation_time_ermit.h"
#include "scene/core/input/touch_events.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Orvane::Skyloom;

namespace {

TEST(Easing, CoversMostOfTheWayEarlyAndEndsOnTime) {
    AnimationTimeErmit timer(0.5f);
    timer.Stamp(10);
    EXPECT_EQ(timer.PhysicalCalc(10), 0);
    // After 0.35 of 0.5 seconds, 70% of the time, 90% of the way is done.
    EXPECT_NEAR(timer.PhysicalCalc(10.35), 0.9f, 1e-4f);

    // Restamped in mid-motion, the first reading still gives the old 0.9. The next, 0.0001 s
    // later, is about 0.00009 on the new curve, a speed of 0.9 per second.
    timer.Stamp(10.35);
    EXPECT_NEAR(timer.PhysicalCalc(10.35), 0.9f, 1e-4f);
    EXPECT_NEAR(timer.PhysicalCalc(10.3501) / 1e-4f, 0.9f, 0.02f) << "the speed carries over";
    EXPECT_EQ(timer.PhysicalCalc(10.86), 1);
    EXPECT_FALSE(timer.IsActive());
}

TEST(TwoFingers, PinchTwistAndSlideAreToldApart) {
    const auto typeOf = [](Vector2 first, Vector2 second) {
        return TwoFingerGesture::Classify({Vector2{100, 0}, Vector2{-100, 0}}, {first, second}).type;
    };
    // The second pair holds movements, not positions: opposite along the line between the fingers,
    // opposite across it, nearly alike, and none.
    EXPECT_EQ(typeOf({5, 0}, {-5, 0}), MoveType::Zoom);
    EXPECT_EQ(typeOf({0, 5}, {0, -5}), MoveType::Swirl);
    EXPECT_EQ(typeOf({3, 5}, {3, 4}), MoveType::Move2);
    EXPECT_FALSE(typeOf({}, {}));
}

TEST(TouchEvents, OnlyAQuickFlickIsASlide) {
    struct Receiver final : Component, IGestureReceiver {
        void OnGestureSlide(const MoveInfo& info) override { slides.push_back(info.deltaPositions[0].x); }
        void OnGestureZoom(float spread) override { zoom += spread; }
        std::vector<float> slides;
        float zoom = 0;
    };
    Testing::EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Scene});
    auto& receiver = SceneObject::Create("scene").AddComponent<Receiver>();
    // The detector sits on a child, and its gestures reach the receiver on the parent.
    receiver.Object().AddChild("detector").AddComponent<TouchEvents>();

    driver.Fling({100, 100}, {200, 100}, 100);
    driver.Fling({100, 100}, {400, 100});
    driver.Pinch({500, 300}, 100, 160);
    // Only the second fling counts, with 400 - 100 = 300; the pinch adds 160 - 100 = 60 to the
    // zoom.
    EXPECT_EQ(receiver.slides, std::vector{300.0f});
    EXPECT_NEAR(receiver.zoom, 60, 0.01f);
}

} // namespace
