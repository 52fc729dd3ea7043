/// Makes its camera a presenter: it draws no scene object, and after it has rendered it fills its viewport with one
/// texture, cropped to the proportions of the camera's whole target, never letterboxed.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"

namespace Orvane {

class CameraRenderTexture final : public Engine::Component, public Engine::CameraHooks {
public:
    /// The texture to show; nothing is drawn without one.
    Engine::RenderTexturePtr activeTexture;

    /// The part, in texture coordinates, of a texture of proportions `textureAspect` that fills a target of
    /// proportions `targetAspect`.
    static Engine::Rect ShownPart(float textureAspect, float targetAspect);

private:
    void OnCreate() override;
    void OnPostRender(Engine::Camera& camera) override;

    Engine::MaterialPtr _material;
};

} // namespace Orvane
