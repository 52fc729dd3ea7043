/// An animated value that steps itself in a routine of its owner and pushes each new value to a callback.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/time.h"
#include "mathlib/numeric/easing/animated_entity.h"

namespace Orvane::MathLib {

template <class T>
class EngineAnimatedEntity : public Engine::Tracked {
public:
    /// True when the change reached its target, false (a frame later) when a newer one took over.
    using Completion = std::function<void(bool reached)>;

    /// The callback gets `initialValue` before this returns.
    EngineAnimatedEntity(T initialValue, std::function<void(T)> animationUpdate, Engine::Component& owner)
        : _animationUpdate(std::move(animationUpdate)), _owner(&owner) {
        SetValue(initialValue);
    }

    T Value() const { return _animation.Current(); }
    void SetValue(T value) { ChangeValue(value, 0); }
    /// The value last asked for.
    T Target() const { return _animation.target; }

    /// Eases from the present value. A duration of 0 completes before this returns.
    void ChangeValue(T targetValue, float animationDuration, Completion completion = {}) {
        ++_animationId;
        _animation.StartAnimation(targetValue, Value(), Curve::NonLinear, animationDuration);
        if (_animation.Processing())
            _owner->StartRoutine(Animate(this, _animationId, std::move(completion)));
        else
            Finish(completion);
    }

private:
    static Engine::Routine Animate(Engine::Handle<EngineAnimatedEntity> self, int id, Completion completion) {
        do {
            self->Push();
            co_await Engine::NextFrame();
            if (!self)
                co_return;
            if (self->_animationId != id) {
                if (completion)
                    completion(false);
                co_return;
            }
            self->_animation.Update(Engine::Time::DeltaTime());
        } while (self->_animation.Processing());
        self->Finish(completion);
    }

    void Push() const {
        if (_animationUpdate)
            _animationUpdate(Value());
    }

    void Finish(const Completion& completion) const {
        Push();
        if (completion)
            completion(true);
    }

    AnimatedEntity<T> _animation;
    int _animationId = 0;
    std::function<void(T)> _animationUpdate;
    Engine::Handle<Engine::Component> _owner;
};

using EngineAnimatedFloat = EngineAnimatedEntity<float>;
using EngineAnimatedDouble = EngineAnimatedEntity<double>;
using EngineAnimatedVector2 = EngineAnimatedEntity<Engine::Vector2>;
using EngineAnimatedVector3 = EngineAnimatedEntity<Engine::Vector3>;
using EngineAnimatedVector4 = EngineAnimatedEntity<Engine::Vector4>;
using EngineAnimatedVector3D = EngineAnimatedEntity<Vector3D>;
using EngineAnimatedVector4D = EngineAnimatedEntity<Vector4D>;
using EngineAnimatedQuaternion = EngineAnimatedEntity<Engine::Quaternion>;
using EngineAnimatedQuaternionD = EngineAnimatedEntity<QuaternionD>;

} // namespace Orvane::MathLib
