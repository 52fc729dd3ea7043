/*
 * Draws a quad over the viewport after the camera has rendered, and writes the material's colour
 * only when color has moved from the last one known.
 */
#include "render/effects/camera_fade_script.h"

#include "engine/graphics/graphics.h"

using namespace Engine;

namespace Orvane {
namespace {

/// Below this sum of squared differences two colours are the same.
constexpr float SAME_COLOR = 1e-10f;

// A single channel has to differ by about 0.00001 to count.
bool Same(Color a, Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al < SAME_COLOR;
}

} // namespace

void CameraFadeScript::SetMaterial(MaterialPtr material) {
    _material = std::move(material);
    // Starts from the material's own colour, so the first render writes only if color differs from
    // it.
    if (_material)
        _lastColor = _material->GetColor();
}

void CameraFadeScript::OnPostRender(Camera& camera) {
    if (!_material || !_material->GetShader())
        return;
    if (!Same(color, _lastColor)) {
        _lastColor = color;
        _material->SetColor(color);
        ++_colorWrites;
    }
    Graphics::DrawQuad(camera.PixelRect(), *_material, nullptr, {0, 0, 1, 1}, 0);
}

} // namespace Orvane
