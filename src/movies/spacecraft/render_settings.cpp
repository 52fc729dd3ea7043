/*
 * Turns the settings block read from a bundle into the engine's own settings, field by field,
 * matching fog modes by name so that the two enums need not share their numbers.
 */
#include "movies/spacecraft/render_settings.h"

namespace Orvane::Skyloom::Spacecraft {
namespace {

Engine::FogMode FogModeOf(SceneBlock::FogMode mode) {
    switch (mode) {
    case SceneBlock::FogMode::Linear: return Engine::FogMode::Linear;
    case SceneBlock::FogMode::Exponential: return Engine::FogMode::Exponential;
    case SceneBlock::FogMode::ExponentialSquared: return Engine::FogMode::ExponentialSquared;
    }
    // Reached only by a value outside the three enumerators, such as a raw number cast to the
    // enum; it counts as exponential squared.
    return Engine::FogMode::ExponentialSquared;
}

} // namespace

RenderSettings FromBlock(const SceneBlock::RenderSettings& render, Engine::MaterialPtr skybox) {
    return {.fog = render.fog,
            .fogMode = FogModeOf(render.fogMode),
            .fogColor = render.fogColor,
            .fogDensity = render.fogDensity,
            .fogStartDistance = render.fogStartDistance,
            .fogEndDistance = render.fogEndDistance,
            .ambientLight = render.ambientLight,
            .haloStrength = render.haloStrength,
            .flareStrength = render.flareStrength,
            .skybox = std::move(skybox)};
}

} // namespace Orvane::Skyloom::Spacecraft
