/// Follows the host's displays and the saved mirroring choice, keeps the screen status and the display mode
/// consistent with them, and in the External status owns the external picture: a texture the size of the second
/// display, shown there by "ExternalCamera" and, cropped to fill, on the device by "DeviceCamera". Both cameras and
/// the texture outlive scene loads. Main thread only; it starts on first use in each run of the app.
///
/// | status    | when                              | display modes            |
/// |-----------|-----------------------------------|--------------------------|
/// | Device    | one display                       | Plain, Anaglyph          |
/// | Mirroring | more displays, mirroring chosen   | Plain, Anaglyph          |
/// | External  | more displays, mirroring not      | Plain, Anaglyph, StereoTV|
#pragma once

#include "engine/base/event.h"
#include "render/external/camera_render_texture.h"

namespace Orvane {

class ExternalScreenManager {
public:
    static constexpr float DEVICE_DEPTH = 19, EXTERNAL_DEPTH = 100;
    static constexpr int EXTERNAL_DISPLAY = 1;

    /// Raised when the number of displays changes, with whether there is more than one.
    static Engine::Event<bool>& DisplaysChanged();
    /// True once the external output is set up; false once it is torn down, while the texture still exists but
    /// HasExternalTexture already answers false.
    static Engine::Event<bool>& ExternalScreenChanged();

    static bool HasExternalTexture();
    static bool HasMultipleDisplays();
    static const Engine::RenderTexturePtr& ExternalTexture();
    static Engine::Camera* ExternalCamera();
    static Engine::Camera* DeviceCamera();
    static CameraRenderTexture* ExternalTextureScript();
    static CameraRenderTexture* DeviceTextureScript();

    /// A point of the device's screen (pixels from the bottom left) to one of the external texture.
    static Engine::Vector2 ConvertPosition(Engine::Vector2 point);
    static Engine::Vector2 ConvertPositionForStereo(Engine::Vector2 point);

    static void EnableExternalCameras();
    static void DisableExternalCameras();
    static void HandleEngineDisplaysChanged();
    static void HandleMirroringChanged();
    static void HandleScreenStatusChanged();
    static void HandleDisplayModeChanged();
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeExternalScreenManagerParts();

} // namespace Orvane
