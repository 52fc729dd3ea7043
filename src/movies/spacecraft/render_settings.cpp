#include "movies/spacecraft/render_settings.h"

#include "engine/graphics/light.h"
#include "engine/runtime/application.h"

namespace Orvane::Skyloom::Spacecraft {
namespace {

/// The settings that no engine call holds: the fog, the halo and flare strengths and the sky box.
RenderSettings& Kept() {
    return Engine::Application::Service<RenderSettings>();
}

} // namespace

RenderSettings RenderSettings::Current() {
    RenderSettings current = Kept();
    current.ambientLight = Engine::Light::Ambient();
    return current;
}

void RenderSettings::Apply(const RenderSettings& settings) {
    Kept() = settings;
    Engine::Light::SetAmbient(settings.ambientLight);
}

} // namespace Orvane::Skyloom::Spacecraft
