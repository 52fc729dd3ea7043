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
    // From the first key's value by the change, so that a span between two equal keys holds that value exactly.
    return from.value + (to->value - from.value) * ease + span * t * rest * (from.outSlope * rest - to->inSlope * t);
}

AnimationCurve AnimationCurve::Smooth(std::span<const std::pair<float, float>> points) {
    AnimationCurve curve;
    for (const auto& [time, value] : points)
        curve.keys.push_back({time, value});
    curve.SmoothTangents();
    return curve;
}

// Two keys at one time make a jump: Evaluate takes the later one from that time on.
AnimationCurve AnimationCurve::Steps(std::span<const std::pair<float, float>> points) {
    AnimationCurve curve;
    for (const auto& [time, value] : points) {
        if (!curve.keys.empty() && curve.keys.back().value != value)
            curve.keys.push_back({time, curve.keys.back().value});
        curve.keys.push_back({time, value});
    }
    return curve;
}

void AnimationCurve::AddKey(float time, float value) {
    auto at = std::ranges::lower_bound(keys, time, {}, &Keyframe::time);
    if (at != keys.end() && at->time == time)
        at->value = value;
    else
        at = keys.insert(at, {time, value});
    const auto index = std::size_t(at - keys.begin());
    for (std::size_t i = index > 0 ? index - 1 : 0; i <= index + 1 && i < keys.size(); ++i)
        SmoothTangent(i);
}

void AnimationCurve::SmoothTangents() {
    for (std::size_t i = 0; i < keys.size(); ++i)
        SmoothTangent(i);
}

// The weighted harmonic mean of the two secants (Fritsch and Butland): never more than three times the smaller one,
// which keeps every span of the Hermite curve monotone, and zero where the secants differ in sign.
void AnimationCurve::SmoothTangent(std::size_t index) {
    Keyframe& key = keys[index];
    key.inSlope = key.outSlope = 0;
    if (index == 0 || index + 1 >= keys.size())
        return;
    const Keyframe& before = keys[index - 1];
    const Keyframe& after = keys[index + 1];
    const float h0 = key.time - before.time, h1 = after.time - key.time;
    if (!(h0 > 0 && h1 > 0))
        return;
    const float d0 = (key.value - before.value) / h0, d1 = (after.value - key.value) / h1;
    if (!(d0 * d1 > 0))
        return;
    key.inSlope = key.outSlope = 3 * (h0 + h1) / ((2 * h1 + h0) / d0 + (h1 + 2 * h0) / d1);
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
