/*
 * Evaluates keyframe curves by finding the two keys around a time and blending between them or
 * running the first one's cubic. Outside the keys, BehaviorAt picks the rule, and the cyclic rules
 * use Wrap to bring the time back before FindSegment is asked. FindSegment needs two keys, so its
 * callers deal with shorter lists first.
 */
#include "mathlib/numeric/keyframes/envelopes.h"

#include "mathlib/numeric/keyframes/key_helpers.h"
#include "mathlib/numeric/mathfx.h"

#include <algorithm>
#include <optional>

namespace Orvane::Motra {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

/// None within the keys, of which there is at least one.
template <class KeyType>
std::optional<Behavior> BehaviorAt(const KeyList<KeyType>& list, float time) {
    if (time < list.Keys.front().Time)
        return list.PreBehave;
    // The time of the last key already counts as after the keys, so REPEAT answers the first value
    // there.
    return time >= list.LastTime() ? std::optional(list.PostBehave) : std::nullopt;
}

template <class KeyType>
const KeyType& NearerEnd(const std::vector<KeyType>& keys, float time) {
    return time < keys.front().Time ? keys.front() : keys.back();
}

template <class KeyType>
Helper::Wrapped Wrap(const std::vector<KeyType>& keys, float time, Behavior behavior) {
    Helper::Wrapped wrapped = Helper::Range(time, keys.front().Time, keys.back().Time);
    // With keys from 0 to 10, time 13 wraps to 3 in cycle 1 and is mirrored to 7. Comparing with 0
    // also catches the remainder -1 of odd cycles below the range.
    if (behavior == Behavior::OSCILLATE && wrapped.count % 2 != 0)
        wrapped.value = keys.front().Time + keys.back().Time - wrapped.value;
    return wrapped;
}

/// The index of the key that starts the segment, among two keys or more.
template <class KeyType>
std::size_t FindSegment(const std::vector<KeyType>& keys, float time) {
    std::size_t i = 0;
    // Stops at the last segment, so `i + 1` stays a valid index even for a time beyond the keys.
    while (i + 2 < keys.size() && time > keys[i + 1].Time)
        ++i;
    return i;
}

template <class K>
K Blend(K a, K b, float t) {
    if constexpr (std::is_same_v<K, double>)
        return MathLib::Mathfx::Lerp(a, b, t);
    else if constexpr (std::is_same_v<K, float>)
        return Engine::Mathf::Lerp(a, b, t);
    else
        return K::Lerp(a, b, t);
}

} // namespace

template <class K>
K Polynomial<K>::Evaluate(float time) const {
    const auto& keys = this->Keys;
    if (keys.size() < 2)
        return keys.empty() ? K{} : keys[0].Value;

    K offset{};
    if (const auto behavior = BehaviorAt(*this, time)) {
        const Key<K>& end = NearerEnd(keys, time);
        if (behavior == Behavior::CONSTANT)
            return end.Value;
        if (behavior == Behavior::LINEAR)
            return end.Value + end.Linear * (time - end.Time);
        const Helper::Wrapped wrapped = Wrap(keys, time, *behavior);
        time = wrapped.value;
        // If the value climbs from 0 to 5 over times 0 to 10, time 23 wraps to 3 with count 2 and
        // gets 10 added.
        if (behavior == Behavior::OFFSET)
            offset = (keys.back().Value - keys.front().Value) * float(wrapped.count);
    }
    const Key<K>& key = keys[FindSegment(keys, time)];
    const float d = time - key.Time;
    return key.Value + (key.Linear + (key.Quadratic + key.Cubic * d) * d) * d + offset;
}

bool EnvelopeBoolean::ValueAt(float time) const {
    if (Keys.empty())
        return true;
    if (time < Keys.front().Time || time >= Keys.back().Time)
        return NearerEnd(Keys, time).Value;
    return Keys[FindSegment(Keys, time)].Value;
}

template <class K>
EnvelopeValue SampledEnvelope<K>::Evaluate(float time) const {
    const auto& keys = this->Keys;
    if (keys.size() < 2)
        return keys.empty() ? K{} : keys[0].Value;

    const auto behavior = BehaviorAt(*this, time);
    if (behavior == Behavior::CONSTANT)
        return NearerEnd(keys, time).Value;
    // LINEAR and OFFSET leave the time as it is, so the share passed to Blend can lie outside 0 to
    // 1.
    if (behavior == Behavior::REPEAT || behavior == Behavior::OSCILLATE)
        time = Wrap(keys, time, *behavior).value;
    const std::size_t i = FindSegment(keys, time);
    const float span = keys[i + 1].Time - keys[i].Time;
    // Two keys at the same time would divide by zero, so the earlier one's value is used.
    return Blend(keys[i].Value, keys[i + 1].Value, span > 0 ? (time - keys[i].Time) / span : 0);
}

EnvelopeValue EnvelopeVec3::Evaluate(float time) const {
    return Vector3{X.Evaluate(time), Y.Evaluate(time), Z.Evaluate(time)};
}

float EnvelopeVec3::Length() const {
    return std::max({0.0f, X.LastTime(), Y.LastTime(), Z.LastTime()});
}

// The member templates are defined in this file, so other files can link only against the types
// listed here.
template struct Polynomial<float>;
template struct Polynomial<Vector3>;
template class SampledEnvelope<float>;
template class SampledEnvelope<double>;
template class SampledEnvelope<Vector3>;
template class SampledEnvelope<Quaternion>;

} // namespace Orvane::Motra
