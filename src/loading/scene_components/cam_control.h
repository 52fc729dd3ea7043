/// A camera for looking at a tiled surface while it is being made: it orbits its own object around the origin with
/// the mouse, and sets up the high-resolution surface of Venus, with its clouds, on `hdsurf`. As the surface's owner it
/// gives it the camera on its own object, when the surface has none, and its distance in every frame.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/scene_object.h"

namespace Orvane {

class Obj6;

class CamControl final : public Engine::Component {
public:
    /// Degrees per ten pixels of the mouse's movement, about its own up and about its own right.
    float horizontalSpeed = 10, verticalSpeed = -10;
    /// Units per notch of the wheel, and per unit of the up and down keys, along its own forward.
    float scrollSpeed = 0.1f, upSpeed = 0.01f;
    /// How near the origin the wheel may bring it; 0 for no limit.
    float limit = 0;
    Engine::Handle<Obj6> hdsurf;
    bool Play = false, PlayReverse = false;
    Engine::Handle<Engine::SceneObject> interior;

    /// The share of the start-up that is done, for an application that embeds this one.
    static Engine::Event<float>& ReportProgress();

private:
    void Start() override;
    void Update() override;

    Engine::Handle<Engine::SceneObject> myTrans;
    Engine::Vector2 _lastMouse;
    bool _wasHeld = false;
};

} // namespace Orvane
