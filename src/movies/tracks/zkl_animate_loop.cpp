/*
 * Rewinds every state of the animation when the component is created, then queues the clips in the
 * order in which the animation lists them.
 */
#include "movies/tracks/zkl_animate_loop.h"

#include "engine/base/log.h"
#include "engine/effects/animation.h"
#include "engine/scene/scene_object.h"

namespace Orvane::Skyloom::Movies {

void ZKL_AnimateLoop::OnCreate() {
    auto* animation = Object().GetComponent<Engine::Animation>();
    if (!animation) {
        Engine::Log::Warning("animation == null in {}", Object().Name());
        return;
    }
    std::vector<std::string> names;
    for (auto& [name, state] : animation->AllStates()) {
        state.SetNormalizedTime(0);
        names.push_back(name);
    }
    // Only the first clip interrupts what is playing; each later one waits its turn.
    for (std::size_t i = 0; i < names.size(); ++i)
        animation->PlayQueued(names[i], i == 0 ? Engine::QueueMode::PlayNow : Engine::QueueMode::CompleteOthers);
    animation->Sample();
}

} // namespace Orvane::Skyloom::Movies
