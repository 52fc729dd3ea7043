/*
 * Builds a side-by-side picture in the external texture: one presenter camera per half, each
 * showing its own eye texture. The presenters of ExternalScreenManager then carry the combined
 * picture to the displays.
 */
#include "render/external/stereo_tv_cameras.h"

#include "render/external/external_screen_manager.h"

using namespace Engine;

namespace Orvane {
namespace {

struct Eye {
    Handle<Camera> camera;
    Handle<CameraRenderTexture> script;
    RenderTexturePtr texture;
};

// Needs an external texture, which Init checks first. The eye texture has the full external size
// although its viewport is half as wide: the crop goes by the whole target, so nothing is cut and
// the picture is squeezed. At 1920x1080, each eye lands in 960x1080.
Eye MakeEye(SceneObject* parent, const char* name, Rect viewport, float depth) {
    const RenderTexturePtr& external = ExternalScreenManager::ExternalTexture();
    Eye eye;
    eye.texture = RenderTexture::Create(external->Width(), external->Height(), DepthBuffer::Bits24);
    SceneObject& object = SceneObject::Create(name, parent);
    eye.camera = &object.AddComponent<Camera>(CameraSettings{.depth = depth,
                                                             .clearMode = ClearMode::SolidColor,
                                                             .backgroundColor = Color::Black(),
                                                             .cullingMask = 0,
                                                             .target = external,
                                                             .viewport = viewport});
    eye.script = &object.AddComponent<CameraRenderTexture>();
    eye.script->activeTexture = eye.texture;
    return eye;
}

} // namespace

void StereoTVCameras::Init() {
    if (!ExternalScreenManager::HasExternalTexture())
        return;
    // Removes the pair from an earlier Init, which would otherwise stay in the scene and go on
    // drawing into the external texture.
    Cleanup();
    // The eye cameras become siblings of this object, not its children.
    SceneObject* parent = Object().Parent();
    Eye left = MakeEye(parent, "LeftStereoTV", {0, 0, 0.5f, 1}, LEFT_DEPTH);
    Eye right = MakeEye(parent, "RightStereoTV", {0.5f, 0, 0.5f, 1}, RIGHT_DEPTH);
    LeftCamera = left.camera;
    LeftTextureScript = left.script;
    LeftTexture = std::move(left.texture);
    RightCamera = right.camera;
    RightTextureScript = right.script;
    RightTexture = std::move(right.texture);
}

// Can be called with no eyes made: empty handles are skipped.
void StereoTVCameras::Cleanup() {
    LeftTexture.reset();
    RightTexture.reset();
    for (Handle<Camera>* camera : {&LeftCamera, &RightCamera})
        if (*camera) {
            (*camera)->SetEnabled(false);
            (*camera)->Object().DestroyImmediate();
        }
    LeftTextureScript = RightTextureScript = nullptr;
}

} // namespace Orvane
