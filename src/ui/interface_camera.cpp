/*
 * Names the interface's layers and builds one orthographic camera for each of three of them. The
 * cameras clear depth alone, so each draws over the picture already there. The orthographic size
 * is half the visible height, and OnPreRender takes it afresh from the screen, so the scale holds
 * after a resize.
 */
#include "ui/interface_camera.h"

#include "engine/host/screen.h"

namespace Orvane::Interface {

using namespace Engine;

void InterfaceLayers::Name() {
    // The names go to consecutive numbers, so their order must match the constants: 24 is
    // "Interface", 29 is "Alert".
    int layer = INTERFACE;
    for (const char* name : {"Interface", "List", "List2", "List3", "Navigation", "Alert"})
        Layers::SetName(layer++, name);
}

SceneObject& InterfaceCamera::CreateAll(SceneObject* parent) {
    SceneObject& root = SceneObject::Create("InterfaceCameras", parent);
    for (const auto& [layer, depth] :
         {std::pair{"Interface", INTERFACE_DEPTH}, {"Navigation", NAVIGATION_DEPTH}, {"Alert", ALERT_DEPTH}}) {
        SceneObject& object = root.AddChild(std::string(layer) + "Camera");
        object.AddComponent<Camera>(Settings(layer, depth));
        object.AddComponent<InterfaceCamera>();
    }
    return root;
}

CameraSettings InterfaceCamera::Settings(std::string_view layerName, float depth) {
    return {.depth = depth,
            .clearMode = ClearMode::Depth,
            .cullingMask = Layers::MaskOf({layerName}),
            .orthographic = true,
            .orthographicSize = Screen::Size().y / 2,
            .nearClipPlane = -REACH,
            .farClipPlane = REACH};
}

void InterfaceCamera::OnPreRender(Camera& camera) {
    camera.orthographicSize = Screen::Size().y / 2;
}

} // namespace Orvane::Interface
