#include "scene/core/camera/camera_manager.h"

#include "core/device/features_availability.h"
#include "core/state/states.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "mathlib/numeric/math_ex.h"
#include "render/galaxy_model.h"
#include "scene/bodies/planet.h"

using namespace Engine;
using namespace Orvane::MathLib;

namespace Orvane::Skyloom {
namespace {

/// The far sky has no use for depth, and its nearest stars lie within one of its units.
constexpr float FAR_SKY_NEAR_PLANE = 1e-5f;
/// Keeps the disc finite for a camera on or inside a sphere.
constexpr float MAX_DISC_SINE = 0.9999f;

Camera* FindCamera(std::string_view path) {
    return Handle(Scene::Find(path))->GetComponent<Camera>();
}

/// The screen's height over its shorter side.
float PortraitStretch() {
    return std::max(1.0f, float(Screen::Height()) / float(Screen::Width()));
}

} // namespace

void CameraManager::OnCreate() {
    _main = SolarCamera(FindCamera("/SolarAnimator/MainCamera"));
    _hud = SolarCamera(FindCamera("/HudCamera"));
    _sky = SolarCamera(FindCamera("/SkyCamera"));
    _stars = SolarCamera(FindCamera("/StarCamera"));
    _interfaceCamera = FindCamera("InterfaceCamera");
    _starLabelCamera = FindCamera("/StarLabelCamera");
    _halfFieldOfView = MainCamera().fieldOfView * Mathf::DEG_TO_RAD / 2;
    _mainToHud.emplace(MainCamera(), HudCamera());
    _externalCameras = {_main.Main(), _sky.Main(), _stars.Main(), _starLabelCamera, _hud.Main()};
    _deviceCameras = _externalCameras;
    _deviceCameras.push_back(_interfaceCamera);
}

Vector3 CameraManager::LookAtCenter(float alpha, float theta) {
    return {std::sin(alpha) * std::cos(theta), -std::sin(theta), -std::cos(alpha) * std::cos(theta)};
}

void CameraManager::SetAlphaTheta(Vector3 offset) {
    const MathEx::LonLat angles = MathEx::OldDecartToLonLatRad(Vector3D(offset));
    Alpha = float(angles.lon);
    Theta = float(angles.lat);
}

void CameraManager::NormalizeAlphaTheta() {
    if (std::abs(Theta) > Mathf::PI / 2) {
        Alpha += Mathf::PI;
        Theta = std::copysign(Mathf::PI, Theta) - Theta;
    }
    Alpha = MathEx::CircleRemainder(Alpha);
}

void CameraManager::UpdateDistanceLimits(float minDistanceInRadii, float radius, float sizeFactor) {
    _minDistance = minDistanceInRadii * radius;
    _maxDistance = FeaturesAvailability::SupportVertexProgram() ? MAX_CAMERA_DISTANCE
                   : States::IsOrreryMode()                     ? MAX_CAMERA_DISTANCE_OLD_DEVICE_ORRERY
                                                                : MAX_CAMERA_DISTANCE_OLD_DEVICE_PROPOTIONAL;
    _optimalDistance =
        std::max(GetDistanceToObjectByScreenSize(Planet::TARGET_SCREEN_SIZE * sizeFactor, radius), _minDistance);
}

float CameraManager::GetDistanceToObjectByScreenSize(float screenSize, float radius) const {
    return InverseSin() * radius / screenSize * PortraitStretch();
}

float CameraManager::GetCircleScreenSizeByDistance(float radius, float distance) const {
    const float sine = distance > 0 ? Mathf::Clamp(radius / distance, 0, MAX_DISC_SINE) : MAX_DISC_SINE;
    return sine / std::sqrt(1 - sine * sine) / Tangent() * PortraitStretch();
}

float CameraManager::GetCircleScreenSizeByDistancePOI(float radius, float distance) const {
    return distance > 0 ? radius / (Tangent() * distance) : Mathf::INFINITE;
}

void CameraManager::PrepareForInfoAnimation(float newDistance) {
    _animatedDistanceLnStart = std::log(Distance);
    _animatedDistanceLnEnd = std::log(newDistance);
    AnimatedDistance = 0;
}

void CameraManager::UpdateInfoAnimation() {
    DistanceLn = Mathf::SmoothStep(_animatedDistanceLnStart, _animatedDistanceLnEnd, AnimatedDistance);
    Distance = std::exp(DistanceLn);
}

void CameraManager::UpdateCameras() {
    MainCameraTransform().SetPosition(MainPosition);
    _mainCameraForward = MainCameraTransform().Forward();
    StarCamera().Object().SetPosition(
        FeaturesAvailability::SupportVertexProgram() ? MainPosition * GalaxyModel::FAR_SKY_SCALE : Vector3{});
    for (const SolarCamera* rig : {&_main, &_sky, &_stars})
        rig->Main()->Object().SetRotation(MainRotation);
    _stereo.PlaceEyes();
    _mainToHud->Calculate();
}

void CameraManager::SetZNear(float nearPlane) {
    const float fieldOfView = 2 * _halfFieldOfView * Mathf::RAD_TO_DEG;
    _zNear = nearPlane;
    UpdateCameraView(MainCamera(), fieldOfView, nearPlane);
    UpdateCameraView(StarCamera(), fieldOfView, FAR_SKY_NEAR_PLANE);
    UpdateCameraView(SkyCamera(), fieldOfView, FAR_SKY_NEAR_PLANE);
    _stereo.SetEyeProjections(fieldOfView, nearPlane, FAR_SKY_NEAR_PLANE);
}

} // namespace Orvane::Skyloom
