/// Blurs a picture into a texture a power of two smaller, for the panels that show the scene through smoked glass.
/// Main thread only.
#pragma once

#include "engine/graphics/material.h"
#include "engine/graphics/render_texture.h"

namespace Orvane {

class BlurEffect {
public:
    /// The shader's passes.
    enum Pass {
        DOWNSAMPLE = 0,
        GAUSS_VERTICAL = 1,
        GAUSS_HORIZONTAL = 2,
        QUICK_VERTICAL = 3,
        QUICK_HORIZONTAL = 4,
        FOUR_TAP = 5
    };

    /// The blurred copy's sides are the picture's shifted right by this.
    int downsample = 2;
    /// In texels of the blurred copy, between the taps of the first iteration.
    float blurSize = 1.2f;
    int blurIterations = 2;

    /// Whether the blur's shader can run here.
    bool CheckResources();
    /// Blurs the part `uv` of `source` over all of `destination`.
    void Render(const Engine::TexturePtr& source, Engine::Rect uv, const Engine::RenderTexturePtr& destination);
    const Engine::MaterialPtr& Material();

private:
    Engine::MaterialPtr _material;
};

} // namespace Orvane
