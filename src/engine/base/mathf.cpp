/*
 * Eases, wraps, compares and rounds single scalars. The functions keep no state of their own:
 * SmoothDamp carries its motion from step to step in the caller's velocity. The three rounding
 * conversions go through ToInt, so saturation and NaN are settled in one place.
 */
#include "engine/base/mathf.h"

#include <algorithm>

namespace Engine::Mathf {

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float Repeat(float value, float length) {
    // The floor makes negative values wrap upwards: -1 with length 3 gives -1 + 3 = 2. Rounding
    // can land a tiny negative value on length itself, and the clamp keeps it from going beyond.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0, length) : 0;
}

bool Approximately(float a, float b) {
    // The smallest normal float keeps the bound above zero, so that 0 and 0 pass the strict
    // comparison.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float Asin(float value) {
    return std::asin(Clamp(value, -1, 1));
}

float Acos(float value) {
    return std::acos(Clamp(value, -1, 1));
}

// T. Lowe, "Critically Damped Ease-In/Ease-Out Smoothing", Game Programming Gems 4 (2004).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0)
        return current;
    // The floor keeps omega finite, and keeps INFINITE * smoothTime below from becoming NaN.
    smoothTime = std::max(smoothTime, 1e-4f);
    const float omega = 2 / smoothTime;
    const float decay = std::exp(-omega * deltaTime);
    const float offset = Clamp(current - target, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float push = (velocity + omega * offset) * deltaTime;
    const float next = current - offset + (offset + push) * decay;
    velocity = (velocity - omega * push) * decay;
    // True when the step passed the target: from 9 towards 10, a next of 10.5 returns 10 and stops
    // the motion.
    if ((target > current) == (next > target)) {
        velocity = 0;
        return target;
    }
    return next;
}

int ToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // NaN must go first: clamp would let it through, and casting it to int is undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int FloorToInt(double value) {
    return ToInt(std::floor(value));
}

int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

} // namespace Engine::Mathf
