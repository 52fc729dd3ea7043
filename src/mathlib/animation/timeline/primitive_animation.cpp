/*
 * Drives one member of an object from an envelope: Bind resolves the path to a setter, and
 * ChangeTime feeds it values.
 */
#include "mathlib/animation/timeline/primitive_animation.h"

#include "engine/base/strings.h"

namespace Orvane::Motra {

bool PrimitiveAnimation::Bind(Engine::Handle<IAnimatable> object, std::string_view path,
                              std::unique_ptr<IEnvelope> envelope) {
    _envelope = std::move(envelope);
    _target = object;
    IAnimatable::Member member = object.Get();
    for (const std::string_view name : Engine::Strings::Split(path, '|')) {
        // For "a|b", "a" must lead to another object and "b" to a setter. A failed step leaves
        // nothing to continue from, so Bind answers false.
        IAnimatable* const* owner = std::get_if<IAnimatable*>(&member);
        member = owner && *owner ? (*owner)->FindMember(name) : IAnimatable::Member();
    }
    const auto* setter = std::get_if<IAnimatable::Setter>(&member);
    _setter = setter ? *setter : nullptr;
    return bool(_setter);
}

void PrimitiveAnimation::ChangeTime(float time) {
    if (_target && _setter)
        _setter(_envelope->Evaluate(time));
}

} // namespace Orvane::Motra
