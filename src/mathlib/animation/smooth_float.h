/// A number eased towards a target along its own HermiteSpline. To move it: SetTarget, then Update.
#pragma once

#include "mathlib/animation/hermite_spline.h"

namespace Orvane::MathLib {

class SmoothFloat {
public:
    explicit SmoothFloat(HermiteSpline spline) : _spline(spline) {}

    bool IsComplete() const { return !_spline.IsActive(); }

    float Target() const { return _target; }
    /// The present value becomes the start; the transition is not restarted.
    void SetTarget(float target) {
        _start = Current();
        _target = target;
    }
    float Current() { return _start + (_target - _start) * _spline.GetValue(); }
    /// Sets only the start.
    void SetCurrent(float value) { _start = value; }
    float Start() const { return _start; }
    void SetStart(float value) { _start = value; }

    /// Restarts the transition now.
    void Update() { _spline.Change(); }
    void Reset() { _spline.Reset(); }

private:
    HermiteSpline _spline;
    float _target = 0;
    float _start = 0;
};

} // namespace Orvane::MathLib
