#include "movies/spacecraft/ground_body.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Skyloom::Spacecraft {

CameraBody::CameraBody(CharacterController& controller, float eyeHeight, float radius)
    : _controller(&controller), _eyeHeight(eyeHeight) {
    controller.radius = radius;
    // The capsule reaches a radius over the eye, so that the near plane stays out of what the head meets.
    controller.height = std::max(eyeHeight + radius, 2 * radius);
    controller.stepOffset = 0.25f * eyeHeight;
    controller.skinWidth = std::min(controller.skinWidth, 0.1f * radius);
}

Vector3 CameraBody::Move(Vector3 from, Vector3 motion) {
    CharacterController* controller = _controller.Get();
    if (!controller)
        return from + motion;
    SceneObject& feet = controller->Object();
    feet.SetPosition(from - Vector3::Up() * _eyeHeight);
    controller->Move(motion);
    return feet.Position() + Vector3::Up() * _eyeHeight;
}

bool CameraBody::IsGrounded() const {
    const CharacterController* controller = _controller.Get();
    return controller && controller->IsGrounded();
}

} // namespace Orvane::Skyloom::Spacecraft
