/*
 * Reads the wheel and the touches once a frame and sends what it recognises up the object tree. A
 * single finger reports its moves at once, while its swipe is followed from frame to frame and
 * reported only when the finger lifts. Two fingers are classified afresh each frame, and the lock
 * keeps the kind from flickering.
 */
#include "scene/core/input/touch_events.h"

#include "engine/host/screen.h"
#include "engine/scene/time.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// In pixels, and pixels a second.
float MinSwipeLength() {
    // On a screen 1200 pixels wide this is 30 pixels, and the speed below 120 a second.
    return std::floor(float(Screen::Width()) / 40);
}

float MinSwipeSpeed() {
    return std::floor(float(Screen::Width()) / 10);
}

} // namespace

template <class Parameter, class Argument>
void TouchEvents::Send(void (IGestureReceiver::*handler)(Parameter), const Argument& argument) {
    // No receiver can stop the walk: each one up to the root gets the gesture. The loop runs over
    // a copy of the components, not the object's own list, while handlers run.
    for (const SceneObject* object = &Object(); object; object = object->Parent())
        for (Component* component : std::vector(object->Components()))
            if (auto* receiver = dynamic_cast<IGestureReceiver*>(component))
                (receiver->*handler)(argument);
}

void TouchEvents::LateUpdate() {
    // The wheel goes straight out, without asking the lock.
    if (Input::Wheel() != 0)
        Send(&IGestureReceiver::OnGestureZoom, mouseWheelSensetivity * Input::Wheel());

    const std::span<const Touch> touches = Input::Touches();
    const auto count = [&](TouchPhase phase) { return std::size_t(std::ranges::count(touches, phase, &Touch::phase)); };
    // Also leaves when there are no touches, as both counts are then zero. Fingers that have only
    // just landed have no movement to judge.
    if (count(TouchPhase::Began) == touches.size())
        return;
    if (count(TouchPhase::Ended) == touches.size()) {
        if (touches.size() == 1)
            EndSwipe(touches[0]);
        _swipe.reset();
    } else if (touches.size() == 1) {
        const Touch& touch = touches[0];
        if (touch.phase == TouchPhase::Moved)
            Send(&IGestureReceiver::OnGestureMove,
                 MoveInfo{{touch.position}, {touch.deltaPosition}, {touch.deltaTime}});
        // A resting finger is tracked too, so a pause beyond the minimum length drops the swipe.
        TrackSwipe(touch);
    } else if (touches.size() == 2 && count(TouchPhase::Moved) > 0) {
        OnMove2(touches[0], touches[1]);
    }
}

void TouchEvents::TrackSwipe(const Touch& touch) {
    if (!_swipe) {
        // Starts from where the finger was before this frame's movement.
        _swipe = Swipe{touch.position - touch.deltaPosition, Time::Now()};
        return;
    }
    const Vector2 travel = touch.position - _swipe->start;
    if (travel.Magnitude() <= MinSwipeLength())
        return;
    // Both the average since the start and this frame must be fast enough. At 1200 pixels wide, 60
    // pixels pass after 0.4 seconds, which ask for 48, but not after 0.6, which ask for 72.
    const bool fast = travel.Magnitude() >= MinSwipeSpeed() * (Time::Now() - _swipe->startTime) &&
                      touch.deltaPosition.Magnitude() >= MinSwipeSpeed() * touch.deltaTime;
    // Allows about 37 degrees of change from the last direction, which is renewed each time, so a
    // gentle curve still passes.
    const bool straight =
        _swipe->direction == Vector2{} || Vector2::Dot(_swipe->direction, travel.Normalized()) >= 0.8f;
    if (fast && straight)
        _swipe->direction = travel.Normalized();
    else
        _swipe.reset();
}

void TouchEvents::EndSwipe(const Touch& touch) {
    // The length is checked again, since the finger may have come back towards its start.
    if (!_swipe || _swipe->direction == Vector2{} ||
        Vector2::Distance(touch.position, _swipe->start) <= MinSwipeLength())
        return;
    Send(&IGestureReceiver::OnGestureSlide,
         MoveInfo{{touch.position}, {touch.position - _swipe->start}, {float(Time::Now() - _swipe->startTime)}});
}

void TouchEvents::OnMove2(const Touch& first, const Touch& second) {
    const auto gesture =
        TwoFingerGesture::Classify({first.position, second.position}, {first.deltaPosition, second.deltaPosition});
    if (!gesture.type || !_lock.Allows(*gesture.type))
        return;
    // Taken before sending, whether or not a receiver uses the gesture.
    _lock.Accept(*gesture.type);
    switch (*gesture.type) {
    case MoveType::Zoom: Send(&IGestureReceiver::OnGestureZoom, gesture.spread); break;
    case MoveType::Swirl: Send(&IGestureReceiver::OnGestureSwirl, 2 * gesture.twist); break;
    case MoveType::Move2:
        Send(&IGestureReceiver::OnGestureMove2, MoveInfo{{first.position, second.position},
                                                         {first.deltaPosition, second.deltaPosition},
                                                         {first.deltaTime, second.deltaTime}});
        break;
    }
}

} // namespace Orvane::Skyloom
