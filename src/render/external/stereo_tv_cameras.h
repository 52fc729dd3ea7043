/// The side-by-side output of a stereo TV: an eye texture for each eye, the size of the external texture, and two
/// presenting cameras that squeeze them into its left and right halves. The camera rig adds it while the stereo-TV
/// mode runs on an external display.
#pragma once

#include "render/external/camera_render_texture.h"

namespace Orvane {

class StereoTVCameras final : public Engine::Component {
public:
    static constexpr float LEFT_DEPTH = 18.5f, RIGHT_DEPTH = 99.5f;

    Engine::Handle<Engine::Camera> LeftCamera, RightCamera;
    Engine::Handle<CameraRenderTexture> LeftTextureScript, RightTextureScript;
    Engine::RenderTexturePtr LeftTexture, RightTexture;

    /// Needs the external texture.
    void Init();
    void Cleanup();

private:
    void OnDestroy() override { Cleanup(); }
};

} // namespace Orvane
