/*
 * Turns the time since a gesture into eased progress. Stamp only leaves a request; the next
 * PhysicalCalc starts it when idle, or hands over to it from a running transition.
 */
#include "scene/core/camera/animation_time_ermit.h"

#include "engine/base/mathf.h"

#include <utility>

namespace Orvane::Skyloom {
namespace {

/// The share of the duration at which the two pieces meet.
constexpr float KNOT_TIME = 0.7f;
/// Both the progress there and its slope, per second.
constexpr float KNOT_VALUE = 0.9f;

} // namespace

float AnimationTimeErmit::PhysicalCalc(double now) {
    // Read before the idle branch consumes the stamp, or a fresh start would pass for an
    // interruption.
    const bool interrupted = IsActive() && IsUpdated();
    if (!IsActive())
        _start = std::exchange(_new, std::nullopt);
    if (!IsActive())
        return 0;

    const float share = Engine::Mathf::Clamp01(float(now - *_start) / _delay);
    const Sample sample = Evaluate(share);
    if (interrupted) {
        // The new run counts from its stamp, not from `now`, and takes over the old curve's speed
        // so that the motion does not jerk.
        _start = std::exchange(_new, std::nullopt);
        _startSlope = sample.slope;
    } else if (share >= 1) {
        Reset();
    }
    return sample.value;
}

AnimationTimeErmit::Sample AnimationTimeErmit::Evaluate(float share) const {
    const bool early = share <= KNOT_TIME;
    const Sample from = early ? Sample{0, _startSlope} : Sample{KNOT_VALUE, KNOT_VALUE};
    const Sample to = early ? Sample{KNOT_VALUE, KNOT_VALUE} : Sample{1, 0};
    const float x = early ? share / KNOT_TIME : (share - KNOT_TIME) / (1 - KNOT_TIME);
    // Slopes are per second while x runs from 0 to 1, so they are scaled by the piece's length.
    // With a delay of 1 and no starting slope, share 0.35 gives x = 0.5 and progress 0.45 - 0.079
    // = 0.371.
    const float seconds = _delay * (early ? KNOT_TIME : 1 - KNOT_TIME);
    const float rest = 1 - x;
    const float rise = to.value - from.value;
    return {from.value + rise * x * x * (3 - 2 * x) + seconds * x * rest * (from.slope * rest - to.slope * x),
            rise * 6 * x * rest / seconds + from.slope * rest * (1 - 3 * x) + to.slope * x * (3 * x - 2)};
}

} // namespace Orvane::Skyloom
