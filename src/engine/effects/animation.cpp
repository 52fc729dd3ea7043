/*
 * Keeps clips by name and moves the playing ones along once a frame. LateUpdate advances their
 * times and gathers the events passed, applies the curves, rewinds clips that have ended, starts
 * the next queued name if nothing plays, and sends the events. Play, Stop, Pause and the seeks
 * only change a state's flag and time, so they show at the next LateUpdate or call of Sample.
 */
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
    // The whole state is replaced, so layer, speed and wrap mode return to their defaults.
    return _states[name] = {.clip = std::move(clip)};
}

AnimationState* Animation::State(std::string_view name) {
    const auto found = _states.find(name);
    return found == _states.end() ? nullptr : &found->second;
}

void Animation::Play(std::string_view name) {
    AnimationState* wanted = State(name);
    // Checked before the loop, so that an unknown name leaves the layer's present clip running.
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

void Animation::PlayAll() {
    for (auto& [name, state] : _states)
        state.playing = true;
}

void Animation::Pause(std::string_view name) {
    if (AnimationState* state = State(name))
        state->playing = false;
}

void Animation::PauseAll() {
    for (auto& [name, state] : _states)
        state.playing = false;
}

void Animation::SeekAll(float seconds) {
    for (auto& [name, state] : _states)
        state.time = std::clamp(seconds, 0.0f, state.clip.Length());
}

void Animation::SeekAllNormalized(float share) {
    for (auto& [name, state] : _states)
        state.time = std::clamp(share, 0.0f, 1.0f) * state.clip.Length();
}

void Animation::PlayQueued(std::string_view name, QueueMode mode) {
    if (!State(name))
        return;
    if (mode == QueueMode::PlayNow) {
        _queue.clear();
        for (auto& [otherName, other] : _states)
            Rewind(other);
    }
    _queue.emplace_back(name);
    if (!IsPlaying())
        StartQueued();
}

void Animation::StartQueued() {
    while (!_queue.empty()) {
        AnimationState* next = State(_queue.front());
        _queue.pop_front();
        // The name's state may have been removed through AllStates since it was queued; the loop
        // then tries the next one.
        if (next) {
            next->time = next->speed < 0 ? next->clip.Length() : 0;
            next->playing = true;
            // LateUpdate starts queued clips after its own Sample, so without this the first
            // values would come a frame late.
            next->clip.Sample(next->time);
            return;
        }
    }
}

// A higher layer wins where two clips drive one value.
void Animation::Sample() const {
    constexpr int NONE = std::numeric_limits<int>::min();
    for (int layer = NONE;;) {
        const AnimationState* next = nullptr;
        // Finds the lowest playing layer above the last one applied. If PlayAll has two clips
        // running on layer 2, only the first by name is applied.
        for (const auto& [name, state] : _states)
            if (state.playing && state.layer > layer && (!next || state.layer < next->layer))
                next = &state;
        if (!next)
            return;
        next->clip.Sample(next->time);
        layer = next->layer;
    }
}

void Animation::Sample(std::string_view name) const {
    const auto found = _states.find(name);
    if (found != _states.end())
        found->second.clip.Sample(found->second.time);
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
    // Rewinding waits until after Sample, which needs the end time to leave the end's values in
    // place.
    for (auto& [name, state] : _states) {
        const bool atEnd = state.speed < 0 ? state.time <= 0 : state.time >= state.clip.Length();
        if (state.playing && state.wrapMode == WrapMode::Once && atEnd)
            Rewind(state);
    }
    if (!_queue.empty() && !IsPlaying())
        StartQueued();
    // Last, since a handler may replace or stop any clip.
    for (const AnimationEvent& event : passed)
        Object().SendMessage(event.message, event.argument);
}

void Animation::Advance(AnimationState& state, std::vector<AnimationEvent>& passed) {
    // The range takes in `from` but not `to`, so an event on a frame boundary is collected once.
    // In a looping clip of 2 seconds, a step from 1.9 to 2.1 collects from 1.9 up to 2.1, wraps to
    // 0.1, and then collects from 0 up to 0.1.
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
        // Landing exactly on the end leaves an event there outside the range above, and the rewind
        // in LateUpdate would lose it.
        collect(state.time, Mathf::INFINITE);
    }
}

} // namespace Engine
