/*
 * Wraps times into a range and turns keys given by tangents or speeds into polynomial
 * coefficients. The coefficients are stored in the key that starts the segment and apply to the
 * time since that key.
 */
#include "mathlib/numeric/keyframes/key_helpers.h"

#include <algorithm>

namespace Orvane::Motra {

using Engine::Vector3;

// In the range 0 to 10, 23 gives value 3 and count 2, while -3 gives 7 and -1, since the count is
// rounded down.
Helper::Wrapped Helper::Range(float value, float low, float high) {
    const float span = high - low;
    if (span == 0)
        return {low, 0};
    const int count = Engine::Mathf::FloorToInt((value - low) / span);
    return {value - span * float(count), count};
}

void Helper::Mirror(std::span<Key<float>> keys) {
    for (Key<float>& key : keys)
        key = {key.Time, -key.Value, -key.Linear, -key.Quadratic, -key.Cubic};
}

std::vector<Key<float>> Helper2::TangentToEquationsOfMotionFloat(TangentKeys keys) {
    std::vector<Key<float>> result;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const TangentKey<float>& from = keys[i];
        result.push_back({from.Time, from.Value});
        // The key keeps zero coefficients and so holds its value. Two keys at one time are left
        // out because the span is a divisor below.
        if (i + 1 == keys.size() || from.Type == TangentType::Step || keys[i + 1].Time == from.Time)
            continue;
        const TangentKey<float>& to = keys[i + 1];
        const double startSlope = std::tan(from.TangentOut * Engine::Mathf::DEG_TO_RAD);
        const double endSlope = std::tan(to.TangentIn * Engine::Mathf::DEG_TO_RAD);
        const double span = to.Time - from.Time;
        const double meanSlope = (to.Value - from.Value) / span;
        result.back().Linear = float(startSlope);
        // The two terms make the cubic reach the next value with the next slope. From 0 to 4 in 2
        // seconds with flat ends they are 3 and -1: 3 * 4 - 1 * 8 = 4.
        result.back().Quadratic = float((3 * meanSlope - 2 * startSlope - endSlope) / span);
        result.back().Cubic = float((startSlope + endSlope - 2 * meanSlope) / (span * span));
    }
    return result;
}

std::optional<std::vector<Key<Vector3>>> Helper2::TangentToEquationsOfMotionVector3(TangentKeys x, TangentKeys y,
                                                                                    TangentKeys z) {
    constexpr auto TIME = &TangentKey<float>::Time;
    // Lists of different lengths are unequal too, so one index fits all three below.
    if (!std::ranges::equal(x, y, {}, TIME, TIME) || !std::ranges::equal(x, z, {}, TIME, TIME))
        return std::nullopt;
    const auto xs = TangentToEquationsOfMotionFloat(x);
    const auto ys = TangentToEquationsOfMotionFloat(y);
    const auto zs = TangentToEquationsOfMotionFloat(z);
    std::vector<Key<Vector3>> result;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        using Axis = Key<float>;
        const auto gather = [&](float Axis::*field) { return Vector3{xs[i].*field, ys[i].*field, zs[i].*field}; };
        result.push_back(
            {xs[i].Time, gather(&Axis::Value), gather(&Axis::Linear), gather(&Axis::Quadratic), gather(&Axis::Cubic)});
    }
    return result;
}

void Helper2::CalculateKeysByValueAndSpeed(std::span<Key<float>> keys) {
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        Key<float>& from = keys[i];
        Key<float>& to = keys[i + 1];
        const float meanSlope = (from.Linear + to.Linear) / 2;
        // Values 0 and 6 with slopes 1 and 3 have a mean slope of 2, hence a span of 3 and a
        // quadratic term of 1/3. The new time builds on the one set in the previous round; the
        // first key keeps its own.
        const float span = meanSlope == 0 ? 0 : std::max(0.0f, (to.Value - from.Value) / meanSlope);
        to.Time = from.Time + span;
        from.Quadratic = span > 0 ? (to.Linear - from.Linear) / (2 * span) : 0;
        from.Cubic = 0;
    }
}

} // namespace Orvane::Motra
