/// Maps what a perspective camera sees onto an orthographic one whose unit is a pixel and whose origin is the centre
/// of the screen. This is how markers find their bodies.
#pragma once

#include "engine/graphics/camera.h"

namespace Orvane::Skyloom {

class ConvertWorldToScreen {
public:
    ConvertWorldToScreen(Engine::Camera& projectionCamera, Engine::Camera& orthographicCamera)
        : _projectionCamera(&projectionCamera), _orthographicCamera(&orthographicCamera) {}

    /// Takes in the cameras as they stand now.
    void Calculate();
    /// z lies within the orthographic camera's range, or is -1 for a point behind the camera.
    Engine::Vector3 TransformPosition(Engine::Vector3 world) const;

private:
    Engine::Handle<Engine::Camera> _projectionCamera, _orthographicCamera;
    /// For points relative to the eye, which keeps a small body steady far from the origin.
    Engine::Matrix4x4 _eyeToClip;
    Engine::Vector3 _eye;
    Engine::Vector2 _halfSize;
    float _near = 0, _far = 0;
};

} // namespace Orvane::Skyloom
