#include "scene/core/camera/base_camera_manager.h"

#include "engine/scene/scene.h"
#include "render/points/gl_point_renderer.h"
#include "scene/core/camera/camera_size_changed.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// While an external screen is in use, one camera stands for all the others on the device.
BaseCameraManager::CameraList OnDevice(const BaseCameraManager::CameraList& normally) {
    const SceneObject* device = Scene::Find("/DeviceCamera");
    return device ? BaseCameraManager::CameraList{device->GetComponent<Camera>()} : normally;
}

void SetTarget(const BaseCameraManager::CameraList& cameras, const RenderTexturePtr& texture) {
    for (Camera* camera : cameras)
        if (camera)
            camera->target = texture;
}

} // namespace

BaseCameraManager::CameraList BaseCameraManager::DeviceCameras() const {
    return OnDevice(_deviceCameras);
}

BaseCameraManager::CameraList BaseCameraManager::DeviceCamerasForBlur() const {
    return OnDevice(_externalCameras);
}

void BaseCameraManager::UpdateExternalCameras(const RenderTexturePtr& texture) const {
    SetTarget(_externalCameras, texture);
}

void BaseCameraManager::UpdateDeviceCameras(const RenderTexturePtr& texture) const {
    SetTarget(DeviceCameras(), texture);
}

void BaseCameraManager::SetPoints(Camera& camera, const GLPointsList& clouds) {
    *camera.Object().AddComponent<GLPointRenderer>().ListPointsData = clouds;
}

void BaseCameraManager::SetMainCameraPoints(const GLPointsList& clouds) const {
    for (Camera* eye : {_main.Left(), _main.Right()})
        if (eye)
            SetPoints(*eye, clouds);
}

void BaseCameraManager::SetStarCameraPoints(const GLPointsList& clouds) const {
    for (Camera* eye : {_stars.Left(), _stars.Right()})
        if (eye)
            SetPoints(*eye, clouds);
}

void BaseCameraManager::UpdateSideCamera(SceneObject& eye, const SceneObject& base, float eyeDistance,
                                         Vector3 focalPoint, Vector3 up, bool isLeft) {
    eye.SetPosition(base.Position() + base.Right() * (isLeft ? -eyeDistance : eyeDistance));
    eye.LookAt(focalPoint, up);
}

void BaseCameraManager::UpdateCameraView(Camera& camera, float fieldOfView, float nearPlane) {
    camera.fieldOfView = fieldOfView;
    camera.nearClipPlane = nearPlane;
    camera.farClipPlane = Mathf::INFINITE;
}

void BaseCameraManager::SetSizeChangedForCamera(SceneObject& camera, SizeHandler handler) {
    const Handle watcher = camera.GetComponent<CameraSizeChanged>();
    const Handle sized = camera.GetComponent<Camera>();
    handler(camera, sized->PixelWidth(), sized->PixelHeight());
    watcher->onSizeChanged.Connect(
        camera, [&camera, handler = std::move(handler)](int width, int height) { handler(camera, width, height); });
}

} // namespace Orvane::Skyloom
