/*
 * Draws one quad over the screen from a camera of its own, with `_amount` as its opacity. Add
 * finds or makes the single instance, FadeTo runs a routine that changes the amount frame by
 * frame, and OnPostRender draws whatever the amount then is.
 */
#include "engine/effects/camera_fade.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

// Both halves meet at 0.5; a quarter of the way gives 0.0625, and three quarters 0.9375.
float EaseInOutCubic(float t) {
    const float rest = 1 - t;
    return t < 0.5f ? 4 * t * t * t : 1 - 4 * rest * rest * rest;
}

} // namespace

CameraFade& CameraFade::Add(float amount, TexturePtr picture) {
    CameraFade* existing = Current();
    CameraFade& fade = existing ? *existing : SceneObject::Create("CameraFade").AddComponent<CameraFade>();
    // A fade still running would overwrite the new amount on its next step.
    fade.StopAllRoutines();
    fade._amount = amount;
    fade._picture = std::move(picture);
    return fade;
}

CameraFade* CameraFade::Current() {
    return Scene::FindComponent<CameraFade>();
}

void CameraFade::Remove() {
    if (const CameraFade* fade = Current())
        fade->Object().DestroyImmediate();
}

void CameraFade::FadeTo(float amount, float seconds, std::function<void()> onComplete) {
    StopAllRoutines();
    StartRoutine(Fade(amount, seconds, std::move(onComplete)));
}

Routine CameraFade::Fade(float target, float seconds, std::function<void()> onComplete) {
    const float from = _amount;
    // With zero seconds the loop is skipped, so nothing is divided by zero and the target applies
    // directly.
    for (float elapsed = 0; elapsed < seconds; elapsed += Time::DeltaTime()) {
        _amount = Mathf::Lerp(from, target, EaseInOutCubic(elapsed / seconds));
        co_await NextFrame();
    }
    // The loop ends without evaluating the full duration, so the exact target is set here, before
    // the callback can read it.
    _amount = target;
    if (onComplete)
        onComplete();
}

void CameraFade::OnCreate() {
    // It clears nothing and its mask selects no layers, so the picture beneath stays.
    Object().AddComponent<Camera>(
        CameraSettings{.depth = CAMERA_DEPTH, .clearMode = ClearMode::Nothing, .cullingMask = 0});
    _material = Material::Create("Unlit/Transparent");
}

void CameraFade::OnPostRender(Camera& camera) {
    if (_amount <= 0)
        return;
    _material->SetColor((_picture ? Color::White() : Color::Black()).WithAlpha(_amount));
    const Rect uv = _picture ? _picture->CropToFill(camera.Aspect()) : Rect{0, 0, 1, 1};
    Graphics::DrawQuad(camera.PixelRect(), *_material, _picture, uv);
}

} // namespace Engine
