/// The cheap stand-in for the scattering atmosphere: a flat disc with an atmosphere texture that faces the camera,
/// kept just in front of a body and sized to its rim. It moves only while its renderer is in view.
#pragma once

#include "engine/graphics/renderer.h"

namespace Orvane {

class AtmosphereFake final : public Engine::Component {
public:
    /// In front of the rim's plane, in radii.
    static constexpr float SHIFT = 0.2f;

    /// The body's sphere, whose local scale is its radius.
    Engine::Handle<Engine::SceneObject> TargetObject;
    Engine::Handle<Engine::SceneObject> MainCamera;

    bool IsVisible() const { return _isVisible; }
    /// Places the disc for the present camera.
    void Place();

private:
    void OnCreate() override;
    void LateUpdate() override;

    bool _isVisible = false;
    Engine::Connection _visibility;
};

} // namespace Orvane
