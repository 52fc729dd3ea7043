/*
 * Keeps the settings and the light maps in the current stage. The ambient colour goes through
 * Light in both directions, so the two ways of setting it agree.
 */
#include "engine/graphics/render_settings.h"

#include "engine/graphics/internal/stage.h"
#include "engine/graphics/light.h"

namespace Engine {

RenderSettings RenderSettings::Current() {
    RenderSettings settings = Stage::Current().renderSettings;
    // The stored copy may be out of date, since Light::SetAmbient does not touch it.
    settings.ambientLight = Light::Ambient();
    return settings;
}

void RenderSettings::Apply(const RenderSettings& settings) {
    Stage::Current().renderSettings = settings;
    Light::SetAmbient(settings.ambientLight);
}

namespace Lightmaps {

void Set(std::vector<TexturePtr> maps) {
    Stage::Current().lightmaps = std::move(maps);
}

const std::vector<TexturePtr>& All() {
    return Stage::Current().lightmaps;
}

void Clear() {
    Stage::Current().lightmaps.clear();
}

} // namespace Lightmaps
} // namespace Engine
