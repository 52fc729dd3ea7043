/// Renders the scene's cameras itself, just before its own camera, so that the picture can go to the screen or to
/// an external display's texture, and keeps a blurred copy of what the device shows for the panels ("BLUR_ON",
/// "_BluredTargetTexture"). One lives on a camera of the main scene; main thread only.
///
/// Off, every listed camera renders by itself. In the blur state the manager renders them, in depth order, into
/// the output, and blurs only in frames in which something shows the blur. A listed camera whose object is
/// inactive is left out: switch a camera off by its object, since the manager owns its Enabled flag.
#pragma once

#include "engine/graphics/camera.h"
#include "render/effects/blur_effect.h"

namespace Orvane {

class CamerasEffectsManager final : public Engine::Component, public Engine::CameraHooks {
public:
    using CameraList = std::vector<Engine::Handle<Engine::Camera>>;

    static inline const Engine::PropertyId BLURRED_TEXTURE = "_BluredTargetTexture";
    static inline const Engine::PropertyId BLUR_KEYWORD = "BLUR_ON";

    /// The manager of the current scene, or null.
    static CamerasEffectsManager* Instance();
    /// Whether the device can draw into half-float textures; the engine's targets are 8-bit, so never.
    static bool HDRSupported() { return false; }

    /// Rendered first, then the pre-blur cameras, each list by depth.
    CameraList mainCameras, preBlurCameras;
    /// Where the picture goes; null is the screen.
    Engine::RenderTexturePtr ContentOutputRenderTexture;
    /// When it answers a texture, that is the picture, already rendered, and it is only blurred.
    std::function<Engine::RenderTexturePtr()> GetCustomContentRenderTexture;
    /// Whether anything on screen shows the blur now. Unset means always.
    std::function<bool()> IsBlurShown;
    BlurEffect blurEffect;

    /// Takes the camera from the engine while the blur path runs, and renders it itself.
    void AddMainCamera(Engine::Camera& camera);
    /// Gives it back enabled; its target stays.
    void RemoveMainCamera(Engine::Camera& camera);
    void AddPreBlurCamera(Engine::Camera& camera);
    void RemovePreBlurCamera(Engine::Camera& camera);

    bool IsVisualEffectsActiveBlur() const { return _isVisualEffectsActiveBlur; }
    bool CanUseBlurEffect() const { return _canUseBlurEffect; }
    /// The last blurred copy; it stays when the blur stops.
    const Engine::RenderTexturePtr& BlurredTexture() const { return _blurRT; }
    /// Whether the last rendered frame was blurred.
    bool BlurredLastFrame() const { return _blurredLastFrame; }

    /// When `source`'s proportions are not the screen's, draws the middle part of it that a screen of the device's
    /// proportions shows over all of `destination`, and answers true.
    static bool FixScreenAspectRatioIfNeeded(const Engine::RenderTexturePtr& source,
                                             const Engine::RenderTexturePtr& destination);
    /// The part of a picture of these proportions that the device's screen shows, cropped to fill.
    static Engine::Rect ScreenPartOf(float aspect);
    /// Keeps `rt` when it has that size, else takes another from the pool.
    static void ChangeTempRTSizeIfNeeded(Engine::RenderTexturePtr& rt, int width, int height,
                                         Engine::DepthBuffer depth);

private:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
    void OnPreRender(Engine::Camera& camera) override;

    void UpdateSupport();
    void EnableEffects();
    void DisableAllEffects();
    void RenderCamerasOnlyBlur();
    void RenderLists(const Engine::RenderTarget& target);
    void Blur(const Engine::RenderTexturePtr& picture, Engine::Rect part);

    Engine::RenderTexturePtr _blurRT;
    bool _isVisualEffectsActiveBlur = false;
    bool _canUseBlurEffect = false;
    bool _blurredLastFrame = false;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeCamerasEffectsManagerParts();

} // namespace Orvane
