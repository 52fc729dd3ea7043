#include "render/effects/blur_effect.h"

#include "engine/graphics/graphics.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Engine;

namespace Orvane {
namespace {

/// Those of the shader's Gaussian, from the middle tap outwards.
constexpr std::array GAUSS_WEIGHTS{0.2834f, 0.2130f, 0.1093f, 0.0360f};

/// The Gaussian of the shader along one axis, in weights for whole texels from -reach to reach.
std::vector<float> TexelKernel(float spread) {
    const int last = int(GAUSS_WEIGHTS.size()) - 1;
    const int reach = int(std::ceil(float(last) * spread));
    std::vector<float> kernel(std::size_t(2 * reach + 1));
    for (int tap = -last; tap <= last; ++tap) {
        const float offset = float(tap) * spread, below = std::floor(offset), part = offset - below;
        const float weight = GAUSS_WEIGHTS[std::size_t(std::abs(tap))];
        kernel[std::size_t(int(below) + reach)] += weight * (1 - part);
        if (part > 0)
            kernel[std::size_t(int(below) + reach + 1)] += weight * part;
    }
    return kernel;
}

} // namespace

std::vector<float> BlurEffect::FoldedKernel() const {
    std::vector<float> combined{1};
    for (int i = 0; i < blurIterations; ++i) {
        const std::vector<float> next = TexelKernel(blurSize + float(i));
        std::vector<float> product(combined.size() + next.size() - 1);
        for (std::size_t a = 0; a < combined.size(); ++a)
            for (std::size_t b = 0; b < next.size(); ++b)
                product[a + b] += combined[a] * next[b];
        combined = std::move(product);
    }
    return {combined.begin() + std::ptrdiff_t(combined.size() / 2), combined.end()};
}

bool BlurEffect::CheckResources() {
    return Material()->GetShader() != nullptr;
}

const MaterialPtr& BlurEffect::Material() {
    if (!_material)
        _material = Material::Create(Shader::Find("Effects/Blur"));
    return _material;
}

void BlurEffect::Render(const TexturePtr& source, Rect uv, const RenderTexturePtr& destination) {
    Engine::Material& material = *Material();
    if (!material.GetShader() || !source || !destination)
        return;
    {
        const Graphics::TargetScope scope(destination);
        Graphics::DrawQuad(destination->Area(), material, source, uv, DOWNSAMPLE);
    }
    const RenderTexturePtr across = RenderTexture::GetTemporary(destination->Width(), destination->Height());
    // Each pass waits for the one before: on a software driver that wait costs more than the taps.
    if (const std::vector<float> folded = FoldedKernel(); folded.size() <= FOLDED_WEIGHTS) {
        std::array<float, FOLDED_WEIGHTS> weights{};
        std::ranges::copy(folded, weights.begin());
        material.SetVector("_Fold0", {weights[0], weights[1], weights[2], weights[3]});
        material.SetVector("_Fold1", {weights[4], weights[5], weights[6], weights[7]});
        material.SetVector("_Fold2", {weights[8], weights[9], weights[10], weights[11]});
        Graphics::Blit(destination, across, material, FOLDED_HORIZONTAL);
        Graphics::Blit(across, destination, material, FOLDED_VERTICAL);
        return;
    }
    for (int i = 0; i < blurIterations; ++i) {
        material.SetVector("_Parameter", {blurSize + float(i), -blurSize - float(i), 0, 0});
        Graphics::Blit(destination, across, material, GAUSS_HORIZONTAL);
        Graphics::Blit(across, destination, material, GAUSS_VERTICAL);
    }
}

} // namespace Orvane
