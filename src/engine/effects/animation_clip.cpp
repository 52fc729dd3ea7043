#include "engine/effects/animation_clip.h"

#include <algorithm>

namespace Engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    if (time >= keys.back().time)
        return keys.back().value;
    if (!(time > keys.front().time))
        return keys.front().value;

    const auto to = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    const Keyframe& from = *(to - 1);
    const float span = to->time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    const float ease = t * t * (3 - 2 * t);
    return from.value * (1 - ease) + to->value * ease + span * t * rest * (from.outSlope * rest - to->inSlope * t);
}

void AnimationClip::SetCurve(AnimationCurve curve, std::function<void(float)> apply) {
    if (!curve.keys.empty())
        _length = std::max(_length, curve.keys.back().time);
    _tracks.push_back({std::move(curve), std::move(apply)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    _length = std::max(_length, event.time);
    _events.insert(std::ranges::upper_bound(_events, event.time, {}, &AnimationEvent::time), std::move(event));
}

void AnimationClip::Sample(float time) const {
    for (const Track& track : _tracks)
        track.apply(track.curve.Evaluate(time));
}

} // namespace Engine
