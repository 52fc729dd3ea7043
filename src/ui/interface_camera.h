/// The layers of the interface and the cameras that draw them, with one unit to the pixel and the origin at the centre
/// of the screen. Back to front: "Interface", the clipping panels' layers, "Navigation", "Alert".
#pragma once

#include "engine/graphics/camera.h"

namespace Orvane::Interface {

namespace InterfaceLayers {

/// The numbers below these are the scenes'.
inline constexpr int INTERFACE = 24;
/// Clipping panels that touch or overlap on the screen need different layers: "List", "List2", "List3".
inline constexpr int LIST = 25, LIST2 = 26, LIST3 = 27;
/// For what must cover the lists.
inline constexpr int NAVIGATION = 28;
inline constexpr int ALERT = 29;
/// What the scenes' cameras must leave out.
inline constexpr Engine::LayerMask MASK = (Engine::Layers::Bit(ALERT + 1) - 1) & ~(Engine::Layers::Bit(INTERFACE) - 1);

void Name();

} // namespace InterfaceLayers

/// Keeps its camera at one unit to the pixel.
class InterfaceCamera final : public Engine::Component, public Engine::CameraHooks {
public:
    static constexpr float INTERFACE_DEPTH = 40, NAVIGATION_DEPTH = 60, ALERT_DEPTH = 70;
    /// How far along z an interface camera sees, to either side.
    static constexpr float REACH = 10000;

    /// Makes the object "InterfaceCameras", with a camera for each of "Interface", "Navigation" and "Alert". They
    /// draw over what is there, so some other camera must clear the screen.
    static Engine::SceneObject& CreateAll(Engine::SceneObject* parent = nullptr);
    static Engine::CameraSettings Settings(std::string_view layerName, float depth);

    void OnPreRender(Engine::Camera& camera) override;
};

} // namespace Orvane::Interface
