/// The timer of one eased camera motion. Progress follows a two-piece Hermite curve that covers most of the way early
/// and creeps to its end; a new gesture restarts it at its present speed. Times are engine seconds.
#pragma once

#include <optional>

namespace Orvane::Skyloom {

class AnimationTimeErmit {
public:
    explicit AnimationTimeErmit(float delay) : _delay(delay) {}

    bool IsActive() const { return _start.has_value(); }
    /// Whether a gesture waits to be taken in.
    bool IsUpdated() const { return _new.has_value(); }

    void Stamp(double now) { _new = now; }
    /// Ends the transition where it is.
    void Reset() { _start.reset(); }

    /// The progress, 0 to 1. When a gesture interrupts a transition this is the progress of the old one, and the new
    /// one runs from here on.
    float PhysicalCalc(double now);

private:
    struct Sample {
        float value, slope;
    };

    Sample Evaluate(float share) const;

    float _delay;
    std::optional<double> _start, _new;
    /// Progress per second at the start.
    float _startSlope = 0;
};

} // namespace Orvane::Skyloom
