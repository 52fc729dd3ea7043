#include "ui/containers/clipping_panel.h"

#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/host/screen.h"
#include "ui/interface_camera.h"
#include "ui/mouse_manager.h"

namespace Orvane::Interface {

using namespace Engine;

void ClippingPanel::OnCreate() {
    _clippingCamera = Object().GetComponent<Camera>();
    if (!_clippingCamera)
        _clippingCamera = &Object().AddComponent<Camera>(InterfaceCamera::Settings(layerName, float(depth)));
    if (Layers::Find(layerName) < 0)
        Log::Error("ClippingPanel: there is no layer \"{}\"", layerName);
    _clippingCamera->cullingMask = Layers::MaskOf({layerName});
    _clippingCamera->nearClipPlane = -InterfaceCamera::REACH;
    _clippingCamera->farClipPlane = InterfaceCamera::REACH;
    ClippingPanel::OnLayout();
}

void ClippingPanel::OnEnable() {
    Control::OnEnable();
    MouseManager::RegisterPanel(*this);
}

void ClippingPanel::OnDisable() {
    Control::OnDisable();
    MouseManager::UnregisterPanel(*this);
}

Rect ClippingPanel::ScreenClipping(Vector2 centre, Vector2 size) {
    return Rect::Around(centre + Screen::Size() / 2, {std::abs(size.x), std::abs(size.y)});
}

void ClippingPanel::OnLayout() {
    if (!_clippingCamera)
        return;
    _clippingCamera->SetPixelRect(ScreenClipping(position, size));
    // The camera rounds the rectangle and cuts it to the screen; it must look at just what lies under that.
    const Rect pixels = _clippingCamera->PixelRect();
    _clippingCamera->orthographicSize = pixels.height / 2;
    const Vector3 centre = Vector3::From(pixels.Center() - Screen::Size() / 2, Object().Position().z);
    if (Object().Position() != centre)
        Object().SetPosition(centre);
}

} // namespace Orvane::Interface
