/*
 * Chooses between the Sun, a selected star and nothing for the surface effect, and carries the
 * effect manager's replies to the cameras. UpdateSunEffect tells the manager what is to be shown;
 * the manager's two signals come back to switch the effect and to feed it, on the main camera and
 * on the eye cameras that exist. The remaining methods answer questions about stars and cameras
 * from the scene's context. Connect has to be matched by Disconnect, since the signal handlers
 * hold this object.
 */
#include "scene/core/sun_effects.h"

#include "core/device/features_availability.h"
#include "core/state/states.h"
#include "engine/scene/scene.h"
#include "render/sun/sun_effect_manager.h"
#include "render/sun/sun_glow_fake.h"
#include "render/sun/sun_surface_effect.h"
#include "scene/bodies/building/body_tree.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_manager.h"

using namespace Engine;

namespace Orvane::Skyloom {

void SunEffects::Connect() {
    IStarScene::SetCurrent(this);
    SunEffectManager& manager = SunEffectManager::Instance();
    _active = manager.EffectActive.Connect([this](bool enabled) { EnableSurfaceEffects(enabled); });
    _changed = manager.ObjectChanged.Connect([this](SceneObject* surface, Color main, Color glow, bool blur) {
        FeedSurfaceEffects(surface, main, glow, blur);
    });
    _displayMode = States::OnDisplayModeChanged().Connect([this] { OnDisplayModeChanged(); });
    // Run by hand for the mode already in force, and after the connections, so that the manager's
    // signals find their handlers.
    OnDisplayModeChanged();
}

void SunEffects::Disconnect() {
    _active.Disconnect();
    _changed.Disconnect();
    _displayMode.Disconnect();
    // Another object may have become current meanwhile, and must not be removed.
    if (IStarScene::Current() == this)
        IStarScene::SetCurrent(nullptr);
}

void SunEffects::UpdateSunEffect() {
    SunEffectManager& manager = SunEffectManager::Instance();
    const Planet* sun = _bodies.sun;
    const Planet* selected = _scene.SelectedPlanet();
    const bool shown = !States::IsAnaglyphDisplayMode();
    // The Sun goes before a selected star, and has to be larger than the minimum, not equal to it.
    // A Sun too small for this does not return through the star's branch, which excludes it.
    if (shown && sun && sun->IsAnySurfaceVisible() && sun->PlanetScreenSize() > MIN_SUN_SCREEN_SIZE)
        manager.ActivateWithSun(*sun);
    else if (shown && selected && selected != sun && selected->IsStar() && selected->IsAnySurfaceVisible())
        manager.ActivateWithStar(*selected);
    else
        manager.Deactivate();
}

void SunEffects::OnDisplayModeChanged() {
    if (auto* glow = Scene::FindComponent<SunGlowFake>()) {
        // Here the glow stands in for the surface effect, which UpdateSunEffect turns off in the
        // anaglyph.
        if (FeaturesAvailability::UseHighPerformanceStars())
            glow->SetEnabled(States::IsAnaglyphDisplayMode());
        else
            glow->UpdateObject();
    }
    UpdateSunEffect();
}

void SunEffects::ForEachSurfaceEffect(const std::function<void(SunSurfaceEffect&)>& visit) const {
    // The main camera's effect is the model for the others; without it no eye is visited.
    auto* main = MainCamera().Object().GetComponent<SunSurfaceEffect>();
    if (!main)
        return;
    visit(*main);
    for (const bool left : {true, false}) {
        Camera* eye = EyeCamera(left);
        if (!eye)
            continue;
        auto* effect = eye->Object().GetComponent<SunSurfaceEffect>();
        if (!effect) {
            // An eye camera that has no effect yet gets a copy of the main one, which has just
            // been visited and so holds the new values, along with its enabled state.
            effect = &eye->Object().AddComponent<SunSurfaceEffect>(*main);
            effect->SetEnabled(main->Enabled());
        }
        visit(*effect);
    }
}

void SunEffects::EnableSurfaceEffects(bool enabled) {
    ForEachSurfaceEffect([enabled](SunSurfaceEffect& effect) {
        if (effect.Enabled() != enabled)
            effect.SetEnabled(enabled);
    });
}

void SunEffects::FeedSurfaceEffects(SceneObject* surface, Color main, Color glow, bool blur) {
    ForEachSurfaceEffect(
        [&](SunSurfaceEffect& effect) { SunEffectManager::SetSurfaceEffectParams(effect, surface, main, glow, blur); });
}

const IStarView* SunEffects::Sun() const {
    return _bodies.sun;
}

const IStarView* SunEffects::Selected() const {
    return _scene.SelectedPlanet();
}

Camera& SunEffects::MainCamera() const {
    return _scene.Rig().MainCamera();
}

Camera& SunEffects::HudCamera() const {
    return _scene.Rig().HudCamera();
}

Camera* SunEffects::EyeCamera(bool left) const {
    const SolarCamera& rig = _scene.Rig().Main();
    return left ? rig.Left() : rig.Right();
}

Camera* SunEffects::AnaglyphEye(bool left) const {
    const StereoModes& stereo = _scene.Rig().Stereo();
    return left ? stereo.LeftAnaglyphMainCamera() : stereo.RightAnaglyphMainCamera();
}

bool SunEffects::PlanetModeOn() const {
    return _scene.IsPlanetMode();
}

float SunEffects::SunVisibility(Vector3 toSun, Vector3 camera, float /*distance*/, float sunRadius,
                                Vector3& flareStart) const {
    const Planet* sun = _bodies.sun;
    const auto cover = sun ? sun->SunIntersection(toSun, camera, sunRadius) : std::nullopt;
    // With no Sun or nothing in front of it the answer is full visibility, and flareStart keeps
    // the value the caller gave it.
    if (!cover)
        return 1;
    flareStart = cover->flarePosition;
    return cover->visible;
}

} // namespace Orvane::Skyloom
