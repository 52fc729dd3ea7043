/*
 * Passes a component's requests for destruction, changes of state and routines on to the current
 * World, while the component itself stores only its flags.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

// Both parameters live in the coroutine's frame, so `action` outlasts the caller during the wait.
Routine After(double seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

} // namespace

void Component::SetEnabled(bool enabled) {
    // Before attachment only the flag is stored; SceneObject::Attach syncs the component later.
    if (std::exchange(_enabled, enabled) != enabled && _object)
        World::Current().Sync(*this);
}

void Component::Destroy() {
    World::Current().DestroyLater(*this);
}

void Component::DestroyImmediate() {
    World::Current().DestroyNow(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    // A refused routine is freed without having run a line, since routines start suspended.
    if (_destroyed || !_object->ActiveInHierarchy())
        return 0;
    return World::Current().Routines().Start(*this, std::move(routine));
}

RoutineId Component::CallLater(double seconds, std::function<void()> action) {
    return StartRoutine(After(seconds, std::move(action)));
}

void Component::StopRoutine(RoutineId id) {
    World::Current().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    World::Current().Routines().StopAll(*this);
}

bool Component::IsRunning(RoutineId id) const {
    return World::Current().Routines().IsRunning(id);
}

} // namespace Engine
