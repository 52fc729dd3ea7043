/*
 * Decides whether the surface effect may run, and tells listeners which globe it belongs to and in
 * which colours. Both public activations end in Activate, which reports the switch on every call
 * but raises ObjectChanged only for a new binding, so it can be called each frame.
 */
#include "render/sun/sun_effect_manager.h"

#include "core/device/features_availability.h"
#include "engine/runtime/application.h"
#include "render/sun/sun_surface_effect.h"

using namespace Engine;

namespace Orvane {

SunEffectManager& SunEffectManager::Instance() {
    return Application::Service<SunEffectManager>();
}

// The flag is stored before the event goes out, so a handler that asks EffectEnabled already reads
// the new value.
void SunEffectManager::SetEffectEnabled(bool enabled) {
    _effectEnabled = enabled;
    if (EffectActive.HasHandlers())
        EffectActive.Raise(enabled);
}

void SunEffectManager::ActivateWithSun(const IStarView& sun) {
    Activate(sun, SUN_COLOR, SUN_COLOR, true);
}

void SunEffectManager::ActivateWithStar(const IStarView& star) {
    const Color color = star.TargetColor();
    // A colour of (0.8, 0.6, 0.4) gives a glow of (0.2, 0.15, 0.1).
    Activate(star, color, Color{color.r / 4, color.g / 4, color.b / 4, STAR_GLOW_ALPHA}, false);
}

void SunEffectManager::Activate(const IStarView& star, Color main, Color glow, bool blur) {
    if (!FeaturesAvailability::UseHighPerformanceStars()) {
        SetEffectEnabled(false);
        return;
    }
    SetEffectEnabled(true);
    // EffectPlanet gives null once the bound globe is gone, so a new star at the old address still
    // counts as a change.
    if (EffectPlanet() == &star)
        return;
    SetEffectPlanet(&star);
    if (!ObjectChanged.HasHandlers())
        return;
    _mainColor = main;
    _glowColor = glow;
    _blurEnabled = blur;
    ObjectChanged.Raise(star.SurfaceTransform(), _mainColor, _glowColor, _blurEnabled);
}

void SunEffectManager::SetEffectPlanet(const IStarView* planet) {
    _effectPlanet = planet;
    _surface = planet ? planet->SurfaceTransform() : nullptr;
}

void SunEffectManager::SetSurfaceEffectParams(SunSurfaceEffect& effect, SceneObject* sunTransform, Color sunColor,
                                              Color glowTint, bool blurEnabled) {
    effect.sunTransform = sunTransform;
    effect.sunColor = sunColor;
    effect.glowTint = glowTint;
    effect.enableBlur = blurEnabled;
}

void MakeSunEffectManagerParts() {
    Engine::Application::Make<SunEffectManager>();
}

} // namespace Orvane
