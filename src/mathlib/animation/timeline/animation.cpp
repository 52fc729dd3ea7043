/*
 * Moves the tracks to a new time and then lets the commands fire what the step passed. Tracks go
 * first, so receivers of an event find them already at the step's final time.
 */
#include "mathlib/animation/timeline/animation.h"

#include "engine/base/mathf.h"

#include <algorithm>

namespace Orvane::Motra {

void Animation::Add(std::unique_ptr<IAnimationObject> object) {
    _length = std::max(_length, object->Length());
    _animationObjects.push_back(std::move(object));
}

void Animation::SetTime(float time) {
    _previousTime.reset();
    MoveAnimationObjects(time);
}

float Animation::AddTime(float deltaTime) {
    const float from = _time;
    const float to = Engine::Mathf::Clamp(from + deltaTime, 0, _length);
    MoveAnimationObjects(to);
    ChangePosition(from, to);
    // With length 10, a step of 3 from 9 stops at 10 and answers 2.
    return from + deltaTime - to;
}

int Animation::AddTimeCycle(float deltaTime) {
    if (_length == 0) {
        SetTime(0);
        ChangePosition(0, 1);
        _previousTime.reset();
        return 1;
    }
    float from = _time;
    // Rounding down also serves backward steps: with length 10, -5 from 2 gives -1 cycle and ends
    // at 7, firing from 2 to 0 and then from 10 to 7.
    const int cycles = Engine::Mathf::FloorToInt(double(from + deltaTime) / _length);
    const float to = from + deltaTime - _length * float(cycles);
    MoveAnimationObjects(to);
    if (cycles != 0) {
        ChangePosition(from, cycles > 0 ? _length : 0);
        from = cycles > 0 ? 0 : _length;
        _previousTime.reset();
    }
    ChangePosition(from, to);
    return std::abs(cycles);
}

void Animation::MoveAnimationObjects(float time) {
    _time = time;
    for (const auto& object : _animationObjects)
        object->ChangeTime(time);
}

void Animation::ChangePosition(float from, float to) {
    const std::optional<float> previous = std::exchange(_previousTime, to);
    for (const Command& command : Commands)
        command.ChangePosition(from, to, previous);
}

} // namespace Orvane::Motra
