/*
 * Keeps the started routines in a list and steps each when its wait is over. Step runs a routine
 * to its next wait and records that wait, which Run and NextDue then read. Stopping only sets a
 * flag, because the routine may be executing at that moment; Collect frees the flagged ones later.
 */
#include "engine/scene/routine_runner.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace Engine {

RoutineId RoutineRunner::Start(const Component& owner, Routine routine) {
    const RoutineId id = ++_lastId;
    // The first step may start further routines and grow the list; each Running has its own
    // allocation, so the reference stays good.
    Step(*_running.emplace_back(std::make_unique<Running>(std::move(routine), &owner, id)));
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (const auto& running : _running)
        running->ended |= running->id == id;
}

void RoutineRunner::StopAll(const Component& owner) {
    for (const auto& running : _running)
        running->ended |= running->owner == &owner;
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::ranges::any_of(_running, [id](const auto& running) { return running->id == id && !running->ended; });
}

void RoutineRunner::Run(bool endOfFrame) {
    // The count is taken first, so a routine started during an end-of-frame pass is not stepped a
    // second time in it.
    for (std::size_t i = 0, count = _running.size(); i < count; ++i) {
        Running& running = *_running[i];
        // Seconds(0.5) awaited in frame 100 at time 10 is due at 10.5, and never within frame 100
        // itself.
        const bool waited =
            endOfFrame || (Time::FrameCount() > running.waitingSinceFrame && Time::Now() >= running.dueTime);
        if (!running.ended && running.endOfFrame == endOfFrame && waited)
            Step(running);
    }
}

std::optional<double> RoutineRunner::NextDue() const {
    std::optional<double> first;
    for (const auto& running : _running)
        if (!running->ended) {
            const double due = running->endOfFrame ? 0 : std::max(0.0, running->dueTime - Time::Now());
            first = std::min(first.value_or(due), due);
        }
    return first;
}

void RoutineRunner::Collect() {
    // Freeing a routine runs the destructors of its locals, which may start or stop others.
    for (std::size_t i = 0; i < _running.size();) {
        if (_running[i]->ended) {
            // Taken out of the list before it is freed at the end of this block, so those
            // destructors find the list whole.
            const std::unique_ptr<Running> ended = std::move(_running[i]);
            _running.erase(_running.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

void RoutineRunner::Step(Running& running) {
    if (running.routine.Resume()) {
        running.ended = true;
        Log::Guarded("A routine failed", [&] { running.routine.RethrowFailure(); });
        return;
    }
    const Wait wait = running.routine.Waiting();
    running.endOfFrame = wait.endOfFrame;
    running.waitingSinceFrame = Time::FrameCount();
    running.dueTime = Time::Now() + wait.seconds;
}

} // namespace Engine
