/// Timed events of a timeline. Each is sent to the target's object as the message FunctionName, with Data.
#pragma once

#include "engine/scene/component.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvane::Motra {

class Command {
public:
    struct Event {
        float Time = 0;
        std::string FunctionName;
        std::string Data;
    };

    explicit Command(Engine::Component& target) : _target(&target) {}

    /// Fires the events between the two times, either way round. One at `from` is left out if the step before ended
    /// there, since it fired then.
    void ChangePosition(float from, float to, std::optional<float> previous) const;

    std::vector<Event> events;

private:
    Engine::Handle<Engine::Component> _target;
};

} // namespace Orvane::Motra
