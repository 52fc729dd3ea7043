/*
 * Makes the scene's links a service of the application and looks them up there.
 */
#include "scene/core/scene_links.h"

#include "engine/runtime/application.h"

namespace Orvane::Skyloom {

SceneLinks& SceneLinks::Get() {
    return Engine::Application::Service<SceneLinks>();
}

void MakeSceneLinksParts() {
    Engine::Application::Make<SceneLinks>();
}

} // namespace Orvane::Skyloom
