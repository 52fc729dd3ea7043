#include "render/effects/blur_effect.h"

#include "engine/graphics/graphics.h"

using namespace Engine;

namespace Orvane {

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
    for (int i = 0; i < blurIterations; ++i) {
        material.SetVector("_Parameter", {blurSize + float(i), -blurSize - float(i), 0, 0});
        Graphics::Blit(destination, across, material, GAUSS_HORIZONTAL);
        Graphics::Blit(across, destination, material, GAUSS_VERTICAL);
    }
}

} // namespace Orvane
