/// Wrapping times, and computing the coefficients of polynomial keys.
#pragma once

#include "engine/base/vector.h"
#include "mathlib/numeric/keyframes/keys.h"

#include <optional>
#include <span>
#include <vector>

namespace Orvane::Motra {

namespace Helper {

struct Wrapped {
    float value = 0;
    /// Whole cycles taken off; negative below the range.
    int count = 0;
};

/// Into [low, high); `low` when the range is empty.
Wrapped Range(float value, float low, float high);
/// Turns the curve upside down.
void Mirror(std::span<Key<float>> keys);

} // namespace Helper

namespace Helper2 {

using TangentKeys = std::span<const TangentKey<float>>;

/// Each segment leaves its key along TangentOut and meets the next along TangentIn.
std::vector<Key<float>> TangentToEquationsOfMotionFloat(TangentKeys keys);
/// None unless the three axes have keys at the same times.
std::optional<std::vector<Key<Engine::Vector3>>> TangentToEquationsOfMotionVector3(TangentKeys x, TangentKeys y,
                                                                                   TangentKeys z);

/// Joins the keys `begin` to `end` by parabolas without a kink, starting with the slope of the first.
template <class K>
void CalculateKeysByTimeAndValue(std::vector<Key<K>>& keys, int begin, int end) {
    for (int i = begin; i < end; ++i) {
        Key<K>& from = keys.at(i);
        Key<K>& to = keys.at(i + 1);
        const float span = to.Time - from.Time;
        to = {to.Time, to.Value, (to.Value - from.Value) * 2 / span - from.Linear};
        from = {from.Time, from.Value, from.Linear, (to.Linear - from.Linear) / (2 * span)};
    }
}

/// Times the keys so that the slope changes steadily from each to the next. A pair whose slopes cannot lead from the
/// one value to the other gets no time.
void CalculateKeysByValueAndSpeed(std::span<Key<float>> keys);

} // namespace Helper2
} // namespace Orvane::Motra
