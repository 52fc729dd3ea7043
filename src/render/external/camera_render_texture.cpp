/*
 * Shows a texture through a camera that draws nothing else: OnCreate empties the camera's culling
 * mask, and OnPostRender draws the cropped quad over its viewport.
 */
#include "render/external/camera_render_texture.h"

#include "engine/graphics/graphics.h"

using namespace Engine;

namespace Orvane {

Rect CameraRenderTexture::ShownPart(float textureAspect, float targetAspect) {
    // Written as negated comparisons so that NaN, which 0 / 0 gives for an empty texture, also
    // ends in the whole texture.
    if (!(textureAspect > 0) || !(targetAspect > 0))
        return {0, 0, 1, 1};
    // A texture of 2.0 on a target of 1.6 loses d = (1 - 0.8) / 2 = 0.1 on each side, leaving
    // {0.1, 0, 0.8, 1}.
    if (textureAspect > targetAspect) {
        const float d = (1 - targetAspect / textureAspect) / 2;
        return {d, 0, 1 - 2 * d, 1};
    }
    const float e = (1 - textureAspect / targetAspect) / 2;
    return {0, e, 1, 1 - 2 * e};
}

void CameraRenderTexture::OnCreate() {
    // The camera must already be on the object when this component is created.
    Camera& camera = *Object().GetComponent<Camera>();
    Object().SetPosition({0, 0, -10});
    camera.orthographic = true;
    // Whole pixels: an odd height is truncated, as for every interface camera.
    camera.orthographicSize = float(camera.PixelHeight() / 2); // NOLINT(bugprone-integer-division)
    camera.cullingMask = 0;
    _material = Material::Create("Unlit/Texture");
}

void CameraRenderTexture::OnPostRender(Camera& camera) {
    if (!activeTexture)
        return;
    const float targetAspect = float(camera.target.Width()) / float(std::max(camera.target.Height(), 1));
    const Rect part = ShownPart(float(activeTexture->Width()) / float(activeTexture->Height()), targetAspect);
    Graphics::DrawQuad(camera.PixelRect(), *_material, activeTexture, part);
}

} // namespace Orvane
