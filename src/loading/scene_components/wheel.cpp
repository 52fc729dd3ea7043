#include "loading/scene_components/wheel.h"

namespace Orvane {

using namespace Engine;

float ZKL_Wheel::TurnFor(Vector3 delta, Vector3 right) {
    const float distance = delta.Magnitude();
    if (!std::isfinite(distance) || distance == 0)
        return 0;
    // The direction of the move is that of the velocity, found without dividing by a frame time that may be zero.
    const float sign = Vector3::Dot(delta, right) >= 0 ? 1.0f : -1.0f;
    return 360 * distance / WHEEL_CIRCUMFERENCE * sign;
}

void ZKL_Wheel::Start() {
    if (body)
        prev = body->Position();
}

void ZKL_Wheel::Update() {
    if (!body)
        return;
    const Vector3 position = body->Position();
    if (const float degrees = TurnFor(position - prev, body->Right()); degrees != 0)
        Object().SetLocalRotation(Object().LocalRotation() * Quaternion::AngleAxis(degrees, rotateAround));
    prev = position;
}

} // namespace Orvane
