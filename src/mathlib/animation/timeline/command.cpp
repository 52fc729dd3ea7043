/*
 * Picks the events that a step passes and sends them to the target, if it still exists.
 */
#include "mathlib/animation/timeline/command.h"

#include "engine/scene/scene_object.h"

#include <algorithm>

namespace Orvane::Motra {

void Command::ChangePosition(float from, float to, std::optional<float> previous) const {
    for (const Event& event : events) {
        const bool passed = event.Time >= std::min(from, to) && event.Time <= std::max(from, to);
        // Steps 0 to 1 and 1 to 2 fire an event at 1 once.
        const bool firedBefore = event.Time == from && previous == from;
        if (_target && passed && !firedBefore)
            _target->Object().SendMessage(event.FunctionName, event.Data);
    }
}

} // namespace Orvane::Motra
