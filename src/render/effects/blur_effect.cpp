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
        const int at = int(below) + reach;
        kernel[std::size_t(at)] += weight * (1 - part);
        if (part > 0)
            kernel[std::size_t(at) + 1] += weight * part;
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

// Two neighbouring texels weighted a and b are the bilinear tap b / (a + b) of the way from the one to the other,
// weighted a + b: the same kernel in nearly half the reads.
void BlurEffect::SetFoldedTaps(Engine::Material& material, const std::vector<float>& folded) {
    std::array<float, FOLDED_WEIGHTS> weights{};
    std::ranges::copy(folded, weights.begin());
    std::array<float, FOLDED_TAPS + 1> tapWeights{weights[0]}, tapOffsets{0};
    for (std::size_t tap = 0; tap < FOLDED_TAPS; ++tap) {
        const std::size_t near = 2 * tap + 1, far = near + 1;
        const float a = weights[near], b = far < FOLDED_WEIGHTS ? weights[far] : 0, sum = a + b;
        tapWeights[tap + 1] = sum;
        tapOffsets[tap + 1] = float(near) + (sum > 0 ? b / sum : 0);
    }
    material.SetVector("_FoldWeights0", {tapWeights[0], tapWeights[1], tapWeights[2], tapWeights[3]});
    material.SetVector("_FoldWeights1", {tapWeights[4], tapWeights[5], tapWeights[6], 0});
    material.SetVector("_FoldOffsets0", {tapOffsets[0], tapOffsets[1], tapOffsets[2], tapOffsets[3]});
    material.SetVector("_FoldOffsets1", {tapOffsets[4], tapOffsets[5], tapOffsets[6], 0});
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
    // Each pass waits for the one before, and on a software driver that wait costs as much as the taps: while the
    // iterations fit one kernel, they are drawn as one.
    if (const std::vector<float> folded = FoldedKernel(); folded.size() <= FOLDED_WEIGHTS) {
        SetFoldedTaps(material, folded);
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
