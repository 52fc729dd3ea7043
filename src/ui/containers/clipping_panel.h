/// Clips one layer to the control's rectangle: its camera is the only one that draws that layer, and the pointer
/// hits controls on the layer only inside the rectangle.
#pragma once

#include "engine/base/geometry.h"
#include "ui/control.h"

namespace Engine {
class Camera;
}

namespace Orvane::Interface {

class ClippingPanel : public Control {
public:
    /// These two are read when the panel is created.
    std::string layerName = "List";
    /// Among cameras; higher draws later.
    int depth = 50;

    Engine::Camera* ClippingCamera() const { return _clippingCamera; }
    /// A laid-out rectangle in pixels from the screen's bottom-left corner.
    static Engine::Rect ScreenClipping(Vector2 centre, Vector2 size);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLayout() override;

private:
    Handle<Engine::Camera> _clippingCamera;
};

} // namespace Orvane::Interface
