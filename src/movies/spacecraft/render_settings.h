/// The settings that light a whole scene and fill its air: what a spacecraft scene sets while it is open, and gives
/// back when it closes. Main thread only.
#pragma once

#include "engine/graphics/assets.h"
#include "loading/bundles/scene_block.h"

namespace Orvane::Skyloom::Spacecraft {

struct RenderSettings {
    bool fog = false;
    SceneBlock::FogMode fogMode = SceneBlock::FogMode::ExponentialSquared;
    Engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f, fogStartDistance = 0, fogEndDistance = 300;
    Engine::Color ambientLight = Engine::Color::Black();
    float haloStrength = 0.5f, flareStrength = 1;
    Engine::MaterialPtr skybox;

    /// Those in effect.
    static RenderSettings Current();
    /// Puts them in effect.
    static void Apply(const RenderSettings& settings);

    bool operator==(const RenderSettings&) const = default;
};

} // namespace Orvane::Skyloom::Spacecraft
