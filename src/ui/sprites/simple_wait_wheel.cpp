/*
 * Takes the angle from the clock instead of adding up steps: at Speed 1, 2.5 seconds give 450,
 * hence 90 degrees.
 */
#include "ui/sprites/simple_wait_wheel.h"

#include "engine/scene/time.h"

namespace Orvane::Interface {

void SimpleWaitWheel::Update() {
    const double degrees = std::fmod(std::trunc(Engine::Time::Now() * Speed * 180), 360);
    Object().SetRotation(Engine::Quaternion::AngleAxis(-float(degrees), Engine::Vector3::Forward()));
}

} // namespace Orvane::Interface
