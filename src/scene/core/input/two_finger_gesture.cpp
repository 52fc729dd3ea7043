/*
 * Decides from one frame's movement whether two fingers slide, pinch or twist, and keeps a change
 * of kind from coming too soon. Callers classify first, then ask Allows, and call Accept for a
 * gesture they take.
 */
#include "scene/core/input/two_finger_gesture.h"

#include "engine/scene/time.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr double LOCK_SECONDS = 0.2;

bool SlideTogether(Vector2 first, Vector2 second) {
    // Less than 60 degrees apart, and the second less than about twice as long as the first: 4 and
    // 7 pass, 4 and 9 do not.
    return Vector2::Dot(first.Normalized(), second.Normalized()) > 0.5f &&
           std::abs(first.Magnitude() - second.Magnitude()) < first.Magnitude() + 1e-5f;
}

} // namespace

TwoFingerGesture TwoFingerGesture::Classify(const Interface::FingerPair& positions,
                                            const Interface::FingerPair& deltas) {
    const Vector2 span = positions[0] - positions[1];
    const Vector2 spanBefore = span - deltas[0] + deltas[1];
    const Vector2 now = span.Normalized();
    const Vector2 before = spanBefore.Normalized();
    TwoFingerGesture gesture{.spread = span.Magnitude() - spanBefore.Magnitude(),
                             .twist = Mathf::Asin(before.x * now.y - before.y * now.x)};

    // With 200 pixels between the fingers and a twist of 0.1, the arc is 40, so a zoom needs a
    // spread above 20. Without spread or twist the type stays empty.
    const float arc = std::abs(2 * span.Magnitude() * gesture.twist);
    if (SlideTogether(deltas[0], deltas[1]))
        gesture.type = MoveType::Move2;
    else if (std::abs(gesture.spread) > arc / 2)
        gesture.type = MoveType::Zoom;
    else if (arc > 0)
        gesture.type = MoveType::Swirl;
    return gesture;
}

bool GestureLock::Allows(MoveType type) const {
    // Each accepted frame renews the time, so a gesture under way keeps the others out.
    return type == _type || SecondsSinceLast() >= LOCK_SECONDS;
}

void GestureLock::Accept(MoveType type) {
    _type = type;
    _time = Time::Now();
}

double GestureLock::SecondsSinceLast() const {
    return Time::Now() - _time;
}

} // namespace Orvane::Skyloom
