/// Recognises gestures in the raw touches, for scenes that want them without the toolkit's controls, and reports them
/// to every IGestureReceiver on its object and the object's ancestors.
#pragma once

#include "engine/input/input.h"
#include "scene/core/input/two_finger_gesture.h"

namespace Orvane::Skyloom {

/// One entry for each finger; pixels from the bottom left, and seconds.
struct MoveInfo {
    std::vector<Engine::Vector2> positions, deltaPositions;
    std::vector<float> deltaTime;
};

class IGestureReceiver {
public:
    virtual void OnGestureMove(const MoveInfo&) {}
    /// A swipe has ended: where, how far it went, and how long it took.
    virtual void OnGestureSlide(const MoveInfo&) {}
    virtual void OnGestureMove2(const MoveInfo&) {}
    /// Pixels by which the fingers parted.
    virtual void OnGestureZoom(float) {}
    /// Twice the twist, in radians.
    virtual void OnGestureSwirl(float) {}

protected:
    ~IGestureReceiver() = default;
};

class TouchEvents final : public Engine::Component {
public:
    /// The pinch, in pixels, that one notch of the wheel stands for.
    float mouseWheelSensetivity = 10;

    void OnMove2(const Engine::Touch& first, const Engine::Touch& second);

private:
    struct Swipe {
        Engine::Vector2 start;
        double startTime = 0;
        /// Zero until the finger has left the place where it began.
        Engine::Vector2 direction;
    };

    void LateUpdate() override;
    void TrackSwipe(const Engine::Touch& touch);
    void EndSwipe(const Engine::Touch& touch);
    template <class Parameter, class Argument>
    void Send(void (IGestureReceiver::*handler)(Parameter), const Argument& argument);

    std::optional<Swipe> _swipe;
    GestureLock _lock;
};

} // namespace Orvane::Skyloom
