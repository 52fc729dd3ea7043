/// The one state of the Sun's surface effect: which star it is bound to, in which colours, and whether it is on.
/// The scene says once a frame which star to show; the camera rig listens and feeds the effects of its cameras. The
/// effect exists only where high-performance stars are allowed. Main thread only; it lives as long as the run.
#pragma once

#include "engine/base/event.h"
#include "render/sun/star_view.h"

namespace Orvane {

class SunSurfaceEffect;

class SunEffectManager {
public:
    /// Bytes (255, 173, 82, 70) / 255: the Sun's light and its glow.
    static constexpr Engine::Color SUN_COLOR{1, 0.6784314f, 0.32156864f, 0.27450982f};
    /// 77 / 255.
    static constexpr float STAR_GLOW_ALPHA = 0.3019608f;

    static SunEffectManager& Instance();

    bool EffectEnabled() const { return _effectEnabled; }
    /// Raises EffectActive on every call, also when nothing changes.
    void SetEffectEnabled(bool enabled);
    /// Null once the bound star's globe is gone.
    const IStarView* EffectPlanet() const { return _surface ? _effectPlanet : nullptr; }
    void SetEffectPlanet(const IStarView* planet);
    Engine::Color MainColor() const { return _mainColor; }
    void SetMainColor(Engine::Color color) { _mainColor = color; }
    Engine::Color GlowColor() const { return _glowColor; }
    void SetGlowColor(Engine::Color color) { _glowColor = color; }
    bool BlurEnabled() const { return _blurEnabled; }
    void SetBlurEnabled(bool enabled) { _blurEnabled = enabled; }

    /// Switches the effect on and binds it to the Sun, or switches it off where the device does not allow it.
    void ActivateWithSun(const IStarView& sun);
    /// The same for another star: its own colour, a quarter of it as the glow, and no blur.
    void ActivateWithStar(const IStarView& star);
    /// Keeps the binding, so that the same star again raises no ObjectChanged.
    void Deactivate() { SetEffectEnabled(false); }
    static void SetSurfaceEffectParams(SunSurfaceEffect& effect, Engine::SceneObject* sunTransform,
                                       Engine::Color sunColor, Engine::Color glowTint, bool blurEnabled);

    /// The star's globe, main colour, glow colour and blur switch; raised when the effect is bound to another star.
    Engine::Event<Engine::SceneObject*, Engine::Color, Engine::Color, bool> ObjectChanged;
    Engine::Event<bool> EffectActive;

private:
    void Activate(const IStarView& star, Engine::Color main, Engine::Color glow, bool blur);

    const IStarView* _effectPlanet = nullptr;
    /// Tells whether the star still exists.
    Engine::Handle<Engine::SceneObject> _surface;
    Engine::Color _mainColor = Engine::Color::Clear(), _glowColor = Engine::Color::Clear();
    bool _blurEnabled = false;
    bool _effectEnabled = false;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeSunEffectManagerParts();

} // namespace Orvane
