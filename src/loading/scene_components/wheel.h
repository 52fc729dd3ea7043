/// Turns a wheel by the distance its vehicle travels. The wheel's circumference is fixed at WHEEL_CIRCUMFERENCE
/// units (so a wheel that turns true is 0.305 units in radius), and a vehicle drives forwards along its +X.
#pragma once

#include "engine/scene/scene_object.h"

namespace Orvane {

class ZKL_Wheel final : public Engine::Component {
public:
    static constexpr float WHEEL_CIRCUMFERENCE = 1.9163716f;

    /// The vehicle, whose travel turns the wheel.
    Engine::Handle<Engine::SceneObject> body;
    /// The axle, in the wheel's own axes.
    Engine::Vector3 rotateAround{0, 1, 0};

    /// Degrees that a move of the body by `delta` turns the wheel: forwards (along `right`, or not at all) turns
    /// it one way, backwards the other.
    static float TurnFor(Engine::Vector3 delta, Engine::Vector3 right);

private:
    void Start() override;
    void Update() override;

    Engine::Vector3 prev;
};

} // namespace Orvane
