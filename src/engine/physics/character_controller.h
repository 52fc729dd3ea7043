/// Moves its object over the scene's mesh colliders as an upright capsule whose lowest point is the object's
/// position: it slides along what it meets, climbs steps up to `stepOffset`, follows the ground down and never ends a
/// move below the ground under it. A collider that has moved into it pushes it aside at its next move. Main thread
/// only.
#pragma once

#include "engine/scene/scene_object.h"

namespace Engine {

class CharacterController final : public Component {
public:
    /// Units; the capsule is `height` tall, its bottom at the object's position.
    float radius = 0.4f, height = 1.8f;
    /// The tallest rock or ledge that a move climbs without being stopped.
    float stepOffset = 0.3f;
    /// Degrees: steeper ground does not count as standing.
    float slopeLimit = 45;
    /// The gap kept to what the capsule touches.
    float skinWidth = 0.02f;
    /// Units per second squared, for SimpleMove.
    float gravity = 9.81f;

    /// Moves by `motion`, in world units, at once.
    void Move(Vector3 motion);
    /// Walks at `velocity` (units per second; its vertical part is ignored) for this frame's time, and falls when
    /// nothing is under it. Answers IsGrounded. A frame of no time moves nothing.
    bool SimpleMove(Vector3 velocity);

    /// Whether the last move ended standing on ground no steeper than `slopeLimit`.
    bool IsGrounded() const { return _grounded; }
    /// Of the last move, in units per second.
    Vector3 Velocity() const { return _velocity; }

private:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CharacterController>(*this); }

    bool _grounded = false;
    float _fallSpeed = 0;
    Vector3 _velocity;
};

} // namespace Engine
