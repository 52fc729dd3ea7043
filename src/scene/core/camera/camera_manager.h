/// The camera rig of the solar system, on "/CameraManager". It holds where the camera is and places the scene's
/// cameras there; gestures, flights and transition clips decide where that is. Angles are radians, lengths Earth radii.
#pragma once

#include "engine/base/event.h"
#include "scene/core/camera/base_camera_manager.h"
#include "scene/core/camera/convert_world_to_screen.h"
#include "scene/core/camera/stereo_modes.h"

namespace Orvane::Skyloom {

/// The camera's place around its target and the pose that follows from it, written freely by whatever moves it.
struct CameraPose {
    /// Longitude, from +Z towards -X, and latitude.
    float Alpha = 0, Theta = 0;
    float Distance = 10;
    /// What the view-mode clips drive; it follows Distance at all other times.
    float DistanceLn = 0;
    Engine::Vector3 MainUp = Engine::Vector3::Up();
    Engine::Vector3 MainPosition;
    Engine::Quaternion MainRotation;
    /// The last position that was clear of other bodies.
    Engine::Vector3 UpdatedPosition;

    /// Degrees by which the view turns aside (about its up axis) and up or down (about its right axis) for the info
    /// panel, and the share of that which applies.
    float InfoRotation = 0, InfoPitch = 0, InfoRotationCoefficient = 1;
    /// The progress of the move begun by PrepareForInfoAnimation.
    float AnimatedDistance = 0;
    /// Where the camera was when the info view opened.
    float PreviousAlpha = 0, PreviousTheta = 0, PreviousDistance = 10;
    Engine::Vector3 PreviousUp = Engine::Vector3::Up();
};

class CameraManager final : public BaseCameraManager, public CameraPose {
public:
    static constexpr float MAX_CAMERA_DISTANCE = 2e14f;
    static constexpr float MAX_CAMERA_DISTANCE_OLD_DEVICE_ORRERY = 30000;
    static constexpr float MAX_CAMERA_DISTANCE_OLD_DEVICE_PROPOTIONAL = 3000000;
    static constexpr float MIN_DISTANCE_ATLAS_COEFFICIENT = 1.05f;

    /// Whether the scene is in one of its two steady view modes; assumed when unset.
    std::function<bool()> PlanetMode;
    /// After the anaglyph mode was turned on or off.
    Engine::Event<> StereoAnaglyphChanged;
    /// After the stereo-TV mode was turned on (true) or off.
    Engine::Event<bool> StereoTVChanged;
    /// The farthest that the eyes of a stereo mode may turn towards.
    float MaxFocusPointsDistance = 7500000;

    SolarCamera& Sky() { return _sky; }
    Engine::Camera& SkyCamera() const { return *_sky.Main(); }
    Engine::Camera& InterfaceCamera() const { return *_interfaceCamera; }
    Engine::Camera& StarLabelCamera() const { return *_starLabelCamera; }
    Engine::SceneObject& MainCameraTransform() const { return MainCamera().Object(); }
    /// As it was before the last UpdateCameras.
    Engine::Vector3 MainCameraForward() const { return _mainCameraForward; }

    /// Of half the vertical field of view.
    float Tangent() const { return std::tan(_halfFieldOfView); }
    float InverseTangent() const { return 1 / Tangent(); }
    float InverseSin() const { return 1 / std::sin(_halfFieldOfView); }
    float HalfFieldOfView() const { return _halfFieldOfView; }

    /// The camera's offset from its target.
    Engine::Vector3 PositionFromAlphaTheta() const { return -LookAtCenter(Alpha, Theta) * Distance; }
    /// The direction in which a camera at these angles sees its target.
    static Engine::Vector3 LookAtCenter(float alpha, float theta);
    /// Leaves Distance alone.
    void SetAlphaTheta(Engine::Vector3 offset);
    void NormalizeAlphaTheta();

    bool IsPlanetMode() const { return !PlanetMode || PlanetMode(); }
    float MinDistance() const { return IsPlanetMode() ? _minDistance : _minDistanceAtlas; }
    float MaxDistance() const { return IsPlanetMode() ? _maxDistance : _optimalDistance; }
    /// From which the selected body is seen at its best size.
    float OptimalDistance() const { return _optimalDistance; }
    void UpdateMinDistance(float radius) { _minDistanceAtlas = MIN_DISTANCE_ATLAS_COEFFICIENT * radius; }
    void UpdateDistanceLimits(float minDistanceInRadii, float radius, float sizeFactor);

    /// A screen size is the diameter of a sphere's disc over the shorter side of the screen.
    float GetDistanceToObjectByScreenSize(float screenSize, float radius) const;
    float GetCircleScreenSizeByDistance(float radius, float distance) const;
    /// The small-angle form, for features on a surface.
    float GetCircleScreenSizeByDistancePOI(float radius, float distance) const;

    /// A move to a new distance, even in its logarithm, that AnimatedDistance drives.
    void PrepareForInfoAnimation(float newDistance);
    void UpdateInfoAnimation();

    /// Puts the cameras at the pose.
    void UpdateCameras();
    float ZNear() const { return _zNear; }
    void SetZNear(float nearPlane);

    /// Where on the HUD camera a point of the scene is seen.
    Engine::Vector3 MainToScreen(Engine::Vector3 world) const { return _mainToHud->TransformPosition(world); }
    /// The same for the left and right eyes of a stereo TV; the main camera's while there are none.
    Engine::Vector3 LeftToScreen(Engine::Vector3 world) const { return _stereo.LeftToScreen(world); }
    Engine::Vector3 RightToScreen(Engine::Vector3 world) const { return _stereo.RightToScreen(world); }

    /// Follows the saved display mode.
    void UpdateDisplayMode() { _stereo.UpdateDisplayMode(); }
    StereoModes& Stereo() { return _stereo; }
    const StereoModes& Stereo() const { return _stereo; }
    bool IsStereoTV() const { return _stereo.IsStereoTV(); }

private:
    friend class StereoModes;

    /// Before the scene controller, which needs the cameras as it is created.
    int Priority() const override { return -20; }
    void OnCreate() override;

    SolarCamera _sky;
    StereoModes _stereo{*this};
    Engine::Handle<Engine::Camera> _interfaceCamera, _starLabelCamera;
    std::optional<ConvertWorldToScreen> _mainToHud;
    Engine::Vector3 _mainCameraForward = Engine::Vector3::Forward();
    float _halfFieldOfView = 0.5f;
    float _zNear = 0.1f;
    float _minDistance = 0, _maxDistance = MAX_CAMERA_DISTANCE, _minDistanceAtlas = 0, _optimalDistance = 10;
    float _animatedDistanceLnStart = 0, _animatedDistanceLnEnd = 0;
};

} // namespace Orvane::Skyloom
