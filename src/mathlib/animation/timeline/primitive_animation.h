/// A track that writes an envelope's value into a member of an object, named by a path such as "lamp|brightness".
#pragma once

#include "mathlib/animation/timeline/animation.h"
#include "mathlib/numeric/keyframes/envelopes.h"

namespace Orvane::Motra {

/// An object that names the members which can be animated.
class IAnimatable {
public:
    using Setter = std::function<void(const EnvelopeValue&)>;
    /// Unknown, a part that lives as long as this object, or a value.
    using Member = std::variant<std::monostate, IAnimatable*, Setter>;

    virtual ~IAnimatable() = default;

    virtual Member FindMember(std::string_view name) = 0;

protected:
    template <class T>
    static Setter Field(T& field) {
        return [&field](const EnvelopeValue& value) { field = std::get<T>(value); };
    }
};

class PrimitiveAnimation final : public IAnimationObject {
public:
    PrimitiveAnimation(Engine::Handle<IAnimatable> object, std::string_view path, std::unique_ptr<IEnvelope> envelope) {
        Bind(object, path, std::move(envelope));
    }

    /// False when the path names no value. Nothing is written then, nor once the object is gone.
    bool Bind(Engine::Handle<IAnimatable> object, std::string_view path, std::unique_ptr<IEnvelope> envelope);

    float Length() const override { return _envelope->Length(); }
    void ChangeTime(float time) override;

private:
    Engine::Handle<IAnimatable> _target;
    IAnimatable::Setter _setter;
    std::unique_ptr<IEnvelope> _envelope;
};

} // namespace Orvane::Motra
