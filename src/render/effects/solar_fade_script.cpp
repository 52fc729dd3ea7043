/*
 * Drives a black overlay from one animated number, `_alpha`: 0 is clear and 1 is black. The fade
 * calls only change that number; its callback, AnimationUpdate, turns it into the overlay's
 * colour.
 */
#include "render/effects/solar_fade_script.h"

using namespace Engine;

namespace Orvane {

void SolarFadeScript::OnCreate() {
    _fade = &Object().AddComponent<CameraFadeScript>();
    _fade->SetMaterial(Material::Create("Orvane/TransparentColor"));
    // Made after `_fade`, so the callback has an overlay to colour from its first call. The fade
    // calls need it to exist.
    _alpha = std::make_unique<MathLib::EngineAnimatedFloat>(
        0.0f, [this](float value) { AnimationUpdate(value); }, *this);
}

void SolarFadeScript::OnEnable() {
    if (_fade)
        _fade->SetEnabled(true);
}

void SolarFadeScript::OnDisable() {
    if (_fade)
        _fade->SetEnabled(false);
}

void SolarFadeScript::FadeSpaceInAnimated(Completion completion) {
    _alpha->ChangeValue(0, animationTime, std::move(completion));
}

void SolarFadeScript::FadeSpaceOutAnimated(Completion completion) {
    _alpha->ChangeValue(1, animationTime, std::move(completion));
}

void SolarFadeScript::FadeSpaceInImmediately() {
    _alpha->SetValue(0);
}

void SolarFadeScript::FadeSpaceOutImmediately() {
    _alpha->SetValue(1);
}

void SolarFadeScript::AnimationUpdate(float animatedValue) {
    if (_fade)
        _fade->color = Color::Black().WithAlpha(animatedValue);
}

} // namespace Orvane
