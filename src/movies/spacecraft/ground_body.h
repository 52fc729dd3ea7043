/// What the ground camera needs of the scene's collision: a body that moves as far as the ground and the craft let it,
/// and says whether it stands on the ground. CameraBody is the one that the scene's physics moves.
#pragma once

#include "engine/base/vector.h"
#include "engine/physics/character_controller.h"

namespace Orvane::Skyloom::Spacecraft {

class CharacterBody {
public:
    virtual ~CharacterBody() = default;
    /// From `from` by `motion`, as far as what it meets allows; answers where the body ends up.
    virtual Engine::Vector3 Move(Engine::Vector3 from, Engine::Vector3 motion) = 0;
    /// After the last Move: whether the body stands on the ground.
    virtual bool IsGrounded() const = 0;
};

/// An eye at the top of an upright capsule, `eyeHeight` over its feet, which slides along the scene's colliders and
/// climbs what is lower than a quarter of its height. The controller's object is moved with it.
class CameraBody final : public CharacterBody {
public:
    /// The controller's radius and height are set from these.
    CameraBody(Engine::CharacterController& controller, float eyeHeight, float radius);

    Engine::Vector3 Move(Engine::Vector3 from, Engine::Vector3 motion) override;
    bool IsGrounded() const override;

private:
    Engine::Handle<Engine::CharacterController> _controller;
    float _eyeHeight;
};

} // namespace Orvane::Skyloom::Spacecraft
