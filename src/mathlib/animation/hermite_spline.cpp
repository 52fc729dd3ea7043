/*
 * Evaluates the eased progress and its rate from the clock. GetValue and Change both go through
 * At, and Change feeds the rate it finds into the next transition.
 */
#include "mathlib/animation/hermite_spline.h"

#include "engine/base/mathf.h"
#include "engine/scene/time.h"

namespace Orvane::MathLib {

float HermiteSpline::GetValue() {
    const float share = TimeShare(_duration);
    if (share >= 1)
        Reset();
    return At(share, _duration).progress;
}

float HermiteSpline::Change() {
    const auto length = float(_timeEnd - _timeBegin);
    // Sampled before the times are overwritten, over the length the old transition began with. An
    // idle spline has length 0, which must not be divided by.
    const Sample reached = IsActive() ? At(TimeShare(length), length) : Sample{};
    _startDT = reached.rate;
    _timeBegin = Engine::Time::Now();
    _timeEnd = _timeBegin + _duration;
    return reached.progress;
}

float HermiteSpline::TimeShare(float length) const {
    return Engine::Mathf::Clamp01(float(Engine::Time::Now() - _timeBegin) / length);
}

HermiteSpline::Sample HermiteSpline::At(float timeShare, float length) const {
    const bool first = timeShare <= _weightTime;
    const float span = first ? _weightTime : 1 - _weightTime;
    const Sample from = first ? Sample{0, _startDT} : Sample{_weight, _weight};
    const Sample to = first ? Sample{_weight, _weight} : Sample{1, 0};
    const float seconds = length * span;
    // The position within the segment: with a joint at 0.25, a share of 0.625 gives 0.375 / 0.75 =
    // 0.5. Rates are per second, hence the factor `seconds` below.
    const float u = (first ? timeShare : timeShare - _weightTime) / span;
    const float u2 = u * u, u3 = u2 * u;

    const float blend = 3 * u2 - 2 * u3;
    return {.progress = (1 - blend) * from.progress + blend * to.progress +
                        seconds * ((u3 - 2 * u2 + u) * from.rate + (u3 - u2) * to.rate),
            .rate = 6 * (u - u2) * (to.progress - from.progress) / seconds + (3 * u2 - 4 * u + 1) * from.rate +
                    (3 * u2 - 2 * u) * to.rate};
}

} // namespace Orvane::MathLib
