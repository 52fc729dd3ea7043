#include "loading/scene_components/cam_control.h"

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "loading/tiles/obj6.h"

namespace Orvane {

using namespace Engine;

namespace {

/// Ten pixels of the mouse's movement are a unit of its axes.
constexpr float MOUSE_AXIS_PER_PIXEL = 0.1f;

} // namespace

Event<float>& CamControl::ReportProgress() {
    static Event<float> progress;
    return progress;
}

void CamControl::Start() {
    ReportProgress().Raise(1);
    myTrans = &Object();
    Object().LookAt(Vector3::Zero(), {0, 0, -1});
    _lastMouse = Input::MousePosition();
    Obj6* surface = hdsurf.Get();
    if (!surface)
        return;
    if (!surface->objCamera)
        surface->objCamera = Object().GetComponent<Camera>();
    surface->Init("Venus", 4, 4);
    surface->AddLayer({"_MainTex", "_BumpTex"}, "Surface/PlanetBump", "MainSurface");
    // Venus is under cloud.
    const int clouds = surface->AddLayer({"_CloudsTex"}, "TileShader/Clouds", "CloudsSurface");
    surface->SetColorForLayer(clouds, {0, 1, 0, 1});
}

void CamControl::Update() {
    SceneObject& self = *myTrans;
    // The mouse's axes are how far it moved since the last frame; a press that puts the pointer somewhere else has
    // not moved it.
    const bool held = Input::IsHeld(MouseButton::Left);
    const Vector2 mouse = Input::MousePosition();
    const Vector2 moved = held && _wasHeld ? (mouse - _lastMouse) * MOUSE_AXIS_PER_PIXEL : Vector2{};
    _lastMouse = mouse;
    _wasHeld = held;
    // The app draws no immediate-mode controls, so none can hold the pointer.
    const bool free = !self.Parent();
    if (held && free && !Input::IsHeld(Key::Z)) {
        const auto orbit = [&self](float degrees, Vector3 axis) {
            const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
            self.SetPosition(turn * self.Position());
            self.SetRotation(turn * self.Rotation());
        };
        orbit(horizontalSpeed * moved.x, self.Up());
        orbit(verticalSpeed * moved.y, self.Right());
    }
    if (const float wheel = Input::Wheel(); wheel != 0 && !Input::IsHeld(Key::LeftControl) && free) {
        const bool inwards = wheel > 0;
        if (!inwards || limit == 0 || self.Position().Magnitude() > limit)
            self.SetPosition(self.Position() + self.Forward() * (scrollSpeed * wheel));
    }
    if (const float keys = Input::Axes().y; keys != 0)
        self.SetPosition(self.Position() + self.Forward() * (upSpeed * keys));
    // The surface is a unit sphere in its object's axes.
    if (Obj6* surface = hdsurf.Get()) {
        const SceneObject& body = surface->Object();
        surface->distanceValue = Vector3::Distance(self.Position(), body.Position()) / body.LossyScale().x;
    }
}

} // namespace Orvane
