/// Blurs a picture into a texture a power of two smaller, for the panels that show the scene through smoked glass.
/// Main thread only.
#pragma once

#include "engine/graphics/material.h"
#include "engine/graphics/render_texture.h"

#include <vector>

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
        FOUR_TAP = 5,
        FOLDED_VERTICAL = 6,
        FOLDED_HORIZONTAL = 7
    };
    /// The weights that the folded passes take, from the middle tap outwards.
    static constexpr std::size_t FOLDED_WEIGHTS = 12;
    /// The bilinear taps that read them on each side of the middle, two texels at a time.
    static constexpr std::size_t FOLDED_TAPS = FOLDED_WEIGHTS / 2;

    /// The blurred copy's sides are the picture's shifted right by this.
    int downsample = 2;
    /// In texels of the blurred copy, between the taps of the first iteration.
    float blurSize = 1.2f;
    /// Gaussians, each spread a texel more than the one before. While their combined reach fits the folded passes,
    /// they are drawn as one kernel, once across and once down: the same picture in two passes in place of four.
    int blurIterations = 2;

    /// The weights, from the middle texel outwards, of the iterations one after the other along one axis, with the
    /// taps that fall between texels shared out between the two as bilinear filtering does.
    std::vector<float> FoldedKernel() const;

    /// Whether the blur's shader can run here.
    bool CheckResources();
    /// Blurs the part `uv` of `source` over all of `destination`.
    void Render(const Engine::TexturePtr& source, Engine::Rect uv, const Engine::RenderTexturePtr& destination);
    const Engine::MaterialPtr& Material();

private:
    static void SetFoldedTaps(Engine::Material& material, const std::vector<float>& folded);

    Engine::MaterialPtr _material;
};

} // namespace Orvane
