/// The settings that light a whole scene and fill its air: what a spacecraft scene sets while it is open, and gives
/// back when it closes. Main thread only.
#pragma once

#include "engine/graphics/render_settings.h"
#include "loading/bundles/scene_block.h"

namespace Orvane::Skyloom::Spacecraft {

using RenderSettings = Engine::RenderSettings;

/// The bundle's settings as the engine takes them, with the sky box material that the bundle gave for them.
RenderSettings FromBlock(const SceneBlock::RenderSettings& render, Engine::MaterialPtr skybox);

} // namespace Orvane::Skyloom::Spacecraft
