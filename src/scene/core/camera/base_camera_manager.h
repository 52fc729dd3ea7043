/// What the camera rigs of all scenes share: a main, a HUD and a star camera, and the lists of the cameras that draw
/// for the device's screen and for an external one.
#pragma once

#include "render/points/gl_points_data.h"
#include "scene/core/camera/solar_camera.h"

namespace Orvane::Skyloom {

class BaseCameraManager : public Engine::Component {
public:
    using CameraList = std::vector<Engine::Handle<Engine::Camera>>;
    using SizeHandler = std::function<void(Engine::SceneObject& camera, int width, int height)>;

    SolarCamera& Main() { return _main; }
    SolarCamera& Hud() { return _hud; }
    SolarCamera& Stars() { return _stars; }
    Engine::Camera& MainCamera() const { return *_main.Main(); }
    Engine::Camera& HudCamera() const { return *_hud.Main(); }
    Engine::Camera& StarCamera() const { return *_stars.Main(); }
    float HudCameraPixelWidth() const { return float(HudCamera().PixelWidth()); }
    float HudCameraPixelHeight() const { return float(HudCamera().PixelHeight()); }

    CameraList DeviceCameras() const;
    CameraList DeviceCamerasForBlur() const;
    /// Points the cameras of a list at a texture; null is the screen.
    void UpdateExternalCameras(const Engine::RenderTexturePtr& texture) const;
    void UpdateDeviceCameras(const Engine::RenderTexturePtr& texture) const;

    /// Has a camera draw these point clouds too.
    static void SetPoints(Engine::Camera& camera, const GLPointsList& clouds);
    void SetMainCameraPoints(const GLPointsList& clouds) const;
    void SetStarCameraPoints(const GLPointsList& clouds) const;

    /// Puts an eye `eyeDistance` to the side of `base`, turned to the focal point.
    static void UpdateSideCamera(Engine::SceneObject& eye, const Engine::SceneObject& base, float eyeDistance,
                                 Engine::Vector3 focalPoint, Engine::Vector3 up, bool isLeft);
    /// A perspective without a far plane.
    static void UpdateCameraView(Engine::Camera& camera, float fieldOfView, float nearPlane);
    /// Calls `handler` with the present size, and after each change. The object needs a CameraSizeChanged.
    static void SetSizeChangedForCamera(Engine::SceneObject& camera, SizeHandler handler);

protected:
    SolarCamera _main, _hud, _stars;
    CameraList _externalCameras, _deviceCameras;
};

} // namespace Orvane::Skyloom
