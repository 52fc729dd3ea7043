#include "ui/containers/fade_clipping_panel.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"

namespace Orvane::Interface {

using namespace Engine;

void FadeClippingPanel::OnCreate() {
    ClippingPanel::OnCreate();
    ClippingCamera()->clearMode = ClearMode::SolidColor;
    ClippingCamera()->backgroundColor = Color::Clear();
}

void FadeClippingPanel::OnRenderImage(const RenderTexturePtr& source) {
    if (!_material && !fadeShader.empty())
        _material = Material::Create(fadeShader);
    if (!_material)
        return Graphics::DrawFullViewport(source);
    const Vector2 points = source->Area().Size() / PixelScale();
    _material->SetFloat("_FadeTop", topFade / points.y);
    _material->SetFloat("_FadeBottom", bottomFade / points.y);
    _material->SetFloat("_FadeLeft", leftFade / points.x);
    _material->SetFloat("_FadeRight", rightFade / points.x);
    Graphics::DrawFullViewport(source, *_material);
}

} // namespace Orvane::Interface
