/// The rig's display modes: plain, anaglyph (two eye cameras that draw the bodies' left and right copies, on layers
/// 20 and 21, into one red and cyan picture) and stereo TV (the main, HUD, star and sky cameras each doubled into
/// two eyes, which draw side by side on an external display). It makes and removes the eyes, and places them and
/// sets their projections every frame. The eyes turn towards a focal point twice as far as the body, or at most
/// MaxFocusPointsDistance away.
#pragma once

#include "core/state/states.h"
#include "scene/core/camera/convert_world_to_screen.h"
#include "scene/core/camera/solar_camera.h"

namespace Orvane {
class StereoTVCameras;
}

namespace Orvane::Skyloom {

class CameraManager;

class StereoModes {
public:
    /// Of the focus distance, between either eye and the main camera.
    static constexpr float ANAGLYPH_EYE_SHARE = 0.002f, STEREO_TV_EYE_SHARE = 0.0025f;
    static constexpr float LEFT_ANAGLYPH_DEPTH = 11, RIGHT_ANAGLYPH_DEPTH = 12;

    explicit StereoModes(CameraManager& rig) : _rig(rig) {}

    /// Follows the saved display mode, leaving the old mode before it enters the new one.
    void UpdateDisplayMode();
    States::DisplayMode Mode() const { return _mode; }

    void TurnAnaglyphOn();
    void TurnAnaglyphOff();
    void TurnStereoTvOn();
    void TurnStereoTvOff();
    /// Sets one anaglyph eye up from the main camera.
    void PrepareAnaglyphCamera(Engine::Camera& eye, bool isLeft);

    Engine::Camera* LeftAnaglyphMainCamera() const { return _leftAnaglyph; }
    Engine::Camera* RightAnaglyphMainCamera() const { return _rightAnaglyph; }
    bool IsStereoTV() const { return _isStereoTV; }
    /// The side-by-side output; null unless stereo TV runs on an external display.
    StereoTVCameras* StereoTVRenderObject() const { return _stereoTVRenderObject; }
    /// What the device shows in stereo TV, and the camera effects manager blurs: the left eye.
    Engine::RenderTexturePtr LeftEyeTexture() const;

    /// For a world point: where the left or right stereo-TV eye sees it on the HUD; the main camera's place while
    /// there are no such eyes.
    Engine::Vector3 LeftToScreen(Engine::Vector3 world) const;
    Engine::Vector3 RightToScreen(Engine::Vector3 world) const;

    /// Steps of the rig's frame: after the main cameras have their pose, and after the projections are set.
    void PlaceEyes();
    void SetEyeProjections(float fieldOfView, float nearPlane, float farSkyNearPlane);

private:
    void RetargetEyes(const Engine::RenderTexturePtr& left, const Engine::RenderTexturePtr& right) const;

    CameraManager& _rig;
    States::DisplayMode _mode = States::DisplayMode::Plain;
    Engine::Handle<Engine::Camera> _leftAnaglyph, _rightAnaglyph;
    Engine::Handle<StereoTVCameras> _stereoTVRenderObject;
    std::optional<ConvertWorldToScreen> _leftToHud, _rightToHud;
    bool _isStereoTV = false;
};

} // namespace Orvane::Skyloom
