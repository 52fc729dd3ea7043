/// Turns its object at a constant rate about one of the object's own axes: a solar array on its gimbal.
#pragma once

#include "engine/scene/scene_object.h"

namespace Orvane {

class ZKL_RotateObject final : public Engine::Component {
public:
    /// Degrees per second.
    float speed = 1;
    Engine::Vector3 axis{0, 0, 1};

private:
    void OnCreate() override { Turn(); }
    void Update() override { Turn(); }
    void Turn();
};

} // namespace Orvane
