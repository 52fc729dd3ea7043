/// A rotation eased towards a target along its own HermiteSpline. To move it: SetTarget, then Start.
#pragma once

#include "engine/base/quaternion.h"
#include "mathlib/animation/hermite_spline.h"

namespace Orvane::MathLib {

class SmoothQuaternion {
public:
    using Quaternion = Engine::Quaternion;

    explicit SmoothQuaternion(HermiteSpline spline) : _spline(spline) {}

    bool IsComplete() const { return !_spline.IsActive(); }

    Quaternion Target() const { return _target; }
    /// During a transition, the share of the old target not yet reached is added to the new one.
    void SetTarget(Quaternion target) {
        _start = _current;
        _target = IsComplete() ? target : Quaternion::Slerp({}, _target, 1 - _spline.GetValue()) * target;
    }
    Quaternion Current() {
        if (_spline.IsActive())
            _current = Quaternion::Slerp(_start, _target, _spline.GetValue());
        return _current;
    }
    void SetCurrent(Quaternion value) { _start = _current = value; }

    void Start() { _spline.Change(); }
    /// Goes back to where the transition began.
    void Reset() {
        _current = _start;
        _spline.Reset();
    }

private:
    HermiteSpline _spline;
    Quaternion _target, _start, _current;
};

} // namespace Orvane::MathLib
