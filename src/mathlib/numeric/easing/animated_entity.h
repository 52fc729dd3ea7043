/// A value that moves from a start to a target in a given time. It has no timer: its owner calls Update each frame.
#pragma once

#include "mathlib/numeric/quaterniond.h"
#include "mathlib/numeric/vector4d.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace Orvane::MathLib {

enum class Curve {
    /// A cosine ease in and out.
    NonLinear,
    Linear
};

template <class T>
class AnimatedEntity {
public:
    using OnFinishDelegate = std::function<void()>;

    /// Replaces a move in flight without reporting its end. A time of exactly 0 ends, and reports, at once.
    void StartAnimation(T targetEntity, T srcEntity, Curve animationCurve, float animationTime) {
        target = targetEntity;
        src = _current = srcEntity;
        curve = animationCurve;
        wholeTime = animationTime;
        _time = 1;
        _progress = 0;
        _processing = true;
        if (animationTime == 0) {
            Arrive();
            StopAnimation();
        }
    }

    /// The step that uses up the time answers `target`; the step after it raises OnFinish.
    T Update(float deltaTime) {
        if (_time == 0)
            StopAnimation();
        // OnFinish may have started another move.
        if (_time == 0)
            return _current = target;
        _time = wholeTime > 0 ? std::max(0.0f, _time - deltaTime / wholeTime) : 0;
        if (_time == 0) {
            Arrive();
            return _current;
        }
        _progress = curve == Curve::NonLinear ? 0.5f * std::cos(Engine::Mathf::PI * _time) + 0.5f : 1 - _time;
        return _current = Interpolate(src, target, 1 - _progress, _progress);
    }

    /// Reports the end now. The value still travels on if Update is called, without a second report.
    void StopAnimation() {
        if (!std::exchange(_processing, false))
            return;
        // A copy, since the callback may assign its successor.
        if (const OnFinishDelegate finish = OnFinish)
            finish();
    }

    static T Interpolate(T x1, T x2, float alpha1, float alpha2) {
        if constexpr (requires { x1.Normalized().EulerAngles(); })
            return T::Slerp(x1, x2, alpha2);
        else
            return x1 * alpha1 + x2 * alpha2;
    }

    /// A move was started and its end has not been reported yet.
    bool Processing() const { return _processing; }
    T Current() const { return _current; }
    /// The share done, after easing.
    float Progress() const { return _progress; }
    float PartElapsed() const { return 1 - _time; }
    float PartLeft() const { return _time; }

    /// Read at every step: writing it bends a move in flight, or sets an idle value at the next Update.
    T target{};
    T src{};
    /// Seconds.
    float wholeTime = 1;
    Curve curve = Curve::NonLinear;
    OnFinishDelegate OnFinish;

private:
    void Arrive() {
        _time = 0;
        _progress = 1;
        _current = target;
    }

    T _current{};
    /// The share of the duration still to run.
    float _time = 0;
    float _progress = 0;
    bool _processing = false;
};

using AnimatedFloat = AnimatedEntity<float>;
using AnimatedDouble = AnimatedEntity<double>;
using AnimatedVector2 = AnimatedEntity<Engine::Vector2>;
using AnimatedVector3 = AnimatedEntity<Engine::Vector3>;
using AnimatedVector4 = AnimatedEntity<Engine::Vector4>;
using AnimatedVector3D = AnimatedEntity<Vector3D>;
using AnimatedVector4D = AnimatedEntity<Vector4D>;
using AnimatedQuaternion = AnimatedEntity<Engine::Quaternion>;
using AnimatedQuaternionD = AnimatedEntity<QuaternionD>;

} // namespace Orvane::MathLib
