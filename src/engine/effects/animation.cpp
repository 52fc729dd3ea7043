#include "engine/effects/animation.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace Engine {
namespace {

void Rewind(AnimationState& state) {
    state.playing = false;
    state.time = 0;
}

} // namespace

AnimationState& Animation::AddClip(const std::string& name, AnimationClip clip) {
    return _states[name] = {.clip = std::move(clip)};
}

AnimationState* Animation::State(std::string_view name) {
    const auto found = _states.find(name);
    return found == _states.end() ? nullptr : &found->second;
}

void Animation::Play(std::string_view name) {
    AnimationState* wanted = State(name);
    if (!wanted)
        return;
    for (auto& [otherName, other] : _states)
        if (&other != wanted && other.layer == wanted->layer)
            Rewind(other);
    wanted->playing = true;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = State(name))
        Rewind(*state);
}

// A higher layer wins where two clips drive one value.
void Animation::Sample() const {
    constexpr int NONE = std::numeric_limits<int>::min();
    for (int layer = NONE;;) {
        const AnimationState* next = nullptr;
        for (const auto& [name, state] : _states)
            if (state.playing && state.layer > layer && (!next || state.layer < next->layer))
                next = &state;
        if (!next)
            return;
        next->clip.Sample(next->time);
        layer = next->layer;
    }
}

bool Animation::IsPlaying() const {
    return std::ranges::any_of(_states, [](const auto& entry) { return entry.second.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const auto found = _states.find(name);
    return found != _states.end() && found->second.playing;
}

void Animation::LateUpdate() {
    std::vector<AnimationEvent> passed;
    for (auto& [name, state] : _states)
        if (state.playing)
            Advance(state, passed);
    Sample();
    for (auto& [name, state] : _states) {
        const bool atEnd = state.speed < 0 ? state.time <= 0 : state.time >= state.clip.Length();
        if (state.playing && state.wrapMode == WrapMode::Once && atEnd)
            Rewind(state);
    }
    // Last, since a handler may replace or stop any clip.
    for (const AnimationEvent& event : passed)
        Object().SendMessage(event.message, event.argument);
}

void Animation::Advance(AnimationState& state, std::vector<AnimationEvent>& passed) {
    const auto collect = [&](float from, float to) {
        for (const AnimationEvent& event : state.clip.Events())
            if (event.time >= from && event.time < to)
                passed.push_back(event);
    };
    const float before = state.time;
    state.time += state.speed * Time::DeltaTime();
    collect(before, state.time);
    if (state.wrapMode == WrapMode::Loop && (state.time > state.clip.Length() || state.time < 0)) {
        state.time = Mathf::Repeat(state.time, state.clip.Length());
        if (state.speed > 0)
            collect(0, state.time);
    } else if (state.wrapMode == WrapMode::Once && state.time == state.clip.Length()) {
        collect(state.time, Mathf::INFINITE);
    }
}

} // namespace Engine
