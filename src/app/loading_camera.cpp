/*
 * Draws the loading picture and logo in the camera's post-render hook, through one shared material
 * whose alpha fades both together while the scene below shows.
 */
#include "app/loading_camera.h"

#include "engine/effects/camera_fade.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"

using namespace Engine;

namespace Orvane::Skyloom {

void LoadingCamera::RegisterTemplate() {
    Scene::RegisterTemplate(std::string(TEMPLATE), [](SceneObject& root) {
        // A zero mask keeps scene objects out, so only OnPostRender draws.
        root.AddComponent<Camera>(CameraSettings{.depth = CameraFade::CAMERA_DEPTH + 1, .cullingMask = 0});
        root.AddComponent<LoadingCamera>();
    });
}

void LoadingCamera::SetAlpha(float alpha) {
    _material->SetColor(Color::White().WithAlpha(alpha));
    // Not clearing keeps what earlier cameras drew.
    Object().GetComponent<Camera>()->clearMode = alpha < 1 ? ClearMode::Nothing : ClearMode::SolidColor;
}

void LoadingCamera::OnPostRender(Camera& camera) {
    const Rect screen = camera.PixelRect();
    if (_background)
        Graphics::DrawQuad(screen, *_material, _background, _background->CropToFill(camera.Aspect()));
    if (_logo) {
        // On 2000 by 1000 pixels: min(1400, 750), so the logo is 750 wide.
        const float width = std::min(0.7f * screen.width, 0.75f * screen.height);
        const Vector2 size{width, width * float(_logo->Height()) / float(_logo->Width())};
        Graphics::DrawQuad(Rect::Around({screen.width / 2, 0.62f * screen.height}, size), *_material, _logo);
    }
}

} // namespace Orvane::Skyloom
