/// Resumes the started routines of all components when their waits are over, in the order they were started.
#pragma once

#include "engine/scene/routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Component;

class RoutineRunner {
public:
    RoutineId Start(const Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;

    void Run(bool endOfFrame);
    /// Seconds until the first of the routines is due to go on: 0 when one waits only for the next frame. None when
    /// no routine runs.
    std::optional<double> NextDue() const;
    /// Frees the routines that have ended. None may be executing.
    void Collect();

private:
    struct Running {
        Routine routine;
        const Component* owner;
        RoutineId id;
        bool ended = false;
        bool endOfFrame = false;
        int waitingSinceFrame = 0;
        double dueTime = 0;
    };

    static void Step(Running& running);

    std::vector<std::unique_ptr<Running>> _running;
    RoutineId _lastId = 0;
};

} // namespace Engine
